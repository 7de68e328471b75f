// Windows only: whose account file the program takes, and whether one it takes lets others in. Wine gives every file
// the owner of the user who asks, so the decisions are tested given an owner and a user; the refusal as a user meets it
// only where the system lets the test give a file another owner.
#include "data/FileOwner_windows.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/LocalMemory_windows.h"
#include "data/SafeFile.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<unsigned char> wellKnown(WELL_KNOWN_SID_TYPE type_) {
  DWORD size = SECURITY_MAX_SID_SIZE;
  std::vector<unsigned char> sid(size);
  EXPECT_TRUE(::CreateWellKnownSid(type_, nullptr, sid.data(), &size));
  return sid;
}

// Whether the system says that owner_ owns path_.
bool ownedBy(const std::filesystem::path& path_, PSID owner_) {
  std::wstring name = path_.native();
  PSID owner = nullptr;
  LocalMemory<void> descriptor;
  if (::GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, descriptor.out()) != ERROR_SUCCESS) {
    return false;
  }
  return owner != nullptr && ::EqualSid(owner, owner_);
}

TEST(FileOwnerWindowsTest, AFileIsOursWhenWeOwnItOrTheAdministratorsDoAndWeRunElevated) {
  std::vector<unsigned char> user = wellKnown(WinLocalServiceSid);  // the user we run as
  std::vector<unsigned char> other = wellKnown(WinNetworkServiceSid);
  std::vector<unsigned char> administrators = wellKnown(WinBuiltinAdministratorsSid);
  struct Case {
    const char* what;
    PSID owner;
    bool elevated;
    bool taken;
  };
  const Case cases[] = {
      {"ours", user.data(), false, true},
      {"ours, elevated", user.data(), true, true},
      {"another user's", other.data(), false, false},
      {"another user's, elevated", other.data(), true, false},
      {"the administrators', elevated", administrators.data(), true, true},
      {"the administrators', not elevated", administrators.data(), false, false},
      {"no owner kept", nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.taken ? "" : "owned by another user", ownerRefusal(c.owner, user.data(), c.elevated));
  }
}

// An access list of these entries, in this order.
struct ListEntry {
  PSID sid;
  bool allowed;  // else denied
  DWORD rights;
  BYTE flags;
};

std::vector<unsigned char> accessList(const std::vector<ListEntry>& entries_) {
  DWORD size = sizeof(ACL);
  for (const ListEntry& entry : entries_) size += DWORD{sizeof(ACCESS_ALLOWED_ACE)} + ::GetLengthSid(entry.sid);
  std::vector<unsigned char> list(size);
  ACL* acl = reinterpret_cast<ACL*>(list.data());
  EXPECT_TRUE(::InitializeAcl(acl, size, ACL_REVISION));
  for (const ListEntry& entry : entries_) {
    EXPECT_TRUE(entry.allowed ? ::AddAccessAllowedAceEx(acl, ACL_REVISION, entry.flags, entry.rights, entry.sid)
                              : ::AddAccessDeniedAceEx(acl, ACL_REVISION, entry.flags, entry.rights, entry.sid));
  }
  return list;
}

// Wine keeps no access lists (it makes one from a file's POSIX mode), so the decision is tested given a list, an owner
// and a user.
TEST(FileOwnerWindowsTest, AFileLetsOthersInWhenItsListAllowsAnyoneButItsOwnerTheUserAndTheSystem) {
  std::vector<unsigned char> user = wellKnown(WinLocalServiceSid);  // the user we run as
  std::vector<unsigned char> other = wellKnown(WinNetworkServiceSid);
  std::vector<unsigned char> administrators = wellKnown(WinBuiltinAdministratorsSid);
  std::vector<unsigned char> everyone = wellKnown(WinWorldSid);
  std::vector<unsigned char> users = wellKnown(WinBuiltinUsersSid);
  std::vector<unsigned char> system = wellKnown(WinLocalSystemSid);
  constexpr DWORD readWrite = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
  const ListEntry userReadsAndWrites{user.data(), true, readWrite, 0};
  struct Case {
    const char* what;
    PSID owner;
    std::vector<ListEntry> entries;
    bool noList;
    bool letsOthersIn;
  };
  const Case cases[] = {
      {"no list at all", user.data(), {}, true, true},
      {"an empty list", user.data(), {}, false, false},
      {"the user's own, as we make it", user.data(), {userReadsAndWrites}, false, false},
      {"the user's and the system's",
       user.data(),
       {{system.data(), true, FILE_ALL_ACCESS, 0}, userReadsAndWrites},
       false,
       false},
      {"the owner's, the administrators, and the user's, as an elevated program makes it",
       administrators.data(),
       {{administrators.data(), true, FILE_ALL_ACCESS, 0}, userReadsAndWrites},
       false,
       false},
      {"the administrators', who do not own it",
       user.data(),
       {userReadsAndWrites, {administrators.data(), true, FILE_ALL_ACCESS, 0}},
       false,
       true},
      {"everyone may read",
       user.data(),
       {userReadsAndWrites, {everyone.data(), true, FILE_GENERIC_READ, 0}},
       false,
       true},
      {"the signed-in users may read",
       user.data(),
       {userReadsAndWrites, {users.data(), true, FILE_GENERIC_READ, 0}},
       false,
       true},
      {"another user may write",
       user.data(),
       {userReadsAndWrites, {other.data(), true, FILE_GENERIC_WRITE, 0}},
       false,
       true},
      {"another user is denied everything",
       user.data(),
       {{other.data(), false, FILE_ALL_ACCESS, 0}, userReadsAndWrites},
       false,
       false},
      {"everyone may read what the folder makes, not this file",
       user.data(),
       {userReadsAndWrites, {everyone.data(), true, FILE_GENERIC_READ, OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE}},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> list = accessList(c.entries);
    const ACL* acl = c.noList ? nullptr : reinterpret_cast<const ACL*>(list.data());
    EXPECT_EQ(c.letsOthersIn, letsOthersIn(acl, c.owner, user.data()));
  }
}

TEST(FileOwnerWindowsTest, AFileWeMadeIsOursAndOneThatAnotherUserOwnsIsRefused) {
  const TempFolder folder;
  const std::filesystem::path path = folder.path() / "accounts.bin";
  {
    SafeFile made = SafeFile::openForUpdate(path);
    EXPECT_TRUE(made.close()) << made.failure();
  }
  SafeFile ours = SafeFile::openForReading(path);
  EXPECT_TRUE(ours.isOpen());
  EXPECT_TRUE(ours.close()) << ours.failure();

  std::vector<unsigned char> other = wellKnown(WinNetworkServiceSid);
  std::wstring name = path.native();
  const DWORD given = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, other.data(),
                                              nullptr, nullptr, nullptr);
  if (given != ERROR_SUCCESS || !ownedBy(path, other.data())) GTEST_SKIP() << "no file of another owner can be made";
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update ? "for update" : "for reading");
    SafeFile theirs = update ? SafeFile::openForUpdate(path) : SafeFile::openForReading(path);
    EXPECT_EQ("owned by another user", theirs.failure());
    EXPECT_FALSE(theirs.lockShared());
  }
}

