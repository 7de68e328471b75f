// Windows only: the account file where the system's own texts tell why it failed, where another program holds it
// without sharing it, where the system cannot tell what it is, and the handles it leaves open.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "data/AccountFile.h"
#include "data/SystemText.h"
#include "tests/data/AccountFileTest.h"
#include "tests/support/ReplacedCall_windows.h"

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

// Which call of the account file's, counted from 0, the system fails, and how many came.
struct FailedCall {
  int due = -1;
  int made = 0;
};
FailedCall sizeCalls;
FailedCall informationCalls;
constexpr DWORD kFileCallError = ERROR_IO_DEVICE;

bool fails(FailedCall& calls_) {
  if (calls_.made++ != calls_.due) return false;
  ::SetLastError(kFileCallError);
  return true;
}

BOOL WINAPI sizeUnlessFailed(HANDLE file_, PLARGE_INTEGER size_) {
  return !fails(sizeCalls) && ReplacedCall::original<decltype(::GetFileSizeEx)>("GetFileSizeEx")(file_, size_);
}

BOOL WINAPI informationUnlessFailed(HANDLE file_, LPBY_HANDLE_FILE_INFORMATION information_) {
  return !fails(informationCalls) && ReplacedCall::original<decltype(::GetFileInformationByHandle)>(
                                         "GetFileInformationByHandle")(file_, information_);
}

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

// Where the system cannot tell the size of the file, or what the handle is open on (which wine always can), we tell
// why, and write nothing: a size we could not learn is no empty file, at whose page 0 an append would write over the
// first account. We fail each of those calls of a lookup and of an append in turn, having counted them in one that
// goes well.
TEST_F(AccountFileTest, AFileTheSystemCannotMeasureOrDescribeIsToldAndNeverWrittenOver) {
  const Bytes planted = join({block(3, 33, 300, 1, 0), block(7, 77, 700, 1, 0)});
  // A fresh account file looks up id 7, or appends id 9, while the due_ call of calls_ fails; whether it did.
  const auto use = [this, &planted](bool append_, FailedCall& calls_, int due_) {
    plant(planted);
    AccountFile file;
    point(file);
    file.setAccountInfo(record(99, 9, 900));
    calls_ = {due_, 0};
    const bool done = append_ ? file.writeAccountInfoToFile() : file.hasAccountInfo(7);
    calls_.due = -1;
    return done;
  };
  const ReplacedCall size("GetFileSizeEx", sizeUnlessFailed);
  const ReplacedCall information("GetFileInformationByHandle", informationUnlessFailed);
  for (const bool append : {false, true}) {
    for (FailedCall* calls : {&sizeCalls, &informationCalls}) {
      const std::string name = std::string(calls == &sizeCalls ? "GetFileSizeEx" : "GetFileInformationByHandle") +
                               (append ? " of an append" : " of a lookup");
      ASSERT_TRUE(use(append, *calls, -1)) << name;
      const int made = calls->made;
      ASSERT_GT(made, 0) << name;
      for (int due = 0; due < made; ++due) {
        SCOPED_TRACE(name + ", " + std::to_string(due + 1) + " of " + std::to_string(made));
        _errors.clear();
        EXPECT_FALSE(use(append, *calls, due));
        EXPECT_EQ(planted, bytes());
        const std::string reason = messageOf(kFileCallError);
        EXPECT_EQ(append ? saveLine(9, reason) : readLine(reason), _errors.text());
      }
    }
  }
}

}  // namespace
