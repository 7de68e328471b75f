#include "configuration/ConfigurationSettings.h"

#include <array>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "actions/balance_a.h"
#include "actions/deposit_a.h"
#include "actions/login_a.h"
#include "actions/pin_a.h"
#include "actions/withdraw_a.h"
#include "configuration/ConfigurationFactory.h"
#include "core/Account.h"
#include "core/ConfigurationIds.h"
#include "output/OutputProcessor.h"
#include "output/activate_msg_a.h"
#include "output/below_min_balance_msg_a.h"
#include "output/deactivate_msg_a.h"
#include "output/display_balance_a.h"
#include "output/display_menu_a.h"
#include "output/inactive_account_msg_a.h"
#include "output/incorrect_id_msg_a.h"
#include "output/incorrect_pin_msg_a.h"
#include "output/make_deposit_a.h"
#include "output/make_withdraw_a.h"
#include "output/penalty_a.h"
#include "output/prompt_for_pin_a.h"
#include "output/too_many_attempts_msg_a.h"

namespace {

// The class whose setter a strategy goes through: Account or OutputProcessor.
template <typename Setter>
struct HolderOf;
template <typename Holder, typename Family>
struct HolderOf<void (Holder::*)(Family*)> {
  using type = Holder;
};

template <typename Holder>
Holder* holderIn(const StrategyHolders& holders_);
template <>
Account* holderIn<Account>(const StrategyHolders& holders_) {
  return holders_.account;
}
template <>
OutputProcessor* holderIn<OutputProcessor>(const StrategyHolders& holders_) {
  return holders_.OP;
}

// A strategy setting: make_ of the factory goes straight into set_, and get_ tells what the slot holds.
template <auto make_, auto set_, auto get_>
constexpr SettingStrategy strategy(int made_) {
  using Holder = typename HolderOf<decltype(set_)>::type;
  return {made_, std::is_same_v<Holder, OutputProcessor>,
          [](const StrategyHolders& holders_, const ConfigurationFactory& cf_) {
            (holderIn<Holder>(holders_)->*set_)((cf_.*make_)());
          },
          [](const StrategyHolders& holders_) {
            const auto* held = (holderIn<Holder>(holders_)->*get_)();
            return held == nullptr ? InstalledStrategy{nullptr, nullptr} : InstalledStrategy{held, &typeid(*held)};
          },
          [](const ConfigurationFactory& cf_) -> const std::type_info& {
            const std::unique_ptr<const std::remove_pointer_t<decltype((cf_.*make_)())>> made((cf_.*make_)());
            return typeid(*made);
          }};
}

constexpr ConfigurationSetting kSettings[] = {
    {SettingIndexes::MAX_NUM_PIN_ATTEMPTS,
     {"1)     max # pin attempts: configuration #", "   max # pin attempts: 3", "   max # pin attempts: 5",
      "   max # pin attempts(config #", "): 3", "): 5"},
     {},
     {&Account::setMaxAttempts, &Account::getMaxAttempts, {3, 5}}},
    {SettingIndexes::MIN_ACCOUNT_BALANCE,
     {"2)    min account balance: configuration #", "  min account balance: 0", "  min account balance: 100",
      "  min account balance(config #", "): 0", "): 100"},
     {},
     {&Account::setMinBalance, &Account::getMinBalance, {0, 100}}},
    {SettingIndexes::OVERDRAW_PENALTY,
     {"3)       overdraw penalty: configuration #", "     overdraw penalty: 25 (lower min balance = bigger penalty)",
      "     overdraw penalty: 5 (bigger min balance = lower penalty)", "     overdraw penalty(config #",
      "): 25 (lower min = bigger penalty)", "): 5 (bigger min = lower penalty)"},
     {},
     {&Account::setOverdrawPenalty, &Account::getOverdrawPenalty, {25, 5}}},
    {SettingIndexes::LOGIN,
     {"4)                  login: configuration #", "                login: use local copy, else load file copy",
      "                login: load file copy (never use local copy)", "                login(config #",
      "): use local copy, else load file copy", "): load file copy (never use local copy)"},
     strategy<&ConfigurationFactory::makeLogin, &Account::setLoginA, &Account::getLoginA>(0),
     {}},
    {SettingIndexes::PIN,
     {"5)                    pin: configuration #", "                  pin: no extra output",
      "                  pin: output # pin \"attempts\" made", "                  pin(config #", "): no extra output",
      "): output # pin \"attempts\" made"},
     strategy<&ConfigurationFactory::makePin, &Account::setPinA, &Account::getPinA>(1),
     {}},
    {SettingIndexes::OPEN_ACCOUNT,
     {"6)           open account: configuration #", "         open account: default prompt",
      "         open account: output alternate prompt", "         open account(config #", "): default prompt",
      "): output alternate prompt"},
     {},
     {}},
    {SettingIndexes::BALANCE,
     {"7)                balance: configuration #", "              balance: no extra output",
      "              balance: output \"invoked\" message", "              balance(config #", "): no extra output",
      "): output \"invoked\" message"},
     strategy<&ConfigurationFactory::makeBalance, &Account::setBalanceA, &Account::getBalanceA>(4),
     {}},
    {SettingIndexes::DEPOSIT,
     {"8)                deposit: configuration #", "              deposit: no extra output",
      "              deposit: output \"min balance\", \"deposit\", \"new balance\"", "              deposit(config #",
      "): no extra output", "): output \"min balance\", \"deposit\", \"new balance\""},
     strategy<&ConfigurationFactory::makeDeposit, &Account::setDepositA, &Account::getDepositA>(2),
     {}},
    {SettingIndexes::WITHDRAW,
     {"9)               withdraw: configuration #", "             withdraw: no extra output",
      "             withdraw: output \"min balance\", \"withdraw\", \"new balance\"", "             withdraw(config #",
      "): no extra output", "): output \"min balance\", \"withdraw\", \"new balance\""},
     strategy<&ConfigurationFactory::makeWithdraw, &Account::setWithdrawA, &Account::getWithdrawA>(3),
     {}},
    {SettingIndexes::PIN_PROMPT,
     {"10)            pin prompt: configuration #", "           pin prompt: default prompt ",
      "           pin prompt: output alternate prompt", "           pin prompt(config #", "): default prompt ",
      "): output alternate prompt"},
     strategy<&ConfigurationFactory::makePromptForPin, &OutputProcessor::setPromptForPinA,
              &OutputProcessor::getPromptForPinA>(5),
     {}},
    {SettingIndexes::INCORRECT_ID_MSG,
     {"11)      incorrect id msg: configuration #", "     incorrect id msg: default message",
      "     incorrect id msg: output alternate message", "     incorrect id msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeIncorrectIdMsg, &OutputProcessor::setIncorrectIdMsgA,
              &OutputProcessor::getIncorrectIdMsgA>(6),
     {}},
    {SettingIndexes::INCORRECT_PIN_MSG,
     {"12)     incorrect pin msg: configuration #", "    incorrect pin msg: default message",
      "    incorrect pin msg: output alternate message", "    incorrect pin msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeIncorrectPinMsg, &OutputProcessor::setIncorrectPinMsgA,
              &OutputProcessor::getIncorrectPinMsgA>(7),
     {}},
    {SettingIndexes::TOO_MANY_ATTEMPTS_MSG,
     {"13) too many attempts msg: configuration #", "too many attempts msg: default message",
      "too many attempts msg: output alternate message", "too many attempts msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeTooManyAttemptsMsg, &OutputProcessor::setTooManyAttemptsMsgA,
              &OutputProcessor::getTooManyAttemptsMsgA>(8),
     {}},
    {SettingIndexes::DISPLAY_MENU,
     {"14)          display menu: configuration #",
      "         display menu: either \"Activate\" or \"Deactivate\" shown, not both",
      "         display menu: Both \"Activate / Deactivate\" shown", "         display menu(config #",
      "): either \"Activate\" or \"Deactivate\" shown, not both", "): Both \"Activate / Deactivate\" shown"},
     strategy<&ConfigurationFactory::makeDisplayMenu, &OutputProcessor::setDisplayMenuA,
              &OutputProcessor::getDisplayMenuA>(9),
     {}},
    {SettingIndexes::DEACTIVATE_MSG,
     {"15)        deactivate msg: configuration #", "       deactivate msg: default message",
      "       deactivate msg: output alternate message", "       deactivate msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeDeactivateMsg, &OutputProcessor::setDeactivateMsgA,
              &OutputProcessor::getDeactivateMsgA>(10),
     {}},
    {SettingIndexes::MAKE_WITHDRAW,
     {"16)         make withdraw: configuration #", "        make withdraw: no extra output",
      "        make withdraw: output \"overdrawn\" message when account is overdrawn", "        make withdraw(config #",
      "): no extra output", "): output \"overdrawn\" message when account is overdrawn"},
     strategy<&ConfigurationFactory::makeMakeWithdraw, &OutputProcessor::setMakeWithdrawMsgA,
              &OutputProcessor::getMakeWithdawA>(11),
     {}},
    {SettingIndexes::PENALTY_MSG,
     {"17)           penalty msg: configuration #", "          penalty msg: no extra output",
      "          penalty msg: output \"penalty\" message when account is overdrawn", "          penalty msg(config #",
      "): no extra output", "): output \"penalty\" message when account is overdrawn"},
     strategy<&ConfigurationFactory::makePenalty, &OutputProcessor::setPenaltyA, &OutputProcessor::getPenaltyA>(12),
     {}},
    {SettingIndexes::MAKE_DEPOSIT,
     {"18)          make deposit: configuration #", "         make deposit: no extra output",
      "         make deposit: output \"overdrawn\" message when account is overdrawn", "         make deposit(config #",
      "): no extra output", "): output \"overdrawn\" message when account is overdrawn"},
     strategy<&ConfigurationFactory::makeMakeDeposit, &OutputProcessor::setMakeDepositA,
              &OutputProcessor::getMakeDepositA>(13),
     {}},
    {SettingIndexes::DISPLAY_BALANCE,
     {"19)       display balance: configuration #", "      display balance: default balance message",
      "      display balance: output alternate balance message", "      display balance(config #",
      "): default balance message", "): output alternate balance message"},
     strategy<&ConfigurationFactory::makeDisplayBalance, &OutputProcessor::setDisplayBalanceA,
              &OutputProcessor::getDisplayBalanceA>(14),
     {}},
    {SettingIndexes::BELOW_MIN_BALANCE,
     {"20)     below min balance: configuration #", "    below min balance: default message",
      "    below min balance: output alternate message", "    below min balance(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeBelowMinBalance, &OutputProcessor::setBelowMinBalanceMsgA,
              &OutputProcessor::getBelowMinBalanceMsgA>(15),
     {}},
    {SettingIndexes::ACTIVATE_MSG,
     {"21)          activate msg: configuration #", "         activate msg: default message",
      "         activate msg: output alternate message", "         activate msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeActivateMsg, &OutputProcessor::setActivateMsgA,
              &OutputProcessor::getActivateMsgA>(16),
     {}},
    {SettingIndexes::INACTIVE_ACCOUNT_MSG,
     {"22)  inactive account msg: configuration #", " inactive account msg: default message",
      " inactive account msg: output alternate message", " inactive account msg(config #", "): default message",
      "): output alternate message"},
     strategy<&ConfigurationFactory::makeInactiveAccountMsg, &OutputProcessor::setInactiveAccountMsgA,
              &OutputProcessor::getInactiveAccountMsgA>(17),
     {}},
};

constexpr bool isInTableOrder() {
  for (std::size_t place = 0; place < std::size(kSettings); ++place) {
    if (kSettings[place].index != static_cast<int>(place)) return false;
  }
  return true;
}
static_assert(isInTableOrder(), "each setting sits at the place its index names");

constexpr std::size_t kStrategyCount = 18;

constexpr std::array<const ConfigurationSetting*, kStrategyCount> inMakeOrder() {
  std::array<const ConfigurationSetting*, kStrategyCount> ordered{};
  for (const ConfigurationSetting& setting : kSettings) {
    if (setting.strategy.made >= 0) ordered[static_cast<std::size_t>(setting.strategy.made)] = &setting;
  }
  return ordered;
}
constexpr std::array<const ConfigurationSetting*, kStrategyCount> kInMakeOrder = inMakeOrder();

constexpr bool isEveryMakeOperationInstalled() {
  for (const ConfigurationSetting* setting : kInMakeOrder) {
    if (setting == nullptr) return false;
  }
  return true;
}
static_assert(isEveryMakeOperationInstalled(), "each make operation of the factory has one setting");

}  // namespace

const char* SettingTexts::line(int configuration_) const {
  return configuration_ == ConfigurationIds::firstConfiguration ? line1 : line2;
}

const char* SettingTexts::mixAfter(int configuration_) const {
  return configuration_ == ConfigurationIds::firstConfiguration ? mixAfter1 : mixAfter2;
}

void ConfigurationSetting::apply(const StrategyHolders& holders_, const ConfigurationFactory& cf_,
                                 int configuration_) const {
  if (strategy.install != nullptr) strategy.install(holders_, cf_);
  if (number.set != nullptr) (holders_.account->*number.set)(number.numbers[configuration_]);
}

std::span<const ConfigurationSetting> configurationSettings() {
  return kSettings;
}

std::span<const ConfigurationSetting* const> strategySettingsInMakeOrder() {
  return kInMakeOrder;
}

void printListing(int configuration_) {
  for (const ConfigurationSetting& setting : kSettings) std::cout << setting.texts.line(configuration_) << std::endl;
}

void printMixListing(const std::vector<int>& configurations_) {
  for (const ConfigurationSetting& setting : kSettings) {
    const int configuration = configurations_.at(static_cast<std::size_t>(setting.index));
    std::cout << setting.texts.mixBefore << configuration + 1 << setting.texts.mixAfter(configuration) << std::endl;
  }
}

void printMixMenuItems(const std::vector<int>& configurations_) {
  for (const ConfigurationSetting& setting : kSettings) {
    std::cout << setting.texts.mixMenuLine << configurations_.at(static_cast<std::size_t>(setting.index)) + 1
              << std::endl;
  }
}
