/*
 * Changes the account before confirming it, so the printed line reports a deactivation already
 * made in memory.
 */
#include "output/deactivate_msg_1.h"

#include <iostream>

#include "core/MessageIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool deactivate_msg_1::deactivate_msg(Data* data_) {
  applyDeactivation(data_);
  std::cout << *data_->getMessage(MessageIds::DEACTIVATE) << " - id: " << data_->getCurrentAccountInfo()->getID()
            << std::endl;
  return true;
}
