#include "cli/Commands.h"

#include "cli/Console.h"
#include "cli/Json.h"
#include "cli/SettingEdits.h"
#include "clientlib/mysql.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/Terminal.h"
#include "platform/Text.h"
#include "settings/ConnectionAdvice.h"
#include "settings/ConnectionCheck.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/PasswordFile.h"
#include "settings/SaveChanges.h"
#include "settings/SaveErrorText.h"
#include "settings/SettingsModel.h"
#include "settings/Workstation.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace dbs {

namespace {

// How the command line names each file of the settings.
std::string FileName(FileFailure::File file) {
    switch (file) {
    case FileFailure::File::ApplicationIni:
        return "Aplikační INI soubor "_cp;
    case FileFailure::File::DatabaseIni:
        return "Databázový INI soubor "_cp;
    case FileFailure::File::PasswordFile:
        break;
    }
    return "Soubor s heslem "_cp;
}

void ReportReadFailure(const FileFailure& failure) {
    // A password file cut short is mended by writing the password anew.
    const std::string mend = failure.Error == kPasswordFileShortRead
                                 ? "; heslo lze zapsat znovu volbou set --password-stdin"_cp
                                 : std::string();
    PrintLine(std::cerr, FileName(failure.Which) + Quoted(failure.Path) + " nelze přečíst: "_cp +
                             ErrorText(failure.Error, FileUse::Read) + mend + ".");
}

// The sentences that the window shows too, where the system's text would not say what
// happened or what to do, else that text.
void ReportWriteFailure(const FileFailure& failure) {
    // A save that happened is no write error: only what its check found.
    const std::string start =
        SavedDespite(failure.Error)
            ? "Soubor "_cp + Quoted(failure.Path) + ": "
            : "Chyba při zápisu do souboru "_cp + Quoted(failure.Path) + ": "_cp;
    const std::optional<std::string> sentences = SaveErrorSentences(failure.Error, failure.Path);
    if (!sentences)
        PrintLine(std::cerr, start + ErrorText(failure.Error, FileUse::Write) + ".");
    else if (!HasSystemText(failure.Error))
        PrintLine(std::cerr, start + *sentences);
    else
        PrintLine(std::cerr,
                  start + *sentences + " (" + ErrorText(failure.Error, FileUse::Write) + ")");
}

// The settings of one workstation's section, as a command reads them.
struct WorkstationSettings {
    Settings settings;
    std::string section;
};

// The settings of the workstation that --computer names, or of this one; nullopt after the
// message why the command cannot go on, with its exit code in exitCode: a file that exists and
// could not be read (kExitFile), or --computer that cannot be taken (kExitUsage). A password
// file that ends early is let through when passwordGiven: the new password replaces it.
std::optional<WorkstationSettings> LoadFor(const std::string& programFile,
                                           const CliArguments& arguments, int& exitCode,
                                           bool passwordGiven = false) {
    const std::string computer = arguments.Computer.value_or(ComputerName());
    WorkstationSettings loaded;
    loaded.settings = LoadSettings(programFile, computer);
    const ConfigurationValues& config = loaded.settings.Config;
    bool failed = false;
    for (const FileFailure& failure : loaded.settings.ReadFailures) {
        if (passwordGiven && failure.Error == kPasswordFileShortRead)
            continue;
        ReportReadFailure(failure);
        failed = true;
    }
    if (failed) {
        exitCode = kExitFile;
        return std::nullopt;
    }
    if (arguments.Computer && !config.ComputerNameInHeader) {
        PrintLine(std::cerr, "Volbu --computer nelze použít: aplikační INI soubor "_cp +
                                 Quoted(config.AppIniPath) +
                                 " nemá zapnutý klíč \"Jméno počítače v hlavičce\", takže všechny "
                                 "počítače sdílejí jednu sekci "_cp +
                                 Quoted(config.SectionName) + "."_cp);
        exitCode = kExitUsage;
        return std::nullopt;
    }
    loaded.section = DbSection(config, computer);
    return loaded;
}

void PrintShownJson(const Settings& settings, const std::string& section) {
    const ConfigurationValues& config = settings.Config;
    const DatabaseSettings& values = settings.Values;
    JsonObject json;
    json.Add(kKeyHost, values.Host)
        .Add(kKeyUser, values.User)
        .Add("PasswordSet", !values.Password.empty())
        .Add(kKeyDatabase, values.Database)
        .Add(kKeyMaxSegmentSQL, values.MaxSegmentSQL)
        .Add(kKeyMinZip, values.MinZip)
        .Add("Bin", config.BinEnabled)
        .Add("ComputerNameInHeader", config.ComputerNameInHeader)
        .Add("ApplicationIni", config.AppIniPath)
        .Add("DatabaseIni", config.DbIniPath)
        .Add("Section", section)
        .Add("PasswordFile", config.PasswordFilePath);
    PrintLine(std::cout, json.Text());
}

void PrintShownLines(const Settings& settings, const std::string& section) {
    const ConfigurationValues& config = settings.Config;
    const DatabaseSettings& values = settings.Values;
    // The password itself never leaves the files: only whether there is one.
    const std::string lines[] = {
        kKeyHost + "=" + values.Host,
        kKeyUser + "=" + values.User,
        "Password=" + std::string(values.Password.empty() ? "" : "********"),
        kKeyDatabase + "=" + values.Database,
        kKeyMaxSegmentSQL + "=" + IntToText(values.MaxSegmentSQL),
        kKeyMinZip + "=" + IntToText(values.MinZip),
        "Aplikační INI soubor: "_cp + config.AppIniPath,
        "Databázový INI soubor: "_cp + config.DbIniPath,
        "Sekce: "_cp + section,
        "Soubor s heslem: "_cp + config.PasswordFilePath,
    };
    for (const std::string& line : lines)
        PrintLine(std::cout, line);
    if (!config.BinEnabled)
        PrintLine(std::cout, "Velikosti souborů se nepoužívají (klíč \"Bin\" aplikačního INI "
                             "souboru není zapnut)."_cp);
}

// The changes of set as JSON on standard output: the password only as changed, never its
// value. saved: after a save that failed partway, which files hold the new values and which
// the old ones.
void PrintChangesJson(const std::vector<SettingChange>& changes, const std::string& section,
                      bool check, const std::optional<FilesOfSave>& saved) {
    std::vector<JsonObject> listed;
    for (const SettingChange& change : changes) {
        JsonObject& entry = listed.emplace_back();
        entry.Add("file", change.Path).Add("key", change.Key);
        if (!change.Secret)
            entry.Add("old", change.Old).Add("new", change.New);
    }
    const bool password = std::any_of(changes.begin(), changes.end(),
                                      [](const SettingChange& c) { return c.Secret; });
    JsonObject json;
    json.Add("changed", !changes.empty())
        .Add("check", check)
        .Add("section", section)
        .Add("passwordChanged", password)
        .Add("changes", listed);
    if (saved)
        json.Add("saved", saved->OldValues.empty())
            .Add("newValuesIn", saved->NewValues)
            .Add("oldValuesIn", saved->OldValues);
    PrintLine(std::cout, json.Text());
}

// The changes of set as text lines on standard output, one per key.
void PrintChangeLines(const std::vector<SettingChange>& changes) {
    for (const SettingChange& change : changes)
        PrintLine(
            std::cout,
            Quoted(change.Path) + ": " + change.Key + ": " +
                (change.Secret ? "změní se"_cp : Quoted(change.Old) + " -> " + Quoted(change.New)));
}

// Which files a save that failed partway left with the new values and which with the old.
void ReportFilesAfterSave(const FilesOfSave& files) {
    for (const std::string& path : files.NewValues)
        PrintLine(std::cerr, "Nové hodnoty už obsahuje soubor "_cp + Quoted(path) + "."_cp);
    for (const std::string& path : files.OldValues)
        PrintLine(std::cerr, "Původní hodnoty zůstaly v souboru "_cp + Quoted(path) + "."_cp);
}

} // namespace

