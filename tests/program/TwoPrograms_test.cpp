// Two real banks on one account file at once: the file keeps every account that either opens, each in a block of
// its own, an id that both open is opened by one of them, every change that either makes to one account is kept, and
// each decides on what the other has saved, its session following what the other did to the account.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/SafeFile.h"
#include "data/SystemText.h"
#include "tests/support/BankProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"
#include "tests/support/Text.h"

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

// Waits for a program whose input has ended; it ends well.
void expectEnd(BankProcess& bank_) {
  const std::optional<BankProcess::Ending> ending = bank_.wait(std::chrono::seconds(60));
  ASSERT_TRUE(ending) << "still running after a minute";
  EXPECT_TRUE(ending->exitedWith(0)) << *ending;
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
    EXPECT_EQ(static_cast<std::size_t>(perProgram), timesIn(bank->output(), "User account was opened - id: "));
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

// Each program looks for an id before it saves it, but the other may save it in between: then the later one saves
// nothing, says that the account was NOT opened and keeps none, so each id is opened by exactly the program whose
// account the file keeps.
TEST_F(TwoProgramsTest, AnIdThatBothOpenAtOnceIsOpenedOnceByTheProgramWhoseAccountTheFileKeeps) {
  constexpr int ids = 100;
  runTogether(openings(1, ids, 1111), openings(1, ids, 2222));

  const std::map<int, Saved> saved = savedAccounts(filePath());
  EXPECT_EQ(static_cast<std::size_t>(ids), saved.size());
  for (const auto& [id, account] : saved) {
    SCOPED_TRACE(id);
    EXPECT_EQ(1, account.blocks);
    ASSERT_TRUE(account.pin == 1111 || account.pin == 2222) << account.pin;
    const std::string opened = "User account was opened - id: " + std::to_string(id) + ",";
    EXPECT_EQ(1u, timesIn((account.pin == 1111 ? _first : _second).output(), opened));
    EXPECT_EQ(0u, timesIn((account.pin == 1111 ? _second : _first).output(), opened));
  }
  const std::string told = " to " + pathText(filePath()) + ": another program has opened an account with this id\n";
  for (BankProcess* bank : {&_first, &_second}) {
    EXPECT_EQ(timesIn(bank->errors(), "\n"), timesIn(bank->errors(), told)) << bank->errors();
    EXPECT_EQ(static_cast<std::size_t>(ids), timesIn(bank->output(), "User account was opened - id: ") +
                                                 timesIn(bank->output(), "User account was NOT opened"));
  }
}

// Types input_ and waits until the program answers with text_; gives what it printed in between.
std::string typeUntil(BankProcess& bank_, const std::string& input_, const std::string& text_) {
  const std::size_t from = bank_.output().size();
  bank_.send(input_);
  EXPECT_TRUE(bank_.waitForOutput(text_, std::chrono::seconds(30), from)) << bank_.output();
  return bank_.output().substr(from);
}

// Types input_ while logged in, then asks for the machine's state: once the answer is there, the program has done all
// of input_. Gives what it printed.
std::string type(BankProcess& bank_, const std::string& input_) {
  return typeUntil(bank_, input_ + "5\n", "Current state: ");
}

void logOut(BankProcess& bank_) {
  typeUntil(bank_, "6\n", "The user was \"logged out\"");
}

void endSession(BankProcess& bank_, const std::string& errors_ = "") {
  bank_.send("4\n");
  bank_.closeInput();
  expectEnd(bank_);
  EXPECT_EQ(errors_, bank_.errors());
}

// Two banks on the account file of one folder, which an earlier run left with account 5 (pin 1234, 200 unless said).
// The banks read the file first at a login or an opening.
struct OnAccount5 {
  explicit OnAccount5(int balance_ = 200) : first(folder.path()), second(folder.path()) {
    writeBlocks(path(), {{5, 1234, balance_, true, false}});
  }
  std::filesystem::path path() const { return folder.path() / "Bank_Accounts.bin"; }

  const TempFolder folder;  // first: the programs use it until they are gone
  BankProcess first;
  BankProcess second;
};

const std::string logInTo5 = "1\n5\n1234\n";
const std::string toConfiguration2 = "3\n2\nb\n";

// Both programs log in to account 5 (200 in the file), then each changes it in turn: every change is in the file as
// soon as it is made, and the second decides on what the first has left there. Logging out changes nothing more,
// whichever logs out first.
TEST(TwoProgramsOnOneAccountTest, EachChangeIsKeptAndTheOtherDecidesOnIt) {
  struct Case {
    const char* what;
    bool configuration2;
    std::string first, second;  // what each does while logged in
    Block expected;
    std::string secondErrors;  // where the second follows what the first did, it tells so
  };
  const std::string followed = "bank: account 5 was changed by another program; it is now ";
  const Case cases[] = {
      {"deposits", false, "2\n50\n", "2\n30\n", {5, 1234, 280, true, false}, ""},
      // The second session takes the overdraft first, and its deposit leaves the account overdrawn.
      {"an overdraft with its penalty, and a deposit",
       false,
       "3\n250\n",
       "2\n30\n",
       {5, 1234, -45, true, true},
       followed + "OVERDRAWN\n"},
      // The second session takes the deactivation first: its deposit is refused.
      {"a deactivation, and a deposit",
       false,
       "4\n1234\n",
       "2\n30\n",
       {5, 1234, 200, false, false},
       followed + "INACTIVE\n"},
      {"a deposit and a withdrawal, configuration #2", true, "2\n50\n", "3\n30\n", {5, 1234, 220, true, false}, ""},
      {"withdrawals, configuration #2", true, "3\n20\n", "3\n70\n", {5, 1234, 110, true, false}, ""},
  };
  for (const Case& c : cases) {
    for (const bool firstLogsOutFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (firstLogsOutFirst ? ", the first logs out first" : ", the second first"));
      OnAccount5 banks;
      const std::string configuration = c.configuration2 ? toConfiguration2 : "";
      type(banks.first, configuration + logInTo5);
      type(banks.second, configuration + logInTo5);
      type(banks.first, c.first);
      type(banks.second, c.second);
      EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(banks.path()));
      logOut(firstLogsOutFirst ? banks.first : banks.second);
      logOut(firstLogsOutFirst ? banks.second : banks.first);
      endSession(banks.first);
      endSession(banks.second, c.secondErrors);
      EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(banks.path()));
    }
  }
}

