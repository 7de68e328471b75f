/*
 * The account whose pin was wrong may not be the current one yet, so the id comes from
 * pinAccountId.
 */
#include "output/incorrect_pin_msg_2.h"

#include <iostream>

#include "data/Data.h"
#include "output/Output_Utilities.h"

bool incorrect_pin_msg_2::incorrect_pin_msg(Data* data_) {
  std::cout << "The user pin that was entered was not found (id: " << pinAccountId(data_) << ")." << std::endl;
  data_->setTempPin(-1);
  return false;
}
