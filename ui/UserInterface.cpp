#include "ui/UserInterface.h"

#include <iostream>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "actions/AccountChange.h"
#include "actions/deposit_a.h"
#include "actions/withdraw_a.h"
#include "configuration/ConfigurationFactory.h"
#include "configuration/ConfigurationFactory1.h"
#include "configuration/ConfigurationFactory2.h"
#include "configuration/ConfigurationSettings.h"
#include "core/Account.h"
#include "core/ConfigurationIds.h"
#include "core/MDA_EFSM.h"
#include "core/StateIds.h"
#include "data/AccountInfo.h"
#include "data/Data.h"
#include "data/SessionEnd.h"
#include "output/OutputProcessor.h"
#include "output/Output_Utilities.h"
#include "output/display_menu_a.h"
#include "ui/String_Utilities.h"

namespace {

constexpr int kLineLength = 1000;
constexpr std::size_t kMixMenuWidth = 49;  // the MIX menu's rules are wider than the other menus'

// Said of an amount that would take the balance past what an int holds.
const std::string kTooLargeMessage = "is too large for the account balance.  Please try again.";

// The MIX item number of the first setting that is an output strategy.
int firstOutputItem() {
  const std::span<const ConfigurationSetting> settings = configurationSettings();
  for (const ConfigurationSetting& setting : settings) {
    if (setting.strategy.isOutput) return setting.index + 1;
  }
  return static_cast<int>(settings.size()) + 1;
}

}  // namespace

UserInterface::UserInterface()
    : _account(std::make_unique<Account>()),
      _showRootMenu(true),
      _showSubMenu1(true),
      _endSession(false),
      _id(-1),
      _pn(-1),
      _a(-1),
      _notAnIntegerMessage("must be a positive integer value.  Please try again."),
      _notGreaterThanMinBalanceMessage("must be greater than min balance.  Please try again."),
      _incorrectMenuSelectionMessage("Incorrect menu selection.  Please try again."),
      _inputNotReceivedMessage("Error: user input was not retrieved."),
      _currentConfiguration(ConfigurationIds::firstConfiguration),
      _minSelection(1),
      _maxSelection(static_cast<int>(configurationSettings().size())),
      _startOPSelection(firstOutputItem()),
      MAX_NUM_PIN_ATTEMPTS_INDEX(SettingIndexes::MAX_NUM_PIN_ATTEMPTS),
      MIN_ACCOUNT_BALANCE_INDEX(SettingIndexes::MIN_ACCOUNT_BALANCE),
      OVERDRAW_PENALTY_INDEX(SettingIndexes::OVERDRAW_PENALTY),
      LOGIN_INDEX(SettingIndexes::LOGIN),
      PIN_INDEX(SettingIndexes::PIN),
      OPEN_ACCOUNT_INDEX(SettingIndexes::OPEN_ACCOUNT),
      BALANCE_INDEX(SettingIndexes::BALANCE),
      DEPOSIT_INDEX(SettingIndexes::DEPOSIT),
      WITHDRAW_INDEX(SettingIndexes::WITHDRAW),
      PIN_PROMPT_INDEX(SettingIndexes::PIN_PROMPT),
      INCORRECT_ID_MSG_INDEX(SettingIndexes::INCORRECT_ID_MSG),
      INCORRECT_PIN_MSG_INDEX(SettingIndexes::INCORRECT_PIN_MSG),
      TOO_MANY_ATTEMPTS_MSG_INDEX(SettingIndexes::TOO_MANY_ATTEMPTS_MSG),
      DISPLAY_MENU_INDEX(SettingIndexes::DISPLAY_MENU),
      DEACTIVATE_MSG_INDEX(SettingIndexes::DEACTIVATE_MSG),
      MAKE_WITHDRAW_INDEX(SettingIndexes::MAKE_WITHDRAW),
      PENALTY_MSG_INDEX(SettingIndexes::PENALTY_MSG),
      MAKE_DEPOSIT_INDEX(SettingIndexes::MAKE_DEPOSIT),
      DISPLAY_BALANCE_INDEX(SettingIndexes::DISPLAY_BALANCE),
      BELOW_MIN_BALANCE_INDEX(SettingIndexes::BELOW_MIN_BALANCE),
      ACTIVATE_MSG_INDEX(SettingIndexes::ACTIVATE_MSG),
      INACTIVE_ACCOUNT_MSG_INDEX(SettingIndexes::INACTIVE_ACCOUNT_MSG),
      _inputEnded(false) {
  _currentMixConfigurations.assign(static_cast<std::size_t>(_maxSelection), ConfigurationIds::firstConfiguration);
}

