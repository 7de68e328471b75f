#ifndef BANK_UI_USER_INTERFACE_H
#define BANK_UI_USER_INTERFACE_H

#include <memory>
#include <string>
#include <vector>

class Account;
class ConfigurationFactory;
class ConfigurationFactory1;
class ConfigurationFactory2;
class MachineObserver;

// The console: the root menu, the login and account-opening dialogues, the account menu and the configuration
// menus, each line the user types turned into calls on the one Account.
class UserInterface {
 public:
  UserInterface();
  ~UserInterface();
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  // Also where memory runs out: that is told on standard error, and the session ends as at the end of input.
  void startProgram();
  // The line on standard error that says memory ran out; it asks for none itself.
  static void tellOutOfMemory();
  // Tells observer_ (not ours) of every event the account core's machine receives; null for no one.
  void setMachineObserver(MachineObserver* observer_);
  void showApplicationTitle();
  void showRootMenu();
  void showConfigurationSubMenu();
  void showMainMenu();
  void showConfiguration1(bool showCurrent_);
  void showConfiguration2(bool showCurrent_);
  void showConfigurationMix(bool showCurrent_);
  // Prints "> " for the empty prompt, else the prompt and a space. Gives "" once standard input has ended.
  std::string promptForInput(std::string prompt_, int numberOfCharacters_);
  // The same for a pin, which a terminal does not show as it is typed.
  std::string promptForPin(std::string prompt_, int numberOfCharacters_);
  void parseRootMenuInput(std::string inputString_);
  void parseMainMenuInput(std::string inputString_);
  bool parseLoginInput(std::string inputString_);
  void parsePinInput(std::string inputString_);
  bool parseUserIdInput(std::string inputString_);
  bool parseUserPinInput(std::string inputString_);
  bool parseAccountBalanceInput(std::string inputString_);
  void parseConfigurationSubMenuInput(std::string inputString_);
  void loadConfiguration(ConfigurationFactory* cf_);
  void showConfigurationSubMenu2();
  bool parseConfigurationSubMenu2Input(std::string inputString_, ConfigurationFactory1* cf1_,
                                       ConfigurationFactory2* cf2_);
  void loadMixConfiguration(int selection_, int configurationSelection_, ConfigurationFactory* cf_);
  bool parseDepositAmountInput(std::string inputString_);
  bool parseWithdrawAmountInput(std::string inputString_);

  // For tests: what the console holds. The Account stays ours.
  Account* getAccount() const { return _account.get(); }
  bool getShowRootMenu() const { return _showRootMenu; }
  bool getEndSession() const { return _endSession; }
  bool getInputEnded() const { return _inputEnded; }
  int getId() const { return _id; }
  int getPn() const { return _pn; }
  int getA() const { return _a; }
  int getCurrentConfiguration() const { return _currentConfiguration; }
  const std::vector<int>& getCurrentMixConfigurations() const { return _currentMixConfigurations; }

 private:
  // The session.
  // The title, then the root menu or the account menu, one line at a time, until the session or the input ends.
  void runSession();
  // The ending of every session with a user logged in: account-menu choice 6, or the end of input.
  void logOut();

  // The dialogues of root choices 1 and 2: a login with its pins, and the opening of an account.
  void runLoginDialogue();
  void runOpeningDialogue();
  // An entry of the account-opening dialogue: an empty entry, or one that is no non-negative integer, is reported
  // (the latter after label_) and refused; otherwise value_ holds the number.
  bool isOpeningEntryValid(const std::string& inputString_, const char* label_, int& value_) const;

  // The account menu: whether a deposit (isDeposit_) or a withdrawal asks for its amount, or is refused at once.
  bool isAmountAsked(bool isDeposit_);
  // A refused deposit or withdrawal amount: label_ and reason_, an empty line and the menu.
  bool refuseAmount(const char* label_, const std::string& reason_);

  // The configuration menus.
  // The next choice of the configuration menu, asked again after each empty line; "" once input has ended.
  std::string readConfigurationChoice();
  // Configuration #1 or #2 (configuration_) as a whole: its strategies, its numbers and all 22 entries.
  void loadWholeConfiguration(ConfigurationFactory* cf_, int configuration_);
  void showCurrentListing();  // configuration choice 4: the listing of the configuration in force
  // The empty line that ends a listing and, with showCurrent_, the line that says which configuration is in force.
  void endListing(bool showCurrent_) const;
  // True when a label or a line chosen by the setting at index_ takes its first wording.
  bool usesFirstWording(int index_) const;
  // Configuration choice 3: the MIX menu until "b", with one factory of each configuration for all its selections.
  void runMixDialogue();

  // The console.
  static std::string promptText(const std::string& prompt_);  // what promptForInput shows for prompt_
  void endInput();  // standard input has ended at a prompt: nothing more is read
  // A signal ends the session at a wait of the account core's as well (for another program's lock), as at a prompt:
  // once it is caught, nothing more is read or shown, and the user still logged in is logged out. True then.
  bool isToldToEnd();
  static void showMessage(const std::string& message_);  // message_, then an empty line

  std::unique_ptr<Account> _account;
  bool _showRootMenu;
  bool _showSubMenu1;
  bool _endSession;
  int _id;
  int _pn;
  int _a;
  std::string _notAnIntegerMessage;
  std::string _notGreaterThanMinBalanceMessage;
  std::string _incorrectMenuSelectionMessage;
  std::string _inputNotReceivedMessage;
  int _currentConfiguration;
  std::vector<int> _currentMixConfigurations;
  int _minSelection;
  int _maxSelection;
  int _startOPSelection;
  // The index of each of the 22 settings, as SettingIndexes gives it. The table of settings reaches most of them by
  // position: those that no code here reads by name are marked so.
  [[maybe_unused]] int MAX_NUM_PIN_ATTEMPTS_INDEX;
  [[maybe_unused]] int MIN_ACCOUNT_BALANCE_INDEX;
  [[maybe_unused]] int OVERDRAW_PENALTY_INDEX;
  int LOGIN_INDEX;
  int PIN_INDEX;
  int OPEN_ACCOUNT_INDEX;
  [[maybe_unused]] int BALANCE_INDEX;
  [[maybe_unused]] int DEPOSIT_INDEX;
  [[maybe_unused]] int WITHDRAW_INDEX;
  [[maybe_unused]] int PIN_PROMPT_INDEX;
  [[maybe_unused]] int INCORRECT_ID_MSG_INDEX;
  [[maybe_unused]] int INCORRECT_PIN_MSG_INDEX;
  [[maybe_unused]] int TOO_MANY_ATTEMPTS_MSG_INDEX;
  int DISPLAY_MENU_INDEX;
  [[maybe_unused]] int DEACTIVATE_MSG_INDEX;
  [[maybe_unused]] int MAKE_WITHDRAW_INDEX;
  [[maybe_unused]] int PENALTY_MSG_INDEX;
  [[maybe_unused]] int MAKE_DEPOSIT_INDEX;
  [[maybe_unused]] int DISPLAY_BALANCE_INDEX;
  [[maybe_unused]] int BELOW_MIN_BALANCE_INDEX;
  [[maybe_unused]] int ACTIVATE_MSG_INDEX;
  [[maybe_unused]] int INACTIVE_ACCOUNT_MSG_INDEX;
  bool _inputEnded;  // standard input has ended: every loop leaves, nothing more is read
};

#endif  // BANK_UI_USER_INTERFACE_H
