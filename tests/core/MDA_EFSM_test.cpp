/*
 * Drives the account state machine with prepared yes/no answers and compares what it returns,
 * prints, stores and moves to with fixed tables. Most tests share one fixture: it puts the machine
 * and the account in a chosen state, raises one event, then reads the console, the balance, the
 * attempt count and the current state. Real outputs are used where printed text and balances are
 * the evidence. Stubs replace them where a test needs an output that reports failure or needs the
 * order of calls. The last test builds a machine of its own, to count which state objects are
 * deleted and when.
 */
#include "core/MDA_EFSM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MachineObserver.h"
#include "core/State.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "output/OutputProcessor.h"
#include "output/display_menu_a.h"
#include "output/make_withdraw_a.h"
#include "output/penalty_a.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"

namespace {

// Indexed by state id, so the order must stay that of the ids 0 to 4. Tests use it both for the
// expected description and for trace messages. Note that the machine's text is "CHECKPIN", without
// the underscore of the constant CHECK_PIN.
const char* const kDescriptions[] = {"IDLE", "CHECKPIN", "READY", "OVERDRAWN", "INACTIVE"};

// Stand-ins for outputs whose real variants cannot fail: each notes its call in a shared log.
class StubMenu : public display_menu_a {
 public:
  StubMenu(std::vector<std::string>* log_, const MDA_EFSM* M_, bool result_) : _log(log_), _M(M_), _result(result_) {}
  bool display_menu(Data* /*data_*/) override {
    // The state is read at the moment of the call, which makes the log entry evidence of order: an
    // overdraw from READY must log "display_menu in READY" although the machine ends in OVERDRAWN.
    _log->push_back("display_menu in " + _M->getCurrentState()->getDescription());
    return _result;
  }

 private:
  std::vector<std::string>* _log;
  const MDA_EFSM* _M;
  bool _result;
};

// Ignores the data, so the balance stays as it was; only the log entry and the chosen result reach
// the test.
class StubWithdraw : public make_withdraw_a {
 public:
  StubWithdraw(std::vector<std::string>* log_, bool result_) : _log(log_), _result(result_) {}
  bool make_withdraw(Data* /*data_*/) override {
    _log->push_back("make_withdraw");
    return _result;
  }

 private:
  std::vector<std::string>* _log;
  bool _result;
};

// Like the withdrawal stub, it charges nothing: with both installed, an overdraw from a balance of
// 10 leaves 10, so tests using them check the log instead of the balance.
class StubPenalty : public penalty_a {
 public:
  StubPenalty(std::vector<std::string>* log_, bool result_) : _log(log_), _result(result_) {}
  bool penalty(Data* /*data_*/) override {
    _log->push_back("penalty");
    return _result;
  }

 private:
  std::vector<std::string>* _log;
  bool _result;
};

// A real store with configuration #1 settings and one current account (pin 1234, id 7), a real output processor,
// and the machine on them.
class MdaEfsmTest : public ::testing::Test {
 protected:
  // One amount serves both directions, so a balance change in the table tells what ran: +30 is a
  // deposit, -30 a withdrawal, and -55 a withdrawal followed by the penalty of 25.
  static constexpr int kAmount = 30;  // of every deposit and withdrawal

  // The account is created here but handed to the store in the body, and the fixture keeps only a
  // plain pointer for reading and adjusting it. No test may delete it.
  MdaEfsmTest() : _account(new AccountInfo(1234, 7, 100)) {
    _data.setAttempts(0);
    _data.setMaxAttempts(3);
    _data.setMinBalance(0);
    _data.setOverdrawPenalty(25);
    _data.setW(kAmount);
    _data.setD(kAmount);
    // The same pointer is added to the store and made current, so changes made through _account
    // are the ones the outputs see.
    _data.addAccountInfo(_account);
    _data.setCurrentAccountInfo(_account);
  }

