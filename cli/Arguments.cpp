/*
 * Turns the UTF-8 words of a command line into checked arguments or one Czech message about what
 * is wrong. SplitWords first sorts the words into options, option values and positional words and
 * only notes mistakes. ParseArguments then judges those notes in a fixed order, converts folder,
 * computer name and values to Windows-1250, and reads the positional words as a command and its
 * edits. ParseEdit sees the edits accepted before it, so the edits must be parsed one after
 * another. Text that cannot be converted is refused, and the message shows it with question marks
 * in place of the lost characters.
 */
#include "cli/Arguments.h"

#include "cli/Console.h"
#include "platform/Cp1250Literal.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string_view>

namespace dbs {

namespace {

// The keys that set accepts, in the spelling that a SettingEdit carries. The message for an
// unknown key in ParseEdit names them by hand, so a change here needs the same change there.
constexpr std::array<Cp1250Literal, 5> kSettableKeys = {kKeyHost, kKeyUser, kKeyDatabase,
                                                        kKeyMaxSegmentSQL, kKeyMinZip};
// Known only so that it can be refused with its own advice; it must stay out of kSettableKeys.
constexpr Cp1250Literal kPasswordKey = "Password"_cp;

const std::string kSeeHelp = "\rNápovědu vypíše: dbsettings-cli --help"_cp;

// A text of the command line that Windows-1250 cannot hold is shown with "?" for those
// characters (a byte that is no UTF-8 counts as one such character).
std::string Shown(std::string_view utf8) {
    std::string shown;
    for (std::size_t at = 0; at < utf8.size();) {
        // A step takes one byte and the continuation bytes (10xxxxxx) after it. The Greek letter
        // omega, CE A9, is thus one step of length 2 and gives a single "?". Starting at 1 keeps
        // the loop moving even on a stray byte.
        std::size_t length = 1;
        while (at + length < utf8.size() &&
               (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        shown += FromUtf8(utf8.substr(at, length)).value_or("?");
        at += length;
    }
    return shown;
}

// Whether two ASCII names match regardless of letter case.
bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives the INI file's spelling for a key typed in any letter case: "HOST" becomes "Host". A key
// outside the list gives nullopt.
std::optional<std::string> KeyAsInIniFile(std::string_view key) {
    for (const Cp1250Literal known : kSettableKeys) {
        if (SameName(key, known.view()))
            return known.str();
    }
    return std::nullopt;
}

// Splits at the first "=", so a value may contain more of them: "User=a=b" sets User to "a=b". An
// empty value, as in "User=", is accepted here. The key is judged before the value, so a wrong key
// is reported even when its value cannot be converted either.
std::variant<SettingEdit, UsageError> ParseEdit(const std::string& argument,
                                                const std::vector<SettingEdit>& earlier) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos)
        return UsageError{"Argument "_cp + Quoted(Shown(argument)) + " nemá tvar KLÍČ=HODNOTA."_cp +
                          kSeeHelp};
    const std::string key = argument.substr(0, equals);
    // Must come before the lookup of known keys, which would call the password key unknown and
    // give no hint at --password-stdin. The message leaves out the value.
    if (SameName(key, kPasswordKey.view()))
        return UsageError{"Heslo se na příkazovém řádku nepřijímá: bylo by vidět v seznamu "
                          "procesů.\rZadejte je volbou --password-stdin jako první řádek "
                          "standardního vstupu, např.:\r  dbsettings-cli set --password-stdin "
                          "< soubor-s-heslem"_cp};
    const std::optional<std::string> known = KeyAsInIniFile(key);
    if (!known)
        return UsageError{"Neznámý klíč "_cp + Quoted(Shown(key)) +
                          ". Zapsat lze klíče Host, User, Database, MaxSegmentSQL a MinZip."_cp};
    // Earlier edits hold the INI spelling, so comparing with *known also catches "host=a" after
    // "Host=b".
    if (std::any_of(earlier.begin(), earlier.end(),
                    [&known](const SettingEdit& edit) { return edit.Key == *known; }))
        return UsageError{"Klíč "_cp + Quoted(*known) + " je zadán vícekrát."_cp};
    const std::string rawValue = argument.substr(equals + 1);
    const std::optional<std::string> value = FromUtf8(rawValue);
    if (!value)
        return UsageError{"Hodnota klíče "_cp + Quoted(*known) +
                          " obsahuje znaky, které kódování Windows-1250 neumí zapsat (zde "
                          "\"?\"): "_cp +
                          Quoted(Shown(rawValue)) + "."};
    return SettingEdit{*known, *value};
}

// The longest computer name that Windows gives (NetBIOS: 15 characters).
constexpr std::size_t kMaxComputerName = 15;

// A workstation's name as its section names it: the name a workstation can have.
std::variant<std::string, UsageError> ParseComputer(const std::string& utf8) {
    const std::optional<std::string> name = FromUtf8(utf8);
    if (!name)
        return UsageError{"Jméno počítače "_cp + Quoted(Shown(utf8)) +
                          " obsahuje znaky, které kódování Windows-1250 neumí zapsat."_cp};
    // The length is that of the converted name, where a character is one byte; in UTF-8 an
    // accented letter would count twice. The explicit 6 makes the NUL part of the forbidden set,
    // since a view made from the bare literal would end before it. A "]" or a line break would cut
    // the section header short.
    if (name->empty() || name->size() > kMaxComputerName ||
        name->find_first_of(std::string_view(" .]\r\n\0", 6)) != std::string::npos)
        return UsageError{"Jméno počítače "_cp + Quoted(Shown(utf8)) +
                          " není jméno, jaké počítač může mít: 1 až 15 znaků bez mezer, teček "
                          "a znaku \"]\"."_cp};
    return *name;
}

enum class Option { Folder, Computer, PasswordStdin, Check, Json, Help, Version };

struct OptionName {
    std::string_view name;
    Option option;
};

// Names stand without dashes because SplitWords strips one or two before the lookup, so "-json"
// and "--json" are the same option.
constexpr OptionName kOptions[] = {{"folder", Option::Folder},
                                   {"computer", Option::Computer},
                                   {"password-stdin", Option::PasswordStdin},
                                   {"check", Option::Check},
                                   {"json", Option::Json},
                                   {"h", Option::Help},
                                   {"help", Option::Help},
                                   {"version", Option::Version}};

// The options and the other words of a command line, as given.
struct Words {
    // Holds every recognised option, repeats included. Options that take a value also add it to
    // folders or computers, whose sizes later reveal an option given twice.
    std::vector<Option> options;
    std::vector<std::string> folders;
    std::vector<std::string> computers;
    std::vector<std::string> positional;
    std::optional<std::string> unknown;       // the first unknown option's name
    std::optional<std::string> needlessValue; // the first option given a value it does not take
    std::optional<std::string> withoutValue;  // the first option that needs a value and has none

