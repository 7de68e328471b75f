/*
 * Routes each output operation to the strategy in its slot, passing the shared Data along and
 * returning the strategy's own result. The constructor fills the slots with configuration #1; the
 * setters then replace strategies one by one, or refill the slots after removeCurrentConfiguration
 * has emptied them. The operations do not check for an empty slot, so a slot must be filled before
 * its operation is called.
 */
#include "output/OutputProcessor.h"

#include <cassert>

#include "data/Data.h"
#include "output/activate_msg_1.h"
#include "output/below_min_balance_msg_1.h"
#include "output/deactivate_msg_1.h"
#include "output/display_balance_1.h"
#include "output/display_menu_1.h"
#include "output/inactive_account_msg_1.h"
#include "output/incorrect_id_msg_1.h"
#include "output/incorrect_pin_msg_1.h"
#include "output/make_deposit_1.h"
#include "output/make_withdraw_1.h"
#include "output/penalty_1.h"
#include "output/prompt_for_pin_1.h"
#include "output/too_many_attempts_msg_1.h"

// No strategy sees data_ while it is built; it gets the pointer anew with each call, so one
// strategy keeps nothing of Data through this class.
OutputProcessor::OutputProcessor(Data* data_)
    : _data(data_),
      _PFP(std::make_unique<prompt_for_pin_1>()),
      _IIM(std::make_unique<incorrect_id_msg_1>()),
      _IPM(std::make_unique<incorrect_pin_msg_1>()),
      _TMAM(std::make_unique<too_many_attempts_msg_1>()),
      _DM(std::make_unique<display_menu_1>()),
      _DAM(std::make_unique<deactivate_msg_1>()),
      _MW(std::make_unique<make_withdraw_1>()),
      _PE(std::make_unique<penalty_1>()),
      _MD(std::make_unique<make_deposit_1>()),
      _DB(std::make_unique<display_balance_1>()),
      _BMBM(std::make_unique<below_min_balance_msg_1>()),
      _AM(std::make_unique<activate_msg_1>()),
      _IAM(std::make_unique<inactive_account_msg_1>()) {}

OutputProcessor::~OutputProcessor() = default;

bool OutputProcessor::prompt_for_pin() {
  return _PFP->prompt_for_pin(_data);
}
bool OutputProcessor::incorrect_id_msg() {
  return _IIM->incorrect_id_msg(_data);
}
bool OutputProcessor::incorrect_pin_msg() {
  return _IPM->incorrect_pin_msg(_data);
}
bool OutputProcessor::too_many_attempts_msg() {
  return _TMAM->too_many_attempts_msg(_data);
}
bool OutputProcessor::display_menu() {
  return _DM->display_menu(_data);
}
bool OutputProcessor::deactivate_msg() {
  return _DAM->deactivate_msg(_data);
}
bool OutputProcessor::make_withdraw() {
  return _MW->make_withdraw(_data);
}
bool OutputProcessor::penalty() {
  return _PE->penalty(_data);
}
bool OutputProcessor::make_deposit() {
  return _MD->make_deposit(_data);
}
bool OutputProcessor::display_balance() {
  return _DB->display_balance(_data);
}
bool OutputProcessor::below_min_balance_msg() {
  return _BMBM->below_min_balance_msg(_data);
}
// More than text: the configuration #1 and #2 strategies set the active flag of the current
// account before they print, so Data must have a current account by now.
bool OutputProcessor::activate_msg() {
  return _AM->activate_msg(_data);
}
bool OutputProcessor::inactive_account_msg() {
  return _IAM->inactive_account_msg(_data);
}

// Goes straight to Data without a strategy, so it works while the slots are empty too.
void OutputProcessor::resetNumberOfAttempts() {
  _data->setAttempts(0);
}

// Each reset deletes the strategy and leaves null, so pointers taken from the getters earlier are
// dead after this.
void OutputProcessor::removeCurrentConfiguration() {
  _PFP.reset();
  _IIM.reset();
  _IPM.reset();
  _TMAM.reset();
  _DM.reset();
  _DAM.reset();
  _MW.reset();
  _PE.reset();
  _MD.reset();
  _DB.reset();
  _BMBM.reset();
  _AM.reset();
  _IAM.reset();
}

// The slot will delete what it is given, so the strategy must come from new and have no other
// owner. Null is accepted and leaves the slot empty.
void OutputProcessor::setPromptForPinA(prompt_for_pin_a* PFP_) {
  assert(PFP_ == nullptr || PFP_ != _PFP.get());  // adopting our own would free it
  _PFP.reset(PFP_);
}

void OutputProcessor::setIncorrectIdMsgA(incorrect_id_msg_a* IIM_) {
  // assert vanishes when NDEBUG is defined, so callers have to keep this rule themselves in every
  // build.
  assert(IIM_ == nullptr || IIM_ != _IIM.get());
  _IIM.reset(IIM_);
}

void OutputProcessor::setIncorrectPinMsgA(incorrect_pin_msg_a* IPM_) {
  assert(IPM_ == nullptr || IPM_ != _IPM.get());
  _IPM.reset(IPM_);
}

void OutputProcessor::setTooManyAttemptsMsgA(too_many_attempts_msg_a* TMAM_) {
  assert(TMAM_ == nullptr || TMAM_ != _TMAM.get());
  _TMAM.reset(TMAM_);
}

void OutputProcessor::setDisplayMenuA(display_menu_a* DM_) {
  assert(DM_ == nullptr || DM_ != _DM.get());
  _DM.reset(DM_);
}

void OutputProcessor::setDeactivateMsgA(deactivate_msg_a* DAM_) {
  assert(DAM_ == nullptr || DAM_ != _DAM.get());
  _DAM.reset(DAM_);
}

// Fills the slot that make_withdraw() uses.
void OutputProcessor::setMakeWithdrawMsgA(make_withdraw_a* MW_) {
  assert(MW_ == nullptr || MW_ != _MW.get());
  _MW.reset(MW_);
}

void OutputProcessor::setPenaltyA(penalty_a* PE_) {
  assert(PE_ == nullptr || PE_ != _PE.get());
  _PE.reset(PE_);
}

void OutputProcessor::setMakeDepositA(make_deposit_a* MD_) {
  assert(MD_ == nullptr || MD_ != _MD.get());
  _MD.reset(MD_);
}

void OutputProcessor::setDisplayBalanceA(display_balance_a* DB_) {
  assert(DB_ == nullptr || DB_ != _DB.get());
  _DB.reset(DB_);
}

void OutputProcessor::setBelowMinBalanceMsgA(below_min_balance_msg_a* BMBM_) {
  assert(BMBM_ == nullptr || BMBM_ != _BMBM.get());
  _BMBM.reset(BMBM_);
}

// After setActivateMsgA(new activate_msg_2), the next activate_msg() for account 7 prints "User
// account activated (id: 7)" instead of the table's text; the other twelve slots stay as they
// were.
void OutputProcessor::setActivateMsgA(activate_msg_a* AM_) {
  assert(AM_ == nullptr || AM_ != _AM.get());
  _AM.reset(AM_);
}

void OutputProcessor::setInactiveAccountMsgA(inactive_account_msg_a* IAM_) {
  assert(IAM_ == nullptr || IAM_ != _IAM.get());
  _IAM.reset(IAM_);
}
