/*
 * The table text is printed without the id, so the reset can come before the output.
 */
#include "output/incorrect_id_msg_1.h"

#include <iostream>

#include "core/ErrorMessageIds.h"
#include "data/Data.h"

bool incorrect_id_msg_1::incorrect_id_msg(Data* data_) {
  data_->setTempId(-1);
  std::cout << *data_->getErrorMessage(ErrorMessageIds::BAD_ID) << std::endl;
  return false;
}
