#ifndef BANK_OUTPUT_DISPLAY_BALANCE_2_H
#define BANK_OUTPUT_DISPLAY_BALANCE_2_H

#include "output/display_balance_a.h"

// Configuration #2: also shows the account id.
class display_balance_2 : public display_balance_a {
 public:
  bool display_balance(Data* data_) override;
};

#endif  // BANK_OUTPUT_DISPLAY_BALANCE_2_H
