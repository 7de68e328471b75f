#include "actions/logout_1.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "core/MDA_EFSM.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

bool logout_1::logout(Data* data_, MDA_EFSM* M_) {
  const std::vector<std::shared_ptr<AccountInfo>>& accounts = *data_->getAccounts();
  const std::size_t count = accounts.size();
  for (std::size_t index = 0; index < count; ++index) {
    const int id = accounts[index]->getID();
    if (data_->getNeedsToBeFlushedToFile(id)) {
      data_->writeAccountInfoToFile(static_cast<int>(index));
      // Cleared even when the write failed: the file has told it on standard error, and we do not retry.
      data_->setNeedsToBeFlushedToFile(id, false);
    }
  }
  M_->logout();  // in IDLE the machine ignores it, yet the accounts are saved all the same
  return true;
}
