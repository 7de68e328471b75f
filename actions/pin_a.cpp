#include "actions/pin_a.h"

#include "actions/AccountChange.h"
#include "core/MDA_EFSM.h"
#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "data/Data.h"

pin_a::~pin_a() = default;

bool pin_a::isLoginPinCorrect(int p_, Data* data_) {
  if (data_->getTempId() < 0 || !data_->isPinCorrect(p_, data_->getTempId())) return false;
  // A caller that raises a second login while we wait for the pin can leave no account to log into.
  return data_->getIsCurrentAccountFromFile() || data_->getCurrentAccountInfo() != nullptr;
}

void pin_a::acceptLogin(Data* data_) {
  if (data_->getIsCurrentAccountFromFile()) {
    const int id = data_->getTempId();
    if (data_->hasAccountInfo(id)) data_->removeAccountInfo(id);
    AccountInfo* fileRecord = data_->getAccountFile()->getAccountInfo();
    data_->setCurrentAccountInfo(fileRecord);
    data_->addAccountInfo(fileRecord);
    data_->setIsCurrentAccountFromFile(false);
  }
  data_->setAttempts(0);
  data_->setTempId(-1);
}

bool pin_a::raiseCorrectPin(Data* data_, MDA_EFSM* M_) {
  const AccountChange change(data_);
  if (change.isEnded()) return false;
  const AccountInfo* current = data_->getCurrentAccountInfo();
  // The stored flag decides, not the balance: an account stays overdrawn until a deposit clears the flag.
  const bool isAboveMinBalance = !current->getIsOverdrawn();
  const bool isActive = current->getIsActive();
  return M_->correct_pin(isAboveMinBalance, isActive);
}

bool pin_a::raiseIncorrectPin(Data* data_, MDA_EFSM* M_) {
  const bool attemptsRemain = data_->getAttempts() < data_->getMaxAttempts();
  return M_->incorrect_pin(attemptsRemain);
}
