// A save keeps the file it writes: owner, group, mode, ACL, extended attributes, hard links,
// and so who may read and write it. Each case names the way that it must take: a renamed
// temporary file, or a write in place after a copy.

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

constexpr uid_t kReader = 12345;   // named in the ACL: may read
constexpr gid_t kShared = 23456;   // the owning group
constexpr uid_t kMember = 23457;   // a member of the owning group
constexpr uid_t kStranger = 23458; // anyone else

// A POSIX ACL as the kernel keeps it in system.posix_acl_access: version 2, then entries of
// tag, permissions (16 bits each) and id (32 bits), little-endian, sorted by tag and id.
std::string AclBlob(int ownerPerms, int groupPerms, int maskPerms, int otherPerms) {
    std::string blob;
    const auto put = [&blob](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob.push_back(char((value >> (8 * i)) & 0xFF));
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    put(2, 4);
    const std::uint32_t entries[][3] = {{0x01, std::uint32_t(ownerPerms), kNoId},
                                        {0x02, 4, kReader},
                                        {0x04, std::uint32_t(groupPerms), kNoId},
                                        {0x10, std::uint32_t(maskPerms), kNoId},
                                        {0x20, std::uint32_t(otherPerms), kNoId}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return blob;
}

std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    EXPECT_GE(size, 0) << path;
    for (ssize_t at = 0; at < size;) {
        const std::string name(names + at);
        char value[4096];
        const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
        EXPECT_GE(length, 0) << name;
        attributes[name] = std::string(value, std::size_t(std::max<ssize_t>(length, 0)));
        at += ssize_t(name.size()) + 1;
    }
    return attributes;
}

struct Identity {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    nlink_t links;
    std::map<std::string, std::string> attributes;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_nlink, Attributes(path)};
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Who may read the file: 0 or the error of opening it, for each of a few users.
std::vector<int> Readers(const std::string& path) {
    std::vector<int> results;
    for (const auto& [uid, gid] : {std::pair{kReader, gid_t(99999)}, std::pair{kMember, kShared},
                                   std::pair{kStranger, gid_t(kStranger)}})
        results.push_back(RunInChild([&] {
            if (!BecomeUser(uid, gid))
                return 99;
            const int fd = ::open(path.c_str(), O_RDONLY);
            return fd >= 0 ? 0 : errno;
        }));
    return results;
}

enum class Way { Renamed, InPlace };

struct Case {
    const char* what;
    uid_t fileOwner;
    gid_t fileGroup;
    int groupPerms, maskPerms, otherPerms; // of the ACL; the owner may read and write
    uid_t writer;
    gid_t writerGroup;
    bool secondLink;
    Way way;
};

} // namespace

TEST(FileIdentity, ASaveKeepsOwnerModeAclAttributesAndLinks) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the fixtures give files to other users";
    const Case cases[] = {
        // Root can give the temporary file everything the old one had.
        {"root saves", 0, kShared, 0, 4, 0, 0, 0, false, Way::Renamed},
        // So can the owner, in a group of its own.
        {"the owner saves", kNobody, kNobody, 0, 4, 0, kNobody, kNobody, false, Way::Renamed},
        // Group-shared settings: the writer cannot make a file of root's.
        {"a group member saves a file of root's", 0, kShared, 6, 6, 4, kMember, kShared, false,
         Way::InPlace},
        // The owner cannot give the file a group it is not in.
        {"the owner saves a file of a foreign group", kNobody, kShared, 0, 4, 6, kNobody, kNobody,
         false, Way::InPlace},
        // A rename would leave the other name with the old contents.
        {"a file with two names", 0, kShared, 0, 4, 0, 0, 0, true, Way::InPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string dir = folder.file("settings");
        ASSERT_EQ(::mkdir(dir.c_str(), 0775), 0);
        ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(dir.c_str(), c.fileOwner, c.fileGroup), 0);
        const std::string path = dir + "/DB.ini";
        WriteBytes(path, "[S]\r\nA=1\r\n");
        ASSERT_EQ(::chown(path.c_str(), c.fileOwner, c.fileGroup), 0);
        const std::string acl = AclBlob(6, c.groupPerms, c.maskPerms, c.otherPerms);
        ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0)
            << "ACLs on " << dir;
        ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "suite", 5, 0), 0);
        if (c.secondLink) {
            ASSERT_EQ(::link(path.c_str(), (dir + "/DB.ini.link").c_str()), 0);
        }
        const Identity before = IdentityOf(path);
        const std::vector<int> readers = Readers(path);
        // The lock file stays beside the file for the next save.
        std::vector<std::string> entries = Entries(dir);
        entries.insert(entries.begin(), ".DB.ini.dbsettings.lock");
        const ino_t inode = InodeOf(path);

        EXPECT_EQ(RunInChild([&] {
                      if (!BecomeUser(c.writer, c.writerGroup))
                          return 99;
                      return ProfileWrite(path, "S", "B", "2");
                  }),
                  0);
        EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\nB=2\r\n");
        EXPECT_EQ(IdentityOf(path), before);
        EXPECT_EQ(Readers(path), readers);
        EXPECT_EQ(Entries(dir), entries);
        EXPECT_EQ(InodeOf(path) == inode, c.way == Way::InPlace);
        if (c.secondLink) {
            EXPECT_EQ(ReadBytes(dir + "/DB.ini.link"), ReadBytes(path));
        }
    }
}

