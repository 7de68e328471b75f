#include "output/below_min_balance_msg_2.h"

#include <iostream>

// No caller reads the result; false, like every other refusal.
bool below_min_balance_msg_2::below_min_balance_msg(Data* /*data_*/) {
  std::cout << "The \"withdraw\" operation failed because the current user account balance is overdrawn." << std::endl;
  return false;
}
