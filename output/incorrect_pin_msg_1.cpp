/*
 * Prints the table text, resets the temporary pin and returns false for the failed attempt.
 */
#include "output/incorrect_pin_msg_1.h"

#include <iostream>

#include "core/ErrorMessageIds.h"
#include "data/Data.h"

bool incorrect_pin_msg_1::incorrect_pin_msg(Data* data_) {
  std::cout << *data_->getErrorMessage(ErrorMessageIds::BAD_PIN) << std::endl;
  data_->setTempPin(-1);
  return false;
}
