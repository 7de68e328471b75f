#ifndef BANK_ACTIONS_BALANCE_2_H
#define BANK_ACTIONS_BALANCE_2_H

#include "actions/balance_a.h"

// Configuration #2: raises the balance event and always reports success.
class balance_2 : public balance_a {
 public:
  bool balance(MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_BALANCE_2_H