// One step of a story of two programs on account 5: which of them types what, while logged in (and then we ask for the
// state, to know when it is done), or else until it prints what.
struct Step {
  Step(bool second_, std::string input_, std::string until_ = "")
      : second(second_), input(std::move(input_)), until(std::move(until_)) {}

  bool second;
  std::string input;
  std::string until;
};

// The second program shows, and decides on, what the first has just saved: each of its transactions reads the
// account afresh, and so does a login in configuration #1 to the copy it kept from an earlier login.
TEST(TwoProgramsOnOneAccountTest, ATransactionShowsAndDecidesOnWhatTheFileHoldsWhenItStarts) {
  struct Case {
    const char* what;
    int balance;  // in the file at the start
    std::vector<Step> steps;
    std::vector<std::string> lastShows;  // what the second program prints at its last step
    Block expected;
  };
  const Case cases[] = {
      {"the second's balance shows the first's deposit",
       200,
       {{false, logInTo5}, {true, logInTo5}, {false, "2\n40\n"}, {true, "1\n"}},
       {"Current account balance: 240\n", "Current state: READY\n"},
       {5, 1234, 240, true, false}},
      {"the second's withdrawal takes the balance the first left below the minimum, with the penalty",
       100,
       {{false, logInTo5}, {true, logInTo5}, {false, "3\n60\n"}, {true, "3\n60\n"}},
       {"Current state: OVERDRAWN\n"},
       {5, 1234, -45, true, true}},
      {"the same in configuration #2",
       200,
       {{false, toConfiguration2 + logInTo5},
        {true, toConfiguration2 + logInTo5},
        {false, "3\n60\n"},
        {true, "3\n60\n"}},
       {"id: 5, min balance: 100, withdraw: 60, new balance: 80\n", "overdraw penalty charged: 5\n",
        "Current state: OVERDRAWN\n"},
       {5, 1234, 75, true, true}},
      {"the second's deposit, while overdrawn, reaches the minimum with the first's deposit",
       100,
       {{true, logInTo5}, {true, "3\n110\n"}, {false, logInTo5}, {false, "2\n30\n"}, {true, "2\n10\n"}},
       {"Current state: READY\n"},
       {5, 1234, 5, true, false}},
      {"the second logs in again to its copy after the first restored the account",
       100,
       {{true, logInTo5},
        {true, "3\n110\n6\n", "logged out"},
        {false, logInTo5},
        {false, "2\n100\n"},
        {true, logInTo5 + "1\n"}},
       {"Current account balance: 65\n", "Current state: READY\n"},
       {5, 1234, 65, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnAccount5 banks(c.balance);
    std::string shown;
    for (const Step& step : c.steps) {
      BankProcess& bank = step.second ? banks.second : banks.first;
      shown = step.until.empty() ? type(bank, step.input) : typeUntil(bank, step.input, step.until);
    }
    for (const std::string& text : c.lastShows) EXPECT_NE(std::string::npos, shown.find(text)) << shown;
    EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(banks.path()));
    for (BankProcess* bank : {&banks.first, &banks.second}) {
      bank->send("6\n");
      endSession(*bank);
    }
    EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(banks.path()));
  }
}

