/*
 * Runs both withdraw variants through an Account on a TestBank and compares the returned flag, the
 * resulting state, the stored balance and the console text. Each case logs in to a prepared
 * account, whose flags decide the state in which the withdrawal arrives. The two variants must
 * agree on everything except the extra line that withdraw_2 prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/withdraw_1.h"
#include "actions/withdraw_2.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TestBank.h"

namespace {

withdraw_a* makeWithdraw(int variant_) {
  if (variant_ == 1) return new withdraw_1();
  return new withdraw_2();
}

}  // namespace

// The result is the flag, whether or not the machine then makes the withdrawal.
TEST(WithdrawTest, ResultSaysWhetherTheDifferenceFallsBelowTheMinimum) {
  struct Case {
    const char* what;
    int minBalance, balance, amount;
    bool overdrawn;
    bool result;
    int state, balanceAfter;
  };
  // Withdrawing 51 from 50 leaves -1, and the default penalty of 25 takes it to -26; with a
  // minimum of 100, 150 - 51 = 99 becomes 74. The refused rows start overdrawn, so their balance
  // stays, yet the flag still compares the difference: -10 - 5 = -15 is below 0, 500 - 5 = 495 is
  // not.
  const Case cases[] = {
      {"exactly the minimum 0", 0, 50, 50, false, false, StateIds::READY, 0},
      {"one below the minimum 0", 0, 50, 51, false, true, StateIds::OVERDRAWN, -1 - 25},
      {"exactly the minimum 100", 100, 150, 50, false, false, StateIds::READY, 100},
      {"one below the minimum 100", 100, 150, 51, false, true, StateIds::OVERDRAWN, 99 - 25},
      {"refused, below", 0, -10, 5, true, true, StateIds::OVERDRAWN, -10},
      {"refused, not below", 0, 500, 5, true, false, StateIds::OVERDRAWN, 500},
  };
  for (const int variant : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", withdraw_" + std::to_string(variant));
      TestBank bank;
      ConsoleCapture console;
      bank.account().setMinBalance(c.minBalance);
      bank.account().setWithdrawA(makeWithdraw(variant));
      bank.logInTo({3, 1234, c.balance, true, c.overdrawn});
      EXPECT_EQ(c.result, bank.account().withdraw(c.amount));
      EXPECT_EQ(c.state, bank.account().getStateID());
      EXPECT_EQ(c.balanceAfter, bank.data()->getCurrentAccountInfo()->getB());
    }
  }
}

TEST(WithdrawTest, Withdraw2PrintsItsLineEvenWhenTheInactiveAccountRefuses) {
  for (const int variant : {1, 2}) {
    SCOPED_TRACE("withdraw_" + std::to_string(variant));
    TestBank bank;
    ConsoleCapture console;
    bank.account().setWithdrawA(makeWithdraw(variant));
    bank.logInTo({3, 1234, 50, false, false});
    ASSERT_EQ(StateIds::INACTIVE, bank.account().getStateID());
    // Drops what the login printed, so that the comparison below sees the output of the withdrawal
    // alone.
    console.clear();
    // 50 - 70 = -20 is below the minimum 0, so the result is true although the balance stays at
    // 50.
    EXPECT_TRUE(bank.account().withdraw(70));
    const std::string line = variant == 2 ? "id: 3, min balance: 0, withdraw: 70, new balance: -20\n" : "";
    EXPECT_EQ(line + kInactiveLine + accountMenu(false), console.output());
    EXPECT_EQ(50, bank.data()->getCurrentAccountInfo()->getB());
  }
}
