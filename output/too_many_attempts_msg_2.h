#ifndef BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_2_H
#define BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_2_H

#include "output/too_many_attempts_msg_a.h"

// Configuration #2: also shows the account and the maximum.
class too_many_attempts_msg_2 : public too_many_attempts_msg_a {
 public:
  bool too_many_attempts_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_2_H
