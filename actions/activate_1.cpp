#include "actions/activate_1.h"

#include "actions/AccountChange.h"
#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool activate_1::activate(Data* data_, MDA_EFSM* M_) {
  bool isPinCorrect = false;
  if (!readEnteredPin(data_, isPinCorrect)) return false;
  const AccountChange change(data_, M_);
  if (!isChoiceStillMeant(change, M_, true)) return false;
  // The balance itself decides here, unlike at login, where the stored overdrawn flag does.
  const bool isAboveMinBalance = data_->getCurrentAccountInfo()->getB() >= data_->getMinBalance();
  M_->activate(isPinCorrect, isAboveMinBalance);
  return isPinCorrect;
}
