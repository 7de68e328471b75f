#ifndef BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_2_H
#define BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_2_H

#include "output/inactive_account_msg_a.h"

// Configuration #2: also shows the account id.
class inactive_account_msg_2 : public inactive_account_msg_a {
 public:
  bool inactive_account_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_2_H
