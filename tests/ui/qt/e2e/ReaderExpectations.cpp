// Prints, as one JSON object in UTF-8, what a screen reader must find in the windows according
// to their shared descriptions, for the test that reads the Qt windows through AT-SPI
// (accessibility.py):
//   settings: the window's caption and each control: component, kind, the name a reader must
//             hear, whether "Bin" enables it, whether it is the default button, whether it has
//             the focus when the window shows
//   kinds:    the caption of each message kind
//   buttons:  the message window's buttons: component, bit, name

#include "platform/Text.h"
#include "tests/ui/ReaderNames.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageKinds.h"
#include "ui/SettingsWindowLayout.h"

#include <cstdio>
#include <string>
#include <string_view>

using namespace dbs;
using namespace dbs::test;

namespace {

std::string Json(std::string_view cp1250) {
    std::string quoted = "\"";
    for (const char c : ToUtf8(cp1250)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return "Label";
    case ControlKind::Panel:
        return "Panel";
    case ControlKind::Button:
        return "Button";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::PasswordEdit:
        return "PasswordEdit";
    case ControlKind::SpinEdit:
        return "SpinEdit";
    }
    return "";
}

} // namespace

int main() {
    std::string out =
        "{\"settings\": {\"caption\": " + Json(kSettingsWindowCaption) + ", \"controls\": [";
    const char* separator = "";
    for (const ControlLayout* control : kSettingsControls) {
        out += separator;
        out += "\n  {\"component\": " + Json(control->name) +
               ", \"kind\": " + Json(KindName(control->kind)) +
               ", \"name\": " + Json(ReaderName(*control)) +
               ", \"bin\": " + Bool(IsBinControl(*control)) +
               ", \"default\": " + Bool(control == kSettingsDefaultButton) +
               ", \"focus\": " + Bool(control == kSettingsFocusOrder.front()) + "}";
        separator = ",";
    }
    out += "]},\n\"kinds\": {";
    separator = "";
    for (const MessageKind kind : {kKindWarning, kKindError, kKindInformation, kKindConfirmation}) {
        out += separator;
        out += "\"" + std::to_string(static_cast<int>(kind)) + "\": " + Json(KindCaption(kind));
        separator = ", ";
    }
    out += "},\n\"buttons\": [";
    separator = "";
    for (const MessageFormButton& button : kMessageFormButtons) {
        out += separator;
        out += "\n  {\"component\": " + Json(button.name) +
               ", \"bit\": " + std::to_string(static_cast<unsigned>(button.bit)) +
               ", \"name\": " + Json(ReaderName(button)) + "}";
        separator = ",";
    }
    out += "]}\n";
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
