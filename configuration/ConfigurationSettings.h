#ifndef BANK_CONFIGURATION_CONFIGURATION_SETTINGS_H
#define BANK_CONFIGURATION_CONFIGURATION_SETTINGS_H

#include <span>
#include <typeinfo>
#include <vector>

class Account;
class ConfigurationFactory;
class OutputProcessor;

// Where a configuration's strategies go: the five input actions into the Account, the thirteen outputs into an
// OutputProcessor. A setting uses only the one it installs into.
struct StrategyHolders {
  Account* account;
  OutputProcessor* OP;
};

// The strategy a setting holds now: its address and its type; both null where the slot is empty.
struct InstalledStrategy {
  const void* address;
  const std::type_info* type;
};

// Each setting's place in the table, in the order of the MIX menu: its item number is the place plus 1.
namespace SettingIndexes {
enum : int {
  MAX_NUM_PIN_ATTEMPTS,
  MIN_ACCOUNT_BALANCE,
  OVERDRAW_PENALTY,
  LOGIN,
  PIN,
  OPEN_ACCOUNT,
  BALANCE,
  DEPOSIT,
  WITHDRAW,
  PIN_PROMPT,
  INCORRECT_ID_MSG,
  INCORRECT_PIN_MSG,
  TOO_MANY_ATTEMPTS_MSG,
  DISPLAY_MENU,
  DEACTIVATE_MSG,
  MAKE_WITHDRAW,
  PENALTY_MSG,
  MAKE_DEPOSIT,
  DISPLAY_BALANCE,
  BELOW_MIN_BALANCE,
  ACTIVATE_MSG,
  INACTIVE_ACCOUNT_MSG,
};
}  // namespace SettingIndexes

// What the listings and the MIX menu print for one setting.
struct SettingTexts {
  const char* mixMenuLine;  // the MIX menu line; the setting's configuration number follows
  const char* line1;        // the Configuration #1 listing
  const char* line2;        // the Configuration #2 listing
  const char* mixBefore;    // the MIX listing: before the number
  const char* mixAfter1;    // the MIX listing: after the number, from Configuration #1
  const char* mixAfter2;    // likewise from Configuration #2

  // line1 or line2, by ConfigurationIds value.
  const char* line(int configuration_) const;
  // mixAfter1 or mixAfter2, likewise.
  const char* mixAfter(int configuration_) const;
};

// A setting that is a strategy: the factory's make operation and the setter of its family, as one function that
// installs the product, and one that tells what the slot holds now.
struct SettingStrategy {
  int made = -1;          // its place among the factory's make operations; -1 for no strategy
  bool isOutput = false;  // it goes into the OutputProcessor, not the Account
  void (*install)(const StrategyHolders& holders_, const ConfigurationFactory& cf_) = nullptr;
  InstalledStrategy (*installed)(const StrategyHolders& holders_) = nullptr;
  const std::type_info& (*makes)(const ConfigurationFactory& cf_) = nullptr;  // the type of cf_'s product
};

// A setting that is a number of the Account: its setter and getter, and the number of each configuration.
struct SettingNumber {
  void (Account::*set)(int) = nullptr;
  int (Account::*get)() const = nullptr;
  int numbers[2] = {0, 0};  // by ConfigurationIds value
};

// One of the 22 settings a configuration is made of: what it prints, and what taking it from Configuration #1 or #2
// puts in place: a factory's strategy, a number, or nothing (the account-opening wording, which the console reads
// from the setting's MIX entry).
struct ConfigurationSetting {
  int index;  // its place in the table, a SettingIndexes value
  SettingTexts texts;
  SettingStrategy strategy;
  SettingNumber number;

  // Puts in place what the setting takes from configuration_, whose factory is cf_.
  void apply(const StrategyHolders& holders_, const ConfigurationFactory& cf_, int configuration_) const;
};

// The 22 settings, in MIX item order.
std::span<const ConfigurationSetting> configurationSettings();
// The 18 strategy settings in the order of the factory's make operations, the order in which a whole configuration
// is installed.
std::span<const ConfigurationSetting* const> strategySettingsInMakeOrder();

// What the configuration menus print of the settings, a line a setting: the listing of Configuration #1 or #2
// (configuration_, a ConfigurationIds value); the listing of a MIX and the MIX menu's items, where configurations_
// holds the ConfigurationIds value that each setting comes from.
void printListing(int configuration_);
void printMixListing(const std::vector<int>& configurations_);
void printMixMenuItems(const std::vector<int>& configurations_);

#endif  // BANK_CONFIGURATION_CONFIGURATION_SETTINGS_H