// The measured fault: a named reader, an owning group without rights, the mask r. After a
// save the group still may not read, and the named reader still may.
TEST(FileIdentity, TheOwningGroupGetsNoRightsFromTheAclMask) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the fixtures give files to other users";
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string path = folder.file("DB.dat");
    WriteBytes(path, "password");
    ASSERT_EQ(::chown(path.c_str(), 0, kShared), 0);
    const std::string acl = AclBlob(6, 0, 4, 0);
    ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new password", NewFileAccess{}), 0);
    EXPECT_EQ(Readers(path), (std::vector<int>{0, EACCES, EACCES}));
    EXPECT_EQ(IdentityOf(path).mode, 0640u);
}

// A folder's default ACL reaches a new file; a file that had no ACL must not get one by a save.
TEST(FileIdentity, AFolderDefaultAclDoesNotReachASavedFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the fixtures give files to other users";
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string dir = folder.file("shared");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string path = dir + "/DB.dat";
    WriteBytes(path, "password");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const std::string acl = AclBlob(7, 5, 7, 5);
    ASSERT_EQ(::setxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);
    const Identity before = IdentityOf(path);
    ASSERT_EQ(WriteFileAtomically(path, "new password", NewFileAccess{}), 0);
    EXPECT_EQ(IdentityOf(path), before);
    EXPECT_EQ(Readers(path), (std::vector<int>{EACCES, EACCES, EACCES}));
}

// The suite's users read the password file as they read the database INI file: a new one gets
// that file's group and mode, whoever writes it; without that file, what the umask gives.
TEST(FileIdentity, ANewPasswordFileIsReadByWhoeverReadsTheDatabaseIniFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the fixtures give files to other users";
    struct NewFileCase {
        const char* what;
        mode_t iniMode; // 0: no database INI file
        uid_t writer;
        gid_t writerGroup;
        mode_t mode;
        std::vector<int> readers; // kReader, kMember, kStranger
    };
    const mode_t umaskMode = 0666 & ~CurrentUmask();
    const int strangerReads = (umaskMode & 04) != 0 ? 0 : EACCES;
    const NewFileCase cases[] = {
        {"root, an INI file of the group", 0640, 0, 0, 0640, {EACCES, 0, EACCES}},
        {"root, an INI file for everyone", 0644, 0, 0, 0644, {0, 0, 0}},
        {"a member of the group", 0660, kMember, kShared, 0660, {EACCES, 0, EACCES}},
        {"root, no INI file", 0, 0, 0, umaskMode, {strangerReads, strangerReads, strangerReads}},
    };
    for (const NewFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        const std::string dir = folder.file("suite");
        ASSERT_EQ(::mkdir(dir.c_str(), 0775), 0);
        ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
        ASSERT_EQ(::chown(dir.c_str(), 0, kShared), 0);
        const std::string ini = dir + "/DB.ini";
        if (c.iniMode != 0) {
            WriteBytes(ini, "[S]\r\nA=1\r\n");
            ASSERT_EQ(::chown(ini.c_str(), 0, kShared), 0);
            ASSERT_EQ(::chmod(ini.c_str(), c.iniMode), 0);
        }
        const std::string path = dir + "/DB.dat";
        EXPECT_EQ(RunInChild([&] {
                      if (c.writer != 0 && !BecomeUser(c.writer, c.writerGroup))
                          return 99;
                      return WriteFileAtomically(path, "password", NewFileAccess{ini});
                  }),
                  0);
        EXPECT_EQ(ReadBytes(path), "password");
        EXPECT_EQ(IdentityOf(path).mode, c.mode);
        if (c.iniMode != 0) {
            EXPECT_EQ(IdentityOf(path).gid, kShared);
        }
        EXPECT_EQ(Readers(path), c.readers);
    }
}
