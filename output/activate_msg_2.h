/*
 * Declares an activation strategy that can take the place of activate_msg_1 in an OutputProcessor.
 */
#ifndef BANK_OUTPUT_ACTIVATE_MSG_2_H
#define BANK_OUTPUT_ACTIVATE_MSG_2_H

#include "output/activate_msg_a.h"

// Configuration #2: its own wording.
class activate_msg_2 : public activate_msg_a {
 public:
  bool activate_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_ACTIVATE_MSG_2_H
