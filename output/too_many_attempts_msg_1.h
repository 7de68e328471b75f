#ifndef BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_1_H
#define BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_1_H

#include "output/too_many_attempts_msg_a.h"

// Configuration #1: the message from the error table.
class too_many_attempts_msg_1 : public too_many_attempts_msg_a {
 public:
  bool too_many_attempts_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_1_H
