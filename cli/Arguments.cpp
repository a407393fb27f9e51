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

constexpr std::array<Cp1250Literal, 5> kSettableKeys = {kKeyHost, kKeyUser, kKeyDatabase,
                                                        kKeyMaxSegmentSQL, kKeyMinZip};
constexpr Cp1250Literal kPasswordKey = "Password"_cp;

const std::string kSeeHelp = "\rNápovědu vypíše: dbsettings-cli --help"_cp;

// A text of the command line that Windows-1250 cannot hold is shown with "?" for those
// characters (a byte that is no UTF-8 counts as one such character).
std::string Shown(std::string_view utf8) {
    std::string shown;
    for (std::size_t at = 0; at < utf8.size();) {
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
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> KeyAsInIniFile(std::string_view key) {
    for (const Cp1250Literal known : kSettableKeys) {
        if (SameName(key, known.view()))
            return known.str();
    }
    return std::nullopt;
}

std::variant<SettingEdit, UsageError> ParseEdit(const std::string& argument,
                                                const std::vector<SettingEdit>& earlier) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos)
        return UsageError{"Argument "_cp + Quoted(Shown(argument)) + " nemá tvar KLÍČ=HODNOTA."_cp +
                          kSeeHelp};
    const std::string key = argument.substr(0, equals);
    if (SameName(key, kPasswordKey.view()))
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
    const std::string rawValue = argument.substr(equals + 1);
    const std::optional<std::string> value = FromUtf8(rawValue);
    if (!value)
        return UsageError{"Hodnota klíče "_cp + Quoted(*known) +
                          " obsahuje znaky, které kódování Windows-1250 neumí zapsat (zde "
                          "\"?\"): "_cp +
                          Quoted(Shown(rawValue)) + "."};
    return SettingEdit{*known, *value};
}

enum class Option { Folder, PasswordStdin, Help, Version };

struct OptionName {
    std::string_view name;
    Option option;
};

constexpr OptionName kOptions[] = {{"folder", Option::Folder},
                                   {"password-stdin", Option::PasswordStdin},
                                   {"h", Option::Help},
                                   {"help", Option::Help},
                                   {"version", Option::Version}};

// The options and the other words of a command line, as given.
struct Words {
    std::vector<Option> options;
    std::vector<std::string> folders;
    std::vector<std::string> positional;
    std::optional<std::string> unknown;       // the first unknown option's name
    std::optional<std::string> needlessValue; // the first option given a value it does not take
    bool folderWithoutValue = false;

    bool Has(Option option) const {
        return std::find(options.begin(), options.end(), option) != options.end();
    }
};

Words SplitWords(const std::vector<std::string>& arguments) {
    Words words;
    bool optionsEnded = false;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (optionsEnded || word->size() < 2 || word->front() != '-') {
            words.positional.push_back(*word);
            continue;
        }
        if (*word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view body =
            std::string_view(*word).substr(word->starts_with("--") ? 2 : 1);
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
        if (known->option == Option::Folder) {
            if (equals != std::string_view::npos)
                words.folders.emplace_back(body.substr(equals + 1));
            else if (word + 1 != arguments.end())
                words.folders.push_back(*++word);
            else
                words.folderWithoutValue = true;
        } else if (equals != std::string_view::npos && !words.needlessValue) {
            words.needlessValue = std::string(name);
        }
    }
    return words;
}

} // namespace

std::variant<CliArguments, UsageError> ParseArguments(const std::vector<std::string>& arguments) {
    Words parser = SplitWords(arguments);
    if (parser.unknown)
        return UsageError{"Neznámá volba "_cp + Quoted(Shown(*parser.unknown)) + "."_cp + kSeeHelp};
    if (parser.folderWithoutValue)
        return UsageError{"Volba --folder potřebuje složku: --folder SLOŽKA."_cp + kSeeHelp};
    if (parser.needlessValue)
        return UsageError{"Volba --"_cp + Shown(*parser.needlessValue) + " nepřijímá hodnotu."_cp +
                          kSeeHelp};

    CliArguments result;
    if (parser.Has(Option::Help))
        return result;
    if (parser.Has(Option::Version)) {
        result.Command = CliCommand::Version;
        return result;
    }
    if (!parser.folders.empty()) {
        if (parser.folders.size() > 1)
            return UsageError{"Volba --folder je zadána vícekrát."_cp};
        result.Folder = FromUtf8(parser.folders.front());
        if (!result.Folder || result.Folder->empty())
            return UsageError{"Složka "_cp + Quoted(Shown(parser.folders.front())) +
                              " obsahuje znaky, které soubory nastavení neumějí zapsat "
                              "(kódování Windows-1250), nebo je prázdná."_cp};
    }

    std::vector<std::string>& words = parser.positional;
    if (words.empty())
        return UsageError{"Chybí příkaz: show, set nebo test."_cp + kSeeHelp};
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
    if (result.Command != CliCommand::Set) {
        if (result.PasswordFromStdin)
            return UsageError{"Volba --password-stdin patří jen k příkazu set."_cp};
        if (!words.empty())
            return UsageError{"Příkaz "_cp + Shown(command) + " nepřijímá další argumenty: "_cp +
                              Quoted(Shown(words.front())) + "." + kSeeHelp};
        return result;
    }
    for (const std::string& word : words) {
        auto edit = ParseEdit(word, result.Edits);
        if (auto* error = std::get_if<UsageError>(&edit))
            return *error;
        result.Edits.push_back(std::get<SettingEdit>(std::move(edit)));
    }
    return result;
}

} // namespace dbs