// Defaulted in a file that includes core/Account.h: deleting an Account through a unique_ptr needs
// the complete type, which a forward declaration would not give.
UserInterface::~UserInterface() = default;

// The session: its loop, the title and the root menu, and the logout that ends a user's part of it.

void UserInterface::startProgram() {
  bool outOfMemory = false;
  try {
    runSession();
  } catch (const std::bad_alloc&) {
    // What was under way stays where it got to: every change shown is saved already.
    outOfMemory = true;
    tellOutOfMemory();
    _inputEnded = true;
  }
  // A user still logged in when input ends is logged out as by choice 6: every change was saved when it was made, and
  // logout tries once more any whose save failed.
  if (!_inputEnded || _showRootMenu) return;
  try {
    logOut();
  } catch (const std::bad_alloc&) {
    if (!outOfMemory) tellOutOfMemory();
  }
}

void UserInterface::runSession() {
  showApplicationTitle();
  while (!_endSession && !_inputEnded) {
    if (_showRootMenu) {
      showRootMenu();
      const std::string line = promptForInput("", kLineLength);
      if (_inputEnded) break;
      parseRootMenuInput(line);
    } else {
      const std::string line = promptForInput(">", kLineLength);
      if (_inputEnded) break;
      parseMainMenuInput(line);
    }
  }
}

void UserInterface::tellOutOfMemory() {
  std::cerr << "bank: out of memory: the session ends here, and every change shown is saved" << std::endl;
}

// Only passes the pointer on and takes no ownership. The observer has to outlive this object, as
// it does in main, where it is declared first and so destroyed last. Set it before startProgram,
// or the events up to that point go unobserved.
void UserInterface::setMachineObserver(MachineObserver* observer_) {
  _account->getMDA_EFSM()->setObserver(observer_);
}

void UserInterface::showApplicationTitle() {
  std::cout << "      BANK ACCOUNT PROGRAM" << std::endl;
  std::cout << "  a state machine at the counter" << std::endl;
  std::cout << "  built by the bank machine team" << std::endl;
  std::cout << std::endl;
}

void UserInterface::showRootMenu() {
  printBanner("        MENU SELECTIONS");
  std::cout << "1) Log In" << std::endl;
  std::cout << "2) Open Account" << std::endl;
  std::cout << "3) Manage Configuration" << std::endl;
  std::cout << "4) End Session" << std::endl;
  std::cout << std::endl;
}

void UserInterface::parseRootMenuInput(std::string inputString_) {
  if (inputString_.empty()) {
    showMessage(_inputNotReceivedMessage);
    return;
  }
  const int choice = strToInt(inputString_);
  if (choice == 1) {
    runLoginDialogue();
  } else if (choice == 2) {
    runOpeningDialogue();
  } else if (choice == 3) {
    showConfigurationSubMenu();
    const std::string line = promptForInput(">", kLineLength);
    if (_inputEnded) return;
    if (line.empty()) {
      showMessage(_inputNotReceivedMessage);
      return;
    }
    parseConfigurationSubMenuInput(line);
  } else if (choice == 4) {
    _endSession = true;
  } else {
    showMessage(_incorrectMenuSelectionMessage);
  }
}

