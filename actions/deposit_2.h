#ifndef BANK_ACTIONS_DEPOSIT_2_H
#define BANK_ACTIONS_DEPOSIT_2_H

#include "actions/deposit_a.h"

// Configuration #2: also prints the deposit and the balance it leaves, before the machine acts on it.
class deposit_2 : public deposit_a {
 public:
  bool deposit(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_DEPOSIT_2_H
