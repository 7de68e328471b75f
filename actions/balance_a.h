#ifndef BANK_ACTIONS_BALANCE_A_H
#define BANK_ACTIONS_BALANCE_A_H

class MDA_EFSM;

// Asks for the balance; the state decides whether it is shown.
class balance_a {
 public:
  virtual ~balance_a();
  virtual bool balance(MDA_EFSM* M_) = 0;  // no store: the output reads the balance itself
};

#endif  // BANK_ACTIONS_BALANCE_A_H
