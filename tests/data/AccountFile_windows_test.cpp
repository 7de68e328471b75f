// Windows only: the account file where the system's own texts tell why it failed, where another program holds it
// without sharing it, and the handles it leaves open.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "data/AccountFile.h"
#include "data/SystemText.h"
#include "tests/data/AccountFileTest.h"

namespace {

// The system's text for error_, as the program tells it.
std::string messageOf(DWORD error_) {
  ::SetLastError(error_);
  return lastSystemError();
}

// Another program's handle on path_, which shares the file with nobody while it is open.
class UnsharedHandle {
 public:
  explicit UnsharedHandle(const std::filesystem::path& path_)
      : _handle(::CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~UnsharedHandle() {
    if (isOpen()) ::CloseHandle(_handle);
  }
  UnsharedHandle(const UnsharedHandle&) = delete;
  UnsharedHandle& operator=(const UnsharedHandle&) = delete;

  bool isOpen() const { return _handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE _handle;
};

// The system's words are those of the user's language, as every other program there tells them. The other tests build
// their reasons through the program's own lastSystemError(), so this one holds them to known words.
TEST(SystemTextWindowsTest, TheSystemsWordsComeInTheUsersLanguage) {
  if (PRIMARYLANGID(::GetUserDefaultUILanguage()) != LANG_ENGLISH) GTEST_SKIP() << "the user's language is not English";
  const std::string denied = messageOf(ERROR_ACCESS_DENIED);  // "Access is denied" on Windows, "Access denied" in wine
  EXPECT_EQ("Access", denied.substr(0, 6)) << denied;
  EXPECT_TRUE(denied.ends_with("denied")) << denied;
}

TEST_F(AccountFileTest, UnwritableLocationFailsAndTellsWhyInTheSystemsWords) {
  _file.setFileDirectory(_folder.prefix() + "missing/");
  _file.setAccountInfo(record(1, 2, 3));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_FALSE(std::filesystem::exists(_folder.path() / "missing"));
  EXPECT_EQ("bank: cannot save account 2 to " + _folder.prefix() +
                "missing/accounts.bin: " + messageOf(ERROR_PATH_NOT_FOUND) + "\n",
            _errors.text());
}

TEST_F(AccountFileTest, AFailedReadIsToldOncePerReasonAndAFailedWriteEveryTimeAlsoWhereAFileIsNotShared) {
  std::filesystem::create_directory(path());
  for (int login = 0; login < 3; ++login) EXPECT_FALSE(_file.loadAccountInfoFromFile(5));
  _file.setAccountInfo(record(1, 6, 1));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  std::filesystem::remove(path());
  plant(block(5, 1, 1, 1, 0));
  std::string told =
      readLine("not a regular file") + saveLine(6, "not a regular file") + saveLine(6, "not a regular file");
  {
    const UnsharedHandle other(path());  // a new reason
    ASSERT_TRUE(other.isOpen());
    EXPECT_FALSE(_file.hasAccountInfo(5));
    EXPECT_FALSE(_file.hasAccountInfo(5));
    EXPECT_FALSE(_file.writeAccountInfoToFile());
    told += readLine(messageOf(ERROR_SHARING_VIOLATION)) + saveLine(6, messageOf(ERROR_SHARING_VIOLATION));
  }
  EXPECT_TRUE(_file.hasAccountInfo(5));  // shared again: nothing to tell
  EXPECT_EQ(told, _errors.text());
}

// Each write opens the file and closes it again: after a session of a few hundred writes (openings, and rewrites of
// loaded accounts) another program may open the file without sharing it, so no handle of ours is on it.
TEST_F(AccountFileTest, WritesLeaveNoHandleOpenOnTheFile) {
  constexpr int accounts = 150;
  EXPECT_EQ(0, writeMany(accounts));
  EXPECT_TRUE(UnsharedHandle(path()).isOpen());
  EXPECT_EQ(16u * accounts, bytes().size());
  EXPECT_EQ("", _errors.text());
}

}  // namespace
