/*
 * Makes the same state change as configuration #1 but prints fixed wording, leaving the message
 * table unread.
 */
#include "output/activate_msg_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool activate_msg_2::activate_msg(Data* data_) {
  applyActivation(data_);
  std::cout << "User account activated (id: " << data_->getCurrentAccountInfo()->getID() << ")" << std::endl;
  return true;
}
