/*
 * Leaves all work to the shared applyDeposit and always returns true.
 */
#include "output/make_deposit_1.h"

bool make_deposit_1::make_deposit(Data* data_) {
  applyDeposit(data_);
  return true;
}
