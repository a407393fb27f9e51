#include "cli/Commands.h"

#include "cli/Console.h"
#include "cli/SettingEdits.h"
#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "platform/Terminal.h"
#include "platform/Text.h"
#include "settings/ConnectionCheck.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/SettingsModel.h"
#include "settings/Workstation.h"

#include <iostream>
#include <memory>

namespace dbs {

namespace {

void ReportReadFailure(const FileFailure& failure) {
    PrintLine(std::cerr, "Soubor s heslem "_cp + Quoted(failure.Path) + " nelze přečíst: "_cp +
                             ErrorText(failure.Error) + ".");
}

void ReportWriteFailure(const FileFailure& failure) {
    PrintLine(std::cerr, "Chyba při zápisu do souboru "_cp + Quoted(failure.Path) + ": "_cp +
                             ErrorText(failure.Error) + ".");
}

} // namespace

int ShowSettings(const std::string& programFile) {
    std::optional<FileFailure> passwordFailure;
    const Settings settings = LoadSettings(programFile, passwordFailure);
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
        "Sekce: "_cp + DbSection(config, ComputerName()),
        "Soubor s heslem: "_cp + config.PasswordFilePath,
    };
    for (const std::string& line : lines)
        PrintLine(std::cout, line);
    if (!config.BinEnabled)
        PrintLine(std::cout, "Velikosti souborů se nepoužívají (klíč \"Bin\" aplikačního INI "
                             "souboru není zapnut)."_cp);
    std::cout.flush();
    if (passwordFailure) {
        ReportReadFailure(*passwordFailure);
        return kExitFile;
    }
    return kExitSuccess;
}

int SetSettings(const std::string& programFile, const CliArguments& arguments) {
    // Read first, so that nothing is written when the password line is missing or wrong.
    std::optional<std::string> password;
    if (arguments.PasswordFromStdin) {
        bool convertible = true;
        {
            // Typed at a terminal, the password must not show on the screen.
            const StandardInputEchoOff echoOff;
            if (echoOff.IsTerminal())
                std::cerr << ToUtf8("Heslo: "_cp) << std::flush;
            password = ReadFirstLine(convertible);
            if (echoOff.IsTerminal())
                std::cerr << '\n';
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

    std::optional<FileFailure> passwordFailure;
    Settings settings = LoadSettings(programFile, passwordFailure);
    // Written back, a password that was read only in part would be lost.
    if (passwordFailure && !password) {
        ReportReadFailure(*passwordFailure);
        PrintLine(std::cerr, "Nic se nezapsalo; heslo zadejte znovu volbou --password-stdin."_cp);
        return kExitFile;
    }
    const EditsApplied applied = ApplyEdits(settings, arguments.Edits);
    if (applied.Refusal) {
        PrintLine(std::cerr, *applied.Refusal + " Nic se nezapsalo."_cp);
        return kExitUsage;
    }
    if (password)
        settings.Values.Password = *password;

    const std::string section = DbSection(settings.Config, ComputerName());
    if (const auto problem = SettingsProblem(settings, section)) {
        PrintLine(std::cerr, *problem + "\rNic se nezapsalo."_cp);
        return kExitUsage;
    }
    for (const std::string& notice : applied.Notices)
        PrintLine(std::cerr, notice);
    const std::vector<FileFailure> failures = SaveSettings(settings, section);
    for (const FileFailure& failure : failures)
        ReportWriteFailure(failure);
    if (!failures.empty()) {
        PrintLine(std::cerr, "Provedené změny se nepodařilo zapsat..."_cp);
        return kExitFile;
    }
    PrintLine(std::cout, "Provedené změny byly úspěšně zapsány..."_cp);
    return kExitSuccess;
}

int TestConnection(const std::string& programFile) {
    std::optional<FileFailure> passwordFailure;
    const Settings settings = LoadSettings(programFile, passwordFailure);
    if (passwordFailure) {
        ReportReadFailure(*passwordFailure);
        return kExitFile;
    }
    const DatabaseSettings& values = settings.Values;
    // Asked for by the test only and released after it, as the window's program does at its
    // start and end.
    ClientLibraryModule clientLibrary;
    const auto record = std::make_unique<TSQL>();
    record->Timeouts = ReadConnectionTimeouts(settings.Config.AppIniPath);
    const ConnectionOutcome outcome =
        CheckConnection(*record, values.Host, values.User, values.Password, values.Database);
    PrintLine(outcome.Connected ? std::cout : std::cerr, outcome.Text);
    return outcome.Connected ? kExitSuccess : kExitConnectionFailed;
}

} // namespace dbs
