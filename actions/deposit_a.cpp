#include "actions/deposit_a.h"

#include <limits>

#include "data/AccountInfo.h"
#include "data/Data.h"

deposit_a::~deposit_a() = default;

bool deposit_a::takesAmount(const Data* data_) {
  return data_->getCurrentAccountInfo()->getIsActive();
}

bool deposit_a::isTooLarge(const Data* data_, int d_) {
  if (!takesAmount(data_)) return false;  // refused whatever the amount
  return static_cast<long long>(data_->getCurrentAccountInfo()->getB()) + d_ > std::numeric_limits<int>::max();
}

int deposit_a::sumOf(const Data* data_) {
  const int b = data_->getCurrentAccountInfo()->getB();
  const int d = data_->getD();
  // Wraps as the machine's int does instead of being undefined. The console refuses an amount whose result no int
  // holds wherever the machine takes the amount (isTooLarge); only where the machine refuses it anyway does this
  // wrap, in the line that configuration #2 prints before the refusal.
  return static_cast<int>(static_cast<unsigned>(b) + static_cast<unsigned>(d));
}

bool deposit_a::isSumLessThanMinBalance(const Data* data_) {
  return sumOf(data_) < data_->getMinBalance();  // reaching the minimum exactly is not below it
}
