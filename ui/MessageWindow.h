#pragma once
// The Czech message window: every message of the settings program goes through it. A fresh
// window per message, sized to its text, with an icon and caption by kind, any of nine
// buttons, an optional timeout, shown modally. Each front end shows it with its toolkit
// (ui/qt/dialogs/MessagesCZ.cpp, ui/win32/dialogs/MessagesCZ.cpp).

#include "ui/MessageTypes.h"

#include <cstdint>
#include <string>

namespace dbs {

// Text in Windows-1250 bytes. A kind above 4 is the custom kind; bits that name no button
// are ignored. With timeoutSeconds > 0 the window closes itself after that time with
// timeoutResult, unless that is 0. Returns the modal result of the button that closed the
// window, 2 for the close box. Stores the help context and the text first.
ModalResult ShowMessageFormEx(const std::string& text, MessageKind kind, MessageButtons buttons,
                              ModalResult timeoutResult, std::int32_t timeoutSeconds,
                              std::int32_t helpContext);

// ShowMessageFormEx without a timeout.
inline ModalResult ShowMessageForm(const std::string& text, MessageKind kind,
                                   MessageButtons buttons, std::int32_t helpContext) {
    return ShowMessageFormEx(text, kind, buttons, kResultOk, 0, helpContext);
}

// A message of the settings program, which always passes help context 0.
inline ModalResult ShowSettingsMessage(const std::string& text, MessageKind kind,
                                       MessageButtons buttons) {
    return ShowMessageForm(text, kind, buttons, 0);
}

// The timeout's interval in milliseconds: seconds times 1000 leave 32 bits from about 25 days
// on, so the longest interval is kept.
int TimeoutMilliseconds(std::int32_t seconds);

// Makes the message window the core's error window (kind error, {OK}): the core's password
// file reads and writes that report their own failures (PasswordFileRead, PasswordFileWrite)
// show them there. The settings window's own reads and writes report through its messages.
void InstallMessageWindows();

// The help context and the text of the most recent ShowMessageFormEx; the help button shows
// the topic of that message.
std::int32_t MessageHelpContext();
const std::string& MessageHelpText();
void SetMessageHelpContext(std::int32_t helpContext, const std::string& text = {});

} // namespace dbs
