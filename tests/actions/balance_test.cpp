/*
 * Runs both balance variants through an account, first with nobody logged in, where nothing is
 * printed, then after a login, where the balance line and the menu follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/balance_1.h"
#include "actions/balance_2.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TestBank.h"

// The result is true even where the machine ignores the request.
TEST(BalanceTest, BothVariantsRaiseTheEventAndReportTrue) {
  for (const int variant : {1, 2}) {
    SCOPED_TRACE("balance_" + std::to_string(variant));
    TestBank bank;
    ConsoleCapture console;
    // The cast gives both branches one pointer type; balance_1* and balance_2* have no conversion
    // between them.
    bank.account().setBalanceA(variant == 1 ? static_cast<balance_a*>(new balance_1()) : new balance_2());
    EXPECT_TRUE(bank.account().balance());
    EXPECT_EQ("", console.output());

    bank.logInTo({3, 1234, 500, true, false});
    console.clear();
    EXPECT_TRUE(bank.account().balance());
    EXPECT_EQ("Current account balance: 500\n" + accountMenu(true), console.output());
  }
}
