#pragma once
// The localised standard dialog without a toolkit: the standard dialog's buttons in its order
// with their standard captions and results, the Czech translation of those captions, and which
// button answers Enter and which Esc.

#include "ui/MessageTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace dbs {

struct DialogButton {
    MessageButtons bit;
    std::string_view caption; // the standard caption, before translation
    ModalResult result;       // none: the button does not close the dialog
};

inline constexpr std::array<DialogButton, 11> kDialogButtons{{
    {kButtonYes, "&Yes", kResultYes},
    {kButtonNo, "&No", kResultNo},
    {kButtonOk, "OK", kResultOk},
    {kButtonCancel, "Cancel", kResultCancel},
    {kButtonAbort, "&Abort", kResultAbort},
    {kButtonRetry, "&Retry", kResultRetry},
    {kButtonIgnore, "&Ignore", kResultIgnore},
    {kButtonAll, "&All", kResultAll},
    {kButtonNoToAll, "N&o to All", kResultNoToAll},
    {kButtonYesToAll, "Yes to &All", kResultYesToAll},
    {kButtonHelp, "&Help", kResultNone},
}};

// A standard button caption after the translation table: the Czech caption where the
// table names the caption exactly, else the caption unchanged.
std::string TranslateButtonCaption(const std::string& caption);

// The button that answers Enter: OK, else Yes, else Retry; no button (the empty set) when the
// set holds none of them.
MessageButtons DialogDefaultButton(MessageButtons buttons);
// The button that answers Esc: Cancel, else No, else OK; the empty set when none is shown.
MessageButtons DialogCancelButton(MessageButtons buttons);

} // namespace dbs