  // Puts the machine in stateId_ with an account that fits the state.
  void enter(int stateId_, int balance_) {
    _account->setB(balance_);
    // An account counts as active in every state except INACTIVE, also in IDLE and CHECK_PIN,
    // where nobody is logged in yet.
    _account->setIsActive(stateId_ != StateIds::INACTIVE);
    _account->setIsOverdrawn(stateId_ == StateIds::OVERDRAWN);
    _M.changeState(stateId_);
  }

  std::vector<std::string> _log;
  // The order of these members matters: the processor is built on the address of the store and the
  // machine on the address of the processor. Destruction runs the other way, so neither outlives
  // what it points to.
  Data _data;
  OutputProcessor _OP{&_data};
  MDA_EFSM _M{&_OP};
  AccountInfo* _account;  // the store's
};

TEST_F(MdaEfsmTest, ANewMachineHoldsTheFiveStatesByIdAndStartsInIdle) {
  // Stops the test when the count is wrong, since the loop below reads positions 0 to 4.
  ASSERT_EQ(5u, _M.getStates()->size());
  for (int id = 0; id < 5; ++id) {
    SCOPED_TRACE(id);
    const State* state = _M.getStates()->at(static_cast<std::size_t>(id));
    EXPECT_EQ(id, state->getID());
    EXPECT_EQ(kDescriptions[id], state->getDescription());
    EXPECT_EQ(&_OP, state->getOutputProcessor());
  }
  // Compares pointers: the current state must be the very object in the list, not an equal copy.
  EXPECT_EQ(_M.getStates()->at(StateIds::IDLE), _M.getCurrentState());
}

TEST_F(MdaEfsmTest, EveryRowOfTheTransitionTablePrintsItsOutputsInOrderAndMoves) {
  // One transition with everything that can be observed about it. The event is a plain function
  // pointer, which a lambda without captures converts to, so each row carries its own arguments.
  struct Row {
    const char* what;
    int from;
    int balance;
    bool (*event)(MDA_EFSM&);
    int to;
    bool result;
    std::string output;
    int balanceAfter;  // shows which transaction outputs ran: configuration #1 prints none
  };
  using S = StateIds;
  // The flags passed in pick the transition, while the balance only shows which outputs ran.
  // Overdrawing from 10 gives 10 - 30 - 25 = -45; a deposit on -50 gives -20 and stays OVERDRAWN,
  // and one on -20 gives 10 and returns to READY. Refused events must leave the balance as it was.
  // A new transition needs a row here and, where a state starts to handle an event, an entry in
  // the handledIn lists of the next test.
  const Row rows[] = {
      {"IDLE correct_login", S::IDLE, 100, [](MDA_EFSM& m) { return m.correct_login(); }, S::CHECK_PIN, true,
       "Enter user pin", 100},
      {"IDLE incorrect_login", S::IDLE, 100, [](MDA_EFSM& m) { return m.incorrect_login(); }, S::IDLE, false,
       kBadIdLine, 100},
      {"CHECK_PIN correct pin, active, above", S::CHECK_PIN, 100, [](MDA_EFSM& m) { return m.correct_pin(true, true); },
       S::READY, true, accountMenu(true), 100},
      {"CHECK_PIN correct pin, active, below", S::CHECK_PIN, -20,
       [](MDA_EFSM& m) { return m.correct_pin(false, true); }, S::OVERDRAWN, true, accountMenu(true), -20},
      {"CHECK_PIN correct pin, inactive", S::CHECK_PIN, 100, [](MDA_EFSM& m) { return m.correct_pin(true, false); },
       S::INACTIVE, true, deactivatedLine(7) + accountMenu(false), 100},
      {"CHECK_PIN correct pin, inactive, balance not looked at", S::CHECK_PIN, -20,
       [](MDA_EFSM& m) { return m.correct_pin(false, false); }, S::INACTIVE, true,
       deactivatedLine(7) + accountMenu(false), -20},
      {"CHECK_PIN wrong pin, attempts remain", S::CHECK_PIN, 100, [](MDA_EFSM& m) { return m.incorrect_pin(true); },
       S::CHECK_PIN, false, kBadPinLine, 100},
      {"CHECK_PIN wrong pin, none left", S::CHECK_PIN, 100, [](MDA_EFSM& m) { return m.incorrect_pin(false); }, S::IDLE,
       false, kTooManyAttemptsLine, 100},

      {"READY balance", S::READY, 100, [](MDA_EFSM& m) { return m.balance(); }, S::READY, true,
       "Current account balance: 100\n" + accountMenu(true), 100},
      {"READY deposit", S::READY, 100, [](MDA_EFSM& m) { return m.deposit(false); }, S::READY, true, accountMenu(true),
       130},
      {"READY deposit, flag not looked at", S::READY, 100, [](MDA_EFSM& m) { return m.deposit(true); }, S::READY, true,
       accountMenu(true), 130},
      {"READY withdraw, stays at or above", S::READY, 100, [](MDA_EFSM& m) { return m.withdraw(false); }, S::READY,
       true, accountMenu(true), 70},
      {"READY withdraw, falls below: withdrawal and penalty", S::READY, 10,
       [](MDA_EFSM& m) { return m.withdraw(true); }, S::OVERDRAWN, true, accountMenu(true), -45},
      {"READY deactivate, right pin", S::READY, 100, [](MDA_EFSM& m) { return m.deactivate(true); }, S::INACTIVE, true,
       deactivatedLine(7) + accountMenu(false), 100},
      {"READY deactivate, wrong pin", S::READY, 100, [](MDA_EFSM& m) { return m.deactivate(false); }, S::READY, false,
       kBadPinLine + accountMenu(true), 100},
      {"READY logout", S::READY, 100, [](MDA_EFSM& m) { return m.logout(); }, S::IDLE, true, "", 100},

      {"OVERDRAWN balance", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.balance(); }, S::OVERDRAWN, true,
       "Current account balance: -20\n" + accountMenu(true), -20},
      {"OVERDRAWN deposit, still below", S::OVERDRAWN, -50, [](MDA_EFSM& m) { return m.deposit(true); }, S::OVERDRAWN,
       true, accountMenu(true), -20},
      {"OVERDRAWN deposit, reaches the minimum", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.deposit(false); },
       S::READY, true, accountMenu(true), 10},
      {"OVERDRAWN withdraw, refused", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.withdraw(false); }, S::OVERDRAWN,
       false, kBelowMinimumLine + accountMenu(true), -20},
      {"OVERDRAWN withdraw, flag not looked at", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.withdraw(true); },
       S::OVERDRAWN, false, kBelowMinimumLine + accountMenu(true), -20},
      {"OVERDRAWN deactivate, right pin", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.deactivate(true); },
       S::INACTIVE, true, deactivatedLine(7) + accountMenu(false), -20},
      {"OVERDRAWN deactivate, wrong pin", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.deactivate(false); },
       S::OVERDRAWN, false, kBadPinLine + accountMenu(true), -20},
      {"OVERDRAWN logout", S::OVERDRAWN, -20, [](MDA_EFSM& m) { return m.logout(); }, S::IDLE, true, "", -20},

      {"INACTIVE balance", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.balance(); }, S::INACTIVE, false,
       kInactiveLine + accountMenu(false), 100},
      {"INACTIVE deposit", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.deposit(false); }, S::INACTIVE, false,
       kInactiveLine + accountMenu(false), 100},
      {"INACTIVE deposit below", S::INACTIVE, -50, [](MDA_EFSM& m) { return m.deposit(true); }, S::INACTIVE, false,
       kInactiveLine + accountMenu(false), -50},
      {"INACTIVE withdraw", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.withdraw(false); }, S::INACTIVE, false,
       kInactiveLine + accountMenu(false), 100},
      {"INACTIVE withdraw below", S::INACTIVE, 10, [](MDA_EFSM& m) { return m.withdraw(true); }, S::INACTIVE, false,
       kInactiveLine + accountMenu(false), 10},
      {"INACTIVE activate, right pin, above", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.activate(true, true); },
       S::READY, true, activatedLine(7) + accountMenu(true), 100},
      {"INACTIVE activate, right pin, below", S::INACTIVE, -20, [](MDA_EFSM& m) { return m.activate(true, false); },
       S::OVERDRAWN, true, activatedLine(7) + accountMenu(true), -20},
      {"INACTIVE activate, wrong pin", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.activate(false, true); },
       S::INACTIVE, false, kBadPinLine + accountMenu(false), 100},
      {"INACTIVE logout", S::INACTIVE, 100, [](MDA_EFSM& m) { return m.logout(); }, S::IDLE, true, "", 100},

      // Another program changed the account: each logged-in state takes the state a login would give, silently. The
      // flags alone decide, as at a login; the balance is not looked at.
      {"READY account_changed, overdrawn", S::READY, 100, [](MDA_EFSM& m) { return m.account_changed(false, true); },
       S::OVERDRAWN, true, "", 100},
      {"READY account_changed, inactive", S::READY, 100, [](MDA_EFSM& m) { return m.account_changed(false, false); },
       S::INACTIVE, true, "", 100},
      {"READY account_changed, still ready", S::READY, -20, [](MDA_EFSM& m) { return m.account_changed(true, true); },
       S::READY, true, "", -20},
      {"OVERDRAWN account_changed, restored", S::OVERDRAWN, -20,
       [](MDA_EFSM& m) { return m.account_changed(true, true); }, S::READY, true, "", -20},
      {"OVERDRAWN account_changed, inactive", S::OVERDRAWN, -20,
       [](MDA_EFSM& m) { return m.account_changed(true, false); }, S::INACTIVE, true, "", -20},
      {"OVERDRAWN account_changed, still overdrawn", S::OVERDRAWN, 100,
       [](MDA_EFSM& m) { return m.account_changed(false, true); }, S::OVERDRAWN, true, "", 100},
      {"INACTIVE account_changed, active", S::INACTIVE, -20, [](MDA_EFSM& m) { return m.account_changed(true, true); },
       S::READY, true, "", -20},
      {"INACTIVE account_changed, active and overdrawn", S::INACTIVE, 100,
       [](MDA_EFSM& m) { return m.account_changed(false, true); }, S::OVERDRAWN, true, "", 100},
      {"INACTIVE account_changed, still inactive", S::INACTIVE, 100,
       [](MDA_EFSM& m) { return m.account_changed(true, false); }, S::INACTIVE, true, "", 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    enter(row.from, row.balance);
    // Created after enter and anew for each row, so the text compared below belongs to this one
    // event.
    const ConsoleCapture console;
    // The event runs inside this check; the three checks after it read its effects and must stay
    // below it.
    EXPECT_EQ(row.result, row.event(_M));
    EXPECT_EQ(row.output, console.output());
    EXPECT_EQ(kDescriptions[row.to], _M.getCurrentState()->getDescription());
    EXPECT_EQ(row.balanceAfter, _account->getB());
  }
}

