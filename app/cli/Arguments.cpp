/*
 * Turns the command line into a CliArguments, or into a UsageError that holds a finished Czech
 * message. QCommandLineParser separates options from words; the first word is the command, and for
 * set the others go through ParseEdit one by one as KEY=VALUE. The first problem found ends the
 * work, so a caller gets one error or a complete result. Nothing is read or written here: the
 * password option only sets a flag for the caller.
 */
#include "app/cli/Arguments.h"

#include "app/Config.h"
#include "app/cli/Console.h"
#include "platform/Cp1250Literal.h"
#include "platform/Text.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <array>

namespace dbs {

namespace {

constexpr std::array<Cp1250Literal, 5> kSettableKeys = {kKeyHost, kKeyUser, kKeyDatabase,
                                                        kKeyMaxSegmentSQL, kKeyMinZip};
constexpr Cp1250Literal kPasswordKey = "Password"_cp;

const std::string kSeeHelp = "\rNápovědu vypíše: dbsettings-cli --help"_cp;

// A text of the command line that Windows-1250 cannot hold is shown without those characters.
std::string Shown(const QString& text) {
    QString kept;
    // Goes by whole code points, not UTF-16 units, so an emoji, which takes two units in a
    // QString, becomes a single "?".
    for (const char32_t cp : text.toUcs4()) {
        if (IsCp1250Character(cp))
            kept += QString::fromUcs4(&cp, 1);
        else
            kept += QLatin1Char('?');
    }
    return FromQString(kept).value_or(std::string());
}

// Ignores case but returns the spelling of the table, so "HOST" and "host" become the same key.
// The duplicate check in ParseEdit depends on this.
std::optional<std::string> KeyAsInIniFile(const QString& key) {
    for (const Cp1250Literal known : kSettableKeys) {
        if (key.compare(ToQString(known), Qt::CaseInsensitive) == 0)
            return known.str();
    }
    return std::nullopt;
}

std::variant<SettingEdit, UsageError> ParseEdit(const QString& argument,
                                                const std::vector<SettingEdit>& earlier) {
    // Splits at the first equals sign only: "Database=a=b" gives the value "a=b". "Host=" is
    // accepted and gives an empty value.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0)
        return UsageError{"Argument "_cp + Quoted(Shown(argument)) + " nemá tvar KLÍČ=HODNOTA."_cp +
                          kSeeHelp};
    const QString key = argument.left(equals);
    // Tested before the table lookup so that the user learns about --password-stdin instead of
    // seeing an unknown key. The message does not repeat the argument, which holds the password.
    if (key.compare(ToQString(kPasswordKey), Qt::CaseInsensitive) == 0)
        return UsageError{"Heslo se na příkazovém řádku nepřijímá: bylo by vidět v seznamu "
                          "procesů.\rZadejte je volbou --password-stdin jako první řádek "
                          "standardního vstupu, např.:\r  dbsettings-cli set --password-stdin "
                          "< soubor-s-heslem"_cp};
    const std::optional<std::string> known = KeyAsInIniFile(key);
    if (!known)
        return UsageError{"Neznámý klíč "_cp + Quoted(Shown(key)) +
                          ". Zapsat lze klíče Host, User, Database, MaxSegmentSQL a MinZip."_cp};
    if (std::any_of(earlier.begin(), earlier.end(),
                    [&known](const SettingEdit& edit) { return edit.Key == *known; }))
        return UsageError{"Klíč "_cp + Quoted(*known) + " je zadán vícekrát."_cp};
    // Converts strictly, unlike Shown: a value with a character outside Windows-1250 is refused,
    // not stored with a "?" in its place.
    const std::optional<std::string> value = FromQString(argument.mid(equals + 1));
    if (!value)
        return UsageError{"Hodnota klíče "_cp + Quoted(*known) +
                          " obsahuje znaky, které kódování Windows-1250 neumí zapsat (zde "
                          "\"?\"): "_cp +
                          Quoted(Shown(argument.mid(equals + 1))) + "."};
    return SettingEdit{*known, *value};
}

} // namespace

std::variant<CliArguments, UsageError> ParseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({folder, passwordStdin, help, version});
    // Makes "-help" mean --help; by default Qt would read it as the separate letters h, e, l and
    // p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser takes the first entry for the program name and skips it, so one is put in front
    // of the arguments. parse() only reports failure, whereas process() would print a message and
    // end the program.
    if (!parser.parse(QStringList{QStringLiteral("dbsettings-cli")} + arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return UsageError{"Neznámá volba "_cp +
                              Quoted(Shown(parser.unknownOptionNames().first())) + "."_cp +
                              kSeeHelp};
        return UsageError{"Volba --folder potřebuje složku: --folder SLOŽKA."_cp + kSeeHelp};
    }

    CliArguments result;
    // Help wins over --version and over a missing or wrong command, but not over a failed parse.
    // The result goes back untouched, so the default Command of CliArguments is what the caller
    // sees for help.
    if (parser.isSet(help))
        return result;
    if (parser.isSet(version)) {
        result.Command = CliCommand::Version;
        return result;
    }
    if (parser.isSet(folder)) {
        // Collects each occurrence of the option, so that a second --folder is reported and does
        // not silently win.
        const QStringList folders = parser.values(folder);
        if (folders.size() > 1)
            return UsageError{"Volba --folder je zadána vícekrát."_cp};
        result.Folder = FromQString(folders.first());
        // Folder has no value when the conversion failed, so that is tested before empty() looks
        // inside. Without the option Folder is left as CliArguments sets it.
        if (!result.Folder || result.Folder->empty())
            return UsageError{"Složka "_cp + Quoted(Shown(folders.first())) +
                              " obsahuje znaky, které soubory nastavení neumějí zapsat "
                              "(kódování Windows-1250), nebo je prázdná."_cp};
    }

    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return UsageError{"Chybí příkaz: show, set nebo test."_cp + kSeeHelp};
    // Taking the command off leaves only its arguments in words. Commands are compared exactly, so
    // "Show" is unknown, although the keys of set ignore case.
    const QString command = words.takeFirst();
    if (command == QLatin1String("show"))
        result.Command = CliCommand::Show;
    else if (command == QLatin1String("set"))
        result.Command = CliCommand::Set;
    else if (command == QLatin1String("test"))
        result.Command = CliCommand::Test;
    else
        return UsageError{"Neznámý příkaz "_cp + Quoted(Shown(command)) +
                          ". Příkazy: show, set, test."_cp + kSeeHelp};

    result.PasswordFromStdin = parser.isSet(passwordStdin);
    // show and test end here; they accept neither the password option nor further words.
    if (result.Command != CliCommand::Set) {
        if (result.PasswordFromStdin)
            return UsageError{"Volba --password-stdin patří jen k příkazu set."_cp};
        if (!words.isEmpty())
            return UsageError{"Příkaz "_cp + Shown(command) + " nepřijímá další argumenty: "_cp +
                              Quoted(Shown(words.first())) + "." + kSeeHelp};
        return result;
    }
    for (const QString& word : words) {
        // The edits accepted so far go along so that a repeated key is noticed: "Host=a host=b"
        // fails at the second word. With no words at all the loop is skipped and Edits stays
        // empty, which is not an error here.
        auto edit = ParseEdit(word, result.Edits);
        if (auto* error = std::get_if<UsageError>(&edit))
            return *error;
        result.Edits.push_back(std::get<SettingEdit>(std::move(edit)));
    }
    return result;
}

} // namespace dbs
