/*
 * Takes a login: an accepted id leads to CHECK_PIN, while a refused one leaves nextStateId_
 * untouched, so we stay.
 */
#include "core/Idle.h"

#include "output/OutputProcessor.h"

bool Idle::correct_login(int& nextStateId_) {
  nextStateId_ = StateIds::CHECK_PIN;
  return getOutputProcessor()->prompt_for_pin();
}

bool Idle::incorrect_login() {
  return getOutputProcessor()->incorrect_id_msg();
}