void UserInterface::logOut() {
  _account->logout();
  _showRootMenu = true;
  if (_currentConfiguration == ConfigurationIds::firstConfiguration) {
    showMessage("The user was \"logged out\" - id: " + std::to_string(_id));
  } else if (_currentConfiguration == ConfigurationIds::secondConfiguration) {
    showMessage("The user was \"logged out\" (id: " + std::to_string(_id) + ")");
  } else {
    showMessage("The user was \"logged out\" id: " + std::to_string(_id));
  }
}

// Root choices 1 and 2: the login with its pins, and the opening of an account.

void UserInterface::runLoginDialogue() {
  std::cout << std::endl;
  std::cout << (usesFirstWording(LOGIN_INDEX) ? "Enter user id" : "Enter id");
  const std::string idLine = promptForInput(":", kLineLength);
  if (_inputEnded) return;
  const bool found = parseLoginInput(idLine);
  if (isToldToEnd() || !found) return;
  // The account core has just printed the label of the first pin.
  const std::string pinLine = promptForPin(":", kLineLength);
  if (_inputEnded) return;
  parsePinInput(pinLine);
  if (_inputEnded) return;
  std::cout << std::endl;
}

bool UserInterface::parseLoginInput(std::string inputString_) {
  // A rejected entry is still submitted as -1, so that the account core prints its incorrect id message.
  if (inputString_.empty()) {
    showMessage(_inputNotReceivedMessage);
    return _account->login(-1);
  }
  const int login_y = strToInt(inputString_);
  if (login_y < 0) {
    showMessage("\"Login\" " + _notAnIntegerMessage);
    return _account->login(-1);
  }
  const bool isLoginSuccessful = _account->login(login_y);
  if (isLoginSuccessful) _id = login_y;
  return isLoginSuccessful;
}

void UserInterface::parsePinInput(std::string inputString_) {
  int pin_p = -1;  // an empty entry resubmits the last converted pin
  std::string entry = inputString_;
  while (true) {
    bool isPinSuccessful = false;
    if (entry.empty()) {
      std::cout << _inputNotReceivedMessage << std::endl;
      isPinSuccessful = _account->pin(pin_p);
    } else {
      pin_p = strToInt(entry);
      if (pin_p < 0) {
        showMessage("\"Pin\" " + _notAnIntegerMessage);
        isPinSuccessful = _account->pin(-1);
      } else {
        isPinSuccessful = _account->pin(pin_p);
      }
    }
    if (isPinSuccessful) {
      _showRootMenu = false;
      _pn = pin_p;
      return;
    }
    if (isToldToEnd()) return;
    // Every failed entry counts as an attempt, so the core falls back to IDLE after the last one.
    if (_account->getStateID() == StateIds::IDLE) {
      _showRootMenu = true;
      return;
    }
    std::cout << (usesFirstWording(PIN_INDEX) ? "Enter user pin" : "Enter pin");
    entry = promptForPin(":", kLineLength);
    if (_inputEnded) return;
  }
}

void UserInterface::runOpeningDialogue() {
  const bool firstWording = usesFirstWording(OPEN_ACCOUNT_INDEX);
  std::cout << std::endl;
  std::cout << (firstWording ? "Enter account user id" : "Enter id");
  std::string line = promptForInput(":", kLineLength);
  if (_inputEnded || !parseUserIdInput(line)) return;
  std::cout << (firstWording ? "Enter account user pin" : "Enter pin");
  line = promptForPin(":", kLineLength);
  if (_inputEnded || !parseUserPinInput(line)) return;
  std::cout << (firstWording ? "Enter account initial balance" : "Enter balance");
  line = promptForInput(":", kLineLength);
  if (_inputEnded || !parseAccountBalanceInput(line)) return;
  std::cout << std::endl;
  const bool opened = _account->open_account(_pn, _id, _a);
  if (!opened && isToldToEnd()) return;
  if (!opened) {
    showMessage("User account was NOT opened (id already exists, file error, or initial balance too small).");
  } else if (firstWording) {
    showMessage("User account was opened - id: " + std::to_string(_id) + ", balance: " + std::to_string(_a));
  } else {
    showMessage("User account was opened (id: " + std::to_string(_id) + ", balance: " + std::to_string(_a) + ")");
  }
}

