#ifndef BANK_ACTIONS_PIN_2_H
#define BANK_ACTIONS_PIN_2_H

#include "actions/pin_a.h"

// Configuration #2: keeps a correct pin as the temporary pin and counts the wrong ones aloud.
class pin_2 : public pin_a {
 public:
  bool pin(int p_, Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_PIN_2_H
