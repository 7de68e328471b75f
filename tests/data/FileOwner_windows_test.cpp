// Windows only: whose account file the program takes. Wine gives every file the owner of the user who asks, so the
// decision is tested given an owner and a user; the refusal as a user meets it only where the system lets the test
// give a file another owner.
#include "data/FileOwner_windows.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool owned = owner != nullptr && ::EqualSid(owner, owner_);
  ::LocalFree(descriptor);
  return owned;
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

}  // namespace