// Covers the complement of the transition table. Eleven events in five states make 55 pairs, of
// which the lists mark 22 as handled; the other 33 run with all four flag combinations, 132 calls
// in all. open_account is absent because every state handles it, as the next test shows.
TEST_F(MdaEfsmTest, AStateIgnoresEveryEventItDoesNotHandle) {
  struct Event {
    const char* name;
    // One signature fits all events: those with fewer arguments drop the extra flags and are
    // simply raised again with the same call.
    bool (*raise)(MDA_EFSM&, bool, bool);
    std::vector<int> handledIn;
  };
  using S = StateIds;
  // Ready, Overdrawn and Inactive have their own correct_pin and incorrect_pin, but not the login overloads.
  const Event events[] = {
      {"correct_login", [](MDA_EFSM& m, bool, bool) { return m.correct_login(); }, {S::IDLE}},
      {"incorrect_login", [](MDA_EFSM& m, bool, bool) { return m.incorrect_login(); }, {S::IDLE}},
      {"correct_pin", [](MDA_EFSM& m, bool a, bool b) { return m.correct_pin(a, b); }, {S::CHECK_PIN}},
      {"incorrect_pin", [](MDA_EFSM& m, bool a, bool) { return m.incorrect_pin(a); }, {S::CHECK_PIN}},
      {"logout", [](MDA_EFSM& m, bool, bool) { return m.logout(); }, {S::READY, S::OVERDRAWN, S::INACTIVE}},
      {"activate", [](MDA_EFSM& m, bool a, bool b) { return m.activate(a, b); }, {S::INACTIVE}},
      {"deactivate", [](MDA_EFSM& m, bool a, bool) { return m.deactivate(a); }, {S::READY, S::OVERDRAWN}},
      {"balance", [](MDA_EFSM& m, bool, bool) { return m.balance(); }, {S::READY, S::OVERDRAWN, S::INACTIVE}},
      {"withdraw", [](MDA_EFSM& m, bool a, bool) { return m.withdraw(a); }, {S::READY, S::OVERDRAWN, S::INACTIVE}},
      {"deposit", [](MDA_EFSM& m, bool a, bool) { return m.deposit(a); }, {S::READY, S::OVERDRAWN, S::INACTIVE}},
      {"account_changed",
       [](MDA_EFSM& m, bool a, bool b) { return m.account_changed(a, b); },
       {S::READY, S::OVERDRAWN, S::INACTIVE}},
  };
  for (int state = 0; state < 5; ++state) {
    for (const Event& event : events) {
      // A handled pair is skipped here, so an event wrongly listed as handled would go unchecked
      // by this test.
      if (std::find(event.handledIn.begin(), event.handledIn.end(), state) != event.handledIn.end()) continue;
      for (const bool a : {false, true}) {
        for (const bool b : {false, true}) {
          SCOPED_TRACE(std::string(kDescriptions[state]) + " ignores " + event.name + "(" + std::to_string(a) + ", " +
                       std::to_string(b) + ")");
          enter(state, 100);
          // Starts from 2 and not 0, because a stray reset to 0 would otherwise pass unnoticed.
          _data.setAttempts(2);
          const ConsoleCapture console;
          EXPECT_FALSE(event.raise(_M, a, b));
          EXPECT_EQ("", console.output());
          EXPECT_EQ(state, _M.getCurrentState()->getID());
          EXPECT_EQ(100, _account->getB());
          EXPECT_EQ(2, _data.getAttempts());
        }
      }
    }
  }
}

