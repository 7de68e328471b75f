// Two real banks on one account file at once: the file keeps every account that either opens, each in a block of
// its own, and an id that both open is saved once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

struct Saved {
  int pin;
  int balance;
  int blocks;  // how many blocks carry the id
};

// The account file as id -> what its blocks hold (the last of them).
std::map<int, Saved> savedAccounts(const std::filesystem::path& path_) {
  std::map<int, Saved> saved;
  for (const Block& block : readBlocks(path_)) {
    Saved& account = saved[block.id];
    account = {block.pin, block.balance, account.blocks + 1};
  }
  return saved;
}

// Opens the accounts firstId_ .. firstId_ + count_ - 1, then ends the session.
std::string openings(int firstId_, int count_, int pin_) {
  std::string input;
  for (int id = firstId_; id < firstId_ + count_; ++id) {
    input += "2\n" + std::to_string(id) + "\n" + std::to_string(pin_) + "\n" + std::to_string(500 + id) + "\n";
  }
  return input + "4\n";
}

std::size_t occurrences(const std::string& text_, const std::string& part_) {
  std::size_t count = 0;
  for (std::size_t at = text_.find(part_); at != std::string::npos; at = text_.find(part_, at + 1)) ++count;
  return count;
}

// Two banks on the account file of one folder.
class TwoProgramsTest : public testing::Test {
 protected:
  TwoProgramsTest() : _first(_folder.path()), _second(_folder.path()) {}

  // Gives each program its whole input at once and waits for both to end.
  void runTogether(const std::string& firstInput_, const std::string& secondInput_) {
    _first.send(firstInput_);
    _second.send(secondInput_);
    _first.closeInput();
    _second.closeInput();
    for (BankProcess* bank : {&_first, &_second}) {
      const std::optional<int> status = bank->wait(std::chrono::seconds(60));
      ASSERT_TRUE(status) << "still running after a minute";
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    }
  }
  std::filesystem::path filePath() const { return _folder.path() / "Bank_Accounts.bin"; }

  const TempFolder _folder;  // first: the programs use it until they are gone
  BankProcess _first;
  BankProcess _second;
};

TEST_F(TwoProgramsTest, AccountsOpenedAtOnceAreEachSavedInABlockOfTheirOwn) {
  constexpr int perProgram = 150;
  runTogether(openings(1000, perProgram, 1111), openings(2000, perProgram, 2222));

  for (BankProcess* bank : {&_first, &_second}) {
    EXPECT_EQ(static_cast<std::size_t>(perProgram), occurrences(bank->output(), "User account was opened - id: "));
    EXPECT_EQ("", bank->errors());
  }
  const std::map<int, Saved> saved = savedAccounts(filePath());
  EXPECT_EQ(static_cast<std::size_t>(2 * perProgram), saved.size());
  for (const auto& [firstId, pin] : {std::pair{1000, 1111}, std::pair{2000, 2222}}) {
    for (int id = firstId; id < firstId + perProgram; ++id) {
      SCOPED_TRACE(id);
      const auto account = saved.find(id);
      ASSERT_NE(saved.end(), account);
      EXPECT_EQ(1, account->second.blocks);
      EXPECT_EQ(pin, account->second.pin);
      EXPECT_EQ(500 + id, account->second.balance);
    }
  }
}

// Each program looks for an id before it saves it, but the other may save it in between: then the later one
// saves nothing and tells it, while it says on standard output that the account was opened (it lives in memory).
TEST_F(TwoProgramsTest, AnIdThatBothOpenAtOnceIsSavedOnce) {
  constexpr int ids = 100;
  runTogether(openings(1, ids, 1111), openings(1, ids, 2222));

  const std::map<int, Saved> saved = savedAccounts(filePath());
  EXPECT_EQ(static_cast<std::size_t>(ids), saved.size());
  for (const auto& [id, account] : saved) {
    SCOPED_TRACE(id);
    EXPECT_EQ(1, account.blocks);
    EXPECT_TRUE(account.pin == 1111 || account.pin == 2222) << account.pin;
  }
  const std::string told = " to " + filePath().string() + ": another program has opened an account with this id\n";
  std::size_t opened = 0, toldLines = 0;
  for (BankProcess* bank : {&_first, &_second}) {
    opened += occurrences(bank->output(), "User account was opened - id: ");
    toldLines += occurrences(bank->errors(), told);
    EXPECT_EQ(occurrences(bank->errors(), "\n"), occurrences(bank->errors(), told)) << bank->errors();
  }
  EXPECT_EQ(static_cast<std::size_t>(ids) + toldLines, opened);
}

}  // namespace
