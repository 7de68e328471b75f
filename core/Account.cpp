#include "core/Account.h"

#include <cassert>

#include "actions/Action_Utilities.h"
#include "actions/activate_1.h"
#include "actions/balance_1.h"
#include "actions/deactivate_1.h"
#include "actions/deposit_1.h"
#include "actions/login_1.h"
#include "actions/logout_1.h"
#include "actions/open_account_1.h"
#include "actions/pin_1.h"
#include "actions/withdraw_1.h"
#include "core/MDA_EFSM.h"
#include "core/State.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "output/OutputProcessor.h"

// In the body, not an initializer list: that would follow declaration order and build _M before _OP and _data.
Account::Account() {
  // First, because the output processor is handed this pointer, and the machine in turn is handed
  // the processor's.
  _data = std::make_unique<Data>();
  _data->setMinBalance(0);
  _data->setOverdrawPenalty(25);
  _data->setMaxAttempts(3);
  _data->setAttempts(0);
  // Starting values only: a caller can replace the three parts through getData(), as the deposit
  // benchmark does with an empty drive.
  _data->setFileDrive("C:\\");
  _data->setFileDirectory("Temp\\");
  _data->setFileName("Bank_Accounts.bin");
  _OP = std::make_unique<OutputProcessor>(_data.get());
  _M = std::make_unique<MDA_EFSM>(_OP.get());
  // All nine actions are set from the start, so no command is refused for want of one until a
  // setter or removeCurrentConfiguration() empties a slot.
  _OA = std::make_unique<open_account_1>();
  _LI = std::make_unique<login_1>();
  _PI = std::make_unique<pin_1>();
  _LO = std::make_unique<logout_1>();
  _BA = std::make_unique<balance_1>();
  _W = std::make_unique<withdraw_1>();
  _D = std::make_unique<deposit_1>();
  _A = std::make_unique<activate_1>();
  _DA = std::make_unique<deactivate_1>();
}

// No part uses another while it is destroyed, so the members' own order will do; nothing reaches the file here.
Account::~Account() = default;

bool Account::open_account(int p_, int y_, int a_) {
  // The null test comes first and && stops there, so an empty slot gives false without a call. For
  // example, open_account(1234, 5, 100) passes pin 1234, user id 5 and balance 100 in that order.
  return _OA != nullptr && _OA->open_account(p_, y_, a_, _data.get(), _M.get());
}

bool Account::login(int y_) {
  return _LI != nullptr && _LI->login(y_, _data.get(), _M.get());
}

bool Account::pin(int p_) {
  return _PI != nullptr && _PI->pin(p_, _data.get(), _M.get());
}

bool Account::logout() {
  return _LO != nullptr && _LO->logout(_data.get(), _M.get());
}

bool Account::balance() {
  return _BA != nullptr && _BA->balance(_M.get());
}

bool Account::withdraw(int w_) {
  if (_W == nullptr) return false;  // without a strategy the amount is not even stored
  const AccountChange change = changeCurrentAccount();
  if (change.isEnded()) return false;
  _data->setW(w_);
  return _W->withdraw(_data.get(), _M.get());
}

bool Account::deposit(int d_) {
  if (_D == nullptr) return false;  // likewise
  const AccountChange change = changeCurrentAccount();
  if (change.isEnded()) return false;
  _data->setD(d_);
  return _D->deposit(_data.get(), _M.get());
}

bool Account::activate() {
  return _A != nullptr && _A->activate(_data.get(), _M.get());
}

bool Account::deactivate() {
  return _DA != nullptr && _DA->deactivate(_data.get(), _M.get());
}

bool Account::refreshCurrentAccount() {
  // Uses no action object, so it needs no null test and does not depend on the configuration in
  // place.
  return followCurrentAccount(_data.get(), _M.get());
}

AccountChange Account::changeCurrentAccount() {
  return AccountChange(_data.get(), _M.get());
}

// Each setter asserts that the new object is not the one it holds: adopting our own would free it.
void Account::setMDA_EFSM(MDA_EFSM* M_) {
  // Null passes the check and empties the slot, but getState() and getStateID() dereference _M
  // untested, so a machine must be in place before they are called.
  assert(M_ == nullptr || M_ != _M.get());
  _M.reset(M_);
}

void Account::setOutputProcessor(OutputProcessor* OP_) {
  // This frees the processor on which the current machine was built, so replace the machine too
  // before the next command.
  assert(OP_ == nullptr || OP_ != _OP.get());
  _OP.reset(OP_);
}

void Account::setOpenAcountA(open_account_a* OA_) {
  assert(OA_ == nullptr || OA_ != _OA.get());
  _OA.reset(OA_);
}

void Account::setLoginA(login_a* LI_) {
  // Pointers obtained earlier from getLoginA() dangle after this, as the old action is deleted;
  // the same holds for the other setters and their getters.
  assert(LI_ == nullptr || LI_ != _LI.get());
  _LI.reset(LI_);
}

void Account::setPinA(pin_a* PI_) {
  assert(PI_ == nullptr || PI_ != _PI.get());
  _PI.reset(PI_);
}

void Account::setLogoutA(logout_a* LO_) {
  assert(LO_ == nullptr || LO_ != _LO.get());
  _LO.reset(LO_);
}

void Account::setBalanceA(balance_a* BA_) {
  assert(BA_ == nullptr || BA_ != _BA.get());
  _BA.reset(BA_);
}

void Account::setWithdrawA(withdraw_a* W_) {
  assert(W_ == nullptr || W_ != _W.get());
  _W.reset(W_);
}

void Account::setDepositA(deposit_a* D_) {
  assert(D_ == nullptr || D_ != _D.get());
  _D.reset(D_);
}

void Account::setActivateA(activate_a* A_) {
  assert(A_ == nullptr || A_ != _A.get());
  _A.reset(A_);
}

void Account::setDeactivateA(deactivate_a* DA_) {
  assert(DA_ == nullptr || DA_ != _DA.get());
  _DA.reset(DA_);
}

void Account::setMinBalance(int minBalance_) {
  // The actions receive this same Data, so a new limit is there for the next command.
  _data->setMinBalance(minBalance_);
}

void Account::setOverdrawPenalty(int overdrawPenalty_) {
  _data->setOverdrawPenalty(overdrawPenalty_);
}

void Account::setMaxAttempts(int maxAttempts_) {
  _data->setMaxAttempts(maxAttempts_);
}

std::string Account::getState() const {
  return _M->getCurrentState()->getDescription();
}

int Account::getStateID() const {
  return _M->getCurrentState()->getID();
}

int Account::getMinBalance() const {
  return _data->getMinBalance();
}

int Account::getOverdrawPenalty() const {
  return _data->getOverdrawPenalty();
}

int Account::getMaxAttempts() const {
  return _data->getMaxAttempts();
}

int Account::getAttempts() const {
  return _data->getAttempts();
}

bool Account::getIsActive() const {
  // Reads the current account as the data holds it; call refreshCurrentAccount() first where
  // another program's changes matter.
  return _data->getCurrentAccountInfo()->getIsActive();
}

bool Account::getIsOverdrawn() const {
  return _data->getCurrentAccountInfo()->getIsOverdrawn();
}

// Afterwards login, pin, balance, withdraw and deposit return false until their setters supply new
// actions. Opening, logout, activation and deactivation keep theirs, and the data and machine stay
// as they are.
void Account::removeCurrentConfiguration() {
  _LI.reset();
  _PI.reset();
  _BA.reset();
  _W.reset();
  _D.reset();
}