// Overwrites _id although no account exists yet. That does no harm to the logout message, since a
// successful login sets _id again before logOut can run.
bool UserInterface::parseUserIdInput(std::string inputString_) {
  int login_y = -1;
  if (!isOpeningEntryValid(inputString_, "\"Login\" ", login_y)) return false;
  _id = login_y;
  return true;
}

// The checked pin waits in _pn until the balance has been accepted too and open_account takes all
// three values.
bool UserInterface::parseUserPinInput(std::string inputString_) {
  int pin_p = -1;
  if (!isOpeningEntryValid(inputString_, "\"Pin\" ", pin_p)) return false;
  _pn = pin_p;
  return true;
}

bool UserInterface::parseAccountBalanceInput(std::string inputString_) {
  int balance_b = -1;
  if (!isOpeningEntryValid(inputString_, "Initial \"balance\" amount ", balance_b)) return false;
  // The minimum itself is accepted, whatever the message says.
  if (_account->getMinBalance() > balance_b) {
    showMessage("Initial \"balance\" amount " + _notGreaterThanMinBalanceMessage);
    return false;
  }
  _a = balance_b;
  return true;
}

bool UserInterface::isOpeningEntryValid(const std::string& inputString_, const char* label_, int& value_) const {
  if (inputString_.empty()) {
    showMessage(_inputNotReceivedMessage);
    return false;
  }
  value_ = strToInt(inputString_);
  if (value_ < 0) {
    showMessage(label_ + _notAnIntegerMessage);
    return false;
  }
  return true;
}

// The account menu, and the amounts of its transactions.

void UserInterface::showMainMenu() {
  if (!usesFirstWording(DISPLAY_MENU_INDEX)) {
    display_menu_a::printMenu("4) Activate / Deactivate Account");
  } else {
    display_menu_a::printMenu(_account->getIsActive() ? "4) Deactivate Account" : "4) Activate Account");
  }
}

void UserInterface::parseMainMenuInput(std::string inputString_) {
  const int choice = strToInt(inputString_);
  // Each choice decides on the account as the file holds it when the choice is made: where another program has changed
  // it, the session first takes the state that a login would give now, and the choice goes as it goes in that state.
  // Deposit and Withdraw read it in the change that decides whether an amount is asked.
  const bool readsFirst = choice == 1 || choice == 4 || choice == 5;
  const bool moved = readsFirst && _account->refreshCurrentAccount();
  if (isToldToEnd()) return;
  if (choice == 1) {
    _account->balance();
  } else if (choice == 2) {
    if (!isAmountAsked(true)) return;
    std::cout << "Enter \"deposit\" amount";
    const std::string line = promptForInput(":", kLineLength);
    if (_inputEnded) return;
    parseDepositAmountInput(line);
  } else if (choice == 3) {
    if (!isAmountAsked(false)) return;
    std::cout << "Enter \"withdraw\" amount";
    const std::string line = promptForInput(":", kLineLength);
    if (_inputEnded) return;
    parseWithdrawAmountInput(line);
  } else if (choice == 4) {
    if (moved) {
      showMainMenu();  // the menu it was chosen from no longer holds: the user sees the new one, and is asked nothing
    } else if (_account->getIsActive()) {
      _account->deactivate();
    } else {
      _account->activate();
    }
    // The pin that the account core asked for never came, or a signal came while it waited for the lock after the
    // pin: the session ends there, as at every other prompt.
    if (inputHasEnded() || SessionEnd::isToldToEnd()) _inputEnded = true;
  } else if (choice == 5) {
    showMessage("Current state: " + _account->getState());
    showMainMenu();
  } else if (choice == 6) {
    logOut();
  } else {
    showMessage(_incorrectMenuSelectionMessage);
    showMainMenu();
  }
}

