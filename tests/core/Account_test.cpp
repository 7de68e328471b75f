/*
 * Exercises Account as the front that holds the replaceable actions, the data store and the state
 * machine. A command passes its arguments, the store and the machine to the action installed for
 * it, and returns the action's result, or false when there is none. Fakes that record their calls
 * in a shared tally show what is handed over and what is released. A TestBank serves where the
 * real actions, the machine and the file have to work together.
 */
#include "core/Account.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "actions/activate_1.h"
#include "actions/balance_1.h"
#include "actions/deactivate_1.h"
#include "actions/deposit_1.h"
#include "actions/login_1.h"
#include "actions/logout_1.h"
#include "actions/open_account_1.h"
#include "actions/pin_1.h"
#include "actions/withdraw_1.h"
#include "configuration/ConfigurationFactory2.h"
#include "core/MDA_EFSM.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "output/OutputProcessor.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestBank.h"
#include "tests/support/TypeOf.h"
#include "ui/String_Utilities.h"

// The account is const and has run no command, so these are the values its constructor leaves.
// Other tests build on them, such as the penalty of 25 behind an expected balance of -26.
TEST(AccountTest, StartsIdleInConfiguration1) {
  const Account account;
  EXPECT_EQ(0, account.getMinBalance());
  EXPECT_EQ(25, account.getOverdrawPenalty());
  EXPECT_EQ(3, account.getMaxAttempts());
  EXPECT_EQ(0, account.getAttempts());
  EXPECT_EQ("IDLE", account.getState());
  EXPECT_EQ(StateIds::IDLE, account.getStateID());
  EXPECT_EQ("C:\\", account.getData()->getFileDrive());
  EXPECT_EQ("Temp\\", account.getData()->getFileDirectory());
  EXPECT_EQ("Bank_Accounts.bin", account.getData()->getFileName());
  EXPECT_EQ(typeid(open_account_1), typeOf(account.getOpenAcountA()));
  EXPECT_EQ(typeid(login_1), typeOf(account.getLoginA()));
  EXPECT_EQ(typeid(pin_1), typeOf(account.getPinA()));
  EXPECT_EQ(typeid(logout_1), typeOf(account.getLogoutA()));
  EXPECT_EQ(typeid(balance_1), typeOf(account.getBalanceA()));
  EXPECT_EQ(typeid(withdraw_1), typeOf(account.getWithdrawA()));
  EXPECT_EQ(typeid(deposit_1), typeOf(account.getDepositA()));
  EXPECT_EQ(typeid(activate_1), typeOf(account.getActivateA()));
  EXPECT_EQ(typeid(deactivate_1), typeOf(account.getDeactivateA()));
}

