// The guide's file and the section that a help button opens for each message.
#include "ui/GuideSections.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dbs;
using namespace dbs::test;

namespace {

// Three of the messages share the sentence about the failed connection and differ only after the
// "\r", yet open three different sections. The choice must therefore rest on the detail, not on
// the opening words. An empty message still gets a section, so a help button has somewhere to
// lead.
TEST(GuideSections, EachMessageOpensTheSectionThatExplainsIt) {
    const struct {
        std::string message;
        const char* section;
    } cases[] = {
        {"Při pokusu o připojení k databázi došlo k chybě...\rAccess denied for user 'a'"_cp,
         "test-pripojeni"},
        {"Připojení proběhlo v pořádku..."_cp, "test-pripojeni"},
        {"Při pokusu o připojení k databázi došlo k chybě...\rDynamická knihovna LIBMYSQL.DLL ve "
         "složce programu je 32bitová, ale tento program je 64bitový"_cp,
         "bitova-verze"},
        {"Při pokusu o připojení k databázi došlo k chybě...\rDynamická knihovna LIBMYSQL.DLL "
         "nenalezena..."_cp,
         "hlaseni-pripojeni"},
        {"Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \"DB.ini\"..."_cp,
         "prava"},
        {"Soubor je otevřen v jiném programu, který jej nepustil k zápisu..."_cp, "prava"},
        {"Provedené změny jsou nevratné !!!"_cp, "okno"},
        {"Nebyl zadán název databáze..."_cp, "hlaseni-okno"},
        {"", "hlaseni-okno"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuideSectionOf(c.message), c.section) << c.message;
}

#ifdef DBS_GUIDE_FILE
// The built page has every section that a help button can open.
TEST(GuideSections, TheBuiltGuideHasEverySection) {
    // The search includes both quotes, so a longer name does not satisfy a shorter one:
    // id="hlaseni-okno" does not count as "okno".
    const std::string page = ReadBytes(DBS_GUIDE_FILE);
    for (const std::string& section : GuideSections())
        EXPECT_NE(page.find("id=\"" + section + "\""), std::string::npos) << section;
}
#endif

// The three states build on each other: no file, the shared file alone, then both.
TEST(GuideSections, TheGuideLiesBesideTheProgramOrInTheSharedDocuments) {
    TempFolder root;
    const std::string bin = root.file("bin");
    // The folders "bin" and "share" lie side by side under the root, so the shared guide is found
    // from the program's folder by way of its parent.
    const std::string documents = JoinPath(JoinPath(root.file("share"), "doc"), "dbsettings");
    std::filesystem::create_directories(NativePath(bin));
    std::filesystem::create_directories(NativePath(documents));
    // Both folders exist by now, which is not enough: without the file itself there is no guide.
    EXPECT_EQ(GuideFileFor(bin), std::nullopt);

    const std::string shared = JoinPath(documents, kGuideFileName);
    WriteBytes(shared, "<html></html>");
    EXPECT_EQ(GuideFileFor(bin), shared);

    // The shared copy is still in place, so this result shows that the one beside the program
    // wins.
    const std::string beside = JoinPath(bin, kGuideFileName);
    WriteBytes(beside, "<html></html>");
    EXPECT_EQ(GuideFileFor(bin), beside);
}

} // namespace
