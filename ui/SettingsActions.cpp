#include "ui/SettingsActions.h"

#include "clientlib/ClientLibraryFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "settings/ConnectionCheck.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/HostNotice.h"
#include "settings/PasswordFile.h"
#include "settings/SaveErrorText.h"
#include "settings/Workstation.h"
#include "ui/SettingsWindowLayout.h"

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
// text), after sentences of their own where the code alone would not say what to do.
std::string IniWriteErrorText(int error, const std::string& path) {
    const std::optional<std::string> sentences = SaveErrorSentences(error, path);
    if (!sentences)
        return ErrorNumberText(error);
    if (!HasSystemText(error))
        return *sentences;
    return *sentences + "\r\r" + ErrorNumberText(error);
}

// The window of a file that exists and could not be read as the window opened: the file, the
// system's error, and what the window does about it.
std::string ReadFailureText(const FileFailure& failure) {
    std::string cause;
    if (failure.Error == kFileInUse)
        cause = "Soubor je otevřen v jiném programu, který jej nepustil ke čtení.\r"_cp;
    else if (failure.Error == kNotRegularFile)
        cause = "Na jeho místě není obyčejný soubor (je tam roura nebo zařízení).\r"_cp;
    const std::string consequence =
        failure.Which == FileFailure::File::ApplicationIni
            ? "Tento soubor určuje, kde jsou ostatní nastavení: okno je proto neukazuje a "
              "tlačítko OK nic nezapíše."_cp
            : "Jeho hodnoty okno neukazuje a tlačítko OK tento soubor nepřepíše."_cp;
    return "Soubor \""_cp + failure.Path + "\" nelze přečíst...\r\r"_cp + cause +
           SystemErrorText(failure.Error) + "\r\r"_cp + consequence;
}

// A sentence naming the files of a save that failed partway, so that no one takes the files
// for wholly old.
std::string FilesAfterSaveText(const FilesOfSave& files) {
    const auto list = [](const std::vector<std::string>& paths) {
        std::string text;
        for (const std::string& path : paths)
            text += "\r\""_cp + path + "\"";
        return text;
    };
    std::string text;
    if (!files.NewValues.empty())
        text += "Nové hodnoty už obsahuje:"_cp + list(files.NewValues) + "\r\r";
    if (!files.OldValues.empty())
        text += "Původní hodnoty zůstaly v:"_cp + list(files.OldValues);
    return text;
}

} // namespace

Settings LoadWindowSettings(const std::string& programFile, const MessageWindowFunction& show) {
    Settings settings = LoadSettings(programFile);
    for (const FileFailure& failure : settings.ReadFailures) {
        // A password file that ends early keeps the suite's window: its number alone.
        if (failure.Error == kPasswordFileShortRead)
            ShowError(show, PasswordReadFailureText(failure.Path, failure.Error));
        else
            ShowError(show, ReadFailureText(failure));
    }
    return settings;
}

bool FieldEditable(const Settings& settings, const ControlLayout& control) {
    using File = FileFailure::File;
    if (&control == &kEdit_Password)
        return WasRead(settings, File::PasswordFile);
    const bool databaseIni = std::find(kDatabaseIniFields.begin(), kDatabaseIniFields.end(),
                                       &control) != kDatabaseIniFields.end();
    return !databaseIni || WasRead(settings, File::DatabaseIni);
}

bool SaveAvailable(const Settings& settings) {
    return WasRead(settings, FileFailure::File::ApplicationIni);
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
    ReportSaveOutcome(settings, SaveSettings(settings, section), show);
    return true;
}

void ReportSaveOutcome(const Settings& settings, const std::vector<FileFailure>& failures,
                       const MessageWindowFunction& show) {
    for (const FileFailure& failure : failures) {
        // A save that happened is no failed write: only what its check found.
        if (SavedDespite(failure.Error)) {
            ShowError(show, IniWriteErrorText(failure.Error, failure.Path));
        } else if (failure.Which == FileFailure::File::PasswordFile) {
            // The password file's own error number comes first, as where the file is written.
            ShowError(show, IntToText(failure.Error));
            ShowError(show, WriteFailureText(failure.Path));
        } else {
            ShowError(show, WriteFailureText(failure.Path));
            ShowError(show, IniWriteErrorText(failure.Error, failure.Path));
        }
    }
    if (failures.empty())
        (void)show("Provedené změny byly úspěšně zapsány..."_cp, kKindInformation, kButtonsOk);
    else
        ShowError(show, FilesAfterSaveText(FilesAfterSave(settings, failures)));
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
