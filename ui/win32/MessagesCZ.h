#pragma once
// The Czech message window on Windows: every message of the settings program goes through it.
// A fresh window per message, sized to its text by the shared layout rules, with an icon and
// caption by kind, any of nine buttons, an optional timeout, shown modally.

#include "ui/MessageTypes.h"

#include <cstdint>
#include <string>

namespace dbs {

// Text in Windows-1250 bytes. A kind above 4 is the custom kind; bits that name no button
// are ignored. With timeoutSeconds > 0 the window closes itself after that time with
// timeoutResult, unless that is 0. Returns the modal result of the button that closed the
// window, 2 for the close box.
ModalResult ShowMessageFormEx(const std::string& text, MessageKind kind, MessageButtons buttons,
                              ModalResult timeoutResult, std::int32_t timeoutSeconds,
                              std::int32_t helpContext);
// ShowMessageFormEx without a timeout.
ModalResult ShowMessageForm(const std::string& text, MessageKind kind, MessageButtons buttons,
                            std::int32_t helpContext);

// The help context of the most recent ShowMessageFormEx; the help button shows its topic.
std::int32_t MessageHelpContext();

} // namespace dbs
