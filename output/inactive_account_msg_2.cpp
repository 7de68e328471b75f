/*
 * Names the account in the refusal, so a current account must be set; false reports the failed
 * transaction.
 */
#include "output/inactive_account_msg_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool inactive_account_msg_2::inactive_account_msg(Data* data_) {
  std::cout << "The transaction failed because the current user account is inactive (id: "
            << data_->getCurrentAccountInfo()->getID() << ")." << std::endl;
  return false;
}