// IDLE is included: reopening there changes nothing visible, yet the event still answers true,
// unlike an ignored one.
TEST_F(MdaEfsmTest, OpenAccountReturnsToIdleFromEveryStateSilently) {
  for (int state = 0; state < 5; ++state) {
    SCOPED_TRACE(kDescriptions[state]);
    enter(state, 100);
    const ConsoleCapture console;
    EXPECT_TRUE(_M.open_account());
    EXPECT_EQ(StateIds::IDLE, _M.getCurrentState()->getID());
    EXPECT_EQ("", console.output());
  }
}

// Notes each event as a trace line would show it.
class RecordingObserver : public MachineObserver {
 public:
  // Copies the names into a string at once, so nothing refers to the state objects after the call
  // returns.
  void eventReceived(const std::string& event_, const State& before_, const State& after_) override {
    lines.push_back(event_ + ": " + before_.getDescription() + " -> " + after_.getDescription());
  }
  std::vector<std::string> lines;
};

// An ignored event is reported too, with the same state on both sides, so a trace shows that it
// arrived. The expected lines also fix the spelling and order of the flag names.
TEST_F(MdaEfsmTest, TheObserverHearsEveryEventWithItsFlagsAndTheStatesAroundIt) {
  struct Case {
    int from;
    bool (*event)(MDA_EFSM&);
    const char* line;
  };
  using S = StateIds;
  const Case cases[] = {
      {S::IDLE, [](MDA_EFSM& m) { return m.balance(); }, "balance(): IDLE -> IDLE"},  // ignored
      {S::IDLE, [](MDA_EFSM& m) { return m.incorrect_login(); }, "incorrect_login(): IDLE -> IDLE"},
      {S::CHECK_PIN, [](MDA_EFSM& m) { return m.correct_login(); }, "correct_login(): CHECKPIN -> CHECKPIN"},
      {S::CHECK_PIN, [](MDA_EFSM& m) { return m.correct_pin(false, true); },
       "correct_pin(isAboveMinBalance=false, isActive=true): CHECKPIN -> OVERDRAWN"},
      {S::CHECK_PIN, [](MDA_EFSM& m) { return m.incorrect_pin(false); },
       "incorrect_pin(attemptsRemain=false): CHECKPIN -> IDLE"},
      {S::READY, [](MDA_EFSM& m) { return m.withdraw(true); },
       "withdraw(isLessThanMinBalance=true): READY -> OVERDRAWN"},
      {S::READY, [](MDA_EFSM& m) { return m.deactivate(false); }, "deactivate(isPinCorrect=false): READY -> READY"},
      {S::READY, [](MDA_EFSM& m) { return m.open_account(); }, "open_account(): READY -> IDLE"},
      {S::OVERDRAWN, [](MDA_EFSM& m) { return m.deposit(false); },
       "deposit(isLessThanMinBalance=false): OVERDRAWN -> READY"},
      {S::INACTIVE, [](MDA_EFSM& m) { return m.activate(true, false); },
       "activate(isPinCorrect=true, isAboveMinBalance=false): INACTIVE -> OVERDRAWN"},
      {S::INACTIVE, [](MDA_EFSM& m) { return m.logout(); }, "logout(): INACTIVE -> IDLE"},
      {S::READY, [](MDA_EFSM& m) { return m.account_changed(false, true); },
       "account_changed(isAboveMinBalance=false, isActive=true): READY -> OVERDRAWN"},
  };
  // Nothing reads this capture; it only keeps the menus and messages of the cases out of the
  // test's own output.
  const ConsoleCapture console;
  RecordingObserver observer;
  _M.setObserver(&observer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared before enter, not after it. The exact comparison below therefore also fails if
    // changeState itself were reported as an event.
    observer.lines.clear();
    enter(c.from, 100);
    c.event(_M);
    EXPECT_EQ(std::vector<std::string>{c.line}, observer.lines);
  }
  // The observer is a local variable and the machine belongs to the fixture, so it must be
  // detached before the test ends. The balance event after it then shows that a detached observer
  // hears nothing.
  _M.setObserver(nullptr);
  observer.lines.clear();
  _M.balance();
  EXPECT_TRUE(observer.lines.empty());
}

