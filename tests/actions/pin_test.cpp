#include <gtest/gtest.h>

#include <string>

#include "actions/pin_1.h"
#include "actions/pin_2.h"
#include "core/Account.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TestBank.h"

namespace {

pin_a* makePin(int variant_) {
  if (variant_ == 1) return new pin_1();
  return new pin_2();
}

// A right pin that the account takes while the machine waits for none (here after an opening, which sends it back to
// IDLE in the middle of a login) still ends the login in progress, and with it the count of its wrong pins: the next
// login has every attempt again.
void rightPinOutsideCheckPin(Account& account_) {
  ASSERT_TRUE(account_.login(7));
  EXPECT_FALSE(account_.pin(4321));
  ASSERT_TRUE(account_.open_account(5555, 8, 100));
  account_.pin(1234);
}

}  // namespace

TEST(PinTest, WrongPinsAreCountedUntilTheMaximumSendsTheMachineBackToIdle) {
  struct Case {
    int variant;
    int maxAttempts;
    void (*before)(Account&);  // what happened earlier in the session, if anything
  };
  const Case cases[] = {{1, 3, nullptr},
                        {1, 5, nullptr},
                        {2, 3, nullptr},
                        {2, 5, nullptr},
                        {1, 3, rightPinOutsideCheckPin},
                        {2, 3, rightPinOutsideCheckPin}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pin_" + std::to_string(c.variant) + ", maximum " + std::to_string(c.maxAttempts) +
                 (c.before != nullptr ? ", after a right pin outside CHECKPIN" : ""));
    TestBank bank;
    ConsoleCapture console;
    ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
    bank.account().setMaxAttempts(c.maxAttempts);
    bank.account().setPinA(makePin(c.variant));
    if (c.before != nullptr) c.before(bank.account());
    ASSERT_TRUE(bank.account().login(7));
    for (int attempt = 1; attempt <= c.maxAttempts; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      const bool last = attempt == c.maxAttempts;
      console.clear();
      EXPECT_FALSE(bank.account().pin(4321));
      std::string expected = c.variant == 2 ? "\"pin\" attempts performed: " + std::to_string(attempt) + "\n" : "";
      expected += last ? kTooManyAttemptsLine : kBadPinLine;
      EXPECT_EQ(expected, console.output());
      EXPECT_EQ(last ? 0 : attempt, bank.account().getAttempts());
      EXPECT_EQ(last ? StateIds::IDLE : StateIds::CHECK_PIN, bank.account().getStateID());
    }
  }
}

// The stored flags decide where a correct pin leads; the balance is not compared.
TEST(PinTest, CorrectPinForAnAccountFromTheFileFollowsItsStoredFlags) {
  struct Case {
    const char* what;
    Block block;
    int state;
  };
  const Case cases[] = {
      {"active", {7, 1234, 500, true, false}, StateIds::READY},
      {"overdrawn flag with a good balance", {7, 1234, 500, true, true}, StateIds::OVERDRAWN},
      {"negative balance without the flag", {7, 1234, -10, true, false}, StateIds::READY},
      {"inactive and overdrawn", {7, 1234, 500, false, true}, StateIds::INACTIVE},
  };
  for (const int variant : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", pin_" + std::to_string(variant));
      TestBank bank;
      ConsoleCapture console;
      bank.writeBlocks({c.block});
      bank.account().setPinA(makePin(variant));
      ASSERT_TRUE(bank.account().login(7));
      EXPECT_TRUE(bank.account().pin(1234));
      EXPECT_EQ(c.state, bank.account().getStateID());
      ASSERT_EQ(1u, bank.data()->getAccounts()->size());
      EXPECT_EQ(bank.data()->getAccountInfo(7), bank.data()->getCurrentAccountInfo());
      EXPECT_EQ(c.block.balance, bank.data()->getCurrentAccountInfo()->getB());
      EXPECT_EQ(c.block.active, bank.account().getIsActive());
      EXPECT_EQ(c.block.overdrawn, bank.account().getIsOverdrawn());
      EXPECT_EQ(-1, bank.data()->getTempId());
      EXPECT_FALSE(bank.data()->getIsCurrentAccountFromFile());
    }
  }
}

// A store whose login in progress names a record of the list while no account is current: only a caller that sets
// the store up by hand gets here. The pin is refused instead of logging into nothing.
TEST(PinTest, CorrectPinWithNoAccountToLogIntoIsRefused) {
  for (const int variant : {1, 2}) {
    SCOPED_TRACE("pin_" + std::to_string(variant));
    TestBank bank;
    ConsoleCapture console;
    ASSERT_TRUE(bank.account().open_account(1234, 7, 500));
    bank.account().setPinA(makePin(variant));
    ASSERT_TRUE(bank.account().login(7));
    bank.data()->setCurrentAccountInfo(nullptr);
    EXPECT_FALSE(bank.account().pin(1234));
    EXPECT_EQ(StateIds::CHECK_PIN, bank.account().getStateID());
    EXPECT_EQ(1, bank.account().getAttempts());
  }
}
