// Windows only: BANK_DIR alone chooses the folder, an absolute path with its drive; without it a drive's Temp folder
// is the account folder itself, and there is no old place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/AccountFolder.h"

namespace {

using Environment = std::map<std::string, std::string>;

AccountFolder folderOf(const Environment& environment_) {
  return AccountFolder([&environment_](const char* variable_) -> const char* {
    const auto value = environment_.find(variable_);
    return value == environment_.end() ? nullptr : value->second.c_str();
  });
}

TEST(AccountFolderTest, BankDirAloneChoosesTheFolderAndOneWithoutItsDriveAndRootIsIgnoredAndTold) {
  struct Case {
    const char* what;
    Environment environment;
    std::filesystem::path folder;
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {"BANK_DIR", {{"BANK_DIR", "D:\\bank\\"}, {"XDG_DATA_HOME", "D:\\x"}, {"HOME", "D:\\home"}}, "D:\\bank", {}},
      {"with forward slashes", {{"BANK_DIR", "D:/bank/sub/"}}, "D:\\bank\\sub", {}},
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AccountFolder folder = folderOf(c.environment);
    EXPECT_EQ(c.folder, folder.path());
    EXPECT_EQ(c.ignored, folder.ignored());
  }
}

TEST(AccountFolderTest, ADriveTempPathLeadsIntoBankDirElseIsTheFolderItselfAndEveryOtherPathIsUsedAsItIs) {
  const AccountFolder folder = folderOf({{"BANK_DIR", "D:\\bank"}});
  const AccountFolder none = folderOf({});
  struct Case {
    const AccountFolder& folder;
    std::string path;
    std::filesystem::path file;
    std::filesystem::path accountFolder;  // empty where the file lies in none
  };
  const Case cases[] = {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.folder.path().empty() ? "no BANK_DIR: " : "") + c.path);
    const AccountFolder::Place place = c.folder.placeOf(c.path);
    EXPECT_EQ(c.file, place.file);
    EXPECT_EQ(c.accountFolder, place.folder);
  }
  // Older versions used the Temp folder itself: no file is anywhere else for us to tell of.
  EXPECT_EQ(std::filesystem::path(), AccountFolder::oldSystemPath("C:\\Temp\\Bank_Accounts.bin"));
}

}  // namespace