TEST_F(MdaEfsmTest, EveryWayOutOfCheckPinResetsTheAttemptsAndAWrongPinWithAttemptsLeftKeepsThem) {
  struct Case {
    const char* what;
    bool (*event)(MDA_EFSM&);
    int to;
    int attemptsAfter;
  };
  const Case cases[] = {
      {"to READY", [](MDA_EFSM& m) { return m.correct_pin(true, true); }, StateIds::READY, 0},
      {"to OVERDRAWN", [](MDA_EFSM& m) { return m.correct_pin(false, true); }, StateIds::OVERDRAWN, 0},
      {"to INACTIVE", [](MDA_EFSM& m) { return m.correct_pin(true, false); }, StateIds::INACTIVE, 0},
      {"locked out to IDLE", [](MDA_EFSM& m) { return m.incorrect_pin(false); }, StateIds::IDLE, 0},
      {"another try", [](MDA_EFSM& m) { return m.incorrect_pin(true); }, StateIds::CHECK_PIN, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(StateIds::CHECK_PIN, 100);
    // A count of 2 separates the two outcomes: leaving CHECK_PIN must bring it to 0, while
    // incorrect_pin(true) must keep 2, since counting the failed try is not this event's work.
    _data.setAttempts(2);
    const ConsoleCapture console;
    c.event(_M);
    EXPECT_EQ(c.to, _M.getCurrentState()->getID());
    EXPECT_EQ(c.attemptsAfter, _data.getAttempts());
  }
}

// With a menu that fails, only a login into READY or OVERDRAWN reports the menu's result; the others report their
// first output. The menu also sees the machine still in the state the event found.
TEST_F(MdaEfsmTest, TheMenuRunsBeforeTheSwitchAndDecidesOnlyTheResultOfALogin) {
  // Only the menu is replaced and it reports failure. The other outputs stay real, so a true
  // result in the table below must come from them.
  _OP.setDisplayMenuA(new StubMenu(&_log, &_M, false));
  struct Case {
    const char* what;
    int from;
    bool (*event)(MDA_EFSM&);
    int to;
    bool result;
  };
  using S = StateIds;
  const Case cases[] = {
      {"login into READY", S::CHECK_PIN, [](MDA_EFSM& m) { return m.correct_pin(true, true); }, S::READY, false},
      {"login into OVERDRAWN", S::CHECK_PIN, [](MDA_EFSM& m) { return m.correct_pin(false, true); }, S::OVERDRAWN,
       false},
      {"login into INACTIVE", S::CHECK_PIN, [](MDA_EFSM& m) { return m.correct_pin(true, false); }, S::INACTIVE, true},
      {"READY balance", S::READY, [](MDA_EFSM& m) { return m.balance(); }, S::READY, true},
      {"READY deposit", S::READY, [](MDA_EFSM& m) { return m.deposit(false); }, S::READY, true},
      {"READY withdraw", S::READY, [](MDA_EFSM& m) { return m.withdraw(false); }, S::READY, true},
      {"READY overdraw", S::READY, [](MDA_EFSM& m) { return m.withdraw(true); }, S::OVERDRAWN, true},
      {"READY deactivate", S::READY, [](MDA_EFSM& m) { return m.deactivate(true); }, S::INACTIVE, true},
      {"OVERDRAWN balance", S::OVERDRAWN, [](MDA_EFSM& m) { return m.balance(); }, S::OVERDRAWN, true},
      {"OVERDRAWN deposit, still below", S::OVERDRAWN, [](MDA_EFSM& m) { return m.deposit(true); }, S::OVERDRAWN, true},
      {"OVERDRAWN deposit, recovered", S::OVERDRAWN, [](MDA_EFSM& m) { return m.deposit(false); }, S::READY, true},
      {"OVERDRAWN deactivate", S::OVERDRAWN, [](MDA_EFSM& m) { return m.deactivate(true); }, S::INACTIVE, true},
      {"INACTIVE activate, above", S::INACTIVE, [](MDA_EFSM& m) { return m.activate(true, true); }, S::READY, true},
      {"INACTIVE activate, below", S::INACTIVE, [](MDA_EFSM& m) { return m.activate(true, false); }, S::OVERDRAWN,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(c.from, 100);
    // Leaves the log to this event alone, so the comparison below demands exactly one menu call.
    // The rows that change state are the ones that prove the menu ran before the switch.
    _log.clear();
    const ConsoleCapture console;
    EXPECT_EQ(c.result, c.event(_M));
    EXPECT_EQ(std::vector<std::string>{std::string("display_menu in ") + kDescriptions[c.from]}, _log);
    EXPECT_EQ(c.to, _M.getCurrentState()->getID());
  }
}

TEST_F(MdaEfsmTest, AnOverdrawRunsWithdrawalPenaltyAndMenuWhateverTheyReport) {
  struct Case {
    bool withdrawn, penalised, result;
  };
  // The result is true only when withdrawal and penalty both succeed. For {false, true} the answer
  // is false, yet the penalty still has to run: the calls must not be short-circuited.
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "withdrawal " << c.withdrawn << ", penalty " << c.penalised);
    _OP.setMakeWithdrawMsgA(new StubWithdraw(&_log, c.withdrawn));
    _OP.setPenaltyA(new StubPenalty(&_log, c.penalised));
    // Reports success in every case, so a false result can come only from the withdrawal or the
    // penalty. With all three outputs stubbed nothing is printed, and no console capture is
    // needed.
    _OP.setDisplayMenuA(new StubMenu(&_log, &_M, true));
    enter(StateIds::READY, 10);
    _log.clear();
    EXPECT_EQ(c.result, _M.withdraw(true));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"make_withdraw", "penalty", "display_menu in READY"}), _log);
    // The machine moves even when the withdrawal or the penalty reports failure.
    EXPECT_EQ(StateIds::OVERDRAWN, _M.getCurrentState()->getID());
  }
}