// Whether the account takes an amount is decided on the account as the file holds it under the lock; where it takes
// none, the account core refuses the transaction in that same change, and says why. The lock is let go before the
// amount is asked for.
bool UserInterface::isAmountAsked(bool isDeposit_) {
  const AccountChange change = _account->changeCurrentAccount();
  if (isToldToEnd()) return false;
  const Data* data = _account->getData();
  if (isDeposit_ ? deposit_a::takesAmount(data) : withdraw_a::takesAmount(data)) return true;
  if (isDeposit_) {
    _account->deposit(0);  // the account core answers with its inactive-account message
  } else {
    _account->withdraw(0);  // refused by the account core, which says why
  }
  return false;
}

// Every line of the choice is typed: the rest is one change to the account (AccountChange), whose fresh read the
// account core and our checks of the amount decide on, so that no other program acts in between.
bool UserInterface::parseDepositAmountInput(std::string inputString_) {
  const AccountChange change = _account->changeCurrentAccount();
  if (isToldToEnd()) return false;
  const int deposit_d = strToInt(inputString_);
  if (deposit_d < 0) return refuseAmount("\"Deposit\" amount ", _notAnIntegerMessage);
  // The account core adds in int; a sum past the largest int is refused here, before it gets there.
  if (deposit_a::isTooLarge(_account->getData(), deposit_d)) {
    return refuseAmount("\"Deposit\" amount ", kTooLargeMessage);
  }
  return _account->deposit(deposit_d);
}

bool UserInterface::parseWithdrawAmountInput(std::string inputString_) {
  const AccountChange change = _account->changeCurrentAccount();
  if (isToldToEnd()) return false;
  const int withdraw_w = strToInt(inputString_);
  if (withdraw_w < 0) return refuseAmount("\"Withdraw\" amount ", _notAnIntegerMessage);
  if (withdraw_a::isTooLarge(_account->getData(), withdraw_w)) {
    return refuseAmount("\"Withdraw\" amount ", kTooLargeMessage);
  }
  return _account->withdraw(withdraw_w);
}

bool UserInterface::refuseAmount(const char* label_, const std::string& reason_) {
  showMessage(label_ + reason_);
  showMainMenu();  // no command reaches the account core, so no one else prints the menu
  return false;
}

// Root choice 3: the configuration menu with its listings, and the MIX menu.

void UserInterface::showConfigurationSubMenu() {
  printBanner("     CONFIGURATION SELECTIONS");
  std::cout << std::endl;
  std::cout << "WARNING: if configuration is changed from 1 to 2," << std::endl;
  std::cout << "         and the user logs into an account" << std::endl;
  std::cout << "         with 0 < balance < 100, if the user" << std::endl;
  std::cout << "         performs \"deposit\" or \"withdraw\"" << std::endl;
  std::cout << "         such that the balance remains in this range," << std::endl;
  std::cout << "         the system will change the account to the" << std::endl;
  std::cout << "         \"overdrawn\" state and apply a penalty" << std::endl;
  std::cout << "         (i.e.: not overdrawn in #1, overdrawn in #2)." << std::endl;
  std::cout << std::endl;
  std::cout << "1) Set Configuration to ALL \"Configuration #1\"" << std::endl;
  std::cout << "2) Set Configuration to ALL \"Configuration #2\"" << std::endl;
  std::cout << "3) Pick a MIX of Configuration #1 & #2 settings" << std::endl;
  std::cout << "4) View Current Configuration" << std::endl;
  std::cout << "5) View Configuration Options" << std::endl;
  std::cout << "b) Back (previous menu)" << std::endl;
  std::cout << std::endl;
}

