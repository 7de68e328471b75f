#ifndef BANK_OUTPUT_INCORRECT_PIN_MSG_2_H
#define BANK_OUTPUT_INCORRECT_PIN_MSG_2_H

#include "output/incorrect_pin_msg_a.h"

// Configuration #2: also shows whose pin was wrong.
class incorrect_pin_msg_2 : public incorrect_pin_msg_a {
 public:
  bool incorrect_pin_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_INCORRECT_PIN_MSG_2_H
