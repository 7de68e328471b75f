#ifndef BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_A_H
#define BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_A_H

class Data;

// Refuses a transaction on an inactive account.
class inactive_account_msg_a {
 public:
  virtual ~inactive_account_msg_a() = default;
  virtual bool inactive_account_msg(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_INACTIVE_ACCOUNT_MSG_A_H
