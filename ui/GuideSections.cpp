/*
 * Locates the guide's file on disk and picks the section for a message by searching its text for
 * known Windows-1250 fragments. One ordered table feeds both the lookup and the list of ids, so a
 * new entry reaches both. The fallback id stands outside the table, and each function adds it
 * itself.
 */
#include "ui/GuideSections.h"

#include "platform/Cp1250Literal.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <array>
#include <string_view>

namespace dbs {

namespace {

struct MessageSection {
    Cp1250Literal part; // a text found anywhere in the message
    const char* section;
};

// The first entry whose text the message holds names its section: the more particular texts
// come first ("Při pokusu o připojení..." carries the library's message on its second line).
const std::array kMessageSections{
    MessageSection{"Dynamická knihovna LIBMYSQL.DLL ve složce programu je"_cp, "bitova-verze"},
    MessageSection{"Dynamická knihovna LIBMYSQL.DLL nenalezena"_cp, "hlaseni-pripojeni"},
    MessageSection{"Při pokusu o připojení k databázi"_cp, "test-pripojeni"},
    MessageSection{"Připojení proběhlo v pořádku"_cp, "test-pripojeni"},
    MessageSection{"Chcete opravdu operaci přerušit"_cp, "test-pripojeni"},
    MessageSection{"nepustil k zápisu"_cp, "prava"},
    MessageSection{"Chyba při zápisu do souboru"_cp, "prava"},
    MessageSection{"Provedené změny se nepodařilo zapsat"_cp, "prava"},
    MessageSection{"Provedené změny jsou nevratné"_cp, "okno"},
};
constexpr const char* kOtherMessages = "hlaseni-okno";

} // namespace

std::optional<std::string> GuideFileFor(const std::string& programDir) {
    // In order of preference: with both files present, the one beside the program wins.
    const std::string candidates[] = {
        JoinPath(programDir, kGuideFileName),
        JoinPath(
            JoinPath(JoinPath(JoinPath(DirectoryPart(programDir), "share"), "doc"), "dbsettings"),
            kGuideFileName)};
    for (const std::string& candidate : candidates) {
        if (FileExists(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string GuideSectionOf(const std::string& messageText) {
    for (const MessageSection& entry : kMessageSections) {
        // Bytes are compared, case included, so text in another encoding misses the accented
        // entries. A failed connection test whose second line reports LIBMYSQL.DLL as "nenalezena"
        // gives "hlaseni-pripojeni", not "test-pripojeni".
        if (messageText.find(std::string_view(entry.part)) != std::string::npos)
            return entry.section;
    }
    return kOtherMessages;
}

std::vector<std::string> GuideSections() {
    std::vector<std::string> sections{kOtherMessages};
    // Ids repeat as in the table: "prava" comes three times.
    for (const MessageSection& entry : kMessageSections)
        sections.emplace_back(entry.section);
    return sections;
}

} // namespace dbs
