#ifndef BANK_ACTIONS_BALANCE_1_H
#define BANK_ACTIONS_BALANCE_1_H

#include "actions/balance_a.h"

// Configuration #1: raises the balance event and always reports success.
class balance_1 : public balance_a {
 public:
  bool balance(MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_BALANCE_1_H
