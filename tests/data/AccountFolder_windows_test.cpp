// Windows only: BANK_DIR alone chooses the folder, an absolute path with its drive; without it a drive's Temp folder
// is the account folder itself, and there is no old place.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "data/AccountFolder.h"
#include "data/SystemText.h"
#include "tests/data/AccountFolderTest.h"

namespace {

TEST(AccountFolderTest, BankDirAloneChoosesTheFolderAndOneWithoutItsDriveAndRootIsIgnoredAndTold) {
  expectChoices({
      {"BANK_DIR", {{"BANK_DIR", "D:\\bank\\"}, {"XDG_DATA_HOME", "D:\\x"}, {"HOME", "D:\\home"}}, "D:\\bank", {}},
      {"with forward slashes", {{"BANK_DIR", "D:/bank/sub/"}}, "D:\\bank\\sub", {}},
      {"a share", {{"BANK_DIR", "\\\\server\\share\\bank\\"}}, "\\\\server\\share\\bank", {}},
      {"the system's own form", {{"BANK_DIR", "\\\\?\\C:\\bank"}}, "\\\\?\\C:\\bank", {}},
      {"XDG_DATA_HOME and HOME play no part", {{"XDG_DATA_HOME", "D:\\x"}, {"HOME", "D:\\home"}}, "", {}},
      {"a relative path",
       {{"BANK_DIR", "accounts"}},
       "",
       {"bank: BANK_DIR is ignored: \"accounts\" is not an absolute path"}},
      {"no drive",
       {{"BANK_DIR", "/srv/bank"}},
       "",
       {"bank: BANK_DIR is ignored: \"/srv/bank\" is not an absolute path"}},
      {"a drive without its root",
       {{"BANK_DIR", "D:bank"}},
       "",
       {"bank: BANK_DIR is ignored: \"D:bank\" is not an absolute path"}},
      {"empty", {{"BANK_DIR", ""}}, "", {"bank: BANK_DIR is ignored: \"\" is not an absolute path"}},
  });
}

TEST(AccountFolderTest, ADriveTempPathLeadsIntoBankDirElseIsTheFolderItselfAndEveryOtherPathIsUsedAsItIs) {
  const AccountFolder folder = folderOf({{"BANK_DIR", "D:\\bank"}});
  const AccountFolder none = folderOf({});
  expectPlaces({
      {folder, "C:\\Temp\\Bank_Accounts.bin", "D:\\bank\\Bank_Accounts.bin", "D:\\bank"},
      {folder, "d:\\TEMP\\sub\\x.bin", "D:\\bank\\sub\\x.bin", "D:\\bank"},
      {folder, "D:\\bank\\x.bin", "D:\\bank\\x.bin", "D:\\bank"},
      {folder, "D:\\bank2\\x.bin", "D:\\bank2\\x.bin", ""},
      {folder, "D:\\bank\\..\\x.bin", "D:\\bank\\..\\x.bin", ""},
      {folder, "C:\\Other\\x.bin", "C:\\Other\\x.bin", ""},
      {folder, "C:Temp\\x.bin", "C:Temp\\x.bin", ""},
      {none, "C:\\Temp\\Bank_Accounts.bin", "C:\\Temp\\Bank_Accounts.bin", "C:\\Temp"},
      {none, "d:\\TEMP\\sub\\x.bin", "d:\\TEMP\\sub\\x.bin", "d:\\TEMP"},
      {none, "C:\\Other\\x.bin", "C:\\Other\\x.bin", ""},
  });
  // Older versions used the Temp folder itself: no file is anywhere else for us to tell of.
  EXPECT_EQ(std::filesystem::path(), AccountFolder::oldSystemPath("C:\\Temp\\Bank_Accounts.bin"));
}

// The process's wide environment, which a program started with letters outside its code page in BANK_DIR gets as
// they are, where the C runtime's copy of a narrow program has question marks. The C runtime never sees a value set
// through the system, as here, so a program that read its copy would find none.
TEST(AccountFolderTest, BankDirIsReadFromTheProcesssWideEnvironment) {
  const wchar_t* folder = L"D:\\\u0434\u0430\u043d\u043d\u044b\u0435";  // D:\данные
  wchar_t old[MAX_PATH] = {};
  const bool wasSet = ::GetEnvironmentVariableW(L"BANK_DIR", old, MAX_PATH) > 0;
  ASSERT_TRUE(::SetEnvironmentVariableW(L"BANK_DIR", folder));
  const AccountFolder found = AccountFolder::ofThisProcess();
  ::SetEnvironmentVariableW(L"BANK_DIR", wasSet ? old : nullptr);
  EXPECT_EQ(pathText(folder), pathText(found.path()));
  EXPECT_EQ(0u, found.ignored().size());
}

}  // namespace
