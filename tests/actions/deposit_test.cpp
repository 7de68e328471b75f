/*
 * Checks deposits through the account with both variants. The first test logs in to an overdrawn
 * account and compares the state and balance afterwards; the second compares the printed text. In
 * both, the minimum and the variant are set before the login.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/deposit_1.h"
#include "actions/deposit_2.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TestBank.h"

namespace {

// Gives a new object on each call, so that no two banks share one; a number other than 1 means
// deposit_2.
deposit_a* makeDeposit(int variant_) {
  if (variant_ == 1) return new deposit_1();
  return new deposit_2();
}

}  // namespace

// Only OVERDRAWN acts on the flag: a sum that reaches the minimum leads back to READY.
TEST(DepositTest, FlagSaysWhetherTheSumStaysBelowTheMinimum) {
  struct Case {
    int minBalance, balance, amount;
    int state;
  };
  // With minimum 100 and balance 60, a deposit of 40 gives exactly 100 and READY, while 39 gives
  // 99 and stays OVERDRAWN.
  const Case cases[] = {
      {100, 60, 40, StateIds::READY},
      {100, 60, 39, StateIds::OVERDRAWN},
      {0, -1, 1, StateIds::READY},
      {0, -1, 0, StateIds::OVERDRAWN},
  };
  for (const int variant : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("deposit_" + std::to_string(variant) + ": minimum " + std::to_string(c.minBalance) + ", " +
                   std::to_string(c.balance) + " + " + std::to_string(c.amount));
      TestBank bank;
      ConsoleCapture console;
      bank.account().setMinBalance(c.minBalance);
      bank.account().setDepositA(makeDeposit(variant));
      bank.logInTo({3, 1234, c.balance, true, true});
      // Without this start the expected READY could be reached without leaving OVERDRAWN.
      ASSERT_EQ(StateIds::OVERDRAWN, bank.account().getStateID());
      EXPECT_TRUE(bank.account().deposit(c.amount));
      EXPECT_EQ(c.state, bank.account().getStateID());
      EXPECT_EQ(c.balance + c.amount, bank.data()->getCurrentAccountInfo()->getB());
    }
  }
}

TEST(DepositTest, Deposit2PrintsItsLineBeforeTheStateOutput) {
  for (const int variant : {1, 2}) {
    SCOPED_TRACE("deposit_" + std::to_string(variant));
    TestBank bank;
    ConsoleCapture console;
    bank.account().setMinBalance(100);
    bank.account().setDepositA(makeDeposit(variant));
    bank.logInTo({3, 1234, 50, true, false});
    console.clear();
    EXPECT_TRUE(bank.account().deposit(20));
    // The line shows the balance after the deposit, 50 + 20 = 70; deposit_1 puts nothing ahead of
    // the menu.
    const std::string line = variant == 2 ? "id: 3, min balance: 100, deposit: 20, new balance: 70\n" : "";
    EXPECT_EQ(line + accountMenu(true), console.output());
  }
}
