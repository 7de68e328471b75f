/*
 * Checks what logout does with accounts marked for the file: it writes them and clears the marks,
 * even when the write fails. Both tests make the file unreachable for a while, so that changes
 * exist in memory only, and read its blocks once it can be reached again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TestBank.h"

// Flagged accounts are appended at logout, so the file shows the order of the writes.
TEST(Logout1Test, WritesEveryChangedAccountInListOrderAndSkipsTheOthers) {
  TestBank bank;
  ConsoleCapture console;
  const ErrorCapture errors;
  // The accounts are opened without reaching the file, so the blocks compared later come from
  // logout alone.
  bank.setFileReachable(false);
  for (const int id : {1, 2, 3}) ASSERT_TRUE(bank.account().open_account(100 + id, id, 10 * id));
  Data* const data = bank.data();
  for (const int id : {3, 1}) {  // changed against list order, and flagged
    data->getAccountInfo(id)->setB(-5 * id);
    data->setNeedsToBeFlushedToFile(id, true);
  }
  bank.setFileReachable(true);
  ASSERT_EQ(StateIds::IDLE, bank.account().getStateID());  // the machine ignores this logout

  EXPECT_TRUE(bank.account().logout());
  EXPECT_EQ((std::vector<Block>{{1, 101, -5, true, false}, {3, 103, -15, true, false}}), bank.blocks());
  for (const int id : {1, 2, 3}) EXPECT_FALSE(data->getNeedsToBeFlushedToFile(id)) << "account " << id;
  EXPECT_EQ("", console.output());

  data->getAccountInfo(2)->setB(999);  // changed but not marked: not written
  EXPECT_TRUE(bank.account().logout());
  EXPECT_EQ((std::vector<Block>{{1, 101, -5, true, false}, {3, 103, -15, true, false}}), bank.blocks());
}

TEST(Logout1Test, ClearsTheFlagEvenWhenTheWriteFails) {
  TestBank bank;
  ConsoleCapture console;
  const ErrorCapture errors;
  ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
  bank.logIn(7, 1234);
  bank.setFileReachable(false);
  // The deposit cannot be saved now, so the mark is still set when logout starts.
  bank.account().deposit(5);
  ASSERT_TRUE(bank.data()->getNeedsToBeFlushedToFile(7));
  EXPECT_TRUE(bank.account().logout());
  EXPECT_EQ(StateIds::IDLE, bank.account().getStateID());
  EXPECT_FALSE(bank.data()->getNeedsToBeFlushedToFile(7));
  bank.setFileReachable(true);
  // The file still holds the opening 500, not 505: the failed write is not made up for when the
  // file returns.
  EXPECT_EQ((std::vector<Block>{{7, 1234, 500, true, false}}), bank.blocks());
}
