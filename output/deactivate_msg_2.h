/*
 * Declares a concrete deactivation step, which can reach the base's protected applyDeactivation
 * for the account change.
 */
#ifndef BANK_OUTPUT_DEACTIVATE_MSG_2_H
#define BANK_OUTPUT_DEACTIVATE_MSG_2_H

#include "output/deactivate_msg_a.h"

// Configuration #2: its own wording.
class deactivate_msg_2 : public deactivate_msg_a {
 public:
  bool deactivate_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_DEACTIVATE_MSG_2_H
