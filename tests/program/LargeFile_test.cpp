// The built bank on large account files: on one of a million accounts it does what it does on a file of a few, and a
// run that opens thousands of accounts into a new bank saves them all and finds each again.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

constexpr int kLargeFileAccounts = 1000000;

// Account page_ of the large file: ids in no order, each once.
Block accountAt(int page_) {
  return {static_cast<int>(static_cast<long long>(page_) * 7919 % 1000003), 1000 + page_ % 9000, page_ % 500, true,
          false};
}

// One session against the account file of folder_: it opens accounts and logs in to the first, the middle and the
// last account of the large file, in each configuration.
BankProcess::Run runSession(const std::filesystem::path& folder_) {
  const std::vector<Block> wanted = {accountAt(0), accountAt(kLargeFileAccounts / 2),
                                     accountAt(kLargeFileAccounts - 1)};
  const auto logIn = [](const Block& block_) {
    return "1\n" + std::to_string(block_.id) + "\n" + std::to_string(block_.pin) + "\n";
  };
  std::string input = "2\n2000000\n4444\n40\n";                                  // a new account
  input += "2\n" + std::to_string(wanted[2].id) + "\n1\n1\n";                    // the last account's id: refused
  input += logIn(wanted[0]) + "2\n25\n1\n6\n";                                   // a deposit in the first
  input += logIn(wanted[1]) + "3\n10\n6\n";                                      // a withdrawal in the middle one
  input += logIn(wanted[2]) + "1\n6\n";                                          // the last one's balance
  input += "3\n2\nb\n";                                                          // configuration #2: from the file
  input += logIn(wanted[1]) + "1\n2\n5\n6\n";                                    // the middle one as saved
  input += "1\n2000000\n4444\n1\n6\n";                                           // the new account as saved
  input += "1\n1000004\n";                                                       // an id in neither file
  input += "2\n" + std::to_string(wanted[0].id + 1000003) + "\n5555\n150\n4\n";  // another new account; the end
  return BankProcess::run(folder_, input);
}

TEST(LargeFileTest, AMillionAccountsGiveTheSessionThatAFewGive) {
  const TempFolder small;
  const TempFolder large;
  const std::filesystem::path smallPath = small.path() / "Bank_Accounts.bin";
  const std::filesystem::path largePath = large.path() / "Bank_Accounts.bin";
  writeBlocks(smallPath, {accountAt(0), accountAt(kLargeFileAccounts / 2), accountAt(kLargeFileAccounts - 1)});
  std::vector<Block> many;
  many.reserve(kLargeFileAccounts);
  for (int page = 0; page < kLargeFileAccounts; ++page) many.push_back(accountAt(page));
  writeBlocks(largePath, many);
  const std::string before = readFileBytes(largePath);

  const BankProcess::Run few = runSession(small.path());
  const BankProcess::Run million = runSession(large.path());
  EXPECT_TRUE(million.ending.exitedWith(0)) << million.ending;
  EXPECT_EQ("", million.errors);
  EXPECT_EQ("", few.errors);
  EXPECT_EQ(few.output, million.output);
  EXPECT_NE(std::string::npos, million.output.find("User account was NOT opened"));

  // The same blocks changed in place, the same appended after the last, and no other block changed.
  const std::string fewBytes = readFileBytes(smallPath);
  const std::string millionBytes = readFileBytes(largePath);
  ASSERT_EQ(5u * 16, fewBytes.size());
  ASSERT_EQ(before.size() + 2 * 16, millionBytes.size());
  const std::size_t pages[] = {0, kLargeFileAccounts / 2, kLargeFileAccounts - 1, kLargeFileAccounts,
                               kLargeFileAccounts + 1};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(fewBytes.substr(16 * i, 16), millionBytes.substr(16 * pages[i], 16)) << "block " << i;
  }
  for (std::size_t i = 0; i + 1 < 3; ++i) {
    const std::size_t from = 16 * (pages[i] + 1);
    EXPECT_TRUE(before.compare(from, 16 * pages[i + 1] - from, millionBytes, from, 16 * pages[i + 1] - from) == 0)
        << "a block between pages " << pages[i] << " and " << pages[i + 1];
  }
}

// The index that a run makes when its first lookups find a few ids takes the next thousands in beside them, and makes
// itself again, larger, once they are 4,096: this run crosses that once and goes on to 5,000 accounts.
TEST(LargeFileTest, ThousandsOfAccountsOpenedInOneRunIntoANewBankAreAllSavedAndFound) {
  constexpr int opened = 5000;
  const auto openedAt = [](int n_) {
    return Block{static_cast<int>(static_cast<long long>(n_) * 7919 % 1000003), 1000 + n_ % 9000, n_, true, false};
  };
  const int missing = 1000004;                                 // in no file
  const TempFolder folder(TempFolder::inMemory());             // each opening is synced, which a disk makes slow
  std::string input = "1\n" + std::to_string(missing) + "\n";  // a login first, in a bank with no file yet
  std::vector<Block> expected;
  for (int n = 0; n < opened; ++n) {
    expected.push_back(openedAt(n));
    input += "2\n" + std::to_string(expected.back().id) + "\n" + std::to_string(expected.back().pin) + "\n" +
             std::to_string(expected.back().balance) + "\n";
  }
  // Configuration #2 logs in from the file, through the index, also to an account that this run holds: the first,
  // those on either side of the moment the index was made again, the middle one and the last.
  input += "3\n2\nb\n";
  const std::initializer_list<int> found = {0, 1, 4095, 4096, 4097, opened / 2, opened - 1};
  for (const int n : found) {
    input += "1\n" + std::to_string(openedAt(n).id) + "\n" + std::to_string(openedAt(n).pin) + "\n1\n6\n";
  }
  input += "1\n" + std::to_string(missing) + "\n4\n";

  const BankProcess::Run run = BankProcess::run(folder.path(), input);
  EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
  EXPECT_EQ("", run.errors);
  const std::vector<Block> saved = readBlocks(folder.path() / "Bank_Accounts.bin");
  EXPECT_EQ(expected.size(), saved.size());
  EXPECT_TRUE(saved == expected);  // not EXPECT_EQ: it would print thousands of blocks
  for (const int n : found) {
    const std::string shown =
        "Current account balance(id: " + std::to_string(openedAt(n).id) + "): " + std::to_string(n) + "\n";
    EXPECT_NE(std::string::npos, run.output.find(shown)) << shown;
  }
  EXPECT_NE(std::string::npos, run.output.find("(incorrect id: " + std::to_string(missing) + ")"));
}

}  // namespace
