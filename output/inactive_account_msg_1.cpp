/*
 * Prints the error table's text and returns false, since the transaction was refused.
 */
#include "output/inactive_account_msg_1.h"

#include <iostream>

#include "core/ErrorMessageIds.h"
#include "data/Data.h"

bool inactive_account_msg_1::inactive_account_msg(Data* data_) {
  std::cout << *data_->getErrorMessage(ErrorMessageIds::INACTIVE) << std::endl;
  return false;
}