void UserInterface::parseConfigurationSubMenuInput(std::string inputString_) {
  _showSubMenu1 = true;
  while (_showSubMenu1) {
    const int choice = strToInt(inputString_);
    if (choice == 1) {
      const auto cf1 = std::make_unique<ConfigurationFactory1>();
      loadWholeConfiguration(cf1.get(), ConfigurationIds::firstConfiguration);
      showConfiguration1(true);
    } else if (choice == 2) {
      const auto cf2 = std::make_unique<ConfigurationFactory2>();
      loadWholeConfiguration(cf2.get(), ConfigurationIds::secondConfiguration);
      showConfiguration2(true);
    } else if (choice == 3) {
      runMixDialogue();
    } else if (inputString_ == "b" || inputString_ == "B") {
      _showSubMenu1 = false;
    } else if (choice == 4) {
      showCurrentListing();
    } else if (choice == 5) {
      showMessage("CONFIGURATION #1:");
      showConfiguration1(false);
      std::cout << std::endl;
      showMessage("CONFIGURATION #2:");
      showConfiguration2(false);
      std::cout << std::endl;
    } else {
      showMessage(_incorrectMenuSelectionMessage);
    }
    if (!_showSubMenu1 || _inputEnded) break;
    inputString_ = readConfigurationChoice();
    if (_inputEnded) return;
  }
}

std::string UserInterface::readConfigurationChoice() {
  std::string line;
  do {
    showConfigurationSubMenu();
    line = promptForInput(">", kLineLength);
    if (_inputEnded) return "";
    if (line.empty()) showMessage(_inputNotReceivedMessage);
  } while (line.empty());
  return line;
}

void UserInterface::loadConfiguration(ConfigurationFactory* cf_) {
  // The order of the factory's make operations: the five input actions, then the thirteen outputs.
  const StrategyHolders holders{_account.get(), _account->getOutputProcessor()};
  for (const ConfigurationSetting* setting : strategySettingsInMakeOrder()) setting->strategy.install(holders, *cf_);
}

void UserInterface::loadWholeConfiguration(ConfigurationFactory* cf_, int configuration_) {
  loadConfiguration(cf_);
  // The three numbers, in item order: maximum pin attempts, minimum balance, overdraw penalty.
  for (const ConfigurationSetting& setting : configurationSettings()) {
    if (setting.number.set != nullptr) setting.apply({_account.get(), nullptr}, *cf_, configuration_);
  }
  _currentMixConfigurations.assign(static_cast<std::size_t>(_maxSelection), configuration_);
  _currentConfiguration = configuration_;
}

void UserInterface::showCurrentListing() {
  if (_currentConfiguration == ConfigurationIds::firstConfiguration) {
    showConfiguration1(true);
  } else if (_currentConfiguration == ConfigurationIds::secondConfiguration) {
    showConfiguration2(true);
  } else {
    showConfigurationMix(true);
  }
  std::cout << std::endl;
}

void UserInterface::showConfiguration1(bool showCurrent_) {
  std::cout << std::endl;
  printListing(ConfigurationIds::firstConfiguration);
  endListing(showCurrent_);
}

void UserInterface::showConfiguration2(bool showCurrent_) {
  std::cout << std::endl;
  printListing(ConfigurationIds::secondConfiguration);
  endListing(showCurrent_);
}

void UserInterface::showConfigurationMix(bool showCurrent_) {
  std::cout << std::endl;
  printMixListing(_currentMixConfigurations);
  endListing(showCurrent_);
}

void UserInterface::endListing(bool showCurrent_) const {
  std::cout << std::endl;
  if (showCurrent_) showMessage("CURRENT CONFIGURATION: #" + std::to_string(_currentConfiguration + 1));
}

// Tells which of two wordings an item uses. Under a whole configuration all records agree, so the
// answer is the same for each item; under a mix the item's own record decides. index_ is an
// *_INDEX constant, not a menu number.
bool UserInterface::usesFirstWording(int index_) const {
  return _currentConfiguration == ConfigurationIds::firstConfiguration ||
         _currentMixConfigurations[static_cast<std::size_t>(index_)] == ConfigurationIds::firstConfiguration;
}

