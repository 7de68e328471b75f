/*
 * Hands the machine the freshly read flags and detects a move by comparing its state before and
 * after the event.
 */
#include "actions/Action_Utilities.h"

#include <iostream>

#include "core/MDA_EFSM.h"
#include "core/State.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool followCurrentAccount(Data* data_, MDA_EFSM* M_) {
  // Without a refresh the event is not raised, so the state stays put.
  if (!data_->refreshCurrentAccountInfo()) return false;
  const AccountInfo* current = data_->getCurrentAccountInfo();
  const State* before = M_->getCurrentState();
  // As at a login, the stored overdrawn flag decides, not the balance.
  M_->account_changed(!current->getIsOverdrawn(), current->getIsActive());
  const State* after = M_->getCurrentState();
  // Compared by address: staying on the same state object counts as no move.
  if (after == before) return false;
  std::cerr << "bank: account " << current->getID() << " was changed by another program; it is now "
            << after->getDescription() << std::endl;
  return true;
}
