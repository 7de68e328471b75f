#ifndef BANK_OUTPUT_INCORRECT_ID_MSG_2_H
#define BANK_OUTPUT_INCORRECT_ID_MSG_2_H

#include "output/incorrect_id_msg_a.h"

// Configuration #2: also shows the id that was entered.
class incorrect_id_msg_2 : public incorrect_id_msg_a {
 public:
  bool incorrect_id_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_INCORRECT_ID_MSG_2_H
