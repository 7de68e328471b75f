/*
 * Asks for the pin before the account file's lock is taken, then raises the deactivation inside
 * one change.
 */
#include "actions/deactivate_1.h"

#include "actions/AccountChange.h"
#include "actions/activate_a.h"
#include "core/MDA_EFSM.h"

bool deactivate_1::deactivate(Data* data_, MDA_EFSM* M_) {
  bool isPinCorrect = false;
  if (!activate_a::readEnteredPin(data_, isPinCorrect)) return false;
  const AccountChange change(data_, M_);
  if (!activate_a::isChoiceStillMeant(change, M_, false)) return false;
  // Raised for a wrong pin too.
  M_->deactivate(isPinCorrect);
  return isPinCorrect;
}
