// The merge of two programs' changes to one account, block against block: no file, no record.
#include "data/AccountMerge.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "data/AccountBlock.h"
#include "tests/support/Block.h"  // PrintTo of AccountBlock: a failure shows its fields

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The base of every case: what we last read or wrote of account 5.
constexpr AccountBlock kBase{5, 1234, 200, true, false};

// We change our record from kBase, and meanwhile another program leaves the file as theirs: the merge adds our change
// of the balance to theirs, and takes a flag from us only where we changed it.
TEST(AccountMergeTest, OurChangesGoOntoWhatTheFileHoldsNow) {
  struct Case {
    const char* what;
    AccountBlock theirs;
    AccountBlock mine;
    std::optional<AccountBlock> merged;  // none: the balance would leave the range of an int
  };
  const Case cases[] = {
      {"nobody else wrote: ours as it is", kBase, {5, 1234, 250, true, false}, AccountBlock{5, 1234, 250, true, false}},
      {"deposits on both sides",
       {5, 1234, 230, true, false},
       {5, 1234, 250, true, false},
       AccountBlock{5, 1234, 280, true, false}},
      {"our withdrawal with its penalty, their deposit",
       {5, 1234, 260, true, false},
       {5, 1234, -35, true, true},
       AccountBlock{5, 1234, 25, true, true}},
      {"their deactivation, our deposit",
       {5, 1234, 200, false, false},
       {5, 1234, 230, true, false},
       AccountBlock{5, 1234, 230, false, false}},
      {"our deactivation, their withdrawal",
       {5, 1234, 150, true, false},
       {5, 1234, 200, false, false},
       AccountBlock{5, 1234, 150, false, false}},
      {"both deactivate, we overdraw",
       {5, 1234, 180, false, false},
       {5, 1234, -75, false, true},
       AccountBlock{5, 1234, -95, false, true}},
      {"the pin stays as the file holds it",
       {5, 4321, 200, true, false},
       {5, 1234, 210, true, false},
       AccountBlock{5, 4321, 210, true, false}},
      {"a balance that reaches the largest int",
       {5, 1234, kMax - 100, true, false},
       {5, 1234, 300, true, false},
       AccountBlock{5, 1234, kMax, true, false}},
      {"a balance past the largest int", {5, 1234, kMax - 100, true, false}, {5, 1234, 301, true, false}, std::nullopt},
      {"a balance past the smallest int", {5, 1234, kMin + 50, true, false}, {5, 1234, 100, true, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.merged, mergeAccount(kBase, c.theirs, c.mine));
    // With no change of theirs to the balance or the overdrawn flag, a minimum changes nothing.
    const bool theyMoved = c.theirs.balance != kBase.balance || c.theirs.overdrawn != kBase.overdrawn;
    if (!theyMoved) {
      EXPECT_EQ(c.merged, mergeAccount(kBase, c.theirs, c.mine, 1000));
    }
  }
}

// Where theirs moved the balance or the overdrawn flag, the merged flag follows the merged balance under the minimum
// we write with; where nobody else wrote, or only the active flag changed, the flag is ours as it is, so a single
// program writes what it always wrote.
TEST(AccountMergeTest, WhereTheyMovedTheBalanceOrTheFlagTheOverdrawnFlagFollowsTheBalance) {
  struct Case {
    const char* what;
    int minBalance;
    AccountBlock theirs;
    int balance;     // ours, from kBase's 200
    bool overdrawn;  // ours
    AccountBlock merged;
  };
  const Case cases[] = {
      {"both withdraw and the balance goes below: the flag is set",
       0,
       {5, 1234, 40, true, false},
       140,
       false,
       {5, 1234, -20, true, true}},
      {"they deposit, we overdraw: the balance is back at the minimum, the flag is clear",
       0,
       {5, 1234, 260, true, false},
       -35,
       true,
       {5, 1234, 25, true, false}},
      {"they overdraw, we deposit past the minimum: clear",
       0,
       {5, 1234, -75, true, true},
       300,
       false,
       {5, 1234, 25, true, false}},
      {"configuration #2: they withdraw, we withdraw, below 100",
       100,
       {5, 1234, 150, true, false},
       180,
       false,
       {5, 1234, 130, true, false}},
      {"configuration #2: below 100 after both",
       100,
       {5, 1234, 120, true, false},
       150,
       false,
       {5, 1234, 70, true, true}},
      {"they only set the flag: it follows the balance",
       100,
       {5, 1234, 200, true, true},
       250,
       false,
       {5, 1234, 250, true, false}},
      {"nobody else wrote: a deposit below the minimum stays not overdrawn",
       100,
       kBase,
       70,
       false,
       {5, 1234, 70, true, false}},
      {"they only deactivated: the flag is ours",
       100,
       {5, 1234, 200, false, false},
       70,
       false,
       {5, 1234, 70, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.merged, mergeAccount(kBase, c.theirs, {5, 1234, c.balance, true, c.overdrawn}, c.minBalance));
  }
}

TEST(AccountMergeTest, AnotherProgramHasWrittenWhenTheBalanceOrEitherFlagDiffersFromTheBase) {
  struct Case {
    const char* what;
    AccountBlock theirs;
    bool written;
  };
  const Case cases[] = {
      {"the block as we left it", kBase, false},
      {"another pin only: no session changes it", {5, 4321, 200, true, false}, false},
      {"the balance, its flags as they were: cleared and set again", {5, 1234, 170, true, false}, true},
      {"deactivated", {5, 1234, 200, false, false}, true},
      {"overdrawn", {5, 1234, 200, true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.written, writtenSince(kBase, c.theirs));
  }
}

}  // namespace
