#ifndef BANK_OUTPUT_DEACTIVATE_MSG_1_H
#define BANK_OUTPUT_DEACTIVATE_MSG_1_H

#include "output/deactivate_msg_a.h"

// Configuration #1: the confirmation from the message table.
class deactivate_msg_1 : public deactivate_msg_a {
 public:
  bool deactivate_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_DEACTIVATE_MSG_1_H
