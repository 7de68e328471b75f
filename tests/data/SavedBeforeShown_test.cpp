// A change is on the disk before the program shows anything of it: the block is written once and synced before the
// confirmation, the penalty line or the menu, in either configuration, and before the line that configuration #2
// prints about an amount too. Only the prompts that come before the change come before the write. And the change is
// one transaction: one exclusive lock over the fresh read and the write, let go before anything is shown.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "configuration/ConfigurationFactory2.h"
#include "core/Account.h"
#include "core/StateIds.h"
#include "data/Data.h"
#include "tests/data/SystemCalls.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"
#include "ui/UserInterface.h"

namespace {

// Standard output that notes each piece of text it is given among the recorded calls.
class NotedOutput : public std::streambuf {
 protected:
  int overflow(int character_) override {
    if (character_ != traits_type::eof()) SystemCalls::note("print " + std::string(1, static_cast<char>(character_)));
    return traits_type::not_eof(character_);
  }
  std::streamsize xsputn(const char* text_, std::streamsize count_) override {
    SystemCalls::note("print " + std::string(text_, static_cast<std::size_t>(count_)));
    return count_;
  }
};

// A whole account core, configured as the console configures it, on a file of its own with account 5 (pin 1234),
// logged in. For its lifetime standard output is noted and standard input reads input_.
class LoggedIn {
 public:
  LoggedIn(bool configuration2_, const Block& account_, const std::string& input_)
      : _input(input_), _oldIn(std::cin.rdbuf(_input.rdbuf())), _oldOut(std::cout.rdbuf(&_output)) {
    Account& account = *_console.getAccount();
    if (configuration2_) {
      ConfigurationFactory2 factory;
      _console.loadConfiguration(&factory);
      account.setMaxAttempts(5);
      account.setMinBalance(100);
      account.setOverdrawPenalty(5);
    }
    _folder.placeAccountFile(*account.getData());
    writeBlocks(_folder.path() / "accounts.bin", {account_});
    account.login(5);
    account.pin(1234);
  }
  ~LoggedIn() {
    std::cout.rdbuf(_oldOut);
    std::cin.rdbuf(_oldIn);
    std::cin.clear();
  }
  LoggedIn(const LoggedIn&) = delete;
  LoggedIn& operator=(const LoggedIn&) = delete;

  Account& account() { return *_console.getAccount(); }
  UserInterface& console() { return _console; }
  std::filesystem::path path() const { return _folder.path() / "accounts.bin"; }

