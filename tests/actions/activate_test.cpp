#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Account.h"
#include "core/MDA_EFSM.h"
#include "core/MachineObserver.h"
#include "core/StateIds.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TestBank.h"
#include "ui/String_Utilities.h"

// Deactivation and activation ask for the pin themselves; one line is read and the rest stays for the console.
TEST(DeactivateTest, ReadsOneLineAsThePin) {
  struct Case {
    const char* what;
    const char* input;
    int accountPin;
    bool correct;
    const char* next;  // the line the console reads afterwards; null once the input is over
  };
  const Case cases[] = {
      {"the pin", "1234\nnext\n", 1234, true, "next"},
      {"carriage return before the line end", "1234\r\nnext\n", 1234, true, "next"},
      {"leading zeros", "01234\n", 1234, true, nullptr},
      {"another pin", "4321\n1234\n", 1234, false, "1234"},
      {"text", "12 34\n", 1234, false, nullptr},
      {"empty line", "\nnext\n", 1234, false, "next"},
      {"empty line converts as the empty text", "\n", -1, true, nullptr},
      {"last line without its end", "1234", 1234, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console(c.input);
    ASSERT_TRUE(bank.account().open_account(c.accountPin, 7, 500));
    bank.logIn(7, c.accountPin);
    ASSERT_EQ(StateIds::READY, bank.account().getStateID());
    console.clear();

    EXPECT_EQ(c.correct, bank.account().deactivate());
    const std::string reaction = c.correct ? deactivatedLine(7) + accountMenu(false) : kBadPinLine + accountMenu(true);
    EXPECT_EQ("Enter user pin: " + reaction, console.output());
    EXPECT_EQ(c.correct ? StateIds::INACTIVE : StateIds::READY, bank.account().getStateID());
    std::string next;
    EXPECT_EQ(c.next != nullptr, readLine(next, 1000));
    EXPECT_EQ(c.next != nullptr ? c.next : "", next);
  }
}

// Another program changed the account while the pin was typed: the answer says whether the account was deactivated,
// or activated, here and now. Where the choice no longer means anything, nothing is done and the new state's menu
// comes.
TEST(DeactivateTest, AnswersWhetherItWasDoneAfterAnotherProgramChangedTheAccountAtThePin) {
  struct Case {
    const char* what;
    Block loggedIn;
    Block changed;  // by the other program
    bool done;
    int state;
    std::string output;    // after the pin's prompt
    const char* followed;  // the state the session took when it read the account afresh
  };
  const Case cases[] = {
      {"deactivated meanwhile: nothing left to do",
       {7, 1234, 500, true, false},
       {7, 1234, 500, false, false},
       false,
       StateIds::INACTIVE,
       accountMenu(false),
       "INACTIVE"},
      {"overdrawn meanwhile: still a deactivation",
       {7, 1234, 500, true, false},
       {7, 1234, -50, true, true},
       true,
       StateIds::INACTIVE,
       deactivatedLine(7) + accountMenu(false),
       "OVERDRAWN"},
      {"activated meanwhile: nothing left to do",
       {7, 1234, 500, false, false},
       {7, 1234, 500, true, false},
       false,
       StateIds::READY,
       accountMenu(true),
       "READY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console("1234\n");
    const ErrorCapture errors;
    bank.logInTo(c.loggedIn);
    console.clear();
    bank.writeBlocks({c.changed});
    EXPECT_EQ(c.done, c.loggedIn.active ? bank.account().deactivate() : bank.account().activate());
    EXPECT_EQ("Enter user pin: " + c.output, console.output());
    EXPECT_EQ(c.state, bank.account().getStateID());
    EXPECT_EQ(std::string("bank: account 7 was changed by another program; it is now ") + c.followed + "\n",
              errors.text());
  }
}

// Records the events that reach the machine.
class EventLog : public MachineObserver {
 public:
  void eventReceived(const std::string& event_, const State& /*before_*/, const State& /*after_*/) override {
    events.push_back(event_);
  }
  std::vector<std::string> events;
};

// Where the input ends at the pin, the session ends there: the machine hears of no pin, right or wrong, and the
// prompt's line is ended as at every prompt of the console.
TEST(DeactivateTest, TheEndOfInputAtThePinTellsTheMachineNothing) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "deactivation" : "activation");
    TestBank bank;
    ConsoleCapture console("");
    bank.logInTo({7, 1234, 500, active, false});
    const int before = bank.account().getStateID();
    EventLog log;
    bank.account().getMDA_EFSM()->setObserver(&log);
    console.clear();
    EXPECT_FALSE(active ? bank.account().deactivate() : bank.account().activate());
    EXPECT_EQ("Enter user pin: \n", console.output());
    EXPECT_EQ(std::vector<std::string>{}, log.events);
    EXPECT_EQ(before, bank.account().getStateID());
    EXPECT_TRUE(inputHasEnded());
  }
}

// Activation compares the balance itself with the minimum; the stored overdrawn flag plays no part.
TEST(ActivateTest, BalanceDecidesBetweenReadyAndOverdrawn) {
  struct Case {
    const char* what;
    int minBalance, balance;
    bool overdrawn;
    int state;
  };
  const Case cases[] = {
      {"at the minimum, flag set", 0, 0, true, StateIds::READY},
      {"at the minimum 100", 100, 100, false, StateIds::READY},
      {"below the minimum, flag clear", 0, -1, false, StateIds::OVERDRAWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console("1234\n");
    bank.account().setMinBalance(c.minBalance);
    bank.logInTo({7, 1234, c.balance, false, c.overdrawn});
    ASSERT_EQ(StateIds::INACTIVE, bank.account().getStateID());
    console.clear();
    EXPECT_TRUE(bank.account().activate());
    EXPECT_EQ("Enter user pin: " + activatedLine(7) + accountMenu(true), console.output());
    EXPECT_EQ(c.state, bank.account().getStateID());
  }
}

TEST(ActivateTest, AsksForThePinEvenWhereTheMachineIgnoresTheRequest) {
  TestBank bank;
  ConsoleCapture console("1234\n");
  ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
  bank.logIn(7, 1234);
  console.clear();
  EXPECT_TRUE(bank.account().activate());  // the pin's verdict, though READY does nothing with it
  EXPECT_EQ("Enter user pin: ", console.output());
  EXPECT_EQ(StateIds::READY, bank.account().getStateID());
}
