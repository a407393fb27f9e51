/*
 * Builds and recognises the names of the files that a save puts beside its target. LeftoverPath
 * composes a name from stem, mark, tag and suffix, and ParseTail takes the same form apart again,
 * so the two must change together. ForEach searches the target's folder and passes each recognised
 * file to a callback, on which finding a copy, testing for leftovers and removing them are built.
 * Nothing here takes the lock: the callers must hold it.
 */
#include "platform/windows/Leftovers.h"

#include "platform/SaveLockProtocol.h"
#include "platform/windows/Handle.h"

#include <cwchar>
#include <functional>
#include <string_view>

namespace dbs {

namespace {

// The closing dash keeps the lock file out of the search: its name goes on with ".lock" after
// ".dbsettings".
constexpr std::wstring_view kMark = L".dbsettings-";

const wchar_t* Suffix(LeftoverKind kind) {
    return kind == LeftoverKind::Temporary ? L".tmp" : L".copy";
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t last = path.find_last_of(L"\\/");
    // A file in a drive's root, C:\a.ini, gives "C:" without a separator, which is right only
    // because each caller adds one.
    return last == std::wstring::npos ? L"." : path.substr(0, last);
}

std::wstring Stem(const std::wstring& target) {
    const std::size_t last = target.find_last_of(L"\\/");
    return L"." + (last == std::wstring::npos ? target : target.substr(last + 1));
}

struct Parsed {
    std::uint64_t number = 0;
    LeftoverKind kind = LeftoverKind::Temporary;
};

// "<tag><suffix>" or, for a copy, "<tag>-<number><suffix>" after the stem and the mark.
bool ParseTail(std::wstring tail, Parsed& parsed) {
    for (const LeftoverKind kind : {LeftoverKind::Temporary, LeftoverKind::Copy}) {
        const std::wstring_view suffix = Suffix(kind);
        if (!std::wstring_view(tail).ends_with(suffix))
            continue;
        tail.resize(tail.size() - suffix.size());
        parsed.kind = kind;
        if (kind == LeftoverKind::Temporary)
            return !tail.empty();
        // The last dash is the one that counts, since the tag may contain dashes itself:
        // "PC-1-x7-42" has the tag "PC-1-x7" and the number 42. An empty tag or number is refused.
        const std::size_t dash = tail.rfind(L'-');
        if (dash == std::wstring::npos || dash == 0 || dash + 1 == tail.size())
            return false;
        wchar_t* end = nullptr;
        parsed.number = std::wcstoull(tail.c_str() + dash + 1, &end, 10);
        // Text after the digits, as in "42x", makes the name a stranger's, which RemoveLeftovers
        // must not delete.
        return *end == L'\0';
    }
    return false;
}

// Calls found for each leftover of target.
void ForEach(const std::wstring& target,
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
            name.size() > prefix.size() && ParseTail(name.substr(prefix.size()), parsed))
            found(folder + L"\\" + name, parsed);
    } while (::FindNextFileW(search, &entry) != 0);
    ::FindClose(search);
}

} // namespace

std::wstring LockFilePath(const std::wstring& target) {
    return FolderOf(target) + L"\\" + Stem(target) + L".dbsettings.lock";
}

std::wstring LeftoverPath(const std::wstring& target, LeftoverKind kind, std::uint64_t number) {
    const std::string tag = NewLeftoverTag(); // letters, digits, '-' and '_' only
    std::wstring path = FolderOf(target) + L"\\" + Stem(target) + std::wstring(kMark) +
                        std::wstring(tag.begin(), tag.end());
    // The number goes last, behind the tag, where ParseTail looks for it.
    if (kind == LeftoverKind::Copy)
        path += L"-" + std::to_wstring(number);
    return path + Suffix(kind);
}

std::wstring FoundCopy(const std::wstring& target, std::uint64_t fileIndex) {
    std::wstring copy;
    ForEach(target, [&](const std::wstring& path, const Parsed& parsed) {
        // A copy with another index belongs to a different file that once had this name, and its
        // contents must not be taken for this one's. If several match, the last one found is
        // returned.
        if (parsed.kind == LeftoverKind::Copy && parsed.number == fileIndex)
            copy = path;
    });
    return copy;
}

bool LeftoversFound(const std::wstring& target) {
    bool found = false;
    ForEach(target, [&](const std::wstring&, const Parsed&) { found = true; });
    return found;
}

void RemoveLeftovers(const std::wstring& target) {
    // A file that cannot be deleted is passed over without an error, and stays for a later call to
    // find.
    ForEach(target,
            [](const std::wstring& path, const Parsed&) { (void)::DeleteFileW(path.c_str()); });
}

} // namespace dbs
