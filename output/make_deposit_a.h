#ifndef BANK_OUTPUT_MAKE_DEPOSIT_A_H
#define BANK_OUTPUT_MAKE_DEPOSIT_A_H

class Data;

// Adds the deposit amount to the current account.
class make_deposit_a {
 public:
  virtual ~make_deposit_a() = default;
  virtual bool make_deposit(Data* data_) = 0;

 protected:
  // Adds getD(), ends an overdraft at the minimum, marks the account for the file.
  static void applyDeposit(Data* data_);
};

#endif  // BANK_OUTPUT_MAKE_DEPOSIT_A_H
