#ifndef BANK_ACTIONS_LOGIN_A_H
#define BANK_ACTIONS_LOGIN_A_H

class Data;
class MDA_EFSM;

// Finds the account of a user id, in memory or in the account file, and starts the login.
class login_a {
 public:
  virtual ~login_a();
  virtual bool login(int y_, Data* data_, MDA_EFSM* M_) = 0;

 protected:
  // Logs in from the file copy, or fails when the file has none or the id is negative. The current account stays
  // as it is: the loaded record becomes current only at a correct pin.
  static bool loginFromFile(int y_, Data* data_, MDA_EFSM* M_);
};

#endif  // BANK_ACTIONS_LOGIN_A_H
