#include "platform/windows/Leftovers.h"

#include "platform/windows/Handle.h"

#include <atomic>
#include <cwchar>
#include <functional>
#include <string_view>

namespace dbs {

namespace {

constexpr std::wstring_view kMark = L".dbsettings-";

const wchar_t* Suffix(LeftoverKind kind) {
    return kind == LeftoverKind::Temporary ? L".tmp" : L".copy";
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? L"." : path.substr(0, last);
}

std::wstring Stem(const std::wstring& target) {
    const std::size_t last = target.find_last_of(L"\\/");
    return L"." + (last == std::wstring::npos ? target : target.substr(last + 1));
}

// This process holds the file's lock, so none of the leftovers is its own work.
bool WriterRuns(unsigned long pid) {
    if (pid == 0 || pid == ::GetCurrentProcessId())
        return false;
    const Handle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process.valid())
        return ::GetLastError() == ERROR_ACCESS_DENIED; // runs, as another user
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

struct Parsed {
    unsigned long pid = 0;
    std::uint64_t number = 0;
    LeftoverKind kind = LeftoverKind::Temporary;
};

// "<pid>-<number><suffix>" after the stem and the mark.
bool ParseTail(std::wstring tail, Parsed& parsed) {
    for (const LeftoverKind kind : {LeftoverKind::Temporary, LeftoverKind::Copy}) {
        const std::wstring_view suffix = Suffix(kind);
        if (!std::wstring_view(tail).ends_with(suffix))
            continue;
        tail.resize(tail.size() - suffix.size());
        wchar_t* dash = nullptr;
        parsed.pid = std::wcstoul(tail.c_str(), &dash, 10);
        if (dash == tail.c_str() || *dash != L'-' || dash[1] == L'\0')
            return false;
        wchar_t* end = nullptr;
        parsed.number = std::wcstoull(dash + 1, &end, 10);
        parsed.kind = kind;
        return *end == L'\0';
    }
    return false;
}

// Calls found for each leftover of target whose writer no longer runs, or, when alive, of
// one that runs or is this process.
void ForEach(const std::wstring& target, bool alive,
             const std::function<void(const std::wstring&, const Parsed&)>& found) {
    const std::wstring folder = FolderOf(target);
    const std::wstring prefix = Stem(target) + std::wstring(kMark);
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = entry.cFileName;
        Parsed parsed;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            name.size() > prefix.size() && ParseTail(name.substr(prefix.size()), parsed) &&
            alive == (parsed.pid == ::GetCurrentProcessId() || WriterRuns(parsed.pid)))
            found(folder + L"\\" + name, parsed);
    } while (::FindNextFileW(search, &entry) != 0);
    ::FindClose(search);
}

} // namespace

std::wstring LockFilePath(const std::wstring& target) {
    return FolderOf(target) + L"\\" + Stem(target) + L".dbsettings.lock";
}

std::wstring LeftoverPath(const std::wstring& target, LeftoverKind kind, std::uint64_t number) {
    return FolderOf(target) + L"\\" + Stem(target) + std::wstring(kMark) +
           std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(number) + Suffix(kind);
}

std::wstring DeadWritersCopy(const std::wstring& target, std::uint64_t fileIndex) {
    std::wstring copy;
    ForEach(target, false, [&](const std::wstring& path, const Parsed& parsed) {
        if (parsed.kind == LeftoverKind::Copy && parsed.number == fileIndex)
            copy = path;
    });
    return copy;
}

void RemoveDeadWritersLeftovers(const std::wstring& target) {
    ForEach(target, false,
            [](const std::wstring& path, const Parsed&) { (void)::DeleteFileW(path.c_str()); });
}

} // namespace dbs
