/*
 * Runs the shared withdrawal step and returns true even when it overdraws the account.
 */
#include "output/make_withdraw_1.h"

bool make_withdraw_1::make_withdraw(Data* data_) {
  applyWithdraw(data_);
  return true;
}
