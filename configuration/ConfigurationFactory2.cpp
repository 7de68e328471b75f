/*
 * Supplies the _2 counterpart of each product, behind the same abstract types, so code that holds
 * a ConfigurationFactory switches variants by switching the factory object. As in the _1 factory,
 * each call allocates anew and keeps no pointer to the result. Account's constructor does not use
 * these classes; the actions among them get into an Account through its setters, which take over
 * ownership.
 */
#include "configuration/ConfigurationFactory2.h"

#include "actions/balance_2.h"
#include "actions/deposit_2.h"
#include "actions/login_2.h"
#include "actions/pin_2.h"
#include "actions/withdraw_2.h"
#include "output/activate_msg_2.h"
#include "output/below_min_balance_msg_2.h"
#include "output/deactivate_msg_2.h"
#include "output/display_balance_2.h"
#include "output/display_menu_2.h"
#include "output/inactive_account_msg_2.h"
#include "output/incorrect_id_msg_2.h"
#include "output/incorrect_pin_msg_2.h"
#include "output/make_deposit_2.h"
#include "output/make_withdraw_2.h"
#include "output/penalty_2.h"
#include "output/prompt_for_pin_2.h"
#include "output/too_many_attempts_msg_2.h"

login_a* ConfigurationFactory2::makeLogin() const {
  // Passing this to Account::setLoginA() hands over ownership, so the caller must not delete it
  // afterwards.
  return new login_2();
}

pin_a* ConfigurationFactory2::makePin() const {
  return new pin_2();
}

deposit_a* ConfigurationFactory2::makeDeposit() const {
  return new deposit_2();
}

withdraw_a* ConfigurationFactory2::makeWithdraw() const {
  return new withdraw_2();
}

balance_a* ConfigurationFactory2::makeBalance() const {
  // Balance is the one action here that Account calls with the machine alone, without the data.
  return new balance_2();
}

prompt_for_pin_a* ConfigurationFactory2::makePromptForPin() const {
  return new prompt_for_pin_2();
}

incorrect_id_msg_a* ConfigurationFactory2::makeIncorrectIdMsg() const {
  return new incorrect_id_msg_2();
}

incorrect_pin_msg_a* ConfigurationFactory2::makeIncorrectPinMsg() const {
  return new incorrect_pin_msg_2();
}

too_many_attempts_msg_a* ConfigurationFactory2::makeTooManyAttemptsMsg() const {
  return new too_many_attempts_msg_2();
}

display_menu_a* ConfigurationFactory2::makeDisplayMenu() const {
  return new display_menu_2();
}

deactivate_msg_a* ConfigurationFactory2::makeDeactivateMsg() const {
  return new deactivate_msg_2();
}

make_withdraw_a* ConfigurationFactory2::makeMakeWithdraw() const {
  // A new strategy in the interface needs a method in both factories, or the one without it can no
  // longer be instantiated.
  return new make_withdraw_2();
}

penalty_a* ConfigurationFactory2::makePenalty() const {
  return new penalty_2();
}

make_deposit_a* ConfigurationFactory2::makeMakeDeposit() const {
  return new make_deposit_2();
}

display_balance_a* ConfigurationFactory2::makeDisplayBalance() const {
  return new display_balance_2();
}

below_min_balance_msg_a* ConfigurationFactory2::makeBelowMinBalance() const {
  // Returns a below_min_balance_msg_a, although the method's name stops short of "Msg".
  return new below_min_balance_msg_2();
}

activate_msg_a* ConfigurationFactory2::makeActivateMsg() const {
  return new activate_msg_2();
}

inactive_account_msg_a* ConfigurationFactory2::makeInactiveAccountMsg() const {
  return new inactive_account_msg_2();
}
