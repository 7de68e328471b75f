#ifndef BANK_ACTIONS_DEACTIVATE_A_H
#define BANK_ACTIONS_DEACTIVATE_A_H

class Data;
class MDA_EFSM;

// Asks for the pin and tells the machine whether the current account may be deactivated.
class deactivate_a {
 public:
  virtual bool deactivate(Data* data_, MDA_EFSM* M_) = 0;  // the operation comes before the destructor here
  virtual ~deactivate_a();
};

#endif  // BANK_ACTIONS_DEACTIVATE_A_H