// Types input_ while logged in, then asks for the machine's state, and waits until the menu after the state has come
// and the program waits again: so what it prints next belongs to what is typed next. Gives what it printed.
std::string takeTurn(BankProcess& bank_, const std::string& input_) {
  const std::size_t from = bank_.output().size();
  const std::string shown = type(bank_, input_);
  EXPECT_TRUE(bank_.waitForOutput("6) Logout\n\n> ", std::chrono::seconds(30), from + shown.find("Current state: ")))
      << bank_.output();
  return bank_.output().substr(from);
}

// One turn in a story of two programs on account 5: which of them types what, as in Step. Where alone is set, the
// second program's turn must go as a program alone would go that logs in to the account as the file holds it before
// the turn and types alone: the same text up to the state line, and the same account in the file after it.
struct Turn {
  bool second;
  std::string input;
  std::string until = "";
  std::optional<std::string> alone = std::nullopt;
};

// What a program alone prints for input_, typed after its login to account 5 as the file holds it at path_, and the
// account it leaves.
std::pair<std::string, std::vector<Block>> alone(const std::filesystem::path& path_, const std::string& configuration_,
                                                 const std::string& input_) {
  const TempFolder folder;
  writePrivateFile(folder.path() / "Bank_Accounts.bin", readFileBytes(path_));
  BankProcess bank(folder.path());
  takeTurn(bank, configuration_ + logInTo5);
  const std::string shown = takeTurn(bank, input_);
  bank.send("6\n");
  endSession(bank);
  return {shown, readBlocks(folder.path() / "Bank_Accounts.bin")};
}

