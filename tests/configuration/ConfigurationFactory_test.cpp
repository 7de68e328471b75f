/*
 * Checks that the two configuration factories make different variants of the same strategies, and
 * that installing them into an Account replaces those in place. One test compares the concrete
 * types that the make operations return; the others go through the table of settings, whose
 * entries both install a strategy and report which type is installed. Installing takes one factory
 * per slot, so a uniform configuration and a mix follow the same path, and counting the slots that
 * hold a variant of configuration #1 measures the outcome.
 */
#include "configuration/ConfigurationFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

#include "actions/activate_a.h"
#include "actions/balance_1.h"
#include "actions/balance_2.h"
#include "actions/deactivate_a.h"
#include "actions/deposit_1.h"
#include "actions/deposit_2.h"
#include "actions/login_1.h"
#include "actions/login_2.h"
#include "actions/logout_a.h"
#include "actions/open_account_a.h"
#include "actions/pin_1.h"
#include "actions/pin_2.h"
#include "actions/withdraw_1.h"
#include "actions/withdraw_2.h"
#include "configuration/ConfigurationFactory1.h"
#include "configuration/ConfigurationFactory2.h"
#include "configuration/ConfigurationSettings.h"
#include "core/Account.h"
#include "output/OutputProcessor.h"
#include "output/activate_msg_1.h"
#include "output/activate_msg_2.h"
#include "output/below_min_balance_msg_1.h"
#include "output/below_min_balance_msg_2.h"
#include "output/deactivate_msg_1.h"
#include "output/deactivate_msg_2.h"
#include "output/display_balance_1.h"
#include "output/display_balance_2.h"
#include "output/display_menu_1.h"
#include "output/display_menu_2.h"
#include "output/inactive_account_msg_1.h"
#include "output/inactive_account_msg_2.h"
#include "output/incorrect_id_msg_1.h"
#include "output/incorrect_id_msg_2.h"
#include "output/incorrect_pin_msg_1.h"
#include "output/incorrect_pin_msg_2.h"
#include "output/make_deposit_1.h"
#include "output/make_deposit_2.h"
#include "output/make_withdraw_1.h"
#include "output/make_withdraw_2.h"
#include "output/penalty_1.h"
#include "output/penalty_2.h"
#include "output/prompt_for_pin_1.h"
#include "output/prompt_for_pin_2.h"
#include "output/too_many_attempts_msg_1.h"
#include "output/too_many_attempts_msg_2.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestBank.h"
#include "tests/support/TypeOf.h"

namespace {

// One make operation: each factory makes its own variant, and a new object on every call.
template <typename Made1, typename Made2, typename Family>
void expectMakes(Family* (ConfigurationFactory::*make_)() const) {
  // make_ points to a member of the base class, and calling it through .* still dispatches to the
  // override of the factory at hand.
  const ConfigurationFactory1 one;
  const ConfigurationFactory2 two;
  const std::unique_ptr<Family> first((one.*make_)());
  // The first object is still alive here, so a new one cannot land on its address; that gives the
  // pointer comparison at the end its meaning.
  const std::unique_ptr<Family> again((one.*make_)());
  const std::unique_ptr<Family> second((two.*make_)());
  // typeid of a dereferenced null pointer to a polymorphic type throws std::bad_typeid. A failed
  // ASSERT leaves only this helper, so the make operations after it are still checked.
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(typeid(Made1), typeid(*first));
  EXPECT_EQ(typeid(Made1), typeid(*again));
  EXPECT_EQ(typeid(Made2), typeid(*second));
  EXPECT_NE(first.get(), again.get());
}

// The length of each array of factories, and the count expected once configuration #1 is fully
// installed.
constexpr int SETTINGS = 18;

// Installs strategy i (in the order of the make operations) from from_[i], as the configuration menus do.
void install(Account& account_, const std::array<const ConfigurationFactory*, SETTINGS>& from_) {
  // The actions live in the account and the messages in its output processor, so a setting needs
  // both to reach its slot.
  const StrategyHolders holders{&account_, account_.getOutputProcessor()};
  for (const ConfigurationSetting* setting : strategySettingsInMakeOrder()) {
    // The setting's place in the make order picks the factory. The array's operator[] does not
    // check its index, so that place must stay below SETTINGS.
    setting->strategy.install(holders, *from_[static_cast<std::size_t>(setting->strategy.made)]);
  }
}

// The array keeps only the factory's address, so the factory must outlive the install that reads
// it. A temporary passed within the same full expression, as in the calls below, lives just long
// enough.
std::array<const ConfigurationFactory*, SETTINGS> allFrom(const ConfigurationFactory& factory_) {
  std::array<const ConfigurationFactory*, SETTINGS> from{};
  from.fill(&factory_);
  return from;
}

// How many of the eighteen installed strategies are what configuration #1's factory makes for their slot.
int countVariant1(Account& account_) {
  const ConfigurationFactory1 one;
  const StrategyHolders holders{&account_, account_.getOutputProcessor()};
  int count = 0;
  for (const ConfigurationSetting* setting : strategySettingsInMakeOrder()) {
    const InstalledStrategy installed = setting->strategy.installed(holders);
    // The expected type comes from the factory itself, not from a second list kept here. An empty
    // slot reports a null type and does not count.
    if (installed.type != nullptr && *installed.type == setting->strategy.makes(one)) ++count;
  }
  return count;
}

}  // namespace

