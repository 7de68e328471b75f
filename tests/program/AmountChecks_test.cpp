// The real bank alone on an account file that an earlier run left with odd flags. An activation decides by the
// balance and leaves the overdrawn flag as it stands, so a program alone can be OVERDRAWN with the flag clear, or
// READY with it set. The console asks for an amount by the flags, and checks every amount it asks for against what
// an int holds, whatever the state; only what passes reaches the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BankProcess.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

TEST(AmountChecksTest, EveryAmountTheConsoleAsksForIsCheckedWhateverTheStateAndTheFlags) {
  const std::string tooLarge = " amount is too large for the account balance.  Please try again.\n";
  const std::string askedWithdraw = "Enter \"withdraw\" amount: ";
  const std::string askedDeposit = "Enter \"deposit\" amount: ";
  struct Case {
    const char* what;
    bool configuration2;
    Block start;
    const char* typed;  // after the login
    std::string shows;
    const char* state;  // at the end
    Block expected;
  };
  const Case cases[] = {
      {"#1, activated below the minimum with the flag clear: a withdrawal past the smallest int",
       false,
       {13, 1644, -23, false, false},
       "4\n1644\n3\n2147483601\n",
       askedWithdraw + "\"Withdraw\"" + tooLarge,
       "OVERDRAWN",
       {13, 1644, -23, true, false}},
      {"#1, the same with a withdrawal that just fits: the machine refuses it",
       false,
       {13, 1644, -23, false, false},
       "4\n1644\n3\n2147483600\n",
       askedWithdraw + kBelowMinimumLine,
       "OVERDRAWN",
       {13, 1644, -23, true, false}},
      {"#1, activated with the flag set: a deposit past the largest int",
       false,
       {13, 1644, 2147483000, false, true},
       "4\n1644\n2\n648\n",
       askedDeposit + "\"Deposit\"" + tooLarge,
       "READY",
       {13, 1644, 2147483000, true, true}},
      {"#1, the same with a deposit that just fits",
       false,
       {13, 1644, 2147483000, false, true},
       "4\n1644\n2\n647\n",
       askedDeposit + "\n==================================\n",
       "READY",
       {13, 1644, 2147483647, true, false}},
      {"#1, READY below the minimum: a withdrawal of 0 costs the penalty",
       false,
       {13, 1644, -23, true, false},
       "3\n0\n",
       askedWithdraw + "\n==================================\n",
       "OVERDRAWN",
       {13, 1644, -48, true, true}},
      {"#2, activated below the minimum with the flag clear: a withdrawal that just fits goes to the machine",
       true,
       {13, 1644, 0, false, false},
       "4\n1644\n3\n2147483643\n",
       askedWithdraw + "id: 13, min balance: 100, withdraw: 2147483643, new balance: -2147483643\n" +
           "The \"withdraw\" operation failed because the current user account balance is overdrawn.\n",
       "OVERDRAWN",
       {13, 1644, 0, true, false}},
      {"#2, the same with a deposit past the largest int",
       true,
       {13, 1644, 50, false, false},
       "4\n1644\n2\n2147483598\n",
       askedDeposit + "\"Deposit\"" + tooLarge,
       "OVERDRAWN",
       {13, 1644, 50, true, false}},
      {"#2, the same with a deposit that just fits",
       true,
       {13, 1644, 50, false, false},
       "4\n1644\n2\n2147483597\n",
       askedDeposit + "id: 13, min balance: 100, deposit: 2147483597, new balance: 2147483647\n",
       "READY",
       {13, 1644, 2147483647, true, false}},
      {"#2, activated with the flag set: a deposit past the largest int",
       true,
       {13, 1644, 150, false, true},
       "4\n1644\n2\n2147483498\n",
       askedDeposit + "\"Deposit\"" + tooLarge,
       "READY",
       {13, 1644, 150, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    writeBlocks(folder.path() / "Bank_Accounts.bin", {c.start});
    const std::string input =
        std::string(c.configuration2 ? "3\n2\nb\n" : "") + "1\n13\n1644\n" + c.typed + "5\n6\n4\n";
    const BankProcess::Run run = BankProcess::run(folder.path(), input);
    EXPECT_TRUE(run.ending.exitedWith(0)) << run.ending;
    EXPECT_NE(std::string::npos, run.output.find(c.shows)) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Current state: " + std::string(c.state) + "\n")) << run.output;
    EXPECT_EQ("", run.errors);
    EXPECT_EQ(std::vector<Block>{c.expected}, readBlocks(folder.path() / "Bank_Accounts.bin"));
  }
}
