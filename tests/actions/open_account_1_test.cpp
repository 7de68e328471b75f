/*
 * Opens accounts through Account and checks the store, the bank file and the machine's state
 * afterwards. A new id reaches the file during the call itself and becomes the current account; a
 * known id is refused with nothing altered. Both tests read the file back through TestBank and
 * require a silent console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestBank.h"

TEST(OpenAccount1Test, AppendsEachNewAccountToTheFileAtOnceAndMakesItCurrent) {
  TestBank bank;
  ConsoleCapture console;
  ASSERT_TRUE(bank.account().open_account(1234, 7, 500));  // pin first
  EXPECT_EQ((std::vector<Block>{{7, 1234, 500, true, false}}), bank.blocks());
  ASSERT_TRUE(bank.account().open_account(4321, 9, 0));
  EXPECT_EQ((std::vector<Block>{{7, 1234, 500, true, false}, {9, 4321, 0, true, false}}), bank.blocks());

  EXPECT_EQ(9, bank.data()->getCurrentAccountInfo()->getID());
  // Comparing pointers proves that the current account is the list's own object, so a change made
  // through one is seen through the other.
  EXPECT_EQ(bank.data()->getAccountInfo(9), bank.data()->getCurrentAccountInfo());
  EXPECT_FALSE(bank.data()->getNeedsToBeFlushedToFile(9));  // already in the file
  EXPECT_EQ("IDLE", bank.account().getState());
  EXPECT_EQ("", console.output());
}

TEST(OpenAccount1Test, RefusesAnIdKnownInMemoryOrOnlyInTheFileWithoutAnyEffect) {
  struct Case {
    const char* what;
    bool inMemory;  // else only in the file, from an earlier run
  };
  for (const Case c : {Case{"in memory", true}, Case{"only in the file", false}}) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console;
    if (c.inMemory) {
      bank.setFileReachable(false);  // so that only a look into memory can find it
      ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
      bank.setFileReachable(true);
    } else {
      bank.writeBlocks({{7, 1234, 500, true, false}});
    }
    bank.account().open_account(1111, 8, 50);
    // In CHECK_PIN a raised open_account event would show as a return to IDLE.
    ASSERT_TRUE(bank.account().login(8));
    // The snapshots come after account 8 has been opened, because that opening itself adds to the
    // list and the file; taken earlier, they would differ even when the refusal has no effect.
    const std::string fileBefore = bank.fileBytes();
    const std::size_t accountsBefore = bank.data()->getAccounts()->size();
    console.clear();

    EXPECT_FALSE(bank.account().open_account(9999, 7, 1));
    EXPECT_EQ(fileBefore, bank.fileBytes());
    EXPECT_EQ(accountsBefore, bank.data()->getAccounts()->size());
    EXPECT_EQ(StateIds::CHECK_PIN, bank.account().getStateID());
    EXPECT_EQ(8, bank.data()->getCurrentAccountInfo()->getID());
    EXPECT_EQ("", console.output());
  }
}
