/*
 * Covers how the two login variants find an account: where both copies exist, login_1 takes the
 * record in memory and login_2 the one read from the file. The tests follow the account from login
 * through the pin to READY and watch which object is current. A file copy becomes the listed and
 * current account only once the pin is accepted. Pointers are compared to tell the copies apart,
 * since their contents can be equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/login_1.h"
#include "actions/login_2.h"
#include "core/StateIds.h"
#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "output/OutputProcessor.h"
#include "output/incorrect_id_msg_2.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestBank.h"

namespace {

login_a* makeLogin(int variant_) {
  if (variant_ == 1) return new login_1();
  return new login_2();
}

}  // namespace

// Account 7 is opened, changed and saved in this run, then logged into again.
TEST(LoginTest, SecondLoginOfAnAccountOfThisRunTakesTheMemoryOrTheFileCopy) {
  for (const int variant : {1, 2}) {
    SCOPED_TRACE("login_" + std::to_string(variant));
    TestBank bank;
    ConsoleCapture console;
    ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
    bank.logIn(7, 1234);
    bank.account().deposit(100);
    bank.account().logout();
    // The file must already hold 500 + 100 = 600 before the second login, or login_2 would read an
    // older balance than memory has.
    ASSERT_EQ((std::vector<Block>{{7, 1234, 600, true, false}}), bank.blocks());  // rewritten in place
    // Kept only as an identity to compare with later; it is not dereferenced, since the login_2
    // path replaces this record.
    AccountInfo* const memoryCopy = bank.data()->getAccountInfo(7);
    // The variant is installed only now, so both runs share the same first login and the same
    // saved file.
    bank.account().setLoginA(makeLogin(variant));
    console.clear();

    EXPECT_TRUE(bank.account().login(7));
    EXPECT_EQ(StateIds::CHECK_PIN, bank.account().getStateID());
    EXPECT_EQ("Enter user pin", console.output());
    EXPECT_EQ(variant == 2, bank.data()->getIsCurrentAccountFromFile());
    if (variant == 2) {
      EXPECT_NE(memoryCopy, bank.data()->getAccountFile()->getAccountInfo());
    }

    EXPECT_TRUE(bank.account().pin(1234));
    EXPECT_EQ(StateIds::READY, bank.account().getStateID());
    // A single entry shows that the file copy replaced the old record and was not added beside it.
    ASSERT_EQ(1u, bank.data()->getAccounts()->size());
    AccountInfo* const listed = bank.data()->getAccountInfo(7);
    EXPECT_EQ(listed, bank.data()->getCurrentAccountInfo());
    EXPECT_EQ(600, listed->getB());
    if (variant == 1) {
      EXPECT_EQ(memoryCopy, listed);
    } else {
      EXPECT_NE(memoryCopy, listed);  // the file copy took its place
      EXPECT_FALSE(bank.data()->getIsCurrentAccountFromFile());
    }
  }
}

TEST(LoginTest, AccountOnlyInTheFileOnlyInMemoryOrNowhere) {
  enum class Where { FILE_ONLY, MEMORY_ONLY, NOWHERE };
  struct Case {
    const char* what;
    Where where;
    int variant;
    bool found;
  };
  // login_1 finds the account in either place, while login_2 misses one that exists only in
  // memory, because it goes by the file.
  const Case cases[] = {
      {"file only, login_1", Where::FILE_ONLY, 1, true},     {"file only, login_2", Where::FILE_ONLY, 2, true},
      {"memory only, login_1", Where::MEMORY_ONLY, 1, true}, {"memory only, login_2", Where::MEMORY_ONLY, 2, false},
      {"nowhere, login_1", Where::NOWHERE, 1, false},        {"nowhere, login_2", Where::NOWHERE, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank bank;
    ConsoleCapture console;
    if (c.where == Where::FILE_ONLY) {
      bank.writeBlocks({{8, 1111, 50, true, false}, {7, 1234, 500, true, false}});
    } else {
      if (c.where == Where::MEMORY_ONLY) {
        bank.setFileReachable(false);  // the write of the new account fails
        ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
        // The file is reachable again, so login_2 misses the account because it was never written,
        // not because reading fails.
        bank.setFileReachable(true);
      }
      // Account 8 gives memory and file some content, so a miss for id 7 is more than a search in
      // an empty store.
      ASSERT_TRUE(bank.account().open_account(1111, 8, 50));
    }
    AccountInfo* const currentBefore = bank.data()->getCurrentAccountInfo();
    bank.account().setLoginA(makeLogin(c.variant));
    // This wording shows the id the login left behind for it.
    bank.account().getOutputProcessor()->setIncorrectIdMsgA(new incorrect_id_msg_2());
    console.clear();

    EXPECT_EQ(c.found, bank.account().login(7));
    if (!c.found) {
      EXPECT_EQ("The user id that was entered was not found (incorrect id: 7).\n", console.output());
      EXPECT_EQ(StateIds::IDLE, bank.account().getStateID());
      continue;
    }
    EXPECT_EQ(StateIds::CHECK_PIN, bank.account().getStateID());
    if (c.where == Where::FILE_ONLY) {
      EXPECT_EQ(currentBefore, bank.data()->getCurrentAccountInfo());  // current only after the pin
    } else {
      // A record found in memory is current right after the login, before the pin.
      EXPECT_EQ(bank.data()->getAccountInfo(7), bank.data()->getCurrentAccountInfo());
    }
    EXPECT_TRUE(bank.account().pin(1234));
    EXPECT_EQ(StateIds::READY, bank.account().getStateID());
    EXPECT_EQ(7, bank.data()->getCurrentAccountInfo()->getID());
    EXPECT_EQ(bank.data()->getAccountInfo(7), bank.data()->getCurrentAccountInfo());
  }
}

// The console submits -1 for an entry that is no id. A block or record with a negative id, which only another tool
// or a direct caller of Account can make, is no account to log into.
TEST(LoginTest, NegativeIdFindsNoAccountInTheFileOrInMemory) {
  for (const int variant : {1, 2}) {
    for (const int id : {-1, -2}) {
      SCOPED_TRACE("login_" + std::to_string(variant) + ", id " + std::to_string(id));
      TestBank bank;
      ConsoleCapture console;
      // A block with id -1 really exists, and the next line creates id -2 in both places, so a
      // plain comparison of ids would find a match.
      bank.writeBlocks({{-1, 7, 100, true, false}, {7, 1234, 500, true, false}});
      ASSERT_TRUE(bank.account().open_account(8, -2, 100));  // in memory and in the file
      bank.account().setLoginA(makeLogin(variant));
      bank.account().getOutputProcessor()->setIncorrectIdMsgA(new incorrect_id_msg_2());
      console.clear();

      EXPECT_FALSE(bank.account().login(id));
      EXPECT_EQ("The user id that was entered was not found (incorrect id: " + std::to_string(id) + ").\n",
                console.output());
      EXPECT_EQ(StateIds::IDLE, bank.account().getStateID());
      // The refusal must leave no file copy marked as the current account.
      EXPECT_FALSE(bank.data()->getIsCurrentAccountFromFile());
    }
  }
}