// Each choice of a session behaves as a program alone would behave on the account as the file holds it when the
// choice is made: when another program has changed the account, the session first takes the state that a login
// would give it now, tells so on standard error, and never pays for a transaction it did not make. A program alone
// never moves this way, even where its state and the overdrawn flag differ.
TEST(TwoProgramsOnOneAccountTest, ASessionFollowsWhatTheOtherProgramDidToTheAccount) {
  const std::string askedWithdraw = "Enter \"withdraw\" amount";
  const std::string askedPin = "Enter user pin";
  const std::string notice = "bank: account 5 was changed by another program; it is now ";
  struct Case {
    const char* what;
    Block start;
    std::vector<Turn> turns;  // the second program's last turn is the one we look at
    std::vector<std::string> lastShows;
    std::vector<std::string> lastLacks;
    const char* lastShowsInConfiguration1;
    std::string secondErrors;
    Block expected[2];  // in configuration #1, and #2
  };
  const Case cases[] = {
      {"the first overdraws: the second's balance shows it, and its withdrawal asks no amount and charges nothing",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {false, "3\n300\n"}, {true, "1\n", "", "1\n"}, {true, "3\n", "", "3\n"}},
       {"Current state: OVERDRAWN\n"},
       {askedWithdraw},
       "",
       notice + "OVERDRAWN\n",
       {{5, 1234, -125, true, true}, {5, 1234, -105, true, true}}},
      {"the first deactivates: the second's deposit and withdrawal are refused",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {false, "4\n1234\n"}, {true, "2\n", "", "2\n"}, {true, "3\n", "", "3\n"}},
       {"Current state: INACTIVE\n"},
       {"amount"},
       "4) Activate Account\n",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first restores an overdrawn account: the second is asked an amount and paid",
       {5, 1234, 50, true, true},
       {{false, logInTo5}, {true, logInTo5}, {false, "2\n100\n"}, {true, "3\n20\n", "", "3\n20\n"}},
       {askedWithdraw, "Current state: READY\n"},
       {},
       "",
       notice + "READY\n",
       {{5, 1234, 130, true, false}, {5, 1234, 130, true, false}}},
      {"the first activates: the second deposits",
       {5, 1234, 200, false, false},
       {{false, logInTo5}, {true, logInTo5}, {false, "4\n1234\n"}, {true, "2\n30\n", "", "2\n30\n"}},
       {"Current state: READY\n"},
       {},
       "",
       notice + "READY\n",
       {{5, 1234, 230, true, false}, {5, 1234, 230, true, false}}},
      // The menu comes at once, before the prompt at which we ask for the state.
      {"the first deactivates: the second's choice 4, which said deactivate, asks no pin and shows the new menu",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {false, "4\n1234\n"}, {true, "4\n"}},
       {"5) Current State\n6) Logout\n\n> Current state: INACTIVE\n"},
       {askedPin, "deactivated", "activated"},
       "4) Activate Account\n5) Current State\n6) Logout\n\n> Current state: INACTIVE\n",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first deactivates: the second's Current State says so",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {false, "4\n1234\n"}, {true, "", "", ""}},
       {"Current state: INACTIVE\n"},
       {},
       "4) Activate Account\n",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first deactivates while the second types the amount of a withdrawal: it is refused",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {true, "3\n", askedWithdraw}, {false, "4\n1234\n"}, {true, "50\n"}},
       {"account is inactive", "Current state: INACTIVE\n"},
       {},
       "",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first deactivates while the second types the amount of a deposit: it is refused",
       {5, 1234, 200, true, false},
       {{false, logInTo5},
        {true, logInTo5},
        {true, "2\n", "Enter \"deposit\" amount"},
        {false, "4\n1234\n"},
        {true, "50\n"}},
       {"account is inactive", "Current state: INACTIVE\n"},
       {},
       "",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first overdraws while the second types a withdrawal past the smallest int: refused as overdrawn, not as too"
       " large",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {true, "3\n", askedWithdraw}, {false, "3\n300\n"}, {true, "2147483647\n"}},
       {"balance is overdrawn", "Current state: OVERDRAWN\n"},
       {"too large"},
       "",
       notice + "OVERDRAWN\n",
       {{5, 1234, -125, true, true}, {5, 1234, -105, true, true}}},
      {"the first deactivates while the second types a deposit past the largest int: refused as inactive, not as too"
       " large",
       {5, 1234, 200, true, false},
       {{false, logInTo5},
        {true, logInTo5},
        {true, "2\n", "Enter \"deposit\" amount"},
        {false, "4\n1234\n"},
        {true, "2147483647\n"}},
       {"account is inactive", "Current state: INACTIVE\n"},
       {"too large"},
       "",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first deactivates while the second types the pin of a deactivation: nothing is left to do",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {true, "4\n", askedPin}, {false, "4\n1234\n"}, {true, "1234\n"}},
       {"Current state: INACTIVE\n"},
       {"deactivated"},
       "4) Activate Account\n",
       notice + "INACTIVE\n",
       {{5, 1234, 200, false, false}, {5, 1234, 200, false, false}}},
      {"the first overdraws while the second types the pin of a deactivation: it is still a deactivation",
       {5, 1234, 200, true, false},
       {{false, logInTo5}, {true, logInTo5}, {true, "4\n", askedPin}, {false, "3\n300\n"}, {true, "1234\n"}},
       {"deactivated", "Current state: INACTIVE\n"},
       {},
       "4) Activate Account\n",
       notice + "OVERDRAWN\n",
       {{5, 1234, -125, false, true}, {5, 1234, -105, false, true}}},
      {"a program alone activates an account flagged overdrawn with enough balance: it stays READY",
       {5, 1234, 200, false, true},
       {{true, logInTo5}, {true, "4\n1234\n"}, {true, "1\n"}},
       {"Current state: READY\n"},
       {},
       "",
       "",
       {{5, 1234, 200, true, true}, {5, 1234, 200, true, true}}},
      {"after that, the first clears the flag and sets it again: the second follows, and pays no second penalty",
       {5, 1234, 200, false, true},
       {{true, logInTo5},
        {true, "4\n1234\n"},
        {false, logInTo5},
        {false, "2\n10\n"},
        {false, "3\n300\n"},
        {true, "3\n", "", "3\n"}},
       {"Current state: OVERDRAWN\n"},
       {askedWithdraw},
       "",
       notice + "OVERDRAWN\n",
       {{5, 1234, -115, true, true}, {5, 1234, -95, true, true}}},
  };
  for (const Case& c : cases) {
    for (const bool configuration2 : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (configuration2 ? ", configuration #2" : ", configuration #1"));
      OnAccount5 banks;
      writeBlocks(banks.path(), {c.start});
      const std::string configuration = configuration2 ? toConfiguration2 : "";
      banks.first.send(configuration);
      banks.second.send(configuration);
      std::string shown;
      for (const Turn& turn : c.turns) {
        BankProcess& bank = turn.second ? banks.second : banks.first;
        std::optional<std::pair<std::string, std::vector<Block>>> lone;
        if (turn.alone) lone = alone(banks.path(), configuration, *turn.alone);
        shown = turn.until.empty() ? takeTurn(bank, turn.input) : typeUntil(bank, turn.input, turn.until);
        if (lone) {
          SCOPED_TRACE("the second's turn " + turn.input + " beside a program alone's " + *turn.alone);
          EXPECT_EQ(lone->first, shown);
          EXPECT_EQ(lone->second, readBlocks(banks.path()));
        }
      }
      for (const std::string& text : c.lastShows) EXPECT_NE(std::string::npos, shown.find(text)) << shown;
      for (const std::string& text : c.lastLacks) EXPECT_EQ(std::string::npos, shown.find(text)) << shown;
      if (!configuration2 && *c.lastShowsInConfiguration1 != '\0') {
        EXPECT_NE(std::string::npos, shown.find(c.lastShowsInConfiguration1)) << shown;
      }
      EXPECT_EQ(std::vector<Block>{c.expected[configuration2 ? 1 : 0]}, readBlocks(banks.path()));
      // At the root menu, where the first program of a story may still be, the 6 is only an incorrect choice.
      banks.first.send("6\n");
      banks.second.send("6\n");
      endSession(banks.first);
      endSession(banks.second, c.secondErrors);
      EXPECT_EQ(std::vector<Block>{c.expected[configuration2 ? 1 : 0]}, readBlocks(banks.path()));
    }
  }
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

