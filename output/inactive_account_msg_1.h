#ifndef BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_1_H
#define BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_1_H

#include "output/inactive_account_msg_a.h"

// Configuration #1: the message from the error table.
class inactive_account_msg_1 : public inactive_account_msg_a {
 public:
  bool inactive_account_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_1_H
