#ifndef BANK_ACTIONS_PIN_A_H
#define BANK_ACTIONS_PIN_A_H

class Data;
class MDA_EFSM;

// Checks the pin of the login in progress and counts the wrong ones.
class pin_a {
 public:
  virtual ~pin_a();
  virtual bool pin(int p_, Data* data_, MDA_EFSM* M_) = 0;

 protected:
  // With no login in progress, or no account for it to log into, every pin is wrong.
  static bool isLoginPinCorrect(int p_, Data* data_);
  // Takes a file copy into memory, replacing the in-memory one, and ends the login in progress.
  static void acceptLogin(Data* data_);
  // One change: the state is derived from the account as the file holds it now, and an inactive account's
  // deactivation, which the login confirms, is written before it is shown. False, and no event, when the session was
  // told to end before the change could begin.
  static bool raiseCorrectPin(Data* data_, MDA_EFSM* M_);
  static bool raiseIncorrectPin(Data* data_, MDA_EFSM* M_);  // after the attempt has been counted
};

#endif  // BANK_ACTIONS_PIN_A_H