// Both programs look for id 7 while we hold a shared lock on the file, find nothing, and wait at their writes, which
// each tells after a second; then we let go. The one that writes second finds the other's account under its lock and
// opens nothing.
TEST(TwoProgramsOnOneAccountTest, OfTwoOpeningsOfOneIdAtOnceOnlyTheOneTheFileKeepsSaysOpened) {
  OnAccount5 banks;
  const std::string waits =
      "bank: waiting for another program that holds the account file " + pathText(banks.path()) + "\n";
  {
    SafeFile held = SafeFile::openForReading(banks.path());
    ASSERT_TRUE(held.lockShared()) << held.failure();
    banks.first.send("2\n7\n1111\n70\n");
    banks.second.send("2\n7\n2222\n70\n");
    for (BankProcess* bank : {&banks.first, &banks.second}) {
      ASSERT_TRUE(bank->waitForErrors(waits, std::chrono::seconds(30))) << bank->errors();
    }
    for (BankProcess* bank : {&banks.first, &banks.second}) {
      EXPECT_FALSE(bank->waitForOutput("User account was ", std::chrono::milliseconds(100))) << "past our lock";
    }
  }

  for (BankProcess* bank : {&banks.first, &banks.second}) {
    ASSERT_TRUE(bank->waitForOutput("User account was ", std::chrono::seconds(30))) << bank->output();
    bank->send("4\n");
    bank->closeInput();
    expectEnd(*bank);
  }
  const std::vector<Block> blocks = readBlocks(banks.path());
  ASSERT_EQ(2u, blocks.size());
  EXPECT_EQ(7, blocks[1].id);
  const bool firstWon = blocks[1].pin == 1111;
  const BankProcess& winner = firstWon ? banks.first : banks.second;
  const BankProcess& loser = firstWon ? banks.second : banks.first;
  EXPECT_NE(std::string::npos, winner.output().find("User account was opened - id: 7, balance: 70\n"));
  EXPECT_EQ(waits, winner.errors());
  EXPECT_EQ(std::string::npos, loser.output().find("User account was opened"));
  EXPECT_NE(std::string::npos,
            loser.output().find("User account was NOT opened (id already exists, file error, or initial balance too "
                                "small).\n"));
  EXPECT_EQ(waits + "bank: cannot save account 7 to " + pathText(banks.path()) +
                ": another program has opened an account with this id\n",
            loser.errors());
}

}  // namespace
