#ifndef BANK_OUTPUT_INCORRECT_ID_MSG_A_H
#define BANK_OUTPUT_INCORRECT_ID_MSG_A_H

class Data;

// Reports a login with an unknown user id and forgets that id.
class incorrect_id_msg_a {
 public:
  virtual ~incorrect_id_msg_a() = default;
  virtual bool incorrect_id_msg(Data* data_) = 0;
};

#endif  // BANK_OUTPUT_INCORRECT_ID_MSG_A_H
