// Windows only: where the real bank keeps its accounts there. BANK_DIR names the folder when it is an absolute Windows
// path, on a drive or a share; else the accounts live in C:\Temp, where older versions kept them too, so no old place
// is ever told. The folder is made, with its missing parents, at the first write and never at a read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

// A login to an account that no file holds: a read and no write.
const std::string kOnlyReads = "1\n9\n4\n";
// Opens account 7 with 500, deposits 100 and logs out; then logs in again and asks for the balance.
const std::string kOpenAndDeposit = "2\n7\n1234\n500\n1\n7\n1234\n2\n100\n6\n4\n";
const std::string kBalanceAgain = "1\n7\n1234\n1\n6\n4\n";
const std::vector<Block> kDeposited = {{7, 1234, 600, true, false}};

BankProcess::Options withBankDir(const std::optional<std::string>& bankDir_, std::vector<std::string> arguments_ = {}) {
  BankProcess::Options options;
  options.environment = {{"BANK_DIR", bankDir_}};
  options.arguments = std::move(arguments_);
  return options;
}

// The sentence of `bank --help` that says where the accounts live, wherever the lines of the help break it.
std::string placeSentence(const std::string& help_) {
  const std::size_t start = help_.find("The accounts live in");
  if (start == std::string::npos) return "";
  std::string paragraph = help_.substr(start, help_.find("\n\n", start) - start);
  std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
  return paragraph.substr(0, paragraph.find(" Set BANK_DIR"));
}

// C:\Temp, where the accounts live when BANK_DIR names no folder. In the wine prefix of the build it is the test's
// own; on a machine of its own it may hold someone's accounts, which the test leaves alone.
class AccountPlaceDefaultTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::filesystem::exists(kFile)) GTEST_SKIP() << pathText(kFile) << " holds accounts that are not the test's";
    _folderWasThere = std::filesystem::exists(kFolder);
    _ours = true;
  }

  void TearDown() override {
    if (!_ours) return;
    std::error_code ignored;
    std::filesystem::remove(kFile, ignored);
    if (!_folderWasThere) std::filesystem::remove(kFolder, ignored);
  }

  const std::filesystem::path kFolder = L"C:\\Temp";
  const std::filesystem::path kFile = L"C:\\Temp\\Bank_Accounts.bin";
  bool _folderWasThere = false;
  bool _ours = false;
};

