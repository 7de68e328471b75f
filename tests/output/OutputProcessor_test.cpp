/*
 * Checks that an OutputProcessor passes each output call on to the strategy held in that
 * operation's slot. The table from slots() drives two of the tests, pairing an operation with an
 * installer for its #2 strategy and the text and result expected under either configuration.
 * Control runs from prepare, which resets the shared _data and the console, through a call by
 * member pointer, to a comparison with what _console caught. Outputs change the account and login
 * they report on, so prepare has to run again before each call whose text is compared.
 */
#include "output/OutputProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/activate_msg_2.h"
#include "output/below_min_balance_msg_2.h"
#include "output/deactivate_msg_2.h"
#include "output/display_balance_2.h"
#include "output/display_menu_2.h"
#include "output/inactive_account_msg_2.h"
#include "output/incorrect_id_msg_2.h"
#include "output/incorrect_pin_msg_2.h"
#include "output/make_deposit_2.h"
#include "output/make_withdraw_2.h"
#include "output/penalty_2.h"
#include "output/prompt_for_pin_2.h"
#include "output/too_many_attempts_msg_2.h"
#include "tests/output/OutputTest.h"

namespace {

// One output operation with its slot's setter and getter, and what each configuration writes for it from the
// state that OutputProcessorTest::prepare leaves.
struct Slot {
  const char* name;
  // A member pointer is bound to no object, so one row can be run against a processor built anew
  // in each round.
  bool (OutputProcessor::*output)();
  bool (*install2)(OutputProcessor&);  // true if the getter then hands back the new strategy
  // The const reference makes the row compile only while the getter is a const method.
  bool (*held)(const OutputProcessor&);
  // Empty for the withdrawal, penalty and deposit, which configuration #1 carries out without a
  // word.
  std::string text1;
  std::string text2;
  // One value serves both configurations: swapping a strategy changes the wording, not the answer.
  bool result;
};

// Counts its deletions and answers with a result of its own, to tell it apart from the real strategies.
class SpyDeposit : public make_deposit_a {
 public:
  SpyDeposit(int& deaths_, Data*& seen_, bool result_) : _deaths(deaths_), _seen(seen_), _result(result_) {}
  ~SpyDeposit() override { ++_deaths; }
  bool make_deposit(Data* data_) override {
    // Kept so that the test can compare the address with that of the fixture's own _data.
    _seen = data_;
    return _result;
  }

 private:
  // References, because the spy is already gone when its deletion is checked; what they refer to
  // must outlive the processor that owns the spy.
  int& _deaths;
  Data*& _seen;
  bool _result;
};

}  // namespace

class OutputProcessorTest : public OutputTest {
 protected:
  // Overdrawn below a minimum of 200 with zero amounts, so that every #2 transaction output writes its line.
  void prepare() {
    // The 25 and the 3 turn up again in the expected penalty and too_many_attempts texts, so
    // changing them here means changing those rows too.
    settle(200, 25, 3);
    _data.setW(0);
    _data.setD(0);
    // The login id 77 differs from the account's 42, so each text that names an id shows which of
    // the two was used. Clearing the console is part of arrange, so only output written after
    // prepare is compared.
    arrange({100, true, true, false, 77, 5});
  }