int ShowSettings(const std::string& programFile, const CliArguments& arguments) {
    int exitCode = kExitSuccess;
    // A value that could not be read is never shown as its default: nothing is printed then.
    const std::optional<WorkstationSettings> loaded = LoadFor(programFile, arguments, exitCode);
    if (!loaded)
        return exitCode;
    if (arguments.Json)
        PrintShownJson(loaded->settings, loaded->section);
    else
        PrintShownLines(loaded->settings, loaded->section);
    return kExitSuccess;
}

int SetSettings(const std::string& programFile, const CliArguments& arguments) {
    // Read first, so that nothing is written when the password line is missing or wrong.
    std::optional<std::string> password;
    if (arguments.PasswordFromStdin) {
        bool convertible = true;
        int inputError = 0;
        {
            // Typed at a terminal, the password must not show on the screen.
            const StandardInputEchoOff echoOff;
            if (echoOff.IsTerminal())
                std::cerr << ToUtf8("Heslo: "_cp) << std::flush;
            password = ReadFirstLine(convertible, inputError);
            if (echoOff.IsTerminal())
                std::cerr << '\n';
        }
        if (inputError != 0) {
            PrintLine(std::cerr, "Standardní vstup s heslem (--password-stdin) nelze přečíst: "_cp +
                                     ErrorText(inputError, FileUse::Read) +
                                     ". Nic se nezapsalo."_cp);
            return kExitFile;
        }
        if (!password) {
            PrintLine(std::cerr, "Na standardním vstupu chybí řádek s heslem (--password-stdin). "
                                 "Nic se nezapsalo."_cp);
            return kExitUsage;
        }
        if (!convertible) {
            PrintLine(std::cerr, "Heslo obsahuje znaky, které kódování Windows-1250 neumí "
                                 "zapsat. Nic se nezapsalo."_cp);
            return kExitUsage;
        }
    }

    int exitCode = kExitSuccess;
    // Nothing is written over values that could not be read: a file that exists and cannot be
    // read stops the command. A password that was read only in part would be lost, unless a
    // new one replaces it.
    std::optional<WorkstationSettings> loaded =
        LoadFor(programFile, arguments, exitCode, password.has_value());
    if (!loaded) {
        PrintLine(std::cerr, "Nic se nezapsalo."_cp);
        return exitCode;
    }
    Settings& settings = loaded->settings;
    const std::string& section = loaded->section;
    const EditsApplied applied = ApplyEdits(settings, arguments.Edits);
    if (applied.Refusal) {
        PrintLine(std::cerr, *applied.Refusal + " Nic se nezapsalo."_cp);
        return kExitUsage;
    }
    if (password)
        settings.Values.Password = *password;

    if (const auto problem = SettingsProblem(settings, section)) {
        PrintLine(std::cerr, *problem + "\rNic se nezapsalo."_cp);
        return kExitUsage;
    }
    for (const std::string& notice : applied.Notices)
        PrintLine(std::cerr, notice);
    // Known before the save, so that a run of configuration management can tell "changed"
    // from "already so"; the save itself writes only the files whose bytes change.
    const std::vector<SettingChange> changes = ChangesOfSave(settings, section);
    if (arguments.Check && !arguments.Json)
        PrintChangeLines(changes);
    if (changes.empty())
        PrintLine(std::cerr, "beze změny"_cp);
    if (arguments.Check || changes.empty()) {
        if (arguments.Json)
            PrintChangesJson(changes, section, arguments.Check, std::nullopt);
        return kExitSuccess;
    }
    const std::vector<FileFailure> failures = SaveSettings(settings, section);
    const FilesOfSave files = FilesAfterSave(settings, failures);
    if (arguments.Json)
        PrintChangesJson(changes, section, arguments.Check, files);
    for (const FileFailure& failure : failures)
        ReportWriteFailure(failure);
    if (!failures.empty()) {
        if (!std::all_of(failures.begin(), failures.end(),
                         [](const FileFailure& f) { return SavedDespite(f.Error); }))
            PrintLine(std::cerr, "Provedené změny se nepodařilo zapsat..."_cp);
        ReportFilesAfterSave(files);
        return kExitFile;
    }
    PrintLine(arguments.Json ? std::cerr : std::cout, "Provedené změny byly úspěšně zapsány..."_cp);
    return kExitSuccess;
}

