#include "output/incorrect_id_msg_2.h"

#include <iostream>

#include "data/Data.h"

bool incorrect_id_msg_2::incorrect_id_msg(Data* data_) {
  std::cout << "The user id that was entered was not found (incorrect id: " << data_->getTempId() << ")." << std::endl;
  data_->setTempId(-1);  // only after we have shown it
  return false;
}
