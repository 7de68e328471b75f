#ifndef BANK_ACTIONS_DEACTIVATE_1_H
#define BANK_ACTIONS_DEACTIVATE_1_H

#include "actions/deactivate_a.h"

// The one way to deactivate: the pin asked for just as activation asks for it.
class deactivate_1 : public deactivate_a {
 public:
  bool deactivate(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_DEACTIVATE_1_H
