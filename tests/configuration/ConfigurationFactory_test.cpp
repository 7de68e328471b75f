/*
 * Checks that the two configuration factories supply matching sets of strategies and that these
 * can be installed in an Account and its OutputProcessor, whole or mixed. An array of factory
 * pointers, one per setting, drives install, which calls the make operations in a fixed order.
 * countVariant1 then looks at the installed objects by their dynamic type. The index of a setting
 * is shared by install and by the test that swaps a single entry, so the order must stay the same
 * in both.
 */
#include "configuration/ConfigurationFactory.h"

#include <gtest/gtest.h>

#include <array>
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

namespace {

// One make operation: each factory makes its own variant, and a new object on every call.
template <typename Made1, typename Made2, typename Family>
void expectMakes(Family* (ConfigurationFactory::*make_)() const) {
  const ConfigurationFactory1 one;
  const ConfigurationFactory2 two;
  // The three products are kept alive together until the end of the check; had the first been
  // deleted before the second was made, the new object could reuse its address and the last
  // comparison would mean nothing.
  const std::unique_ptr<Family> first((one.*make_)());
  const std::unique_ptr<Family> again((one.*make_)());
  const std::unique_ptr<Family> second((two.*make_)());
  // A null product has to end the check here, since the typeid lines below dereference the
  // pointers.
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  // typeid of a dereferenced polymorphic object gives its dynamic type, and the match is exact: a
  // class derived from Made1 would fail.
  EXPECT_EQ(typeid(Made1), typeid(*first));
  EXPECT_EQ(typeid(Made1), typeid(*again));
  EXPECT_EQ(typeid(Made2), typeid(*second));
  EXPECT_NE(first.get(), again.get());
}

// Five actions held by Account (0 to 4) and thirteen outputs held by OutputProcessor (5 to 17). A
// new setting needs this count raised together with a line in install and one in countVariant1; an
// entry missing from the latter is false and makes the full count fall short.
constexpr int SETTINGS = 18;

// Installs setting i from from_[i], in the order of the make operations, as the configuration menus do.
void install(Account& account_, const std::array<const ConfigurationFactory*, SETTINGS>& from_) {
  // Each index of from_ belongs to one setting, so entry 1 is the pin action wherever such an
  // array is built. The factories are used during these calls alone; the products go to the
  // setters as raw pointers.
  OutputProcessor* const OP = account_.getOutputProcessor();
  account_.setLoginA(from_[0]->makeLogin());
  account_.setPinA(from_[1]->makePin());
  account_.setDepositA(from_[2]->makeDeposit());
  account_.setWithdrawA(from_[3]->makeWithdraw());
  account_.setBalanceA(from_[4]->makeBalance());
  OP->setPromptForPinA(from_[5]->makePromptForPin());
  OP->setIncorrectIdMsgA(from_[6]->makeIncorrectIdMsg());
  OP->setIncorrectPinMsgA(from_[7]->makeIncorrectPinMsg());
  OP->setTooManyAttemptsMsgA(from_[8]->makeTooManyAttemptsMsg());
  OP->setDisplayMenuA(from_[9]->makeDisplayMenu());
  OP->setDeactivateMsgA(from_[10]->makeDeactivateMsg());
  OP->setMakeWithdrawMsgA(from_[11]->makeMakeWithdraw());
  OP->setPenaltyA(from_[12]->makePenalty());
  OP->setMakeDepositA(from_[13]->makeMakeDeposit());
  OP->setDisplayBalanceA(from_[14]->makeDisplayBalance());
  OP->setBelowMinBalanceMsgA(from_[15]->makeBelowMinBalance());
  OP->setActivateMsgA(from_[16]->makeActivateMsg());
  OP->setInactiveAccountMsgA(from_[17]->makeInactiveAccountMsg());
}

std::array<const ConfigurationFactory*, SETTINGS> allFrom(const ConfigurationFactory& factory_) {
  std::array<const ConfigurationFactory*, SETTINGS> from{};
  // The array stores the address of factory_, not a copy. A temporary factory passed here lives
  // until the end of the full expression, so install(account, allFrom(ConfigurationFactory2())) is
  // fine, whereas keeping the array for a later statement would leave dangling pointers.
  from.fill(&factory_);
  return from;
}

// An empty slot counts as no match instead of being dereferenced, so a setter that left null
// behind lowers the count rather than ending the test with an exception.
template <typename T>
bool is(const T* installed_, const std::type_info& variant_) {
  return installed_ != nullptr && typeid(*installed_) == variant_;
}

// How many of the eighteen installed strategies are variants of configuration #1.
int countVariant1(const Account& account_) {
  const OutputProcessor* const OP = account_.getOutputProcessor();
  // Lists the settings in the order install uses, which makes the two easy to compare line by
  // line. Each entry asks for the exact variant 1 class.
  const bool installed[SETTINGS] = {
      is(account_.getLoginA(), typeid(login_1)),
      is(account_.getPinA(), typeid(pin_1)),
      is(account_.getDepositA(), typeid(deposit_1)),
      is(account_.getWithdrawA(), typeid(withdraw_1)),
      is(account_.getBalanceA(), typeid(balance_1)),
      is(OP->getPromptForPinA(), typeid(prompt_for_pin_1)),
      is(OP->getIncorrectIdMsgA(), typeid(incorrect_id_msg_1)),
      is(OP->getIncorrectPinMsgA(), typeid(incorrect_pin_msg_1)),
      is(OP->getTooManyAttemptsMsgA(), typeid(too_many_attempts_msg_1)),
      is(OP->getDisplayMenuA(), typeid(display_menu_1)),
      is(OP->getDeactivateMsgA(), typeid(deactivate_msg_1)),
      is(OP->getMakeWithdawA(), typeid(make_withdraw_1)),
      is(OP->getPenaltyA(), typeid(penalty_1)),
      is(OP->getMakeDepositA(), typeid(make_deposit_1)),
      is(OP->getDisplayBalanceA(), typeid(display_balance_1)),
      is(OP->getBelowMinBalanceMsgA(), typeid(below_min_balance_msg_1)),
      is(OP->getActivateMsgA(), typeid(activate_msg_1)),
      is(OP->getInactiveAccountMsgA(), typeid(inactive_account_msg_1)),
  };
  int count = 0;
  for (const bool one : installed) count += one ? 1 : 0;
  return count;
}

}  // namespace

