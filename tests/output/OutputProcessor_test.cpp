/*
 * Checks the output processor by the exact text it puts on the console, the results it returns and
 * the strategies it holds. The central table, built by slots(), ties each output operation to the
 * setting that installs its strategy and to the text expected under configurations #1 and #2. The
 * tests replace or look into a slot through that setting, then call the operation through its
 * member pointer. They call prepare() before such a call, as the expected texts hold only for the
 * state it leaves. A spy strategy shows who deletes a replaced strategy and whose result comes
 * back.
 */
#include "output/OutputProcessor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "configuration/ConfigurationFactory2.h"
#include "configuration/ConfigurationSettings.h"
#include "output/make_deposit_a.h"
#include "tests/output/OutputTest.h"
#include "tests/support/DialogueText.h"

namespace {

// One output operation with its slot's setter and getter, and what each configuration writes for it from the
// state that OutputProcessorTest::prepare leaves.
struct Slot {
  const char* name;
  bool (OutputProcessor::*output)();
  // Null in the table's rows until slots() fills it in; it then points at an element of
  // configurationSettings().
  const ConfigurationSetting* setting;  // the setting that installs the slot's strategy
  std::string text1;
  std::string text2;
  bool result;
};

// Counts its deletions and answers with a result of its own, to tell it apart from the real strategies.
class SpyDeposit : public make_deposit_a {
 public:
  // The counter and the pointer belong to the test and must outlive the processor, whose end still
  // runs the destructor below.
  SpyDeposit(int& deaths_, Data*& seen_, bool result_) : _deaths(deaths_), _seen(seen_), _result(result_) {}
  // The override compiles only if the base's destructor is virtual, so a delete through a
  // make_deposit_a pointer is counted too.
  ~SpyDeposit() override { ++_deaths; }
  bool make_deposit(Data* data_) override {
    _seen = data_;
    return _result;
  }

 private:
  int& _deaths;
  Data*& _seen;
  bool _result;
};

}  // namespace

class OutputProcessorTest : public OutputTest {
 protected:
  // Overdrawn below a minimum of 200 with zero amounts, so that every #2 transaction output writes its line.
  void prepare() {
    // The minimum is 200, the penalty 25 and the attempts allowed 3; the last two appear in the #2
    // texts of penalty and too_many_attempts_msg.
    settle(200, 25, 3);
    _data.setW(0);
    _data.setD(0);
    // The balance of 100 lies below the minimum of 200, and 77 is the id that the #2 messages
    // about a wrong id or pin name.
    arrange({100, true, true, false, 77, 5});
  }

  // In the order of the output operations, which is the order of the output settings.
  static std::vector<Slot> slots() {
    std::vector<Slot> all = {
        {"prompt_for_pin", &OutputProcessor::prompt_for_pin, nullptr, "Enter user pin", "Enter pin", true},
        {"incorrect_id_msg", &OutputProcessor::incorrect_id_msg, nullptr, "The user id was invalid.\n",
         "The user id that was entered was not found (incorrect id: 77).\n", false},
        {"incorrect_pin_msg", &OutputProcessor::incorrect_pin_msg, nullptr,
         "The user pin that was entered was not found.\n", "The user pin that was entered was not found (id: 77).\n",
         false},
        {"too_many_attempts_msg", &OutputProcessor::too_many_attempts_msg, nullptr,
         "The user exceeded the max number of \"pin attempts\".\n",
         "The user exceeded max number of \"pin attempts\" (id: 77, maxAttempts: 3 ).\n", false},
        {"display_menu", &OutputProcessor::display_menu, nullptr, accountMenu(true), accountMenu2(), true},
        {"deactivate_msg", &OutputProcessor::deactivate_msg, nullptr, "The user account is deactivated. - id: 42\n",
         "Account deactivated (id: 42)\n", true},
        {"make_withdraw", &OutputProcessor::make_withdraw, nullptr, "",
         "This \"withdraw\" transaction makes the account overdrawn.\n", true},
        {"penalty", &OutputProcessor::penalty, nullptr, "", "overdraw penalty charged: 25\n", true},
        {"make_deposit", &OutputProcessor::make_deposit, nullptr, "",
         "This \"deposit\" transaction leaves the account overdrawn.\n\n", true},
        {"display_balance", &OutputProcessor::display_balance, nullptr, "Current account balance: 100\n",
         "Current account balance(id: 42): 100\n", true},
        {"below_min_balance_msg", &OutputProcessor::below_min_balance_msg, nullptr,
         "The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.\n",
         "The \"withdraw\" operation failed because the current user account balance is overdrawn.\n", false},
        {"activate_msg", &OutputProcessor::activate_msg, nullptr, "The user account is activated. - id: 42\n",
         "User account activated (id: 42)\n", true},
        {"inactive_account_msg", &OutputProcessor::inactive_account_msg, nullptr,
         "The transaction operation was not performed.  The current user account is inactive.\n",
         "The transaction failed because the current user account is inactive (id: 42).\n", false},
    };
    // Rows and settings are matched by position alone: a row out of order would get another slot's
    // setting. If one output setting were missing, next would stop at 12 of the 13 rows, the last
    // row would keep its null setting, and the check below would fail.
    std::size_t next = 0;
    for (const ConfigurationSetting& setting : configurationSettings()) {
      if (setting.strategy.isOutput && next < all.size()) all[next++].setting = &setting;
    }
    EXPECT_EQ(all.size(), next) << "one output setting for each output operation";
    return all;
  }

