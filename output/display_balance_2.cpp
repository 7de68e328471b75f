/*
 * Reads id and balance through a const pointer, because showing them must not change the account.
 */
#include "output/display_balance_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool display_balance_2::display_balance(Data* data_) {
  const AccountInfo* account = data_->getCurrentAccountInfo();
  std::cout << "Current account balance(id: " << account->getID() << "): " << account->getB() << std::endl;
  return true;
}
