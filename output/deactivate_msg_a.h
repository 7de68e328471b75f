#ifndef BANK_OUTPUT_DEACTIVATE_MSG_A_H
#define BANK_OUTPUT_DEACTIVATE_MSG_A_H

class Data;

// Deactivates the current account and confirms it.
class deactivate_msg_a {
 public:
  virtual ~deactivate_msg_a() = default;
  virtual bool deactivate_msg(Data* data_) = 0;

 protected:
  // Clears the active flag, marks the account for the file and clears the temporary pin.
  static void applyDeactivation(Data* data_);
};

#endif  // BANK_OUTPUT_DEACTIVATE_MSG_A_H