void UserInterface::runMixDialogue() {
  const auto cf1 = std::make_unique<ConfigurationFactory1>();
  const auto cf2 = std::make_unique<ConfigurationFactory2>();
  bool isDoneMakingSelections = false;
  while (!isDoneMakingSelections && !_inputEnded) {
    showConfigurationSubMenu2();
    std::cout << "Enter selection to configure";
    const std::string line = promptForInput(":", kLineLength);
    if (_inputEnded) break;
    if (line.empty()) {
      showMessage(_inputNotReceivedMessage);
    } else {
      isDoneMakingSelections = parseConfigurationSubMenu2Input(line, cf1.get(), cf2.get());
    }
  }
  // Even a visit that changed nothing leaves a mix: the listing and the logout line say so from now on.
  _currentConfiguration = ConfigurationIds::mixConfiguration;
}

void UserInterface::showConfigurationSubMenu2() {
  printBanner("        CONFIGURATION SELECTIONS (MIX)", kMixMenuWidth);
  std::cout << std::endl;
  printMixMenuItems(_currentMixConfigurations);
  std::cout << "b) Back (previous menu)" << std::endl;
  std::cout << std::endl;
}

bool UserInterface::parseConfigurationSubMenu2Input(std::string inputString_, ConfigurationFactory1* cf1_,
                                                    ConfigurationFactory2* cf2_) {
  bool isDoneMakingSelections = false;
  const int selection = strToInt(inputString_);
  if (selection >= _minSelection && selection <= _maxSelection) {
    std::cout << "1 or 2";
    inputString_ = promptForInput(":", kLineLength);
    if (_inputEnded) return true;
    if (inputString_.empty()) {
      showMessage(_inputNotReceivedMessage);
    } else {
      const int configurationSelection = strToInt(inputString_);
      if (configurationSelection == 1 || configurationSelection == 2) {
        ConfigurationFactory* cf = configurationSelection == 1 ? static_cast<ConfigurationFactory*>(cf1_) : cf2_;
        loadMixConfiguration(selection, configurationSelection, cf);
        _currentConfiguration = ConfigurationIds::mixConfiguration;
      } else {
        showMessage(_incorrectMenuSelectionMessage);
      }
    }
  } else if (inputString_ == "b" || inputString_ == "B") {
    isDoneMakingSelections = true;
  } else {
    showMessage(_incorrectMenuSelectionMessage);
  }
  return isDoneMakingSelections;
}

void UserInterface::loadMixConfiguration(int selection_, int configurationSelection_, ConfigurationFactory* cf_) {
  if (selection_ < _minSelection || selection_ > _maxSelection) return;  // not an item: nothing to record
  OutputProcessor* OP = nullptr;
  if (selection_ >= _startOPSelection) OP = _account->getOutputProcessor();
  const int configuration =
      configurationSelection_ == 1 ? ConfigurationIds::firstConfiguration : ConfigurationIds::secondConfiguration;
  const int index = selection_ - 1;
  configurationSettings()[static_cast<std::size_t>(index)].apply({_account.get(), OP}, *cf_, configuration);
  _currentMixConfigurations[static_cast<std::size_t>(index)] = configuration;
}

// The console: every line the user types is read here, and every message shown with its empty line.

std::string UserInterface::promptForInput(std::string prompt_, int numberOfCharacters_) {
  if (_inputEnded) return "";
  std::cout << promptText(prompt_);  // cin is tied to cout: flushed before the read
  std::string line;
  if (!readLine(line, numberOfCharacters_)) endInput();
  return line;
}

std::string UserInterface::promptForPin(std::string prompt_, int numberOfCharacters_) {
  if (_inputEnded) return "";
  std::string line;
  if (!readHiddenLine(promptText(prompt_), line, numberOfCharacters_)) endInput();
  return line;
}

std::string UserInterface::promptText(const std::string& prompt_) {
  return prompt_.empty() ? std::string("> ") : prompt_ + " ";
}

void UserInterface::endInput() {
  _inputEnded = true;
  std::cout << std::endl;  // ends the prompt's line, which no typed line end will
}

bool UserInterface::isToldToEnd() {
  if (SessionEnd::isToldToEnd()) _inputEnded = true;
  return _inputEnded;
}

void UserInterface::showMessage(const std::string& message_) {
  std::cout << message_ << std::endl << std::endl;
}
