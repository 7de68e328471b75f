#ifndef BANK_CORE_IDLE_H
#define BANK_CORE_IDLE_H

#include "core/State.h"

// No one is logged in: we wait for a user id.
class Idle : public State {
 public:
  bool correct_login(int& nextStateId_) override;
  bool incorrect_login() override;
};

#endif  // BANK_CORE_IDLE_H
