#ifndef BANK_OUTPUT_DISPLAY_BALANCE_A_H
#define BANK_OUTPUT_DISPLAY_BALANCE_A_H

class Data;

// Shows the balance of the current account.
class display_balance_a {
 public:
  virtual ~display_balance_a() = default;
  virtual bool display_balance(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_DISPLAY_BALANCE_A_H
