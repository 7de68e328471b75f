#include "actions/deposit_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

deposit_a::~deposit_a() = default;

int deposit_a::sumOf(const Data* data_) {
  const int b = data_->getCurrentAccountInfo()->getB();
  const int d = data_->getD();
  // Wraps as the machine's int does instead of being undefined: the console only checks that amounts are not negative.
  return static_cast<int>(static_cast<unsigned>(b) + static_cast<unsigned>(d));
}

bool deposit_a::isSumLessThanMinBalance(const Data* data_) {
  return sumOf(data_) < data_->getMinBalance();  // reaching the minimum exactly is not below it
}
