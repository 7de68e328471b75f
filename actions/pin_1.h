#ifndef BANK_ACTIONS_PIN_1_H
#define BANK_ACTIONS_PIN_1_H

#include "actions/pin_a.h"

// Configuration #1: keeps a wrong pin as the temporary pin and prints nothing of its own.
class pin_1 : public pin_a {
 public:
  bool pin(int p_, Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_PIN_1_H
