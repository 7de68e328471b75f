// An account file that the program refuses on either system: a folder at its path.
#include "tests/program/FileFailures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

namespace {

TEST_F(FileFailuresTest, AFolderAtTheFilesPathIsToldOnStandardErrorOnlyAndLeftAsItWas) {
  const TempFolder folder;
  const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
  std::filesystem::create_directory(path);
  expectTold(folder.path(), {}, "not a regular file", folderOpenedForWriting());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A login, in either configuration's way, is the first thing that reads the file: the refusal is told then.
TEST(FileFailuresLoginTest, ALoginThatFirstReadsARefusedFileTellsIt) {
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"#1", "1\n9\n4\n"},
      {"#2", "3\n2\nb\n1\n9\n4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string goodOutput = BankProcess::run(TempFolder().path(), c.input).output;
    const TempFolder folder;
    const std::filesystem::path path = folder.path() / "Bank_Accounts.bin";
    std::filesystem::create_directory(path);
    const BankProcess::Run run = BankProcess::run(folder.path(), c.input);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_EQ(goodOutput, run.output);
    EXPECT_EQ("bank: cannot read accounts from " + pathText(path) + ": not a regular file\n", run.errors);
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
}

}  // namespace
