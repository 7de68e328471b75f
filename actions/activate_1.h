#ifndef BANK_ACTIONS_ACTIVATE_1_H
#define BANK_ACTIONS_ACTIVATE_1_H

#include "actions/activate_a.h"

// The one way to activate: the pin, then the balance decides between READY and OVERDRAWN.
class activate_1 : public activate_a {
 public:
  bool activate(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_ACTIVATE_1_H
