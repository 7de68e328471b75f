#ifndef BANK_ACTIONS_OPEN_ACCOUNT_A_H
#define BANK_ACTIONS_OPEN_ACCOUNT_A_H

class Data;
class MDA_EFSM;

// Opens an account: refuses an id we already know, else stores and writes the new account.
class open_account_a {
 public:
  virtual ~open_account_a();
  virtual bool open_account(int p_, int y_, int a_, Data* data_, MDA_EFSM* M_) = 0;  // pin, user id, balance
};

#endif  // BANK_ACTIONS_OPEN_ACCOUNT_A_H
