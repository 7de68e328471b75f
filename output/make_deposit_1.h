/*
 * Declares a concrete deposit step, with the base's applyDeposit at hand for the balance.
 */
#ifndef BANK_OUTPUT_MAKE_DEPOSIT_1_H
#define BANK_OUTPUT_MAKE_DEPOSIT_1_H

#include "output/make_deposit_a.h"

// Configuration #1: says nothing.
class make_deposit_1 : public make_deposit_a {
 public:
  bool make_deposit(Data* data_) override;
};

#endif  // BANK_OUTPUT_MAKE_DEPOSIT_1_H
