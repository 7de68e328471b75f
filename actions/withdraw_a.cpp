#include "actions/withdraw_a.h"

#include <limits>

#include "data/AccountInfo.h"
#include "data/Data.h"

withdraw_a::~withdraw_a() = default;

bool withdraw_a::takesAmount(const Data* data_) {
  const AccountInfo* current = data_->getCurrentAccountInfo();
  return current->getIsActive() && !current->getIsOverdrawn();
}

bool withdraw_a::isTooLarge(const Data* data_, int w_) {
  if (!takesAmount(data_)) return false;  // refused whatever the amount
  long long balance = static_cast<long long>(data_->getCurrentAccountInfo()->getB()) - w_;
  // Going below the minimum also costs the penalty, which has to fit as well.
  if (balance < data_->getMinBalance()) balance -= data_->getOverdrawPenalty();
  return balance < std::numeric_limits<int>::min();
}

int withdraw_a::differenceOf(const Data* data_) {
  const int b = data_->getCurrentAccountInfo()->getB();
  const int w = data_->getW();
  // Wraps as the machine's int does instead of being undefined. The console refuses an amount whose result no int
  // holds wherever the machine takes the amount (isTooLarge); only where the machine refuses it anyway does this
  // wrap, in the line that configuration #2 prints before the refusal.
  return static_cast<int>(static_cast<unsigned>(b) - static_cast<unsigned>(w));
}

bool withdraw_a::isDifferenceLessThanMinBalance(const Data* data_) {
  return differenceOf(data_) < data_->getMinBalance();  // leaving exactly the minimum is not below it
}