  // Belongs to the fixture because menu() is a protected member of OutputTest. A row's position is
  // also its index in the tests, so new rows may go anywhere.
  static std::vector<Slot> slots() {
    return {
        {"prompt_for_pin", &OutputProcessor::prompt_for_pin,
         [](OutputProcessor& p_) {
           // The processor takes over the new strategy and deletes it when it is replaced or when
           // the processor ends, so no row deletes what it creates. Comparing pointers shows that
           // setter and getter use the same slot.
           auto* s = new prompt_for_pin_2;
           p_.setPromptForPinA(s);
           return s == p_.getPromptForPinA();
         },
         [](const OutputProcessor& p_) { return p_.getPromptForPinA() != nullptr; }, "Enter user pin", "Enter pin",
         true},
        {"incorrect_id_msg", &OutputProcessor::incorrect_id_msg,
         [](OutputProcessor& p_) {
           auto* s = new incorrect_id_msg_2;
           p_.setIncorrectIdMsgA(s);
           return s == p_.getIncorrectIdMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getIncorrectIdMsgA() != nullptr; }, "The user id was invalid.\n",
         "The user id that was entered was not found (incorrect id: 77).\n", false},
        {"incorrect_pin_msg", &OutputProcessor::incorrect_pin_msg,
         [](OutputProcessor& p_) {
           // The text names 77 because a login id is pending; with a temp id of -1 it would name
           // the current account, 42.
           auto* s = new incorrect_pin_msg_2;
           p_.setIncorrectPinMsgA(s);
           return s == p_.getIncorrectPinMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getIncorrectPinMsgA() != nullptr; },
         "The user pin that was entered was not found.\n", "The user pin that was entered was not found (id: 77).\n",
         false},
        {"too_many_attempts_msg", &OutputProcessor::too_many_attempts_msg,
         [](OutputProcessor& p_) {
           auto* s = new too_many_attempts_msg_2;
           p_.setTooManyAttemptsMsgA(s);
           return s == p_.getTooManyAttemptsMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getTooManyAttemptsMsgA() != nullptr; },
         "The user exceeded the max number of \"pin attempts\".\n",
         "The user exceeded max number of \"pin attempts\" (id: 77, maxAttempts: 3 ).\n", false},
        {"display_menu", &OutputProcessor::display_menu,
         [](OutputProcessor& p_) {
           // prepare leaves the account active, so #1 offers only deactivation while #2 offers
           // both.
           auto* s = new display_menu_2;
           p_.setDisplayMenuA(s);
           return s == p_.getDisplayMenuA();
         },
         [](const OutputProcessor& p_) { return p_.getDisplayMenuA() != nullptr; }, menu("4) Deactivate Account"),
         menu("4) Activate / Deactivate Account"), true},
        {"deactivate_msg", &OutputProcessor::deactivate_msg,
         [](OutputProcessor& p_) {
           auto* s = new deactivate_msg_2;
           p_.setDeactivateMsgA(s);
           return s == p_.getDeactivateMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getDeactivateMsgA() != nullptr; },
         "The user account is deactivated. - id: 42\n", "Account deactivated (id: 42)\n", true},
        {"make_withdraw", &OutputProcessor::make_withdraw,
         [](OutputProcessor& p_) {
           auto* s = new make_withdraw_2;
           p_.setMakeWithdrawMsgA(s);
           return s == p_.getMakeWithdawA();
         },
         [](const OutputProcessor& p_) { return p_.getMakeWithdawA() != nullptr; }, "",
         "This \"withdraw\" transaction makes the account overdrawn.\n", true},
        {"penalty", &OutputProcessor::penalty,
         [](OutputProcessor& p_) {
           auto* s = new penalty_2;
           p_.setPenaltyA(s);
           return s == p_.getPenaltyA();
         },
         [](const OutputProcessor& p_) { return p_.getPenaltyA() != nullptr; }, "", "overdraw penalty charged: 25\n",
         true},
        {"make_deposit", &OutputProcessor::make_deposit,
         [](OutputProcessor& p_) {
           // A deposit of 0 leaves 100, still under the minimum of 200, and the overdrawn flag is
           // already set; #2 writes its line only when both hold.
           auto* s = new make_deposit_2;
           p_.setMakeDepositA(s);
           return s == p_.getMakeDepositA();
         },
         [](const OutputProcessor& p_) { return p_.getMakeDepositA() != nullptr; }, "",
         "This \"deposit\" transaction leaves the account overdrawn.\n\n", true},
        {"display_balance", &OutputProcessor::display_balance,
         [](OutputProcessor& p_) {
           auto* s = new display_balance_2;
           p_.setDisplayBalanceA(s);
           return s == p_.getDisplayBalanceA();
         },
         [](const OutputProcessor& p_) { return p_.getDisplayBalanceA() != nullptr; }, "Current account balance: 100\n",
         "Current account balance(id: 42): 100\n", true},
        {"below_min_balance_msg", &OutputProcessor::below_min_balance_msg,
         [](OutputProcessor& p_) {
           auto* s = new below_min_balance_msg_2;
           p_.setBelowMinBalanceMsgA(s);
           return s == p_.getBelowMinBalanceMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getBelowMinBalanceMsgA() != nullptr; },
         "The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.\n",
         "The \"withdraw\" operation failed because the current user account balance is overdrawn.\n", false},
        {"activate_msg", &OutputProcessor::activate_msg,
         [](OutputProcessor& p_) {
           auto* s = new activate_msg_2;
           p_.setActivateMsgA(s);
           return s == p_.getActivateMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getActivateMsgA() != nullptr; },
         "The user account is activated. - id: 42\n", "User account activated (id: 42)\n", true},
        {"inactive_account_msg", &OutputProcessor::inactive_account_msg,
         [](OutputProcessor& p_) {
           // The refusal is written although prepare leaves the account active: the strategy does
           // not test the flag itself, so that decision lies with its caller.
           auto* s = new inactive_account_msg_2;
           p_.setInactiveAccountMsgA(s);
           return s == p_.getInactiveAccountMsgA();
         },
         [](const OutputProcessor& p_) { return p_.getInactiveAccountMsgA() != nullptr; },
         "The transaction operation was not performed.  The current user account is inactive.\n",
         "The transaction failed because the current user account is inactive (id: 42).\n", false},
    };
  }
};

