#ifndef BANK_ACTIONS_LOGOUT_A_H
#define BANK_ACTIONS_LOGOUT_A_H

class Data;
class MDA_EFSM;

// Logs the user out, writing every changed account to the account file first.
class logout_a {
 public:
  virtual ~logout_a();
  virtual bool logout(Data* data_, MDA_EFSM* M_) = 0;
};

#endif  // BANK_ACTIONS_LOGOUT_A_H
