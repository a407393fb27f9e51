#include "ui/SettingsActions.h"

#include "clientlib/ClientLibraryFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "settings/ConnectionCheck.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/HostNotice.h"
#include "settings/PasswordFile.h"
#include "settings/Workstation.h"

#include <algorithm>
#include <memory>

namespace dbs {

namespace {

void ShowError(const MessageWindowFunction& show, const std::string& text) {
    (void)show(text, kKindError, kButtonsOk);
}

std::string WriteFailureText(const std::string& path) {
    return "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp + path +
           "\"..."_cp;
}

// The second window of a failed INI write: the system's code of the error (on Windows with its
// text), after a sentence of its own where the code alone would not say what to do.
std::string IniWriteErrorText(int error) {
    if (error == kFileInUse)
        return "Soubor je otevřen v jiném programu, který jej nepustil k zápisu...\rZavřete jej v "
               "tom programu a zkuste to prosím znovu.\r\r"_cp +
               ErrorNumberText(error);
    return ErrorNumberText(error);
}

} // namespace

Settings LoadWindowSettings(const std::string& programFile, const MessageWindowFunction& show) {
    std::optional<FileFailure> passwordFailure;
    Settings settings = LoadSettings(programFile, passwordFailure);
    if (passwordFailure)
        ShowError(show, PasswordReadFailureText(passwordFailure->Path, passwordFailure->Error));
    return settings;
}

bool ConnectionTestAvailable(const std::string& programFile, const std::string& databaseName) {
    // Characters of code 32 or less do not count for a name.
    const bool blank = std::all_of(databaseName.begin(), databaseName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) <= 32; });
    const std::string library = JoinPath(FileDirectory(programFile), kClientLibraryFileName);
    return !blank && FileExists(library);
}

void TestConnection(const DatabaseSettings& fields, const std::string& appIniPath,
                    const BlockedWindowsFunction& blocked, const MessageWindowFunction& show) {
    const auto record = std::make_unique<TSQL>();
    record->ShowProgress = true;
    record->Timeouts = ReadConnectionTimeouts(appIniPath);
    ConnectionOutcome outcome;
    blocked([&] {
        outcome =
            CheckConnection(*record, fields.Host, fields.User, fields.Password, fields.Database);
    });
    (void)show(outcome.Text, outcome.Connected ? kKindInformation : kKindError, kButtonsOk);
}

bool ConfirmAndSave(Settings& settings, const DatabaseSettings& fields,
                    const MessageWindowFunction& show) {
    settings.Values = fields;
    // Everything is checked before the question, so that a confirmed OK writes it all.
    const std::string section = DbSection(settings.Config, ComputerName());
    if (const auto problem = SettingsProblem(settings, section)) {
        ShowError(show, *problem);
        return false;
    }
    // The suite connects on port 3306 only: said before the question, the save stays the user's.
    if (const auto notice = HostNotice(fields.Host))
        (void)show(*notice, kKindWarning, kButtonsOk);
    const std::string question =
        "Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může způsobit nefunkčnost "
        "celého programu !\r\rChcete přesto pokračovat ?"_cp;
    if (show(question, kKindWarning, kButtonsYesNo) != kResultYes)
        return false;
    const std::vector<FileFailure> failures = SaveSettings(settings, section);
    for (const FileFailure& failure : failures) {
        // The password file's own error number comes first, as it does where the file is written.
        if (failure.Which == FileFailure::File::PasswordFile) {
            ShowError(show, IntToText(failure.Error));
            ShowError(show, WriteFailureText(failure.Path));
        } else {
            ShowError(show, WriteFailureText(failure.Path));
            ShowError(show, IniWriteErrorText(failure.Error));
        }
    }
    if (failures.empty())
        (void)show("Provedené změny byly úspěšně zapsány..."_cp, kKindInformation, kButtonsOk);
    return true;
}

bool ReportStartProblems(bool programPathHeld, bool launchCommandHeld,
                         const MessageWindowFunction& show) {
    if (!programPathHeld) {
        ShowError(show, "Cesta k programu obsahuje znaky, které soubory nastavení neumějí zapsat "
                        "(kódování Windows-1250)...\rProgram přesuňte do jiné složky."_cp);
        return false;
    }
    if (!launchCommandHeld)
        ShowError(show, "Příkaz pro spuštění hlavního programu obsahuje znaky mimo kódování "
                        "Windows-1250...\rPo uložení se nespustí."_cp);
    return true;
}

void StartMainProgram(const std::string& launchCommand) {
    // The main program starts also after a failed write; a failed start is not reported.
    if (!launchCommand.empty())
        (void)LaunchDetached(launchCommand);
}

} // namespace dbs
