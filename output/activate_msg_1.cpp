/*
 * Activates the current account, then prints the message table's ACTIVATE text with the account's
 * id and flushes the line.
 */
#include "output/activate_msg_1.h"

#include <iostream>

#include "core/MessageIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool activate_msg_1::activate_msg(Data* data_) {
  applyActivation(data_);
  std::cout << *data_->getMessage(MessageIds::ACTIVATE) << " - id: " << data_->getCurrentAccountInfo()->getID()
            << std::endl;
  return true;
}