// Logged in and READY, where every command would show: nothing may change, print or read.
TEST(AccountTest, CommandWithoutAStrategyReturnsFalseAndDoesNothing) {
  // clear and command must concern the same action; otherwise the command would run an action that
  // is still installed.
  struct Case {
    const char* what;
    std::function<void(Account&)> clear;
    std::function<bool(Account&)> command;
  };
  const Case cases[] = {
      {"open_account", [](Account& a) { a.setOpenAcountA(nullptr); },
       [](Account& a) { return a.open_account(1, 9, 1); }},
      {"login", [](Account& a) { a.setLoginA(nullptr); }, [](Account& a) { return a.login(7); }},
      {"pin", [](Account& a) { a.setPinA(nullptr); }, [](Account& a) { return a.pin(1); }},
      {"logout", [](Account& a) { a.setLogoutA(nullptr); }, [](Account& a) { return a.logout(); }},
      {"balance", [](Account& a) { a.setBalanceA(nullptr); }, [](Account& a) { return a.balance(); }},
      {"withdraw", [](Account& a) { a.setWithdrawA(nullptr); }, [](Account& a) { return a.withdraw(50); }},
      {"deposit", [](Account& a) { a.setDepositA(nullptr); }, [](Account& a) { return a.deposit(50); }},
      {"activate", [](Account& a) { a.setActivateA(nullptr); }, [](Account& a) { return a.activate(); }},
      {"deactivate", [](Account& a) { a.setDeactivateA(nullptr); }, [](Account& a) { return a.deactivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    // This line of input is there to be left alone: reading it back at the end shows that the
    // command consumed nothing.
    ConsoleCapture console("1234\n");
    ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
    bank.logIn(7, 1234);
    // Leaves values that a stray command would disturb: the balance goes from 500 to 510, and the
    // deposit amount stays at 10 in the store while the withdrawal amount is still -1.
    bank.account().deposit(10);
    const Data* data = bank.data();
    // Taken after the last step of the setup, so a write by the command would show as a difference
    // in the bytes.
    const std::string file = bank.fileBytes();
    c.clear(bank.account());
    console.clear();

    EXPECT_FALSE(c.command(bank.account()));
    EXPECT_EQ("", console.output());
    EXPECT_EQ(StateIds::READY, bank.account().getStateID());
    EXPECT_EQ(1u, data->getAccounts()->size());
    EXPECT_EQ(510, data->getCurrentAccountInfo()->getB());
    // Amounts reach their action through the store, so withdraw(50) or deposit(50) could leave 50
    // here even with no action to use it. The old values show that the account does not store the
    // amount in that case.
    EXPECT_EQ(-1, data->getW());
    EXPECT_EQ(10, data->getD());
    EXPECT_EQ(-1, data->getTempId());
    EXPECT_EQ(0, data->getAttempts());
    EXPECT_EQ(file, bank.fileBytes());
    std::string unread;
    EXPECT_TRUE(readLine(unread, 1000));
    EXPECT_EQ("1234", unread);
  }
}

namespace {

// What the fakes saw, and how many of them are alive.
struct Tally {
  // Only FakeLogin keeps this count, up in its constructor and down in its destructor; the other
  // fakes just record calls.
  int alive = 0;
  std::vector<std::string> calls;
};

// The fakes hold a reference to the tally, and the account destroys them, so a test must declare
// its tally before its account.
class FakeLogin : public login_a {
 public:
  FakeLogin(Tally& tally_, std::string name_) : _tally(tally_), _name(std::move(name_)) { ++_tally.alive; }
  ~FakeLogin() override { --_tally.alive; }
  bool login(int y_, Data* /*data_*/, MDA_EFSM* /*M_*/) override {
    // The name tells which of two installed objects ran: "second 7" can only come from the second
    // one.
    _tally.calls.push_back(_name + " " + std::to_string(y_));
    return true;
  }

 private:
  Tally& _tally;
  std::string _name;
};

// Records what Account hands over, at the moment of the call.
class FakeWithdraw : public withdraw_a {
 public:
  // data_ and M_ are the store and machine that the call is expected to bring. They are kept for
  // comparing addresses and are not owned.
  FakeWithdraw(Tally& tally_, const Data* data_, const MDA_EFSM* M_) : _tally(tally_), _data(data_), _M(M_) {}
  bool withdraw(Data* data_, MDA_EFSM* M_) override {
    // withdraw has no amount parameter, so the amount is read from the store while the call runs.
    // A wrong store or machine drops its word: with another machine the entry would be "withdraw
    // 40 store".
    _tally.calls.push_back("withdraw " + std::to_string(data_->getW()) + (data_ == _data ? " store" : "") +
                           (M_ == _M ? " machine" : ""));
    return true;
  }

 private:
  Tally& _tally;
  const Data* _data;
  const MDA_EFSM* _M;
};

class FakeOpenAccount : public open_account_a {
 public:
  explicit FakeOpenAccount(Tally& tally_) : _tally(tally_) {}
  bool open_account(int p_, int y_, int a_, Data* /*data_*/, MDA_EFSM* /*M_*/) override {
    // Each number gets its label, so arguments passed in the wrong order change the text.
    _tally.calls.push_back("pin " + std::to_string(p_) + ", id " + std::to_string(y_) + ", balance " +
                           std::to_string(a_));
    return true;
  }

 private:
  Tally& _tally;
};

}  // namespace

TEST(AccountTest, SetterReleasesWhatItReplacesAndTheNextCommandRunsTheNewStrategy) {
  Tally tally;
  {
    Account account;
    account.setLoginA(new FakeLogin(tally, "first"));
    login_a* const second = new FakeLogin(tally, "second");
    account.setLoginA(second);
    // Two fakes were made and one is left: the setter deleted the first at once, without waiting
    // for the account to go.
    EXPECT_EQ(1, tally.alive);
    EXPECT_EQ(second, account.getLoginA());
    EXPECT_TRUE(account.login(7));
    EXPECT_EQ(std::vector<std::string>{"second 7"}, tally.calls);

    // The machine too: the account shows the new one's state, and the next command hands the new one over.
    MDA_EFSM* const machine = new MDA_EFSM(account.getOutputProcessor());
    // The new machine is moved to READY before it is installed. The old one is still in IDLE,
    // since the fake login never touched it, so READY below can only come from the new machine.
    machine->changeState(StateIds::READY);
    account.setMDA_EFSM(machine);
    EXPECT_EQ(machine, account.getMDA_EFSM());
    EXPECT_EQ(StateIds::READY, account.getStateID());
    // Built with the address of the new machine, so a command that still handed over the old one
    // would be recorded without the word "machine".
    account.setWithdrawA(new FakeWithdraw(tally, account.getData(), machine));
    account.withdraw(40);
    EXPECT_EQ((std::vector<std::string>{"second 7", "withdraw 40 store machine"}), tally.calls);
  }
  EXPECT_EQ(0, tally.alive);  // the account releases the one it holds
}

TEST(AccountTest, CommandsHandOverTheirArgumentsInOrderAndAmountsThroughTheStore) {
  Tally tally;
  Account account;
  account.setOpenAcountA(new FakeOpenAccount(tally));
  account.setWithdrawA(new FakeWithdraw(tally, account.getData(), account.getMDA_EFSM()));
  // Three different values, so that a swap of any two shows in the recorded text.
  account.open_account(1, 2, 3);
  account.withdraw(40);
  EXPECT_EQ((std::vector<std::string>{"pin 1, id 2, balance 3", "withdraw 40 store machine"}), tally.calls);
}

// Login, pin, balance, withdraw and deposit are the actions that a configuration factory makes.
// The other four must survive, because loading a configuration afterwards would not bring them
// back.
TEST(AccountTest, RemoveCurrentConfigurationDropsOnlyTheFiveActionsAConfigurationSupplies) {
  TestBank bank;
  ConsoleCapture console;
  Account& account = bank.account();
  account.removeCurrentConfiguration();
  EXPECT_EQ(nullptr, account.getLoginA());
  EXPECT_EQ(nullptr, account.getPinA());
  EXPECT_EQ(nullptr, account.getBalanceA());
  EXPECT_EQ(nullptr, account.getWithdrawA());
  EXPECT_EQ(nullptr, account.getDepositA());
  EXPECT_NE(nullptr, account.getLogoutA());
  EXPECT_NE(nullptr, account.getActivateA());
  EXPECT_NE(nullptr, account.getDeactivateA());
  // Opening shows that the remaining action still works and is not merely present. The login then
  // fails for lack of its action, although account 7 now exists.
  EXPECT_TRUE(account.open_account(1234, 7, 500));
  EXPECT_FALSE(account.login(7));
}

// The machine ignores a second login while it waits for a pin, but the login action has already replaced the login
// in progress: a pin that was right for the first one must now be refused, without a crash in either wording.
TEST(AccountTest, CorrectPinAfterASecondLoginIsRefusedAsIncorrect) {
  struct Case {
    const char* what;
    // Whether the pin action and the incorrect pin message come from configuration #2; it does not
    // refer to the second login.
    bool second;
    int secondId;
    const char* output;
  };
  // The wording of configuration #2 prints the id of the login in progress, so -1 or 9 in place of
  // 7 shows that the second login replaced the first.
  const Case cases[] = {
      {"#1, second login -1", false, -1, "The user pin that was entered was not found.\n"},
      {"#1, second login of an unknown id", false, 9, "The user pin that was entered was not found.\n"},
      {"#2, second login -1", true, -1,
       "\"pin\" attempts performed: 1\nThe user pin that was entered was not found (id: -1).\n"},
      {"#2, second login of an unknown id", true, 9,
       "\"pin\" attempts performed: 1\nThe user pin that was entered was not found (id: 9).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console;
    Account& account = bank.account();
    if (c.second) {
      // The factory may go at the end of this block: the account and its output processor keep the
      // objects it made, not the factory.
      ConfigurationFactory2 cf2;
      account.setPinA(cf2.makePin());
      account.getOutputProcessor()->setIncorrectPinMsgA(cf2.makeIncorrectPinMsg());
    }
    bank.writeBlocks({{7, 1234, 500, true, false}});
    ASSERT_TRUE(account.login(7));
    EXPECT_FALSE(account.login(c.secondId));  // ignored while the pin is awaited: nothing printed
    console.clear();

    // 1234 is the stored pin of account 7, so only the replaced login can cause the refusal. It
    // counts like a wrong pin: one attempt of the three allowed, with the machine still waiting in
    // CHECK_PIN and no account made current.
    EXPECT_FALSE(account.pin(1234));
    EXPECT_EQ(c.output, console.output());
    EXPECT_EQ(StateIds::CHECK_PIN, account.getStateID());
    EXPECT_EQ(1, account.getAttempts());
    EXPECT_EQ(nullptr, bank.data()->getCurrentAccountInfo());
  }
}
