#ifndef BANK_OUTPUT_INCORRECT_PIN_MSG_A_H
#define BANK_OUTPUT_INCORRECT_PIN_MSG_A_H

class Data;

// Reports a wrong pin and forgets it.
class incorrect_pin_msg_a {
 public:
  virtual ~incorrect_pin_msg_a() = default;
  virtual bool incorrect_pin_msg(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_INCORRECT_PIN_MSG_A_H
