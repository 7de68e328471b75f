/*
 * Prints the current account's balance behind a label looked up on each call, and always returns
 * true.
 */
#include "output/display_balance_1.h"

#include <iostream>

#include "core/MessageIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool display_balance_1::display_balance(Data* data_) {
  std::cout << *data_->getMessage(MessageIds::B_PROMPT) << ": " << data_->getCurrentAccountInfo()->getB() << std::endl;
  return true;
}
