/*
 * Supplies the variants whose class names end in _1, one fresh heap object per call. Nothing is
 * cached or shared: two calls of the same method give two separate objects, and each needs its own
 * owner. The five actions made here are of the same classes that Account's constructor installs,
 * so a new Account already starts with them.
 */
#include "configuration/ConfigurationFactory1.h"

#include "actions/balance_1.h"
#include "actions/deposit_1.h"
#include "actions/login_1.h"
#include "actions/pin_1.h"
#include "actions/withdraw_1.h"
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

login_a* ConfigurationFactory1::makeLogin() const {
  // The conversion to login_a* needs the full definition of login_1, hence one include per product
  // above; the forward declarations would not show the compiler the base class.
  return new login_1();
}

pin_a* ConfigurationFactory1::makePin() const {
  return new pin_1();
}

deposit_a* ConfigurationFactory1::makeDeposit() const {
  return new deposit_1();
}

withdraw_a* ConfigurationFactory1::makeWithdraw() const {
  // Built without data or machine: Account::withdraw() passes both on each call.
  return new withdraw_1();
}

balance_a* ConfigurationFactory1::makeBalance() const {
  return new balance_1();
}

prompt_for_pin_a* ConfigurationFactory1::makePromptForPin() const {
  return new prompt_for_pin_1();
}

incorrect_id_msg_a* ConfigurationFactory1::makeIncorrectIdMsg() const {
  return new incorrect_id_msg_1();
}

incorrect_pin_msg_a* ConfigurationFactory1::makeIncorrectPinMsg() const {
  return new incorrect_pin_msg_1();
}

too_many_attempts_msg_a* ConfigurationFactory1::makeTooManyAttemptsMsg() const {
  return new too_many_attempts_msg_1();
}

display_menu_a* ConfigurationFactory1::makeDisplayMenu() const {
  return new display_menu_1();
}

deactivate_msg_a* ConfigurationFactory1::makeDeactivateMsg() const {
  return new deactivate_msg_1();
}

make_withdraw_a* ConfigurationFactory1::makeMakeWithdraw() const {
  // The doubled "make" is no slip: the product's own type is called make_withdraw_a.
  return new make_withdraw_1();
}

penalty_a* ConfigurationFactory1::makePenalty() const {
  return new penalty_1();
}

make_deposit_a* ConfigurationFactory1::makeMakeDeposit() const {
  return new make_deposit_1();
}

display_balance_a* ConfigurationFactory1::makeDisplayBalance() const {
  return new display_balance_1();
}

below_min_balance_msg_a* ConfigurationFactory1::makeBelowMinBalance() const {
  // The method's name lacks the "Msg" that its product's type carries.
  return new below_min_balance_msg_1();
}

activate_msg_a* ConfigurationFactory1::makeActivateMsg() const {
  return new activate_msg_1();
}

inactive_account_msg_a* ConfigurationFactory1::makeInactiveAccountMsg() const {
  return new inactive_account_msg_1();
}
