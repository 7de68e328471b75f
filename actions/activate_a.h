#ifndef BANK_ACTIONS_ACTIVATE_A_H
#define BANK_ACTIONS_ACTIVATE_A_H

class Data;
class MDA_EFSM;

// Asks for the pin and tells the machine whether the current account may be activated.
class activate_a {
 public:
  virtual ~activate_a();
  virtual bool activate(Data* data_, MDA_EFSM* M_) = 0;

  // Prompts for a pin on the console and checks it against the current account. Public because deactivation
  // asks in the very same way.
  static bool isEnteredPinCorrect(Data* data_);
};

#endif
