/*
 * Prepares the message and progress windows, checks the start conditions, then hands control to
 * the front end's settings window, whose exit code it returns.
 */
#include "ui/ProgramStart.h"

#include "platform/SystemInfo.h"
#include "ui/MessageWindow.h"
#include "ui/ProgressWindow.h"
#include "ui/SettingsActions.h"

namespace dbs {

int RunSettingsProgram(const std::optional<std::string>& launchCommand,
                       const ShowSettingsWindowFunction& showWindow) {
    InstallMessageWindows();
    InstallSQLOkno();
    const std::optional<std::string> programFile = ExecutablePath();
    if (!ReportStartProblems(programFile.has_value(), launchCommand.has_value(),
                             ShowSettingsMessage))
        return 1;
    // The dereference relies on ReportStartProblems having refused a missing path.
    return showWindow(launchCommand.value_or(std::string()), *programFile);
}

} // namespace dbs
