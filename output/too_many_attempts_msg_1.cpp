/*
 * Prints the table text, resets the temporary pin and returns false because the attempts are used
 * up.
 */
#include "output/too_many_attempts_msg_1.h"

#include <iostream>

#include "core/ErrorMessageIds.h"
#include "data/Data.h"

bool too_many_attempts_msg_1::too_many_attempts_msg(Data* data_) {
  std::cout << *data_->getErrorMessage(ErrorMessageIds::TOO_MANY) << std::endl;
  data_->setTempPin(-1);
  return false;
}
