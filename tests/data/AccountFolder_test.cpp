// Where the accounts live, on every system: the folder that the environment names is made at the first write with its
// parents, never at a read, and nothing but a folder is taken for it.
#include "data/AccountFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/AccountFile.h"
#include "data/SafeFolder.h"
#include "tests/data/AccountFolderTest.h"

namespace {

TEST_F(AccountFolderFileTest, AReadMakesNothingAndTheFirstWriteMakesTheFolderWithItsParents) {
  const std::unique_ptr<AccountFile> file = newFile();
  EXPECT_FALSE(file->hasAccountInfo(5));
  EXPECT_FALSE(file->loadAccountInfoFromFile(5));
  EXPECT_FALSE(std::filesystem::exists(_accounts.parent_path()));

  ASSERT_TRUE(write(*file, 5));
  EXPECT_TRUE(std::filesystem::is_directory(_accounts));
  EXPECT_TRUE(std::filesystem::is_regular_file(accountPath()));
  EXPECT_TRUE(newFile()->hasAccountInfo(5));
  EXPECT_EQ("", _errors.text());
}

// Only the account folder is ever made: a path that leads elsewhere, or below it, finds its folders or fails.
TEST_F(AccountFolderFileTest, NoOtherFolderIsMade) {
  const std::unique_ptr<AccountFile> file = newFile();
  file->setFileDirectory(_scratch.prefix() + "elsewhere/");
  EXPECT_FALSE(write(*file, 5));
  file->setFileDirectory("Temp\\sub\\");
  EXPECT_FALSE(write(*file, 5));
  EXPECT_FALSE(std::filesystem::exists(_scratch.path() / "elsewhere"));
  EXPECT_TRUE(std::filesystem::is_directory(_accounts));
  EXPECT_FALSE(std::filesystem::exists(_accounts / "sub"));
}

TEST_F(AccountFolderFileTest, AFileAtTheFolderNameIsRefusedAndTold) {
  std::filesystem::create_directories(_accounts.parent_path());
  std::ofstream{_accounts};
  expectFolderRefused("not a folder");
  EXPECT_EQ(0u, std::filesystem::file_size(_accounts));
  // A missing folder is no failure, and no folder to sync either.
  std::filesystem::remove(_accounts);
  SafeFolder missing = SafeFolder::openOwn(_accounts);
  EXPECT_FALSE(missing.sync());
  EXPECT_EQ("", missing.failure());
}

}  // namespace
