#ifndef BANK_ACTIONS_ACTIVATE_A_H
#define BANK_ACTIONS_ACTIVATE_A_H

class AccountChange;
class Data;
class MDA_EFSM;

// Asks for the pin and tells the machine whether the current account may be activated.
class activate_a {
 public:
  virtual ~activate_a();
  virtual bool activate(Data* data_, MDA_EFSM* M_) = 0;

  // Prompts for a pin on the console, which a terminal does not show, and checks it against the current account
  // (isPinCorrect_). False when standard input ends or a signal comes instead: the session ends there, and the
  // machine is told nothing. Public because deactivation asks in the very same way.
  static bool readEnteredPin(Data* data_, bool& isPinCorrect_);
  // Once the pin is typed, the rest of the choice is one change_, whose fresh read may have moved the session, for
  // another program may have acted meanwhile. When it moved into a state where the choice means nothing (activating_
  // an account that is active by now, or deactivating one that is inactive), the choice is not carried out: the
  // account menu of that state is shown, and false returned. So it is when the session was told to end meanwhile,
  // without the menu.
  static bool isChoiceStillMeant(const AccountChange& change_, MDA_EFSM* M_, bool activating_);
};

#endif  // BANK_ACTIONS_ACTIVATE_A_H
