#include "actions/deposit_2.h"

#include <iostream>

#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool deposit_2::deposit(Data* data_, MDA_EFSM* M_) {
  const bool isLessThanMinBalance = isSumLessThanMinBalance(data_);
  // Printed whatever the state then does with the deposit, even when it refuses it.
  std::cout << "id: " << data_->getCurrentAccountInfo()->getID() << ", min balance: " << data_->getMinBalance()
            << ", deposit: " << data_->getD() << ", new balance: " << sumOf(data_) << std::endl;
  M_->deposit(isLessThanMinBalance);
  return true;
}
