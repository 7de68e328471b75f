/*
 * The overdrawn flag is read after the shared withdrawal step, because that step is what sets it.
 */
#include "output/make_withdraw_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool make_withdraw_2::make_withdraw(Data* data_) {
  applyWithdraw(data_);
  if (data_->getCurrentAccountInfo()->getIsOverdrawn()) {
    std::cout << "This \"withdraw\" transaction makes the account overdrawn." << std::endl;
  }
  return true;
}
