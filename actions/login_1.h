#ifndef BANK_ACTIONS_LOGIN_1_H
#define BANK_ACTIONS_LOGIN_1_H

#include "actions/login_a.h"

// Configuration #1: the in-memory copy of an account first, else the file copy.
class login_1 : public login_a {
 public:
  bool login(int y_, Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_LOGIN_1_H
