#pragma once
// The message window's nine buttons without a toolkit: which bit shows which button, its
// caption, result and roles.

#include "platform/Cp1250Literal.h"
#include "ui/MessageTypes.h"
#include "ui/PictureShapes.h"

#include <array>
#include <string_view>

namespace dbs {

struct MessageFormButton {
    std::string_view name; // the component's name
    MessageButtons bit;
    Cp1250Literal caption;
    ModalResult result; // none: the button does not close the window
    ButtonPicture picture;
};

// In the order of declaration, which is the order in which shown buttons stand.
inline constexpr std::array<MessageFormButton, 9> kMessageFormButtons{{
    {"BitBtn1", kButtonYes, "&Ano"_cp, kResultYes, ButtonPicture::Tick},
    {"BitBtn2", kButtonNo, "&Ne"_cp, kResultNo, ButtonPicture::BarredCircle},
    {"BitBtn3", kButtonOk, "&OK"_cp, kResultOk, ButtonPicture::Tick},
    {"BitBtn4", kButtonCancel, "&Storno"_cp, kResultCancel, ButtonPicture::RedCross},
    {"BitBtn5", kButtonAbort, "Př&erušit"_cp, kResultAbort, ButtonPicture::Stop},
    {"BitBtn6", kButtonRetry, "O&pakovat"_cp, kResultRetry, ButtonPicture::Retry},
    {"BitBtn7", kButtonIgnore, "&Ignorovat"_cp, kResultIgnore, ButtonPicture::Skip},
    {"BitBtn8", kButtonAll, "&Všechny"_cp, kResultAll, ButtonPicture::DoubleTick},
    {"BitBtn9", kButtonHelp, "&Nápověda"_cp, kResultNone, ButtonPicture::QuestionMark},
}};

// The set of every button that the window can show.
MessageButtons AllMessageFormButtons();

// How many buttons a window that shows the set buttons holds.
int ShownButtonCount(MessageButtons buttons);

// OK is always the default button.
inline constexpr MessageButtons kMessageFormDefault = kButtonOk;

// Whether the button of bit answers Esc in a window that shows the set buttons: "&Storno"
// always; "&Ne" when the set has No but not Cancel; "&OK" when the set is exactly {OK}. The
// first of them that is shown answers.
bool IsMessageFormCancel(MessageButtons buttons, MessageButtons bit);

} // namespace dbs
