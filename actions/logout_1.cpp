#include "actions/logout_1.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool logout_1::logout(Data* data_, MDA_EFSM* M_) {
  const std::vector<std::shared_ptr<AccountInfo>>& accounts = *data_->getAccounts();
  // Each change was written when it was made; an account is still flagged only where that write failed. We walk
  // those, in list order, and no other account.
  for (const int index : data_->getFlaggedAccountIndexes()) {
    data_->writeAccountInfoToFile(index);
    // Cleared even when the write failed again: the file has told it on standard error, and we do not retry.
    data_->setNeedsToBeFlushedToFile(accounts[static_cast<std::size_t>(index)]->getID(), false);
  }
  M_->logout();  // in IDLE the machine ignores it, yet the accounts are saved all the same
  return true;
}