// The template arguments name the types expected from factory #1 and factory #2, in that order;
// the family is deduced from the return type of the make operation.
TEST(ConfigurationFactoryTest, EachFactoryMakesItsOwnVariantAsANewObjectEveryCall) {
  expectMakes<login_1, login_2>(&ConfigurationFactory::makeLogin);
  expectMakes<pin_1, pin_2>(&ConfigurationFactory::makePin);
  expectMakes<deposit_1, deposit_2>(&ConfigurationFactory::makeDeposit);
  expectMakes<withdraw_1, withdraw_2>(&ConfigurationFactory::makeWithdraw);
  expectMakes<balance_1, balance_2>(&ConfigurationFactory::makeBalance);
  expectMakes<prompt_for_pin_1, prompt_for_pin_2>(&ConfigurationFactory::makePromptForPin);
  expectMakes<incorrect_id_msg_1, incorrect_id_msg_2>(&ConfigurationFactory::makeIncorrectIdMsg);
  expectMakes<incorrect_pin_msg_1, incorrect_pin_msg_2>(&ConfigurationFactory::makeIncorrectPinMsg);
  expectMakes<too_many_attempts_msg_1, too_many_attempts_msg_2>(&ConfigurationFactory::makeTooManyAttemptsMsg);
  expectMakes<display_menu_1, display_menu_2>(&ConfigurationFactory::makeDisplayMenu);
  expectMakes<deactivate_msg_1, deactivate_msg_2>(&ConfigurationFactory::makeDeactivateMsg);
  expectMakes<make_withdraw_1, make_withdraw_2>(&ConfigurationFactory::makeMakeWithdraw);
  expectMakes<penalty_1, penalty_2>(&ConfigurationFactory::makePenalty);
  expectMakes<make_deposit_1, make_deposit_2>(&ConfigurationFactory::makeMakeDeposit);
  expectMakes<display_balance_1, display_balance_2>(&ConfigurationFactory::makeDisplayBalance);
  expectMakes<below_min_balance_msg_1, below_min_balance_msg_2>(&ConfigurationFactory::makeBelowMinBalance);
  expectMakes<activate_msg_1, activate_msg_2>(&ConfigurationFactory::makeActivateMsg);
  expectMakes<inactive_account_msg_1, inactive_account_msg_2>(&ConfigurationFactory::makeInactiveAccountMsg);
}

TEST(ConfigurationFactoryTest, Configuration1LoadedOverConfiguration2BringsBackEveryVariant1) {
  Account account;
  // Kept as addresses because the checks at the end are about identity: these very objects must
  // still be installed, not others of the same type.
  const open_account_a* const OA = account.getOpenAcountA();
  const logout_a* const LO = account.getLogoutA();
  const activate_a* const A = account.getActivateA();
  const deactivate_a* const DA = account.getDeactivateA();

  // Configuration #2 goes in first because a new account already starts with the actions of
  // configuration #1. Without this step an install that did nothing could still pass the second
  // count.
  install(account, allFrom(ConfigurationFactory2()));
  EXPECT_EQ(0, countVariant1(account));
  install(account, allFrom(ConfigurationFactory1()));
  EXPECT_EQ(SETTINGS, countVariant1(account));

  // The four single-variant actions belong to no configuration and stay throughout.
  EXPECT_EQ(OA, account.getOpenAcountA());
  EXPECT_EQ(LO, account.getLogoutA());
  EXPECT_EQ(A, account.getActivateA());
  EXPECT_EQ(DA, account.getDeactivateA());
}

// The pin action from configuration #2 among configuration #1 messages; the factories are gone before it runs.
TEST(ConfigurationFactoryTest, MixTakesEachSettingFromItsOwnFactory) {
  TestBank bank;
  ConsoleCapture console;
  {
    const std::unique_ptr<ConfigurationFactory> one = std::make_unique<ConfigurationFactory1>();
    const std::unique_ptr<ConfigurationFactory> two = std::make_unique<ConfigurationFactory2>();
    std::array<const ConfigurationFactory*, SETTINGS> from = allFrom(*one);
    // Slot 1 is the pin action, as the type check below confirms. The other seventeen slots keep
    // the factory of configuration #1, hence the expected count of 18 - 1.
    from[1] = two.get();
    install(bank.account(), from);
  }
  EXPECT_EQ(SETTINGS - 1, countVariant1(bank.account()));
  EXPECT_EQ(typeid(pin_2), typeOf(bank.account().getPinA()));

  ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
  EXPECT_TRUE(bank.account().login(7));
  EXPECT_FALSE(bank.account().pin(1));
  // The prompt ends without a newline, so the attempt line of pin_2 follows it directly. The last
  // line carries no id, which marks it as the wording of configuration #1. The console was not
  // cleared before, so this also shows that the opening prints nothing.
  EXPECT_EQ("Enter user pin\"pin\" attempts performed: 1\nThe user pin that was entered was not found.\n",
            console.output());
}