 private:
  TempFolder _folder;  // first: the account core writes into it until it is gone
  UserInterface _console;
  std::istringstream _input;
  NotedOutput _output;
  std::streambuf* _oldIn;
  std::streambuf* _oldOut;
};

// The recorded calls as the test reads them: each write and sync of a block, and the text shown between them, a run
// of pieces joined into one.
std::vector<std::string> writesAndText() {
  std::vector<std::string> events;
  for (const SystemCalls::Call& call : SystemCalls::calls()) {
    if (call.name == "pwrite") {
      events.push_back(call.name);
    } else if (call.name == SystemCalls::dataSync()) {
      events.emplace_back("sync");
    } else if (call.name.rfind("print ", 0) == 0) {
      if (events.empty() || events.back().rfind("print ", 0) != 0) events.emplace_back("print ");
      events.back() += call.name.substr(6);
    }
  }
  return events;
}

// The recorded calls around a change as the test reads them: the locks, reads, writes, syncs and closes of the file,
// and text shown. A run of one of them counts once: how often the block is read under the lock is not the point.
std::vector<std::string> transactionCalls() {
  std::vector<std::string> events;
  for (const SystemCalls::Call& call : SystemCalls::calls()) {
    std::string event = call.name;
    if (call.name == "flock") {
      event = (call.argument & LOCK_EX) != 0 ? "lock exclusive" : "lock shared";
    } else if (call.name == SystemCalls::dataSync()) {
      event = "sync";
    } else if (call.name.rfind("print ", 0) == 0) {
      event = "print";
    } else if (call.name != "pread" && call.name != "pwrite" && call.name != "close") {
      continue;
    }
    if (events.empty() || events.back() != event) events.push_back(event);
  }
  return events;
}

TEST(SavedBeforeShownTest, EachChangeIsWrittenAndSyncedBeforeTheTextThatFollowsIt) {
  using Events = std::vector<std::string>;
  const Block active{5, 1234, 200, true, false};
  const Block inactive{5, 1234, 200, false, false};
  struct Case {
    const char* what;
    bool configuration2;
    Block account;
    bool (*command)(Account&);
    Events expected;
  };
  const Case cases[] = {
      {"#1 deposit",
       false,
       active,
       [](Account& a) { return a.deposit(40); },
       {"pwrite", "sync", "print " + accountMenu(true)}},
      {"#2 deposit",
       true,
       active,
       [](Account& a) { return a.deposit(40); },
       {"pwrite", "sync", "print id: 5, min balance: 100, deposit: 40, new balance: 240\n" + accountMenu2()}},
      {"#1 withdrawal",
       false,
       active,
       [](Account& a) { return a.withdraw(50); },
       {"pwrite", "sync", "print " + accountMenu(true)}},
      {"#1 withdrawal below the minimum, with its penalty in the same write",
       false,
       active,
       [](Account& a) { return a.withdraw(250); },
       {"pwrite", "sync", "print " + accountMenu(true)}},
      {"#2 withdrawal below the minimum, with its penalty in the same write",
       true,
       active,
       [](Account& a) { return a.withdraw(150); },
       {"pwrite", "sync",
        "print id: 5, min balance: 100, withdraw: 150, new balance: 50\n"
        "This \"withdraw\" transaction makes the account overdrawn.\n"
        "overdraw penalty charged: 5\n" +
            accountMenu2()}},
      {"#1 deposit back to the minimum",
       false,
       {5, 1234, -75, true, true},
       [](Account& a) { return a.deposit(75); },
       {"pwrite", "sync", "print " + accountMenu(true)}},
      {"#2 deposit that leaves the account overdrawn",
       true,
       {5, 1234, 45, true, true},
       [](Account& a) { return a.deposit(5); },
       {"pwrite", "sync",
        "print id: 5, min balance: 100, deposit: 5, new balance: 50\n"
        "This \"deposit\" transaction leaves the account overdrawn.\n\n" +
            accountMenu2()}},
      {"#1 deactivation",
       false,
       active,
       [](Account& a) { return a.deactivate(); },
       {"print Enter user pin: ", "pwrite", "sync", "print " + deactivatedLine(5) + accountMenu(false)}},
      {"#2 deactivation",
       true,
       active,
       [](Account& a) { return a.deactivate(); },
       {"print Enter user pin: ", "pwrite", "sync", "print Account deactivated (id: 5)\n" + accountMenu2()}},
      {"#1 activation",
       false,
       inactive,
       [](Account& a) { return a.activate(); },
       {"print Enter user pin: ", "pwrite", "sync", "print " + activatedLine(5) + accountMenu(true)}},
      {"#2 activation",
       true,
       inactive,
       [](Account& a) { return a.activate(); },
       {"print Enter user pin: ", "pwrite", "sync", "print User account activated (id: 5)\n" + accountMenu2()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedIn loggedIn(c.configuration2, c.account, "1234\n");
    const SystemCalls::Recording recording;
    c.command(loggedIn.account());
    EXPECT_EQ(c.expected, writesAndText());
  }
}

// The pin of an account that is inactive already confirms the deactivation once more, and saves it before saying so,
// in one transaction with the read that the state is derived from: also where another program deactivated the
// account after the login read it.
TEST(SavedBeforeShownTest, TheLoginOfAnInactiveAccountSavesItBeforeItsConfirmation) {
  for (const bool configuration2 : {false, true}) {
    for (const bool deactivatedAfterLogin : {false, true}) {
      SCOPED_TRACE(std::string(configuration2 ? "#2" : "#1") +
                   (deactivatedAfterLogin ? ", deactivated after the login" : ""));
      LoggedIn loggedIn(configuration2, {5, 1234, 200, deactivatedAfterLogin, false}, "");
      Account& account = loggedIn.account();
      account.logout();
      account.login(5);
      if (deactivatedAfterLogin) writeBlocks(loggedIn.path(), {{5, 1234, 200, false, false}});
      const SystemCalls::Recording recording;
      account.pin(1234);
      ASSERT_EQ(StateIds::INACTIVE, account.getStateID());
      EXPECT_EQ((std::vector<std::string>{"pwrite", "sync",
                                          configuration2 ? "print Account deactivated (id: 5)\n" + accountMenu2()
                                                         : "print " + deactivatedLine(5) + accountMenu(false)}),
                writesAndText());
      EXPECT_EQ((std::vector<std::string>{"lock exclusive", "pread", "pwrite", "sync", "close", "print"}),
                transactionCalls());
    }
  }
}

// Each change through the console, its own checks of the amount too, is one transaction: the exclusive lock, the
// fresh read, one write and its sync, the close that lets go of the lock, and only then the text. What is typed for
// it (the pin of a deactivation) is asked before the lock is taken.
TEST(SavedBeforeShownTest, AChangeIsOneLockOverItsReadAndItsWriteLetGoBeforeItsText) {
  using Events = std::vector<std::string>;
  const Events written{"lock exclusive", "pread", "pwrite", "sync", "close", "print"};
  struct Case {
    const char* what;
    bool configuration2;
    Block account;
    bool (*command)(UserInterface&);
    Events expected;
  };
  const Case cases[] = {
      {"#1 withdrawal below the minimum, with its penalty",
       false,
       {5, 1234, 200, true, false},
       [](UserInterface& c) { return c.parseWithdrawAmountInput("250"); },
       written},
      {"#2 deposit, whose line about the amount is held too",
       true,
       {5, 1234, 200, true, false},
       [](UserInterface& c) { return c.parseDepositAmountInput("40"); },
       written},
      {"#1 deactivation",
       false,
       {5, 1234, 200, true, false},
       [](UserInterface& c) { return c.getAccount()->deactivate(); },
       {"print", "lock exclusive", "pread", "pwrite", "sync", "close", "print"}},
      {"#2 activation",
       true,
       {5, 1234, 200, false, false},
       [](UserInterface& c) { return c.getAccount()->activate(); },
       {"print", "lock exclusive", "pread", "pwrite", "sync", "close", "print"}},
      {"an amount refused as too large writes nothing",
       false,
       {5, 1234, 2147483600, true, false},
       [](UserInterface& c) { return c.parseDepositAmountInput("100"); },
       {"lock exclusive", "pread", "close", "print"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedIn loggedIn(c.configuration2, c.account, "1234\n");
    const SystemCalls::Recording recording;
    c.command(loggedIn.console());
    EXPECT_EQ(c.expected, transactionCalls());
  }
}

}  // namespace