  // Installs configuration #2's strategy in slot_'s slot; true if the getter then hands back a new strategy of that
  // configuration.
  static bool install2(OutputProcessor& processor_, const Slot& slot_) {
    // Only output slots are touched here, so the other holder may be null.
    const StrategyHolders holders{nullptr, &processor_};
    const ConfigurationFactory2 two;
    const InstalledStrategy before = slot_.setting->strategy.installed(holders);
    slot_.setting->strategy.install(holders, two);
    const InstalledStrategy after = slot_.setting->strategy.installed(holders);
    // The null check comes first, so the type is read only for a filled slot. After a removal the
    // address before is null, and any new strategy counts as a change.
    return after.address != nullptr && after.address != before.address &&
           *after.type == slot_.setting->strategy.makes(two);
  }

  static bool held(OutputProcessor& processor_, const Slot& slot_) {
    return slot_.setting->strategy.installed({nullptr, &processor_}).address != nullptr;
  }
};

// Starts with configuration #1 everywhere; then each setter in turn puts #2 into its own slot and no other.
TEST_F(OutputProcessorTest, EachSetterReplacesOnlyItsOwnSlot) {
  const std::vector<Slot> all = slots();
  // Round -1 installs nothing, so called never equals it and every slot must write its #1 text. In
  // round 6 only make_withdraw writes its #2 line, while penalty, at 7, still writes nothing. A
  // new processor each round keeps the strategy of the round before out of it.
  for (int installed = -1; installed < static_cast<int>(all.size()); ++installed) {
    SCOPED_TRACE(installed < 0 ? "new processor" : all[static_cast<std::size_t>(installed)].name);
    OutputProcessor processor(&_data);
    if (installed >= 0) {
      EXPECT_TRUE(install2(processor, all[static_cast<std::size_t>(installed)]));
    }
    for (int called = 0; called < static_cast<int>(all.size()); ++called) {
      const Slot& slot = all[static_cast<std::size_t>(called)];
      SCOPED_TRACE(slot.name);
      prepare();
      EXPECT_EQ(slot.result, (processor.*slot.output)());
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
    processor.setMakeDepositA(new SpyDeposit(firstDeaths, seen, true));
    // The processor owns what it is given: this call deletes the first spy, so the counts are 1
    // and 0 while the second is in use.
    processor.setMakeDepositA(new SpyDeposit(secondDeaths, seen, false));
    EXPECT_EQ(1, firstDeaths);
    EXPECT_EQ(0, secondDeaths);
    // False can come only from the second spy, as the first answers true.
    EXPECT_FALSE(processor.make_deposit());
    EXPECT_EQ(&_data, seen);
  }
  // The processor's end deletes the second spy; a first count still at 1 rules out a second
  // deletion.
  EXPECT_EQ(1, firstDeaths);
  EXPECT_EQ(1, secondDeaths);
}

TEST_F(OutputProcessorTest, RemovingTheConfigurationEmptiesEverySlotForTheSettersToRefill) {
  const std::vector<Slot> all = slots();
  OutputProcessor processor(&_data);
  processor.removeCurrentConfiguration();
  for (const Slot& slot : all) {
    SCOPED_TRACE(slot.name);
    EXPECT_FALSE(held(processor, slot));
    EXPECT_TRUE(install2(processor, slot));
  }
  // A loop of its own, so that each slot is tried after all the setters have run, and a later one
  // that disturbed an earlier slot would show.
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
  _data.setAttempts(2);
  processor.resetNumberOfAttempts();
  EXPECT_EQ(0, _data.getAttempts());
  EXPECT_EQ("", _console.output());
  // These are the values that prepare() arranges; change them together.
  EXPECT_EQ((Snapshot{100, true, true, false, 77, 5}), snapshot());
}

// Configuration #1 keeps no wording of its own: whatever the tables hold is what it writes.
TEST_F(OutputProcessorTest, ConfigurationOneWritesWhatTheStoreTablesHold) {
  // Each text is unlike the others, so an operation that took the wrong table or index would show.
  // The position is the index: "<below min>" is error 3, "<balance>" message 3.
  std::string errors[] = {"<bad id>", "<bad pin>", "<too many>", "<below min>", "<inactive>"};
  std::string messages[] = {"<pin>", "<menu>", "<deactivate>", "<balance>", "<activate>"};
  for (int i = 0; i < 5; ++i) {
    _data.setErrorMessage(&errors[i], i);
    _data.setMessage(&messages[i], i);
  }
  OutputProcessor processor(&_data);
  // The texts show what an operation adds to its table entry: nothing for the pin prompt, a line
  // end for the errors, and the balance or the id for the rest.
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
    prepare();
    (processor.*c.output)();
    EXPECT_EQ(c.text, _console.output());
  }
}