namespace {

// One object for a fleet's playbook: why a workstation cannot connect, or what it connects to.
JsonObject TestOutcomeJson(const ConnectionOutcome& outcome) {
    JsonObject json;
    json.Add("ok", outcome.Connected);
    if (outcome.Step)
        json.Add("step", std::string(StepName(*outcome.Step)));
    else
        json.AddNull("step");
    if (outcome.Code != 0)
        json.Add("code", static_cast<int>(outcome.Code));
    else
        json.AddNull("code");
    if (outcome.Connected) {
        json.AddNull("message");
        json.Add("server", outcome.Facts.ServerVersion);
        JsonObject tls;
        tls.Add("encrypted", !outcome.Facts.Cipher.empty());
        if (outcome.Facts.Cipher.empty())
            tls.AddNull("cipher");
        else
            tls.Add("cipher", outcome.Facts.Cipher);
        json.Add("tls", tls);
        json.Add("address", outcome.Facts.Address);
    } else {
        std::string message = outcome.Text;
        std::replace(message.begin(), message.end(), '\r', '\n');
        json.Add("message", message).AddNull("server").AddNull("tls").AddNull("address");
    }
    return json.AddSeconds("seconds", outcome.Seconds)
        .Add("localServer", LocalServerOutcomeName(outcome.LocalServer.Start));
}

} // namespace

int TestSettings(const std::string& programFile, const CliArguments& arguments) {
    int exitCode = kExitSuccess;
    const std::optional<WorkstationSettings> loaded = LoadFor(programFile, arguments, exitCode);
    if (!loaded)
        return exitCode;
    const Settings& settings = loaded->settings;
    const DatabaseSettings& values = settings.Values;
    // Asked for by the test only and released after it, as the window's program does at its
    // start and end.
    ClientLibraryModule clientLibrary;
    const auto record = std::make_unique<TSQL>();
    record->Timeouts = ReadConnectionTimeouts(settings.Config.AppIniPath);
    const ConnectionOutcome outcome =
        CheckConnection(*record, values.Host, values.User, values.Password, values.Database);
    if (arguments.Json)
        PrintLine(std::cout, TestOutcomeJson(outcome).Text());
    else
        PrintLine(outcome.Connected ? std::cout : std::cerr, outcome.Text);
    return outcome.Connected ? kExitSuccess : kExitConnectionFailed;
}

} // namespace dbs
