/*
 * Names, creates and finds the side files of a save. LeftoverPath joins folder, stem, mark, tag,
 * number and suffix, and ParseTail takes the end of such a name apart again, so a change to one
 * needs the same change in the other. BesidePlace and StatePlace turn a target into a folder and a
 * stem; CreateTemporary opens a file in either, and FoundLeftovers searches both. The target is
 * the only link between making and finding, since nothing is remembered between calls.
 */
#include "platform/posix/Leftovers.h"

#include "platform/Paths.h"
#include "platform/SaveLockProtocol.h"
#include "platform/posix/FileTarget.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sha1.h>
#include <sys/stat.h>

namespace dbs {

namespace {

constexpr std::string_view kMark = ".dbsettings-";
// Room for the stem's other parts, the mark, the tag, a number and the suffix within NAME_MAX.
constexpr std::size_t kMaxNamePart = 150;

const char* Suffix(LeftoverKind kind) {
    return kind == LeftoverKind::Temporary ? ".tmp" : ".copy";
}

std::string NamePart(const std::string& target) {
    // The cut counts bytes and may split a UTF-8 character, but making and finding cut alike, so
    // the stems still match.
    return FileNamePart(target).substr(0, kMaxNamePart);
}

std::string StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/dbsettings";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/dbsettings";
    return {};
}

int MakeStateFolder(const std::string& folder) {
    std::error_code error;
    // The parents get default permissions; the last folder is made on its own below so that it has
    // its narrower mode from the start.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
    if (error)
        return error.value();
    // Copies of a password file may lie here: the owner's alone.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return LastError();
    return 0;
}

// The first 16 hexadecimal digits of the SHA-1 of the folder's name: the names that copies
// left by earlier versions have, so that they are still found.
std::string FolderHash(const std::string& folderPath) {
    char hex[SHA1_DIGEST_STRING_LENGTH];
    ::SHA1Data(reinterpret_cast<const std::uint8_t*>(folderPath.data()), folderPath.size(), hex);
    return std::string(hex, 16);
}

// "<tag><suffix>" or, for a copy, "<tag>-<number><suffix>" after the stem and the mark.
bool ParseTail(std::string_view tail, Leftover& leftover) {
    for (const LeftoverKind kind : {LeftoverKind::Temporary, LeftoverKind::Copy}) {
        const std::string_view suffix = Suffix(kind);
        if (!tail.ends_with(suffix))
            continue;
        tail.remove_suffix(suffix.size());
        leftover.kind = kind;
        leftover.number = 0;
        if (kind == LeftoverKind::Temporary)
            return !tail.empty();
        // The last dash is the one before the number, as the tag may hold dashes too:
        // "host-ab12-4711" splits at offset 9 into the tag "host-ab12" and 4711. A dash at 0 would
        // mean an empty tag.
        const std::size_t dash = tail.rfind('-');
        if (dash == std::string_view::npos || dash == 0)
            return false;
        const char* end = tail.data() + tail.size();
        auto [last, error] = std::from_chars(tail.data() + dash + 1, end, leftover.number);
        // The digits must reach the end: "12x" stops early and a number too large for the type
        // gives an error, so neither is taken for a copy.
        return error == std::errc() && last == end && dash + 1 < tail.size();
    }
    return false;
}

void Collect(const LeftoverPlace& place, std::vector<Leftover>& found) {
    if (place.folder.empty())
        return;
    DIR* dir = ::opendir(place.folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = place.stem + std::string(kMark);
    while (const dirent* entry = ::readdir(dir)) {
        // This view points into the entry, which the next readdir may overwrite, so the name is
        // copied into the path within this round.
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        Leftover leftover{place.folder + "/" + std::string(name), LeftoverKind::Temporary, 0};
        if (ParseTail(name.substr(prefix.size()), leftover))
            found.push_back(std::move(leftover));
    }
    ::closedir(dir);
}

} // namespace

LeftoverPlace BesidePlace(const std::string& target) {
    return {DirectoryOf(target), "." + NamePart(target), false};
}

LeftoverPlace StatePlace(const std::string& target) {
    const std::string folder = StateFolder();
    if (folder.empty())
        return {};
    // One name for the folder however the path reached it.
    std::string folderPath = DirectoryOf(target);
    // Given a null buffer, realpath allocates the result, which must be freed here. When it fails,
    // the path is hashed as it was given.
    if (char* real = ::realpath(folderPath.c_str(), nullptr)) {
        folderPath = real;
        std::free(real);
    }
    return {folder, FolderHash(folderPath) + "-" + NamePart(target), true};
}

std::string LeftoverPath(const LeftoverPlace& place, LeftoverKind kind, unsigned long long number) {
    std::string path = place.folder + "/" + place.stem + std::string(kMark) + NewLeftoverTag();
    if (kind == LeftoverKind::Copy)
        path += "-" + std::to_string(number);
    return path + Suffix(kind);
}

int CreateTemporary(const LeftoverPlace& place, mode_t mode, Descriptor& file, std::string& path) {
    // StatePlace answers with an empty folder when it has nowhere to go; without this check the
    // path would start at the root folder.
    if (place.folder.empty())
        return ENOENT;
    if (place.makeFolder)
        if (const int error = MakeStateFolder(place.folder); error != 0)
            return error;
    for (int attempt = 0;; ++attempt) {
        path = LeftoverPath(place, LeftoverKind::Temporary, 0);
        // O_EXCL makes the open fail on a name that exists, even as a link, so no other file is
        // ever opened or truncated here.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file.Reset(fd);
            return 0;
        }
        // A name that another writer's random part gave too: another one.
        if (errno != EEXIST || attempt == 100)
            return LastError();
    }
}

std::vector<Leftover> FoundLeftovers(const std::string& target) {
    std::vector<Leftover> found;
    Collect(BesidePlace(target), found);
    Collect(StatePlace(target), found);
    return found;
}

} // namespace dbs
