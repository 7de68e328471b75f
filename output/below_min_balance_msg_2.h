/*
 * Declares the refusal that prints one fixed sentence and returns false, without reading its Data
 * argument.
 */
#ifndef BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_2_H
#define BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_2_H

#include "output/below_min_balance_msg_a.h"

// Configuration #2: its own wording.
class below_min_balance_msg_2 : public below_min_balance_msg_a {
 public:
  bool below_min_balance_msg(Data* data_) override;
};

#endif  // BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_2_H
