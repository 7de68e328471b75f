#ifndef BANK_OUTPUT_ACTIVATE_MSG_A_H
#define BANK_OUTPUT_ACTIVATE_MSG_A_H

class Data;

// Activates the current account and confirms it.
class activate_msg_a {
 public:
  virtual ~activate_msg_a() = default;
  virtual bool activate_msg(Data* data_) = 0;

 protected:
  // Sets the active flag, marks the account for the file and clears the temporary pin.
  static void applyActivation(Data* data_);
};

#endif  // BANK_OUTPUT_ACTIVATE_MSG_A_H
