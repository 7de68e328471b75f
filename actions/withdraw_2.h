#ifndef BANK_ACTIONS_WITHDRAW_2_H
#define BANK_ACTIONS_WITHDRAW_2_H

#include "actions/withdraw_a.h"

// Configuration #2: also prints the withdrawal and the balance it leaves, before the machine acts on it.
class withdraw_2 : public withdraw_a {
 public:
  bool withdraw(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_WITHDRAW_2_H
