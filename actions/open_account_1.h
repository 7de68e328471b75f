#ifndef BANK_ACTIONS_OPEN_ACCOUNT_1_H
#define BANK_ACTIONS_OPEN_ACCOUNT_1_H

#include "actions/open_account_a.h"

// The one way to open an account: in memory and at once in the account file.
class open_account_1 : public open_account_a {
 public:
  bool open_account(int p_, int y_, int a_, Data* data_, MDA_EFSM* M_) override;
};

#endif  // BANK_ACTIONS_OPEN_ACCOUNT_1_H
