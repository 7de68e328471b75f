/*
 * Deactivates through the shared base step, then confirms in fixed words without the message
 * table.
 */
#include "output/deactivate_msg_2.h"

#include <iostream>

#include "data/AccountInfo.h"
#include "data/Data.h"

bool deactivate_msg_2::deactivate_msg(Data* data_) {
  applyDeactivation(data_);
  std::cout << "Account deactivated (id: " << data_->getCurrentAccountInfo()->getID() << ")" << std::endl;
  return true;
}
