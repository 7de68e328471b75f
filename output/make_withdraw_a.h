#ifndef BANK_OUTPUT_MAKE_WITHDRAW_A_H
#define BANK_OUTPUT_MAKE_WITHDRAW_A_H

class Data;

// Takes the withdrawal amount from the current account.
class make_withdraw_a {
 public:
  virtual ~make_withdraw_a() = default;
  virtual bool make_withdraw(Data* data_) = 0;

 protected:
  // Subtracts getW(), starts an overdraft below the minimum, marks the account for the file.
  static void applyWithdraw(Data* data_);
};

#endif  // BANK_OUTPUT_MAKE_WITHDRAW_A_H
