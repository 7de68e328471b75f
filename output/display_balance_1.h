#ifndef BANK_OUTPUT_DISPLAY_BALANCE_1_H
#define BANK_OUTPUT_DISPLAY_BALANCE_1_H

#include "output/display_balance_a.h"

// Configuration #1: the label from the message table.
class display_balance_1 : public display_balance_a {
 public:
  bool display_balance(Data* data_) override;
};

#endif  // BANK_OUTPUT_DISPLAY_BALANCE_1_H
