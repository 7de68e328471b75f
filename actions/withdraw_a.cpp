#include "actions/withdraw_a.h"

#include "data/AccountInfo.h"
#include "data/Data.h"

withdraw_a::~withdraw_a() = default;

int withdraw_a::differenceOf(const Data* data_) {
  const int b = data_->getCurrentAccountInfo()->getB();
  const int w = data_->getW();
  // Wraps as the machine's int does instead of being undefined: the console only checks that amounts are not negative.
  return static_cast<int>(static_cast<unsigned>(b) - static_cast<unsigned>(w));
}

bool withdraw_a::isDifferenceLessThanMinBalance(const Data* data_) {
  return differenceOf(data_) < data_->getMinBalance();  // leaving exactly the minimum is not below it
}