TEST(ConfigurationFactoryTest, EachFactoryMakesItsOwnVariantAsANewObjectEveryCall) {
  // The two expected classes are given explicitly, while Family is deduced from the return type of
  // the make operation. There is one line for each of the eighteen settings.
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
  // Remembers the addresses of the actions outside the configurations; comparing them at the end
  // shows that the very same objects survived both installs.
  const open_account_a* const OA = account.getOpenAcountA();
  const logout_a* const LO = account.getLogoutA();
  const activate_a* const A = account.getActivateA();
  const deactivate_a* const DA = account.getDeactivateA();

  install(account, allFrom(ConfigurationFactory2()));
  // Zero proves that the first install replaced each of the variant 1 objects a new Account starts
  // with. Without this step the count of eighteen below could come from slots that were never
  // touched.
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
    // The inner scope destroys both factories before the commands run, which shows that the
    // installed products do not depend on them.
    const std::unique_ptr<ConfigurationFactory> one = std::make_unique<ConfigurationFactory1>();
    const std::unique_ptr<ConfigurationFactory> two = std::make_unique<ConfigurationFactory2>();
    std::array<const ConfigurationFactory*, SETTINGS> from = allFrom(*one);
    // Index 1 is the pin action in install, so the other seventeen settings still come from
    // configuration #1.
    from[1] = two.get();
    install(bank.account(), from);
  }
  EXPECT_EQ(SETTINGS - 1, countVariant1(bank.account()));
  EXPECT_EQ(typeid(pin_2), typeid(*bank.account().getPinA()));

  ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
  EXPECT_TRUE(bank.account().login(7));
  EXPECT_FALSE(bank.account().pin(1));
  // Three sources in one text: the prompt printed at login, which ends without a line break, the
  // attempt count that pin_2 adds, and the wrong-pin message in the wording of variant 1, which
  // shows no id.
  EXPECT_EQ("Enter user pin\"pin\" attempts performed: 1\nThe user pin that was entered was not found.\n",
            console.output());
}