TEST_F(MdaEfsmTest, ChangeStateRefusesAnIdOutsideTheList) {
  // Leaves the starting state first, so a refused change that fell back to IDLE would be noticed.
  // 5 is the first id past the end, and -1 checks the other side.
  _M.changeState(StateIds::READY);
  EXPECT_THROW(_M.changeState(5), std::out_of_range);
  EXPECT_THROW(_M.changeState(-1), std::out_of_range);
  EXPECT_EQ(StateIds::READY, _M.getCurrentState()->getID());
}

// A state that counts its own deletion.
class TrackedState : public State {
 public:
  explicit TrackedState(int* deleted_) : _deleted(deleted_) {}
  ~TrackedState() override { ++*_deleted; }

 private:
  int* _deleted;
};

// Builds a list of five states on the heap whose ids equal their positions. The caller gets a raw
// pointer and has to pass it to an owner, here setStates.
std::vector<State*>* trackedStates(int* deleted_) {
  auto* states = new std::vector<State*>();
  for (int id = 0; id < 5; ++id) {
    states->push_back(new TrackedState(deleted_));
    states->back()->setID(id);
  }
  return states;
}

// The built-in states that the first setStates replaces are not counted; the sanitizer build reports them if
// they leak.
TEST(MdaEfsmStatesTest, SetStatesAdoptsTheNewListAndReleasesTheOldOne) {
  // Both counters stand outside the block because the machine's destructor still writes to the
  // second one at the closing brace.
  int firstDeleted = 0;
  int secondDeleted = 0;
  {
    // No output processor is needed, since this test raises no event and only looks at the list
    // and the current state.
    MDA_EFSM machine(nullptr);
    std::vector<State*>* first = trackedStates(&firstDeleted);
    machine.setStates(first);
    EXPECT_EQ(first, machine.getStates());
    EXPECT_EQ(first->front(), machine.getCurrentState());
    // Moves to the last state, so that the next setStates has to reset the current state to the
    // front of the new list; otherwise it would still point at a deleted object.
    machine.changeState(StateIds::INACTIVE);
    EXPECT_EQ(first->back(), machine.getCurrentState());

    machine.setStates(trackedStates(&secondDeleted));
    // Exactly 5 means that each old state was deleted once, already during setStates, while the
    // new list is untouched.
    EXPECT_EQ(5, firstDeleted);
    EXPECT_EQ(0, secondDeleted);
    EXPECT_EQ(machine.getStates()->front(), machine.getCurrentState());
  }
  // The machine is gone by now, so this shows that its destructor releases the list it adopted
  // last.
  EXPECT_EQ(5, secondDeleted);
}

}  // namespace
