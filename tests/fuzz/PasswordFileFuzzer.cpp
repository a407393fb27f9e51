// Fuzzes the password file reader on arbitrary files, and the round trip through the writer.
#include "settings/Config.h"
#include "settings/ErrorWindow.h"
#include "settings/PasswordFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace dbs;

namespace {

// Collects the messages meant for the error window; cleared for each input, so its size is the
// number of messages for that input.
std::vector<std::string> shown;
std::string folder;

// Aborting is how a broken rule reaches the fuzzer, which reports it as a crash with its input.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "test file opened");
    Check(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "test file written");
}

// Reads four bytes, lowest first; the caller must make sure that they exist. Each is widened
// before the shift so that a high top byte does not overflow an int.
std::uint32_t IntegerAt(const std::uint8_t* data, std::size_t offset) {
    return std::uint32_t(data[offset]) | std::uint32_t(data[offset + 1]) << 8 |
           std::uint32_t(data[offset + 2]) << 16 | std::uint32_t(data[offset + 3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files in memory where there is such a file system: the writer syncs every file.
    char pattern[] = "/dev/shm/dbs-fuzz-XXXXXX";
    char fallback[] = "dbs-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr)
        made = ::mkdtemp(fallback);
    Check(made != nullptr, "work folder");
    folder = made;
    // The file goes first, since rmdir removes only an empty folder.
    std::atexit([] {
        ::unlink((folder + "/DB.dat").c_str());
        ::rmdir(folder.c_str());
    });
    SetErrorWindow([](const std::string& text) { shown.push_back(text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = folder + "/DB.dat";
    WriteFile(path, data, size);
    shown.clear();
    // A marker: a file under 4 bytes has no key, and the reader must then leave the 5 alone.
    std::int32_t fileKey = 5;
    const std::string password = PasswordFileRead(path, fileKey);

    // What the header announces, against what the file holds.
    const std::int64_t held = size < 8 ? 0 : std::int64_t(size - 8) / 4;
    std::int64_t announced = 0;
    if (size >= 8)
        announced = std::int32_t(IntegerAt(data, 4) - IntegerAt(data, 0));
    const bool shortFile = size < 8 || announced > held;
    Check(fileKey == (size >= 4 ? std::int32_t(IntegerAt(data, 0)) : 5), "key");
    Check(shown == (shortFile ? std::vector<std::string>{"100"} : std::vector<std::string>{}),
          "error window");
    Check(std::int64_t(password.size()) ==
              (shortFile ? held : std::max<std::int64_t>(announced, 0)),
          "characters read");

    // Whatever was read is written and read back the same, under the same key.
    const std::int32_t key = fileKey;
    Check(PasswordFileWrite(path, key, password), "written");
    fileKey = 5;
    Check(PasswordFileRead(path, fileKey) == password && fileKey == key, "round trip");
    // A short file has had its one message; the rewritten file must read without another.
    Check(shown.size() == (shortFile ? 1u : 0u), "no further error window");
    ::unlink(path.c_str());
    return 0;
}
