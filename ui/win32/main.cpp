// Program start on Windows: the client library is asked for first and released last; then the
// common controls are set up, and the shared start shows the settings window until it closes.

#include "clientlib/mysql.h"
#include "platform/DynamicLibrary.h"
#include "platform/Text.h"
#include "ui/ProgramStart.h"
#include "ui/win32/glue/AccessibleControls.h"
#include "ui/win32/settings/SettingsWindow.h"

#include <optional>
#include <string>

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <shellapi.h>

using namespace dbs;

namespace {

// The first argument as the system splits the command line (blanks separate, double quotes
// group and are removed); the empty text without one, nullopt when Windows-1250 cannot hold it.
std::optional<std::string> FirstArgument() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return std::string();
    std::optional<std::string> first = std::string();
    if (count > 1) {
        const std::wstring_view argument(arguments[1]);
        first = FromUtf16(std::u16string(argument.begin(), argument.end()));
    }
    LocalFree(arguments);
    return first;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything loads a library.
    RestrictLibrarySearch();
    const std::optional<std::string> launchCommand = FirstArgument();

    // Loaded before anything else and released after everything else, whatever the outcome.
    ClientLibraryModule clientLibrary;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    AnswerReadersForControls();
    return RunSettingsProgram(launchCommand,
                              [](const std::string& launch, const std::string& programFile) {
                                  TForm1 Form1(launch, programFile);
                                  Form1.Show();
                                  return 0;
                              });
}
