#ifndef BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_A_H
#define BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_A_H

class Data;

// Reports that the pin attempts of a login are used up.
class too_many_attempts_msg_a {
 public:
  virtual ~too_many_attempts_msg_a() = default;
  virtual bool too_many_attempts_msg(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_TOO_MANY_ATTEMPTS_MSG_A_H
