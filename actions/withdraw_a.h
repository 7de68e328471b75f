#ifndef BANK_ACTIONS_WITHDRAW_A_H
#define BANK_ACTIONS_WITHDRAW_A_H

class Data;
class MDA_EFSM;

// Tells the machine whether the withdrawal stored in Data would take the current account below the minimum
// balance; that flag is also the result, not whether the withdrawal was made.
class withdraw_a {
 public:
  virtual ~withdraw_a();
  virtual bool withdraw(Data* data_, MDA_EFSM* M_) = 0;

 protected:
  static int differenceOf(const Data* data_);  // the balance the withdrawal will leave, before any penalty
  static bool isDifferenceLessThanMinBalance(const Data* data_);
};

#endif
