#ifndef BANK_ACTIONS_DEPOSIT_A_H
#define BANK_ACTIONS_DEPOSIT_A_H

class Data;
class MDA_EFSM;

// Tells the machine whether the deposit stored in Data would leave the current account below the minimum balance.
class deposit_a {
 public:
  virtual ~deposit_a();
  virtual bool deposit(Data* data_, MDA_EFSM* M_) = 0;

  // The console's checks, on our own arithmetic. It asks for an amount only where the machine may take one: into an
  // active account. Elsewhere the machine refuses every deposit, and says why.
  static bool takesAmount(const Data* data_);
  // Whether a deposit of d_ that the machine would take leaves a balance that no int holds: the console refuses such
  // an amount as too large before the machine sees it.
  static bool isTooLarge(const Data* data_, int d_);

 protected:
  static int sumOf(const Data* data_);  // the balance the deposit will leave
  static bool isSumLessThanMinBalance(const Data* data_);
};

#endif  // BANK_ACTIONS_DEPOSIT_A_H
