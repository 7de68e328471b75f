#ifndef BANK_ACTIONS_DEPOSIT_A_H
#define BANK_ACTIONS_DEPOSIT_A_H

class Data;
class MDA_EFSM;

// Tells the machine whether the deposit stored in Data would leave the current account below the minimum balance.
class deposit_a {
 public:
  virtual ~deposit_a();
  virtual bool deposit(Data* data_, MDA_EFSM* M_) = 0;

 protected:
  static int sumOf(const Data* data_);  // the balance the deposit will leave
  static bool isSumLessThanMinBalance(const Data* data_);
};

#endif
