#ifndef BANK_OUTPUT_MAKE_WITHDRAW_2_H
#define BANK_OUTPUT_MAKE_WITHDRAW_2_H

#include "output/make_withdraw_a.h"

// Configuration #2: says when the withdrawal overdraws the account.
class make_withdraw_2 : public make_withdraw_a {
 public:
  bool make_withdraw(Data* data_) override;
};

#endif  // BANK_OUTPUT_MAKE_WITHDRAW_2_H
