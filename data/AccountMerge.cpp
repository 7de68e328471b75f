/*
 * Works out, from three snapshots of one account, what the block should hold once both sides'
 * changes are brought together. It is pure arithmetic and comparison on its arguments and touches
 * no file.
 */
#include "data/AccountMerge.h"

#include <limits>

namespace {

// Where both sides changed the flag they agree anyway, as a bool has only one other value.
bool mergedFlag(bool base_, bool theirs_, bool mine_) {
  return mine_ != base_ ? mine_ : theirs_;
}

}  // namespace

std::optional<AccountBlock> mergeAccount(const AccountBlock& base_, const AccountBlock& theirs_,
                                         const AccountBlock& mine_, std::optional<int> minBalance_) {
  // Base 100, theirs 70 and mine 150 give 70 + 150 - 100 = 120. The sum is done in long long, so
  // that it cannot overflow before the range check.
  const long long balance = static_cast<long long>(theirs_.balance) + mine_.balance - base_.balance;
  if (balance < std::numeric_limits<int>::min() || balance > std::numeric_limits<int>::max()) return std::nullopt;
  AccountBlock merged{theirs_.id, theirs_.pin, static_cast<int>(balance),
                      mergedFlag(base_.active, theirs_.active, mine_.active),
                      mergedFlag(base_.overdrawn, theirs_.overdrawn, mine_.overdrawn)};
  // A later login derives its state from the flag, so the flag tells the truth about the balance; no penalty is
  // charged.
  const bool theyMoved = theirs_.balance != base_.balance || theirs_.overdrawn != base_.overdrawn;
  if (minBalance_ && theyMoved) merged.overdrawn = merged.balance < *minBalance_;
  return merged;
}

bool writtenSince(const AccountBlock& base_, const AccountBlock& theirs_) {
  return theirs_.balance != base_.balance || theirs_.active != base_.active || theirs_.overdrawn != base_.overdrawn;
}
