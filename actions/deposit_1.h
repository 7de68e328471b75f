#ifndef BANK_ACTIONS_DEPOSIT_1_H
#define BANK_ACTIONS_DEPOSIT_1_H

#include "actions/deposit_a.h"

// Configuration #1: only the flag, nothing printed.
class deposit_1 : public deposit_a {
 public:
  bool deposit(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_DEPOSIT_1_H
