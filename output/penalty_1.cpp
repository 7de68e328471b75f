/*
 * Charges the penalty through the shared step and returns true without output.
 */
#include "output/penalty_1.h"

bool penalty_1::penalty(Data* data_) {
  applyPenalty(data_);
  return true;
}
