#ifndef BANK_ACTIONS_LOGOUT_1_H
#define BANK_ACTIONS_LOGOUT_1_H

#include "actions/logout_a.h"

// The one way to log out: every changed account of the list reaches the file, not only the current one.
class logout_1 : public logout_a {
 public:
  bool logout(Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_LOGOUT_1_H
