#include "output/too_many_attempts_msg_2.h"

#include <iostream>

#include "data/Data.h"
#include "output/Output_Utilities.h"

bool too_many_attempts_msg_2::too_many_attempts_msg(Data* data_) {
  // The blank before the closing parenthesis belongs to this message.
  std::cout << "The user exceeded max number of \"pin attempts\" (id: " << pinAccountId(data_)
            << ", maxAttempts: " << data_->getMaxAttempts() << " )." << std::endl;
  data_->setTempPin(-1);
  return false;
}
