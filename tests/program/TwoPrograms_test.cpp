// Two real banks on one account file at once: the file keeps every account that either opens, each in a block of
// its own, an id that both open is saved once, and every change that either makes to one account is kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// Waits for a program whose input has ended; it ends well.
void expectEnd(BankProcess& bank_) {
  const std::optional<int> status = bank_.wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "still running after a minute";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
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
    expectEnd(_first);
    expectEnd(_second);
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

// Types input_ and waits until the program answers with text_.
void typeUntil(BankProcess& bank_, const std::string& input_, const std::string& text_) {
  const std::size_t from = bank_.output().size();
  bank_.send(input_);
  ASSERT_TRUE(bank_.waitForOutput(text_, std::chrono::seconds(30), from)) << bank_.output();
}

// Types input_ while logged in, then asks for the machine's state: once the answer is there, the program has done all
// of input_.
void type(BankProcess& bank_, const std::string& input_) {
  typeUntil(bank_, input_ + "5\n", "Current state: ");
}

void logOut(BankProcess& bank_) {
  typeUntil(bank_, "6\n", "The user was \"logged out\"");
}

void endSession(BankProcess& bank_) {
  bank_.send("4\n");
  bank_.closeInput();
  expectEnd(bank_);
  EXPECT_EQ("", bank_.errors());
}

// Two banks on the account file of one folder, which an earlier run left with account 5: pin 1234, balance 200. The
// banks read the file first at a login or an opening.
struct OnAccount5 {
  OnAccount5() : first(folder.path()), second(folder.path()) { writeBlocks(path(), {{5, 1234, 200, true, false}}); }
  std::filesystem::path path() const { return folder.path() / "Bank_Accounts.bin"; }

  const TempFolder folder;  // first: the programs use it until they are gone
  BankProcess first;
  BankProcess second;
};

const std::string logInTo5 = "1\n5\n1234\n";
const std::string toConfiguration2 = "3\n2\nb\n";

// Both programs log in to account 5 (200 in the file), each changes it, then they log out one after the other: the
// file keeps both changes, whichever logs out first.
TEST(TwoProgramsOnOneAccountTest, BothSessionsChangesAreKeptInEitherLogoutOrder) {
  struct Case {
    const char* what;
    bool configuration2;
    std::string first, second;  // what each does while logged in
    Block expected;
  };
  const Case cases[] = {
      {"deposits", false, "2\n50\n", "2\n30\n", {5, 1234, 280, true, false}},
      {"an overdraft with its penalty, and a deposit", false, "3\n250\n", "2\n30\n", {5, 1234, -45, true, true}},
      {"a deactivation, and a deposit", false, "4\n1234\n", "2\n30\n", {5, 1234, 230, false, false}},
      {"a deposit and a withdrawal, configuration #2", true, "2\n50\n", "3\n30\n", {5, 1234, 220, true, false}},
      {"withdrawals, configuration #2", true, "3\n20\n", "3\n70\n", {5, 1234, 110, true, false}},
  };
  for (const Case& c : cases) {
    for (const bool firstLogsOutFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (firstLogsOutFirst ? ", the first logs out first" : ", the second first"));
      OnAccount5 banks;
      const std::string configuration = c.configuration2 ? toConfiguration2 : "";
      type(banks.first, configuration + logInTo5 + c.first);
      type(banks.second, configuration + logInTo5 + c.second);
      logOut(firstLogsOutFirst ? banks.first : banks.second);
      logOut(firstLogsOutFirst ? banks.second : banks.first);
      endSession(banks.first);
      endSession(banks.second);
      EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(banks.path()));
    }
  }
}

// In configuration #1 a program logs in to the copy it kept from an earlier login: its next logout keeps what
// another program saved in between, and its next login shows it.
TEST(TwoProgramsOnOneAccountTest, AStaleLocalCopyLosesNoChangeOfTheOtherProgram) {
  OnAccount5 banks;
  BankProcess& first = banks.first;
  BankProcess& second = banks.second;
  type(first, logInTo5);
  logOut(first);
  type(second, logInTo5 + "2\n30\n");
  logOut(second);
  endSession(second);

  type(first, logInTo5 + "1\n");
  EXPECT_NE(std::string::npos, first.output().find("Current account balance: 200\n"));  // its copy, as described
  type(first, "2\n10\n");
  logOut(first);
  EXPECT_EQ((std::vector<Block>{{5, 1234, 240, true, false}}), readBlocks(banks.path()));
  const std::size_t from = first.output().size();
  type(first, logInTo5 + "1\n");
  EXPECT_NE(std::string::npos, first.output().find("Current account balance: 240\n", from));
  logOut(first);
  endSession(first);
}

// A program that has read the file already finds the accounts that another program appends after that.
TEST(TwoProgramsOnOneAccountTest, AccountsThatTheOtherProgramOpensAreFound) {
  OnAccount5 banks;
  BankProcess& first = banks.first;
  BankProcess& second = banks.second;
  type(first, logInTo5);
  logOut(first);
  typeUntil(second, "2\n6\n1111\n60\n2\n7\n2222\n70\n", "User account was opened - id: 7");
  endSession(second);

  typeUntil(first, "2\n7\n3333\n30\n", "User account was NOT opened");
  type(first, "1\n6\n1111\n1\n");
  EXPECT_NE(std::string::npos, first.output().find("Current account balance: 60\n"));
  logOut(first);
  endSession(first);
  EXPECT_EQ((std::vector<Block>{{5, 1234, 200, true, false}, {6, 1111, 60, true, false}, {7, 2222, 70, true, false}}),
            readBlocks(banks.path()));
}

}  // namespace