// Starts with configuration #1 everywhere; then each setter in turn puts #2 into its own slot and no other.
TEST_F(OutputProcessorTest, EachSetterReplacesOnlyItsOwnSlot) {
  const std::vector<Slot> all = slots();
  // Round -1 installs nothing and checks the defaults. The index is signed for that reason, hence
  // the casts wherever it meets the vector.
  for (int installed = -1; installed < static_cast<int>(all.size()); ++installed) {
    SCOPED_TRACE(installed < 0 ? "new processor" : all[static_cast<std::size_t>(installed)].name);
    // Built anew in each round, so that a #2 strategy from the round before cannot linger in its
    // slot.
    OutputProcessor processor(&_data);
    if (installed >= 0) {
      EXPECT_TRUE(all[static_cast<std::size_t>(installed)].install2(processor));
    }
    // Calls all slots and not just the changed one, since a setter that wrote into a neighbour's
    // slot would show up only there.
    for (int called = 0; called < static_cast<int>(all.size()); ++called) {
      const Slot& slot = all[static_cast<std::size_t>(called)];
      SCOPED_TRACE(slot.name);
      // Without this, incorrect_id_msg would leave the temp id at -1, and the next row,
      // incorrect_pin_msg, would name 42 under #2 instead of 77.
      prepare();
      EXPECT_EQ(slot.result, (processor.*slot.output)());
      // In round -1 no index matches, so every slot is held to text1.
      EXPECT_EQ(called == installed ? slot.text2 : slot.text1, _console.output());
    }
  }
}

TEST_F(OutputProcessorTest, ASetterDeletesWhatItReplacesOnceAndPassesTheNewResultOn) {
  int firstDeaths = 0;
  int secondDeaths = 0;
  Data* seen = nullptr;
  {
    OutputProcessor processor(&_data);
    // The spies answer differently, so the false expected below can only come from the second one.
    // They share seen, but the first is never called.
    processor.setMakeDepositA(new SpyDeposit(firstDeaths, seen, true));
    processor.setMakeDepositA(new SpyDeposit(secondDeaths, seen, false));
    // Checked while the processor is still alive, which ties this deletion to the setter and not
    // to the destructor.
    EXPECT_EQ(1, firstDeaths);
    EXPECT_EQ(0, secondDeaths);
    EXPECT_FALSE(processor.make_deposit());
    EXPECT_EQ(&_data, seen);
  }
  // After the block the destructor has run: the second spy is deleted now, and the first has not
  // been deleted again.
  EXPECT_EQ(1, firstDeaths);
  EXPECT_EQ(1, secondDeaths);
}

