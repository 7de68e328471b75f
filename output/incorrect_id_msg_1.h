#ifndef BANK_OUTPUT_INCORRECT_ID_MSG_1_H
#define BANK_OUTPUT_INCORRECT_ID_MSG_1_H

#include "output/incorrect_id_msg_a.h"

// Configuration #1: the message from the error table.
class incorrect_id_msg_1 : public incorrect_id_msg_a {
 public:
  bool incorrect_id_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_INCORRECT_ID_MSG_1_H
