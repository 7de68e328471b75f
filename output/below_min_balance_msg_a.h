#ifndef BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_A_H
#define BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_A_H

class Data;

// Refuses a withdrawal from an overdrawn account.
class below_min_balance_msg_a {
 public:
  virtual ~below_min_balance_msg_a() = default;
  virtual bool below_min_balance_msg(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_BELOW_MIN_BALANCE_MSG_A_H