// The access list of the file at path_ as the system keeps it, and whether it lets anyone in but the file's owner,
// the user_ we run as and the system.
struct KeptList {
  std::vector<unsigned char> bytes;  // none when the file has no list
  bool letsOthersIn;
};

KeptList keptList(const std::filesystem::path& path_, PSID user_) {
  std::wstring name = path_.native();
  PSID owner = nullptr;
  ACL* acl = nullptr;
  LocalMemory<void> descriptor;
  if (::GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &acl, nullptr, descriptor.out()) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot read the rights of " << path_;
    return {{}, true};
  }
  KeptList kept{{}, letsOthersIn(acl, owner, user_)};
  if (acl != nullptr) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(acl);
    kept.bytes.assign(bytes, bytes + acl->AclSize);
  }
  return kept;
}

std::vector<unsigned char> runningUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::vector<unsigned char> user = tokenInformation(token, TokenUser);
  ::CloseHandle(token);
  return user;
}

// A file that lets others in gets the rights of a file we make when it opens, and a file we made is left as it is.
// Wine makes a file's list from its POSIX mode, and its mode from a list we give: it keeps no list as we gave it, and
// there the test ends once the program has changed it.
TEST(FileOwnerWindowsTest, AFileThatLetsOthersInIsMadePrivateAsItOpensAndOneWeMadeIsLeftAlone) {
  const std::vector<unsigned char> token = runningUser();
  ASSERT_FALSE(token.empty());
  PSID user = reinterpret_cast<const TOKEN_USER*>(token.data())->User.Sid;
  const TempFolder folder;
  const std::filesystem::path made = folder.path() / "made.bin";
  EXPECT_TRUE(SafeFile::openForUpdate(made).close());
  const std::filesystem::path open = folder.path() / "open.bin";
  std::ofstream(open) << "x";
  std::vector<unsigned char> everyone = wellKnown(WinWorldSid);
  std::vector<unsigned char> loose = accessList(
      {{user, true, FILE_GENERIC_READ | FILE_GENERIC_WRITE, 0}, {everyone.data(), true, FILE_GENERIC_READ, 0}});
  std::wstring name = open.native();
  ASSERT_EQ(DWORD{ERROR_SUCCESS},
            ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    reinterpret_cast<ACL*>(loose.data()), nullptr));
  const KeptList given = keptList(open, user);
  ASSERT_TRUE(given.letsOthersIn);

  SafeFile ours = SafeFile::openForReading(made);
  EXPECT_FALSE(ours.madePrivate());
  EXPECT_TRUE(ours.close()) << ours.failure();
  SafeFile theirs = SafeFile::openForReading(open);
  EXPECT_TRUE(theirs.madePrivate());
  EXPECT_TRUE(theirs.close()) << theirs.failure();
  if (given.bytes != loose) GTEST_SKIP() << "the system keeps no list as we give it";
  EXPECT_FALSE(keptList(open, user).letsOthersIn);
  SafeFile again = SafeFile::openForUpdate(open);
  EXPECT_FALSE(again.madePrivate());
  EXPECT_TRUE(again.close()) << again.failure();
}

}  // namespace
