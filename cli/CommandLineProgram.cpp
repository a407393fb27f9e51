/*
 * Runs the command-line program from its arguments to its exit code. The arguments are parsed
 * first; a usage error, the help and the version end the run before any folder is looked at.
 * Otherwise ProgramFile works out which program's settings are meant, and that path goes with the
 * arguments to the function for show, set or test. Standard output is flushed and checked last, so
 * a command's own exit code stands only if its output could be written. Errors found here are
 * printed to standard error.
 */
#include "cli/CommandLineProgram.h"

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "platform/ConsoleProgram.h"
#include "platform/Cp1250Literal.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "settings/Workstation.h"

#include <cerrno>
#include <iostream>

namespace dbs {

namespace {

// The program file whose settings the window beside it would read.
constexpr Cp1250Literal kWindowProgramName = "dbsettings"_cp;

// Lines are separated by "\r", as in the other messages. Options, keys, limits and exit codes are
// written out by hand, so a change to ParseArguments or to the exit codes has to be repeated in
// this text.
const std::string kHelp =
    "Použití:\r"
    "  dbsettings-cli [--folder SLOŽKA] [--computer JMÉNO] show [--json]\r"
    "  dbsettings-cli [--folder SLOŽKA] [--computer JMÉNO] set [--password-stdin] [--check]\r"
    "                 [--json] [KLÍČ=HODNOTA]...\r"
    "  dbsettings-cli [--folder SLOŽKA] [--computer JMÉNO] test [--json]\r"
    "  dbsettings-cli --help | --version\r"
    "\r"
    "Nastavení databáze hlavního programu z terminálu a ze skriptů: tytéž soubory, tytéž\r"
    "bajty a tatáž pravidla jako v okně programu dbsettings, bez displeje.\r"
    "\r"
    "Příkazy:\r"
    "  show  vypíše Host, User, Database, MaxSegmentSQL a MinZip, u hesla jen ********\r"
    "        (je-li zadáno; heslo samo nikdy), a soubory a sekci, z nichž se čte\r"
    "  set   zapíše současné hodnoty se zadanými změnami přesně jako tlačítko OK okna,\r"
    "        jen bez dotazu a bez spuštění hlavního programu; soubor, jehož obsah by\r"
    "        zůstal stejný, se nezapisuje, a když se nemění nic, vypíše \"beze změny\"\r"
    "  test  vyzkouší připojení k databázi s uloženým nastavením jako tlačítko\r"
    "        \"Test připojení\" okna (port 3306)\r"
    "\r"
    "Volby:\r"
    "  --folder SLOŽKA   složka programu, jejíž dbsettings.ini se čte (a přes něj\r"
    "                    databázový INI soubor, sekce a soubor s heslem); bez ní složka,\r"
    "                    v níž leží dbsettings-cli\r"
    "  --computer JMÉNO  sekce počítače JMÉNO místo tohoto počítače (jen se zapnutým\r"
    "                    klíčem \"Jméno počítače v hlavičce\" aplikačního INI souboru)\r"
    "  --password-stdin  u příkazu set: nové heslo je první řádek standardního vstupu\r"
    "                    (bez konce řádku); na příkazovém řádku se heslo nepřijímá\r"
    "  --check           u příkazu set: nic nezapíše, jen vypíše klíče, které by se\r"
    "                    změnily (u hesla jen to, že se změní)\r"
    "  --json            výstup jako JSON v UTF-8 (heslo nikdy)\r"
    "  --help            tato nápověda\r"
    "  --version         verze programu\r"
    "\r"
    "Klíče příkazu set (velikost písmen nerozhoduje), hodnoty v UTF-8:\r"
    "  Host, User, Database  texty; jen znaky kódování Windows-1250, Database nesmí být\r"
    "                        prázdná\r"
    "  MaxSegmentSQL, MinZip celá čísla (i $20000 nebo 0x20000), jen když má aplikační\r"
    "                        INI soubor zapnutý klíč Bin; hodnota mimo 65536..16777216\r"
    "                        se upraví na bližší mez jako v okně\r"
    "\r"
    "Návratové kódy:\r"
    "  0  úspěch\r"
    "  1  test připojení se nezdařil\r"
    "  2  chybné použití; nic se nezapsalo\r"
    "  3  soubor nebo složku nešlo přečíst, nebo soubor nešlo zapsat (soubor a chyba systému\r"
    "     na standardním chybovém výstupu; show pak nevypíše žádné hodnoty, set při chybě čtení\r"
    "     nic nezapíše a po zápisu přerušeném v půli vypíše, které soubory mají nové\r"
    "     a které původní hodnoty); také chyba čtení standardního vstupu\r"
    "\r"
    "Návod pro správce: dbsettings-navod.html ve složce programu, v balíčku pro Debian\r"
    "/usr/share/doc/dbsettings/dbsettings-navod.html."_cp;

// The program file of the folder the settings are read from; nullopt after a message.
std::optional<std::string> ProgramFile(const CliArguments& arguments, int& exitCode) {
    // Both ways end in a path to "dbsettings", not to this program: --folder /srv/app gives
    // /srv/app/dbsettings. The folder's state is checked here, but not whether that program file
    // exists. exitCode is set only when nullopt is returned.
    if (arguments.Folder) {
        // Checked before the path is made absolute, so that a missing folder gets its own message
        // and not the one about characters at the end.
        if (const int error = DirectoryStatus(*arguments.Folder); error != 0) {
            // Only a folder that is not there is wrong usage; one whose state the system
            // cannot tell is its error.
            const bool missing = error == ENOENT || error == ENOTDIR;
            PrintLine(std::cerr,
                      missing ? "Složka "_cp + Quoted(*arguments.Folder) + " neexistuje."_cp
                              : "Složku "_cp + Quoted(*arguments.Folder) + " nelze přečíst: "_cp +
                                    ErrorText(error, FileUse::Read) + "."_cp);
            exitCode = missing ? kExitUsage : kExitFile;
            return std::nullopt;
        }
        // Without an absolute path, control leaves the branch and reaches the shared message
        // below, as it does when ExecutablePath gives nothing.
        if (const std::optional<std::string> folder = AbsolutePath(*arguments.Folder))
            return JoinPath(*folder, kWindowProgramName);
    } else if (const std::optional<std::string> program = ExecutablePath()) {
        // The own file name is replaced: /opt/x/dbsettings-cli leads to /opt/x/dbsettings, so both
        // programs in one folder use the same settings.
        return JoinPath(FileDirectory(*program), kWindowProgramName);
    }
    PrintLine(std::cerr, "Cesta ke složce programu obsahuje znaky, které soubory nastavení "
                         "neumějí zapsat (kódování Windows-1250)...\rZadejte jinou složku "
                         "volbou --folder."_cp);
    exitCode = kExitFile;
    return std::nullopt;
}

} // namespace

int RunCommandLine(int argc, char* argv[]) {
    auto parsed = ParseArguments(StartConsoleProgram(argc, argv));
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        PrintLine(std::cerr, error->Text);
        return kExitUsage;
    }
    // Refers into parsed, which therefore has to live until the command is done. The error case
    // has already returned, so std::get cannot throw here.
    const CliArguments& arguments = std::get<CliArguments>(parsed);
    // Answered before ProgramFile is called, so help and version work even where the program's
    // folder cannot be determined.
    switch (arguments.Command) {
    case CliCommand::Help:
        PrintLine(std::cout, kHelp);
        return kExitSuccess;
    case CliCommand::Version:
        PrintLine(std::cout, "dbsettings-cli " DBS_VERSION);
        return kExitSuccess;
    default:
        break;
    }
    int exitCode = kExitSuccess;
    // On failure ProgramFile has already printed the reason and set exitCode, so nothing more is
    // reported here.
    const std::optional<std::string> programFile = ProgramFile(arguments, exitCode);
    if (!programFile)
        return exitCode;
    switch (arguments.Command) {
    case CliCommand::Show:
        exitCode = ShowSettings(*programFile, arguments);
        break;
    case CliCommand::Set:
        exitCode = SetSettings(*programFile, arguments);
        break;
    // Only Test can arrive here, because Help and Version have returned above. A new command needs
    // its own case, or it would run the connection test.
    default:
        exitCode = TestSettings(*programFile, arguments);
        break;
    }
    // Values that never reached their reader are no success.
    if (const int error = FlushStandardOutput(); error != 0) {
        // This code replaces the command's own: a failed connection test whose output cannot be
        // written either ends with kExitFile, not kExitConnectionFailed. The message goes to
        // standard error because standard output is what failed.
        PrintLine(std::cerr,
                  "Standardní výstup nelze zapsat: "_cp + ErrorText(error, FileUse::Write) + ".");
        return kExitFile;
    }
    return exitCode;
}

} // namespace dbs
