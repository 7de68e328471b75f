#include "actions/withdraw_2.h"

#include <iostream>

#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool withdraw_2::withdraw(Data* data_, MDA_EFSM* M_) {
  const bool isLessThanMinBalance = isDifferenceLessThanMinBalance(data_);
  // Printed even when the state then refuses the withdrawal; the penalty is not in the new balance.
  std::cout << "id: " << data_->getCurrentAccountInfo()->getID() << ", min balance: " << data_->getMinBalance()
            << ", withdraw: " << data_->getW() << ", new balance: " << differenceOf(data_) << std::endl;
  M_->withdraw(isLessThanMinBalance);
  return isLessThanMinBalance;
}
