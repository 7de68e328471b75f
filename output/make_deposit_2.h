#ifndef BANK_OUTPUT_MAKE_DEPOSIT_2_H
#define BANK_OUTPUT_MAKE_DEPOSIT_2_H

#include "output/make_deposit_a.h"

// Configuration #2: also says when the account is still overdrawn.
class make_deposit_2 : public make_deposit_a {
 public:
  bool make_deposit(Data* data_) override;
};

#endif  // BANK_OUTPUT_MAKE_DEPOSIT_2_H
