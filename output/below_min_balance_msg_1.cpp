#include "output/below_min_balance_msg_1.h"

#include <iostream>

#include "core/ErrorMessageIds.h"
#include "data/Data.h"

// No caller reads the result; false, like every other refusal.
bool below_min_balance_msg_1::below_min_balance_msg(Data* data_) {
  std::cout << *data_->getErrorMessage(ErrorMessageIds::BELOW_MIN) << std::endl;
  return false;
}
