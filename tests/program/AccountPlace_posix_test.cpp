// POSIX systems only: where the real bank keeps its accounts there. In a folder that the environment names and that a
// restart of the computer does not empty, whatever happens to the temporary directory in between.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

// Opens account 7 with 500, deposits 100 and logs out; then logs in again and asks for the balance.
const std::string firstRun = "2\n7\n1234\n500\n1\n7\n1234\n2\n100\n6\n4\n";
const std::string secondRun = "1\n7\n1234\n1\n6\n4\n";

TEST(AccountPlaceTest, TheEnvironmentChoosesTheFolderAndItsAccountsOutliveAnEmptiedTemporaryDirectory) {
  const TempFolder scratch;
  const std::string home = (scratch.path() / "home").string();
  const std::string data = (scratch.path() / "data").string();
  const std::string relative = "bank-relative-accounts";
  struct Case {
    const char* what;
    std::optional<std::string> bankDir, dataHome, home;
    std::optional<std::filesystem::path> file;  // none: the accounts live in memory only
    std::string errors;                         // of the first run
  };
  const std::string noFolder = "no folder for accounts (set BANK_DIR or HOME to an absolute path)";
  const Case cases[] = {
      {"only HOME", std::nullopt, std::nullopt, home, home + "/.local/share/bank/Bank_Accounts.bin", ""},
      {"XDG_DATA_HOME", std::nullopt, data, home, data + "/bank/Bank_Accounts.bin", ""},
      {"a relative BANK_DIR", relative, std::nullopt, home, home + "/.local/share/bank/Bank_Accounts.bin",
       "bank: BANK_DIR is ignored: \"" + relative + "\" is not an absolute path\n"},
      {"no HOME", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       "bank: cannot read accounts: " + noFolder + "\nbank: cannot save account 7: " + noFolder +
           "\nbank: cannot save account 7: " + noFolder + "\nbank: cannot save account 7: " + noFolder + "\n"},
  };
  const std::string plainOutput = BankProcess::run(TempFolder().path(), firstRun).output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BankProcess::Options options;
    options.environment = {{"BANK_DIR", c.bankDir}, {"XDG_DATA_HOME", c.dataHome}, {"HOME", c.home}};
    std::optional<TempFolder> temporary(std::in_place);
    const BankProcess::Run first = BankProcess::run(temporary->path(), firstRun, options);
    EXPECT_TRUE(first.ending.exitedWith(0)) << first.ending;
    EXPECT_EQ(plainOutput, first.output);
    EXPECT_EQ(c.errors, first.errors);
    EXPECT_FALSE(std::filesystem::exists(relative));
    if (!c.file) continue;
    struct stat status {};
    ASSERT_EQ(0, ::stat(c.file->parent_path().c_str(), &status));
    EXPECT_EQ(0700u, status.st_mode & 07777u);

    temporary.emplace();  // as a restart of the computer empties it
    const BankProcess::Run second = BankProcess::run(temporary->path(), secondRun, options);
    EXPECT_NE(std::string::npos, second.output.find("Current account balance: 600")) << second.output;
    std::filesystem::remove_all(scratch.path() / "home");
    std::filesystem::remove_all(scratch.path() / "data");
  }
}

// The accounts of an older version stay where they are, and the program says where they are and how to move them.
TEST(AccountPlaceTest, AnOldAccountFileIsToldOfOnStandardErrorAndLeftAlone) {
  const TempFolder accounts;
  const TempFolder temporary;
  writePrivateFile(temporary.path() / "Bank_Accounts.bin", std::string(16, '\0'));
  BankProcess::Options options;
  options.environment = {{"BANK_DIR", accounts.path().string()}};
  const BankProcess::Run run = BankProcess::run(temporary.path(), firstRun, options);
  const std::string old = (temporary.path() / "Bank_Accounts.bin").string();
  EXPECT_EQ("bank: accounts now live in " + accounts.path().string() + "; older versions kept them in " + old +
                "\nbank: to bring those along once no older bank runs: mkdir -p -m 700 " + accounts.path().string() +
                " && mv -n " + old + " " + accounts.path().string() + "/Bank_Accounts.bin\n",
            run.errors);
  EXPECT_EQ(std::string(16, '\0'), readFileBytes(old));

  const BankProcess::Run again = BankProcess::run(temporary.path(), secondRun, options);
  EXPECT_EQ("", again.errors);  // the new file exists now
}

}  // namespace