TEST_F(AccountPlaceDefaultTest, WithoutAnAbsoluteBankDirTheAccountsLiveInCTemp) {
  const std::string plainReads = BankProcess::run(TempFolder().path(), kOnlyReads).output;
  const std::string plainDeposit = BankProcess::run(TempFolder().path(), kOpenAndDeposit).output;
  struct Case {
    const char* what;
    std::optional<std::string> bankDir;
  };
  const Case cases[] = {
      {"BANK_DIR unset", std::nullopt},
      {"a relative path", "bank-relative"},
      {"a path from the root of no drive", "\\bank-no-drive"},
      {"a path relative to a drive's folder", "C:bank-drive-relative"},
      {"an empty value", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told =
        c.bankDir ? "bank: BANK_DIR is ignored: \"" + *c.bankDir + "\" is not an absolute path\n" : std::string();
    const BankProcess::Run help = BankProcess::run(TempFolder().path(), "", withBankDir(c.bankDir, {"--help"}));
    EXPECT_EQ("The accounts live in Bank_Accounts.bin in %BANK_DIR%, else in C:\\Temp: here that is C:\\Temp.",
              placeSentence(help.output));

    const BankProcess::Run reads = BankProcess::run(TempFolder().path(), kOnlyReads, withBankDir(c.bankDir));
    EXPECT_EQ(plainReads, reads.output);
    EXPECT_EQ(told, reads.errors);
    EXPECT_EQ(_folderWasThere, std::filesystem::exists(kFolder)) << "a read made the folder";
    if (c.bankDir && !c.bankDir->empty()) {
      EXPECT_FALSE(std::filesystem::exists(*c.bankDir)) << "the program made the folder it ignored";
    }

    const BankProcess::Run deposit = BankProcess::run(TempFolder().path(), kOpenAndDeposit, withBankDir(c.bankDir));
    EXPECT_TRUE(deposit.ending.exitedWith(0)) << deposit.ending;
    EXPECT_EQ(plainDeposit, deposit.output);
    EXPECT_EQ(told, deposit.errors);
    EXPECT_EQ(kDeposited, readBlocks(kFile));
    const BankProcess::Run again = BankProcess::run(TempFolder().path(), kBalanceAgain, withBankDir(c.bankDir));
    EXPECT_NE(std::string::npos, again.output.find("Current account balance: 600\n")) << again.output;
    if (c.bankDir && !c.bankDir->empty()) {
      EXPECT_FALSE(std::filesystem::exists(*c.bankDir)) << "the program made the folder it ignored";
    }

    // The accounts in C:\Temp are where they belong on Windows, not those of an older version: a program with a
    // folder of its own says nothing of them, and leaves them there.
    const BankProcess::Run elsewhere = BankProcess::run(TempFolder().path(), kOpenAndDeposit);
    EXPECT_EQ("", elsewhere.errors);
    EXPECT_EQ(kDeposited, readBlocks(kFile));

    std::filesystem::remove(kFile);
    if (!_folderWasThere) std::filesystem::remove(kFolder);
  }
}

// An absolute path on a drive, with backslashes or slashes, with or without a separator at its end, or in the system's
// own form (\\?\C:\...), names the folder; the first write makes it with its missing parents.
TEST(AccountPlaceWindowsTest, AnAbsoluteBankDirIsTheFolderMadeWithItsMissingParentsAtTheFirstWrite) {
  const TempFolder scratch;
  const std::string base = pathText(scratch.path());
  std::string slashed = base;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  struct Case {
    const char* what;
    std::string bankDir;
    std::string parent;  // the first folder that the write must make
    std::string shown;   // as the help shows the folder
  };
  const Case cases[] = {
      {"backslashes", base + "\\a\\b", base + "\\a", base + "\\a\\b"},
      {"slashes", slashed + "/c/d", base + "\\c", base + "\\c\\d"},
      {"a separator at the end", base + "\\e\\f\\", base + "\\e", base + "\\e\\f"},
      {"the system's own form", "\\\\?\\" + base + "\\g\\h", base + "\\g", "\\\\?\\" + base + "\\g\\h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BankProcess::Run help = BankProcess::run(TempFolder().path(), "", withBankDir(c.bankDir, {"--help"}));
    EXPECT_EQ("The accounts live in Bank_Accounts.bin in %BANK_DIR%, else in C:\\Temp: here that is " + c.shown + ".",
              placeSentence(help.output));

    const BankProcess::Run reads = BankProcess::run(TempFolder().path(), kOnlyReads, withBankDir(c.bankDir));
    ASSERT_EQ("", reads.errors) << "a BANK_DIR that the program ignores would send our writes to C:\\Temp";
    EXPECT_FALSE(std::filesystem::exists(pathOf(c.parent))) << "a read made the folder";

    const BankProcess::Run deposit = BankProcess::run(TempFolder().path(), kOpenAndDeposit, withBankDir(c.bankDir));
    EXPECT_EQ("", deposit.errors);
    const std::filesystem::path file = pathOf(c.shown) / "Bank_Accounts.bin";
    EXPECT_EQ(kDeposited, readBlocks(file));
    const BankProcess::Run again = BankProcess::run(TempFolder().path(), kBalanceAgain, withBankDir(c.bankDir));
    EXPECT_NE(std::string::npos, again.output.find("Current account balance: 600\n")) << again.output;
  }
}

// A share (\\server\share\folder) is an absolute path too. Wine reaches no share, so we ask only where the accounts
// would live.
TEST(AccountPlaceWindowsTest, AShareInBankDirIsTheFolder) {
  const std::string share = "\\\\localhost\\C$\\bank-test-share";
  const BankProcess::Run help = BankProcess::run(TempFolder().path(), "", withBankDir(share, {"--help"}));
  EXPECT_EQ("The accounts live in Bank_Accounts.bin in %BANK_DIR%, else in C:\\Temp: here that is " + share + ".",
            placeSentence(help.output));
  const BankProcess::Run reads = BankProcess::run(TempFolder().path(), kOnlyReads, withBankDir(share));
  EXPECT_EQ(std::string::npos, reads.errors.find("BANK_DIR is ignored")) << reads.errors;
}

// A login reads, and an opening reads and then writes: each failure is told naming the file where the program looked,
// and the folder that stopped it. A path in the system's own form or on a share is named as it was given, never with
// the current drive put in front; a share's root is no folder to make, so its server is never named as one; a file
// where the path needs a folder is told at the read; and so is a device whose file information cannot be read.
TEST(AccountPlaceWindowsTest, AFolderThatCannotBeUsedIsToldWithTheFileWhereTheProgramLooked) {
  const TempFolder scratch;
  const std::string base = pathText(scratch.path());
  std::filesystem::create_directories(scratch.path() / "own" / "Bank_Accounts.bin");
  std::ofstream(scratch.path() / "plain") << "x";
  const std::string readsThenOpens = "1\n9\n2\n7\n1234\n500\n4\n";
  struct Case {
    const char* what;
    std::string bankDir;
    std::string read;  // the read's line, none when it tells nothing; where it ends in ": ", how it starts
    std::string save;  // the save's line, likewise
  };
  const std::string own = "\\\\?\\" + base + "\\own\\Bank_Accounts.bin";
  const std::string share = "\\\\nosuchhost\\share\\bank";
  const std::string sub = base + "\\plain\\sub\\Bank_Accounts.bin";
  const Case cases[] = {
      {"the system's own form", "\\\\?\\" + base + "\\own",
       "bank: cannot read accounts from " + own + ": not a regular file",
       "bank: cannot save account 7 to " + own + ": not a regular file"},
      {"a share of no server", share, "",
       "bank: cannot save account 7 to " + share + "\\Bank_Accounts.bin: folder " + share + ": "},
      {"a file where a folder should be", base + "\\plain\\sub",
       "bank: cannot read accounts from " + sub + ": folder " + base + "\\plain: not a folder",
       "bank: cannot save account 7 to " + sub + ": folder " + base + "\\plain: not a folder"},
      {"a device", "\\\\.\\NUL", "bank: cannot read accounts from \\\\.\\NUL\\Bank_Accounts.bin: folder \\\\.\\NUL: ",
       "bank: cannot save account 7 to \\\\.\\NUL\\Bank_Accounts.bin: folder \\\\.\\NUL: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BankProcess::Run run = BankProcess::run(TempFolder().path(), readsThenOpens, withBankDir(c.bankDir));
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < run.errors.size();) {
      const std::size_t end = run.errors.find('\n', start);
      lines.push_back(run.errors.substr(start, end - start));
      start = end == std::string::npos ? run.errors.size() : end + 1;
    }
    std::vector<std::string> expected;
    for (const std::string& line : {c.read, c.save}) {
      if (!line.empty()) expected.push_back(line);
    }
    EXPECT_EQ(expected.size(), lines.size()) << run.errors;
    if (expected.size() != lines.size()) continue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A line that ends in ": " goes on with the system's words, which differ from wine's.
      const bool reasonFollows = expected[i].ends_with(": ");
      EXPECT_EQ(expected[i], reasonFollows ? lines[i].substr(0, expected[i].size()) : lines[i]);
      if (reasonFollows) {
        EXPECT_GT(lines[i].size(), expected[i].size()) << "no reason";
      }
    }
  }
}

// Older versions on POSIX systems kept their accounts in the system's temporary directory; on Windows they never did,
// and a file there is none of ours.
TEST(AccountPlaceWindowsTest, NoAccountsOfOlderVersionsAreToldOf) {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path() / "Bank_Accounts.bin";
  if (std::filesystem::exists(temporary)) GTEST_SKIP() << pathText(temporary) << " is not the test's";
  const std::string planted(16, '\0');
  std::ofstream(temporary, std::ios::binary) << planted;
  const TempFolder folder;
  const BankProcess::Run run = BankProcess::run(folder.path(), kOpenAndDeposit);
  EXPECT_EQ("", run.errors);
  EXPECT_EQ(planted, readFileBytes(temporary));
  std::filesystem::remove(temporary);
}

}  // namespace
