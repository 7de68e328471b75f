#include "actions/deactivate_1.h"

#include "actions/activate_a.h"
#include "core/MDA_EFSM.h"

bool deactivate_1::deactivate(Data* data_, MDA_EFSM* M_) {
  bool isPinCorrect = false;
  if (!activate_a::readEnteredPin(data_, isPinCorrect)) return false;
  if (!activate_a::isChoiceStillMeant(data_, M_, false)) return false;
  M_->deactivate(isPinCorrect);
  return isPinCorrect;
}
