/*
 * Declares a concrete penalty step, with the base's applyPenalty within reach.
 */
#ifndef BANK_OUTPUT_PENALTY_1_H
#define BANK_OUTPUT_PENALTY_1_H

#include "output/penalty_a.h"

// Configuration #1: says nothing.
class penalty_1 : public penalty_a {
 public:
  bool penalty(Data* data_) override;
};

#endif  // BANK_OUTPUT_PENALTY_1_H
