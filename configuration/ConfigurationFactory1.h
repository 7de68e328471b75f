#ifndef BANK_CONFIGURATION_CONFIGURATION_FACTORY_1_H
#define BANK_CONFIGURATION_CONFIGURATION_FACTORY_1_H

#include "configuration/ConfigurationFactory.h"

// Makes the configuration #1 variants.
class ConfigurationFactory1 : public ConfigurationFactory {
 public:
  // With override, a signature that drifts from the base fails to compile; a pure method left out
  // would keep this class abstract, and nobody could create it.
  login_a* makeLogin() const override;
  pin_a* makePin() const override;
  deposit_a* makeDeposit() const override;
  withdraw_a* makeWithdraw() const override;
  balance_a* makeBalance() const override;
  prompt_for_pin_a* makePromptForPin() const override;
  incorrect_id_msg_a* makeIncorrectIdMsg() const override;
  incorrect_pin_msg_a* makeIncorrectPinMsg() const override;
  too_many_attempts_msg_a* makeTooManyAttemptsMsg() const override;
  display_menu_a* makeDisplayMenu() const override;
  deactivate_msg_a* makeDeactivateMsg() const override;
  make_withdraw_a* makeMakeWithdraw() const override;
  penalty_a* makePenalty() const override;
  make_deposit_a* makeMakeDeposit() const override;
  display_balance_a* makeDisplayBalance() const override;
  below_min_balance_msg_a* makeBelowMinBalance() const override;
  activate_msg_a* makeActivateMsg() const override;
  inactive_account_msg_a* makeInactiveAccountMsg() const override;
};

#endif  // BANK_CONFIGURATION_CONFIGURATION_FACTORY_1_H
