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

  // The console's checks, on our own arithmetic. It asks for an amount only where the machine may pay one out: from
  // an active account that is not flagged overdrawn. Elsewhere the machine refuses every withdrawal, and says why.
  static bool takesAmount(const Data* data_);
  // Whether a withdrawal of w_ that the machine would take leaves a balance, with the penalty below the minimum, that
  // no int holds: the console refuses such an amount as too large before the machine sees it.
  static bool isTooLarge(const Data* data_, int w_);

 protected:
  static int differenceOf(const Data* data_);  // the balance the withdrawal will leave, before any penalty
  static bool isDifferenceLessThanMinBalance(const Data* data_);
};

#endif  // BANK_ACTIONS_WITHDRAW_A_H
