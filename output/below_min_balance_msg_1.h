#ifndef BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_1_H
#define BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_1_H

#include "output/below_min_balance_msg_a.h"

// Configuration #1: the message from the error table.
class below_min_balance_msg_1 : public below_min_balance_msg_a {
 public:
  bool below_min_balance_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_1_H
