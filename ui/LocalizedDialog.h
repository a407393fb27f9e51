#pragma once
// The toolkit's standard message dialog with a Czech caption and Czech button captions:
// the way the database access layer asks its questions. Each front end draws it
// (ui/qt/dialogs/LocalizedDialog.cpp, ui/win32/dialogs/LocalizedDialog.cpp).

#include "ui/LocalizedDialogButtons.h" // TranslateButtonCaption
#include "ui/MessageTypes.h"

#include <cstdint>
#include <string>

namespace dbs {

// Text in Windows-1250 bytes. The kind is one of 0 to 4; a kind above 4 is shown as the
// custom kind. Bits that name no button are ignored. Returns the modal result of the
// clicked button, 2 when the dialog is closed by its close box.
ModalResult ShowLocalizedDialog(const std::string& text, MessageKind kind, MessageButtons buttons,
                                std::int32_t helpContext);

} // namespace dbs
