// Stands in on Windows for the suite's programs beside the files that dbsettings saves:
//   dbs_suite_standin read FILE SECTION KEY SECONDS STOPFILE
//       reads KEY of SECTION in FILE with GetPrivateProfileStringW, as the suite's programs
//       do, over and over until STOPFILE exists or SECONDS have passed; prints "ready" after
//       the first read, and at the end "reads N misses M", a miss being a read that found no
//       value (the file, section or key missing: the default came back).
//   dbs_suite_standin open FILE SECONDS STOPFILE
//       opens FILE for reading sharing it for reading only, as some of the suite's programs
//       do, reads it and closes it, over and over until STOPFILE exists or SECONDS have
//       passed; prints "ready" after the first open, and at the end "opens N refusals M
//       streak S error E": a refusal is an open that failed (another program had the file
//       open for writing or deleting, or it was missing), S the most refusals in a row, E the
//       error code of the last one.
//   dbs_suite_standin hold FILE SECONDS STOPFILE [alone]
//       keeps FILE open as the suite does, sharing it for reading only (no writing, no
//       deleting or renaming), or with "alone" not at all (as a backup program or a virus
//       scanner may), until STOPFILE exists, SECONDS have passed or it is killed; prints
//       "held" once the file is open.
// Exit code 0, or 2 for wrong usage, 1 when FILE cannot be held.

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include <windows.h>

#include <shellapi.h>

namespace {

bool Exists(const wchar_t* path) {
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Whether to go on: the stop file is not there and the time is not up.
class Until {
public:
    Until(const wchar_t* seconds, const wchar_t* stopFile)
        : end_(::GetTickCount64() + 1000 * std::wcstoull(seconds, nullptr, 10)),
          stopFile_(stopFile) {}
    bool more() const { return ::GetTickCount64() < end_ && !Exists(stopFile_); }

private:
    ULONGLONG end_;
    const wchar_t* stopFile_;
};

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int Read(wchar_t** argv) {
    const wchar_t* file = argv[2];
    const wchar_t* section = argv[3];
    const wchar_t* key = argv[4];
    const Until until(argv[5], argv[6]);
    unsigned long long reads = 0;
    unsigned long long misses = 0;
    wchar_t value[256];
    do {
        const DWORD length = ::GetPrivateProfileStringW(section, key, L"", value, 256, file);
        ++reads;
        if (length == 0)
            ++misses;
        if (reads == 1)
            Say("ready");
    } while (until.more());
    std::printf("reads %llu misses %llu\n", reads, misses);
    return 0;
}

int Open(wchar_t** argv) {
    const Until until(argv[3], argv[4]);
    unsigned long long opens = 0;
    unsigned long long refusals = 0;
    unsigned long long streak = 0;
    unsigned long long longestStreak = 0;
    DWORD lastRefusal = 0;
    char buffer[4096];
    do {
        const HANDLE file = ::CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ++opens;
        if (file == INVALID_HANDLE_VALUE) {
            ++refusals;
            lastRefusal = ::GetLastError();
            longestStreak = std::max(longestStreak, ++streak);
        } else {
            streak = 0;
            DWORD read = 0;
            (void)::ReadFile(file, buffer, sizeof buffer, &read, nullptr);
            ::CloseHandle(file);
        }
        if (opens == 1)
            Say("ready");
        // The suite opens the file now and then, not without a break.
        ::Sleep(2);
    } while (until.more());
    std::printf("opens %llu refusals %llu streak %llu error %lu\n", opens, refusals, longestStreak,
                lastRefusal);
    return 0;
}

int Hold(wchar_t** argv, int argc) {
    const bool alone = argc == 6 && std::wstring(argv[5]) == L"alone";
    const HANDLE file = ::CreateFileW(argv[2], GENERIC_READ, alone ? 0 : FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open the file: error %lu\n", ::GetLastError());
        return 1;
    }
    Say("held");
    const Until until(argv[3], argv[4]);
    while (until.more())
        ::Sleep(20);
    ::CloseHandle(file);
    return 0;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"read" && argc == 7)
        return Read(argv);
    if (mode == L"open" && argc == 5)
        return Open(argv);
    if (mode == L"hold" && (argc == 5 || argc == 6))
        return Hold(argv, argc);
    std::fprintf(stderr, "usage: dbs_suite_standin read FILE SECTION KEY SECONDS STOPFILE\n"
                         "       dbs_suite_standin open FILE SECONDS STOPFILE\n"
                         "       dbs_suite_standin hold FILE SECONDS STOPFILE [alone]\n");
    return 2;
}