TEST_F(OutputProcessorTest, RemovingTheConfigurationEmptiesEverySlotForTheSettersToRefill) {
  const std::vector<Slot> all = slots();
  OutputProcessor processor(&_data);
  // No output is called until the slots are filled again; in between, only getters and setters are
  // used.
  processor.removeCurrentConfiguration();
  for (const Slot& slot : all) {
    SCOPED_TRACE(slot.name);
    // Tested just before the row's own install, so it also shows that refilling the earlier slots
    // did not fill this one.
    EXPECT_FALSE(slot.held(processor));
    EXPECT_TRUE(slot.install2(processor));
  }
  // A separate pass, so that each output is called only after all setters have run and a later one
  // could have disturbed it.
  for (const Slot& slot : all) {
    SCOPED_TRACE(slot.name);
    prepare();
    EXPECT_EQ(slot.result, (processor.*slot.output)());
    EXPECT_EQ(slot.text2, _console.output());
  }
}

TEST_F(OutputProcessorTest, ResettingTheAttemptsTouchesNothingElse) {
  OutputProcessor processor(&_data);
  prepare();
  // A value other than 0, so that the 0 expected below must come from the reset; prepare does not
  // touch the attempts.
  _data.setAttempts(2);
  processor.resetNumberOfAttempts();
  EXPECT_EQ(0, _data.getAttempts());
  EXPECT_EQ("", _console.output());
  EXPECT_EQ((Snapshot{100, true, true, false, 77, 5}), snapshot());
}

// Configuration #1 keeps no wording of its own: whatever the tables hold is what it writes.
TEST_F(OutputProcessorTest, ConfigurationOneWritesWhatTheStoreTablesHold) {
  std::string errors[] = {"<bad id>", "<bad pin>", "<too many>", "<below min>", "<inactive>"};
  std::string messages[] = {"<pin>", "<menu>", "<deactivate>", "<balance>", "<activate>"};
  // The position decides the meaning: error 0 is the id message and error 4 the inactive one,
  // while message 0 is the pin prompt and message 3 the balance label.
  for (int i = 0; i < 5; ++i) {
    _data.setErrorMessage(&errors[i], i);
    _data.setMessage(&messages[i], i);
  }
  OutputProcessor processor(&_data);
  // The expected texts show what a strategy adds around the stored wording: nothing for the
  // prompt, a line end for the errors, and the balance or the account id for the rest.
  const struct {
    bool (OutputProcessor::*output)();
    const char* text;
  } cases[] = {
      {&OutputProcessor::prompt_for_pin, "<pin>"},
      {&OutputProcessor::incorrect_id_msg, "<bad id>\n"},
      {&OutputProcessor::incorrect_pin_msg, "<bad pin>\n"},
      {&OutputProcessor::too_many_attempts_msg, "<too many>\n"},
      {&OutputProcessor::below_min_balance_msg, "<below min>\n"},
      {&OutputProcessor::inactive_account_msg, "<inactive>\n"},
      {&OutputProcessor::display_balance, "<balance>: 100\n"},
      {&OutputProcessor::deactivate_msg, "<deactivate> - id: 42\n"},
      {&OutputProcessor::activate_msg, "<activate> - id: 42\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts the balance back to 100 and clears the previous case's text, so that the order of the
    // cases does not matter.
    prepare();
    (processor.*c.output)();
    EXPECT_EQ(c.text, _console.output());
  }
}
