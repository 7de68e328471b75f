#ifndef BANK_ACTIONS_LOGIN_2_H
#define BANK_ACTIONS_LOGIN_2_H

#include "actions/login_a.h"

// Configuration #2: always the file copy; an account that only memory knows cannot log in.
class login_2 : public login_a {
 public:
  bool login(int y_, Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_LOGIN_2_H
