// Starting the suite's main program on Windows: CreateProcess of the command line, in the
// given working folder, never waited for.

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

TEST(StartDetachedOnWindows, StartsTheCommandLineInTheWorkingFolder) {
    TempFolder folder;
    // The blank in the name makes the quotes in the command lines below necessary.
    const std::string program = folder.file("main program.exe");
    std::filesystem::copy_file(NativePath(NormalizePath(DBS_START_MARKER)), NativePath(program));
    const std::string work = folder.file("work");
    std::filesystem::create_directory(NativePath(work));

    // An empty working folder, a missing one and a missing program each make the start fail.
    EXPECT_FALSE(StartDetached("\"" + program + "\"", ""));
    EXPECT_FALSE(StartDetached("\"" + program + "\"", folder.file("missing")));
    EXPECT_FALSE(StartDetached("\"" + folder.file("missing.exe") + "\"", work));
    // Has to come before the good start, which makes this very file.
    EXPECT_FALSE(FileExists(program + ".started"));

    ASSERT_TRUE(StartDetached("\"" + program + "\" /x \"dva slova\"", work));
    const std::string expected = work + "\n/x\ndva slova\n";
    std::string written;
    // The start returns without waiting for the program, so its file is polled for up to 200 × 50
    // ms = 10 seconds; comparing the whole text rides out a half-written one.
    for (int i = 0; i < 200 && written != expected; ++i) {
        ::Sleep(50);
        written = ReadBytes(program + ".started");
    }
    EXPECT_EQ(written, expected);
}
