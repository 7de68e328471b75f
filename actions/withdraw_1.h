#ifndef BANK_ACTIONS_WITHDRAW_1_H
#define BANK_ACTIONS_WITHDRAW_1_H

#include "actions/withdraw_a.h"

// Configuration #1: only the flag, nothing printed.
class withdraw_1 : public withdraw_a {
 public:
  bool withdraw(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_WITHDRAW_1_H
