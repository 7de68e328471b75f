#ifndef BANK_OUTPUT_ACTIVATE_MSG_1_H
#define BANK_OUTPUT_ACTIVATE_MSG_1_H

#include "output/activate_msg_a.h"

// Configuration #1: the confirmation from the message table.
class activate_msg_1 : public activate_msg_a {
 public:
  bool activate_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_ACTIVATE_MSG_1_H
