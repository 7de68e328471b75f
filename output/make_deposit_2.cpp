#include "output/make_deposit_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool make_deposit_2::make_deposit(Data* data_) {
  applyDeposit(data_);
  if (data_->getCurrentAccountInfo()->getIsOverdrawn()) {
    // The empty line keeps the warning apart from the menu printed next.
    std::cout << "This \"deposit\" transaction leaves the account overdrawn." << std::endl << std::endl;
  }
  return true;
}