    bool Has(Option option) const {
        return std::find(options.begin(), options.end(), option) != options.end();
    }
};

// Never fails: mistakes are kept in the result and ParseArguments decides which one to report.
Words SplitWords(const std::vector<std::string>& arguments) {
    Words words;
    bool optionsEnded = false;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        // A lone "-" and an empty word count as positional, as does everything after "--".
        if (optionsEnded || word->size() < 2 || word->front() != '-') {
            words.positional.push_back(*word);
            continue;
        }
        // Tested before the dashes are stripped, otherwise "--" would leave an empty name and be
        // taken for an unknown option.
        if (*word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view body =
            std::string_view(*word).substr(word->starts_with("--") ? 2 : 1);
        // Without "=" the position is npos and the name is the whole body. With it, only the first
        // one splits: "--folder=/a=b" gives the value "/a=b".
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const auto known = std::find_if(std::begin(kOptions), std::end(kOptions),
                                        [name](const OptionName& o) { return o.name == name; });
        if (known == std::end(kOptions)) {
            if (!words.unknown)
                words.unknown = std::string(name);
            continue;
        }
        words.options.push_back(known->option);
        // The value is the text after "=" or else the next word, whatever it looks like: "--folder
        // --json" names a folder "--json". Advancing the iterator here keeps that word from being
        // read again as an option or command. "--folder=" adds an empty value, which is refused
        // later.
        if (known->option == Option::Folder || known->option == Option::Computer) {
            auto& values = known->option == Option::Folder ? words.folders : words.computers;
            if (equals != std::string_view::npos)
                values.emplace_back(body.substr(equals + 1));
            else if (word + 1 != arguments.end())
                values.push_back(*++word);
            else if (!words.withoutValue)
                words.withoutValue = std::string(name);
        } else if (equals != std::string_view::npos && !words.needlessValue) {
            words.needlessValue = std::string(name);
        }
    }
    return words;
}

} // namespace

// Option mistakes are judged first, so "--help --nonsense" is an error, while help wins over the
// version, a missing command or surplus words.
std::variant<CliArguments, UsageError> ParseArguments(const std::vector<std::string>& arguments) {
    Words parser = SplitWords(arguments);
    if (parser.unknown)
        return UsageError{"Neznámá volba "_cp + Quoted(Shown(*parser.unknown)) + "."_cp + kSeeHelp};
    if (parser.withoutValue == "folder")
        return UsageError{"Volba --folder potřebuje složku: --folder SLOŽKA."_cp + kSeeHelp};
    // Only folder and computer take a value, and folder was handled above, so computer is left.
    // Another option with a value would need its own message here.
    if (parser.withoutValue)
        return UsageError{"Volba --computer potřebuje jméno počítače: --computer JMÉNO."_cp +
                          kSeeHelp};
    if (parser.needlessValue)
        return UsageError{"Volba --"_cp + Shown(*parser.needlessValue) + " nepřijímá hodnotu."_cp +
                          kSeeHelp};

    CliArguments result;
    // The default Command is Help, so the untouched result already asks for it.
    if (parser.Has(Option::Help))
        return result;
    if (parser.Has(Option::Version)) {
        result.Command = CliCommand::Version;
        return result;
    }
    if (!parser.folders.empty()) {
        if (parser.folders.size() > 1)
            return UsageError{"Volba --folder je zadána vícekrát."_cp};
        // An empty result of the conversion is refused like a failed one; nullopt stays reserved
        // for an absent --folder.
        result.Folder = FromUtf8(parser.folders.front());
        if (!result.Folder || result.Folder->empty())
            return UsageError{"Složka "_cp + Quoted(Shown(parser.folders.front())) +
                              " obsahuje znaky, které soubory nastavení neumějí zapsat "
                              "(kódování Windows-1250), nebo je prázdná."_cp};
    }

    if (!parser.computers.empty()) {
        if (parser.computers.size() > 1)
            return UsageError{"Volba --computer je zadána vícekrát."_cp};
        auto computer = ParseComputer(parser.computers.front());
        if (auto* error = std::get_if<UsageError>(&computer))
            return *error;
        result.Computer = std::get<std::string>(std::move(computer));
    }

    std::vector<std::string>& words = parser.positional;
    if (words.empty())
        return UsageError{"Chybí příkaz: show, set nebo test."_cp + kSeeHelp};
    // Copied, not referenced, because the erase below removes that element. Afterwards words holds
    // just what followed the command.
    const std::string command = words.front();
    words.erase(words.begin());
    if (command == "show")
        result.Command = CliCommand::Show;
    else if (command == "set")
        result.Command = CliCommand::Set;
    else if (command == "test")
        result.Command = CliCommand::Test;
    else
        return UsageError{"Neznámý příkaz "_cp + Quoted(Shown(command)) +
                          ". Příkazy: show, set, test."_cp + kSeeHelp};

    result.PasswordFromStdin = parser.Has(Option::PasswordStdin);
    result.Check = parser.Has(Option::Check);
    result.Json = parser.Has(Option::Json);
    // For the other commands a surplus option or word is an error instead of being ignored. Past
    // this block the command is set, and the remaining words are edits.
    if (result.Command != CliCommand::Set) {
        if (result.PasswordFromStdin)
            return UsageError{"Volba --password-stdin patří jen k příkazu set."_cp};
        if (result.Check)
            return UsageError{"Volba --check patří jen k příkazu set."_cp};
        if (!words.empty())
            return UsageError{"Příkaz "_cp + Shown(command) + " nepřijímá další argumenty: "_cp +
                              Quoted(Shown(words.front())) + "." + kSeeHelp};
        return result;
    }
    // Each accepted edit is appended before the next word is parsed, which is how duplicates are
    // found. No words at all is valid and leaves Edits empty.
    for (const std::string& word : words) {
        auto edit = ParseEdit(word, result.Edits);
        if (auto* error = std::get_if<UsageError>(&edit))
            return *error;
        result.Edits.push_back(std::get<SettingEdit>(std::move(edit)));
    }
    return result;
}

} // namespace dbs
