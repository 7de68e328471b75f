/*
 * An abstract interface that hands out strategy objects as pointers to base types, so that a
 * caller can switch configuration by using another derived factory and need not name a concrete
 * strategy.
 */
#ifndef BANK_CONFIGURATION_CONFIGURATION_FACTORY_H
#define BANK_CONFIGURATION_CONFIGURATION_FACTORY_H

// Declarations are enough here because the factory only returns pointers; code that calls or
// deletes a strategy needs its full definition, since deleting an incomplete type can skip its
// destructor.
class login_a;
class pin_a;
class deposit_a;
class withdraw_a;
class balance_a;
class prompt_for_pin_a;
class incorrect_id_msg_a;
class incorrect_pin_msg_a;
class too_many_attempts_msg_a;
class display_menu_a;
class deactivate_msg_a;
class make_withdraw_a;
class penalty_a;
class make_deposit_a;
class display_balance_a;
class below_min_balance_msg_a;
class activate_msg_a;
class inactive_account_msg_a;

// Makes every strategy that depends on the configuration. Each call makes a new object, which the caller owns.
class ConfigurationFactory {
 public:
  // Virtual, so that deleting a derived factory through this base runs the derived destructor too.
  virtual ~ConfigurationFactory();
  // Pure, like the rest: a derived factory that leaves one out stays abstract and cannot be
  // instantiated.
  virtual login_a* makeLogin() const = 0;
  virtual pin_a* makePin() const = 0;
  virtual deposit_a* makeDeposit() const = 0;
  virtual withdraw_a* makeWithdraw() const = 0;
  virtual balance_a* makeBalance() const = 0;
  virtual prompt_for_pin_a* makePromptForPin() const = 0;
  virtual incorrect_id_msg_a* makeIncorrectIdMsg() const = 0;
  virtual incorrect_pin_msg_a* makeIncorrectPinMsg() const = 0;
  virtual too_many_attempts_msg_a* makeTooManyAttemptsMsg() const = 0;
  virtual display_menu_a* makeDisplayMenu() const = 0;
  virtual deactivate_msg_a* makeDeactivateMsg() const = 0;
  // Returns make_withdraw_a, a separate type from the withdraw_a of makeWithdraw; the doubled verb
  // keeps the two apart, as in makeMakeDeposit.
  virtual make_withdraw_a* makeMakeWithdraw() const = 0;
  virtual penalty_a* makePenalty() const = 0;
  virtual make_deposit_a* makeMakeDeposit() const = 0;
  virtual display_balance_a* makeDisplayBalance() const = 0;
  virtual below_min_balance_msg_a* makeBelowMinBalance() const = 0;
  virtual activate_msg_a* makeActivateMsg() const = 0;
  virtual inactive_account_msg_a* makeInactiveAccountMsg() const = 0;
};

#endif  // BANK_CONFIGURATION_CONFIGURATION_FACTORY_H
