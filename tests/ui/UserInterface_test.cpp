#include "ui/UserInterface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "configuration/ConfigurationFactory1.h"
#include "configuration/ConfigurationFactory2.h"
#include "configuration/ConfigurationSettings.h"
#include "core/Account.h"
#include "core/ConfigurationIds.h"
#include "data/Data.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DialogueText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestBank.h"

namespace {

std::string typeName(const InstalledStrategy& strategy_) {
  return strategy_.type == nullptr ? "none" : strategy_.type->name();
}

// The settings of one kind, in item order.
std::vector<const ConfigurationSetting*> strategySettings() {
  std::vector<const ConfigurationSetting*> found;
  for (const ConfigurationSetting& setting : configurationSettings()) {
    if (setting.strategy.install != nullptr) found.push_back(&setting);
  }
  return found;
}

std::vector<const ConfigurationSetting*> numberSettings() {
  std::vector<const ConfigurationSetting*> found;
  for (const ConfigurationSetting& setting : configurationSettings()) {
    if (setting.number.set != nullptr) found.push_back(&setting);
  }
  return found;
}

// Where the setting of item_ stands among those of its kind; -1 when it is of neither kind.
int placeAmong(const std::vector<const ConfigurationSetting*>& settings_, int item_) {
  for (std::size_t place = 0; place < settings_.size(); ++place) {
    if (settings_[place]->index == item_ - 1) return static_cast<int>(place);
  }
  return -1;
}

// The types of what cf_ makes for the strategy items, in item order.
std::vector<std::string> madeBy(const ConfigurationFactory& cf_) {
  std::vector<std::string> types;
  for (const ConfigurationSetting* setting : strategySettings()) types.push_back(setting->strategy.makes(cf_).name());
  return types;
}

// What the 22 settings have put in place.
struct InstalledSettings {
  std::vector<int> numbers;             // the number items, 1 to 3
  std::vector<std::string> strategies;  // the types of the strategy items, 4, 5 and 7 to 22
  std::string openingLabel;             // item 6: the first label of the account-opening dialogue

  // This, with item_ taken from other_.
  InstalledSettings with(int item_, const InstalledSettings& other_) const {
    InstalledSettings mixed = *this;
    const int number = placeAmong(numberSettings(), item_);
    const int strategy = placeAmong(strategySettings(), item_);
    if (number >= 0) {
      mixed.numbers[static_cast<std::size_t>(number)] = other_.numbers[static_cast<std::size_t>(number)];
    } else if (strategy >= 0) {
      mixed.strategies[static_cast<std::size_t>(strategy)] = other_.strategies[static_cast<std::size_t>(strategy)];
    } else {
      mixed.openingLabel = other_.openingLabel;
    }
    return mixed;
  }
};

// A console whose account file lives in a folder of the test's own.
class UserInterfaceTest : public ::testing::Test {
 protected:
  UserInterfaceTest() {
    Data* data = _ui.getAccount()->getData();
    data->setFileDrive("");
    data->setFileDirectory(_folder.prefix());
  }

  // The three numbers of MIX items 1 to 3.
  std::vector<int> numbers() const {
    std::vector<int> found;
    for (const ConfigurationSetting* setting : numberSettings())
      found.push_back((_ui.getAccount()->*setting->number.get)());
    return found;
  }

  // The strategies of MIX items 4, 5 and 7 to 22, in item order (item 6 changes only a wording).
  std::vector<InstalledStrategy> installedStrategies() const {
    Account* account = _ui.getAccount();
    std::vector<InstalledStrategy> found;
    for (const ConfigurationSetting* setting : strategySettings()) {
      found.push_back(setting->strategy.installed({account, account->getOutputProcessor()}));
    }
    return found;
  }

  std::vector<const void*> strategies() const {
    std::vector<const void*> addresses;
    for (const InstalledStrategy& strategy : installedStrategies()) addresses.push_back(strategy.address);
    return addresses;
  }

  std::vector<std::string> strategyTypes() const {
    std::vector<std::string> types;
    for (const InstalledStrategy& strategy : installedStrategies()) types.push_back(typeName(strategy));
    return types;
  }

  // The label that opens the account-opening dialogue; the id we then give is refused, so nothing is opened.
  std::string openingLabel() {
    const ConsoleCapture console("x\n");
    _ui.parseRootMenuInput("2");
    const std::string output = console.output();
    return output.substr(0, output.find(':'));
  }

  InstalledSettings installed() { return {numbers(), strategyTypes(), openingLabel()}; }

  // The MIX entries as the menus show them: one digit, 1 or 2, per item.
  std::string entries() const {
    std::string text;
    for (const int entry : _ui.getCurrentMixConfigurations()) text += std::to_string(entry + 1);
    return text;
  }

  TempFolder _folder;
  UserInterface _ui;
};

TEST_F(UserInterfaceTest, StartsInConfigurationOneWithNothingEntered) {
  EXPECT_EQ(ConfigurationIds::firstConfiguration, _ui.getCurrentConfiguration());
  EXPECT_EQ(std::string(22, '1'), entries());
  EXPECT_EQ((std::vector<int>{3, 0, 25}), numbers());
  EXPECT_EQ(-1, _ui.getId());
  EXPECT_EQ(-1, _ui.getPn());
  EXPECT_EQ(-1, _ui.getA());
  EXPECT_TRUE(_ui.getShowRootMenu());
}

// Items are taken from configuration #2 one after the other: each must change its own slot and nothing else.
TEST_F(UserInterfaceTest, EachMixItemReplacesItsOwnSettingAndNoOther) {
  ConfigurationFactory2 cf2;
  const std::vector<int> secondNumbers = {5, 100, 5};
  for (int item = 1; item <= 22; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    std::vector<int> expectedNumbers = numbers();
    const std::vector<const void*> before = strategies();
    _ui.loadMixConfiguration(item, 2, &cf2);
    const std::vector<const void*> after = strategies();
    const int number = placeAmong(numberSettings(), item);
    if (number >= 0) {
      expectedNumbers[static_cast<std::size_t>(number)] = secondNumbers[static_cast<std::size_t>(number)];
    }
    EXPECT_EQ(expectedNumbers, numbers());
    const int slot = placeAmong(strategySettings(), item);
    for (std::size_t position = 0; position < before.size(); ++position) {
      if (static_cast<int>(position) == slot) {
        EXPECT_NE(before[position], after[position]) << "slot " << position;
      } else {
        EXPECT_EQ(before[position], after[position]) << "slot " << position;
      }
    }
    EXPECT_EQ(std::string(static_cast<std::size_t>(item), '2') + std::string(static_cast<std::size_t>(22 - item), '1'),
              entries());
  }
}

// Every setting that a choice installs reaches the account: the whole of #2, the whole of #1 again, and each MIX
// item from one configuration over the whole of the other. A setter call left out, or a factory mixed up, leaves one
// setting behind.
TEST_F(UserInterfaceTest, EverySettingAChoiceInstallsReachesTheAccount) {
  const ConfigurationFactory1 cf1;
  const ConfigurationFactory2 cf2;
  const InstalledSettings first{{3, 0, 25}, madeBy(cf1), "\nEnter account user id"};
  const InstalledSettings second{{5, 100, 5}, madeBy(cf2), "\nEnter id"};
  ASSERT_NE(first.strategies, second.strategies);
  struct Step {
    std::string what;
    const char* choice;
    std::string rest;
    InstalledSettings expected;
  };
  std::vector<Step> steps = {{"all of #2", "2", "b\n", second}, {"back to all of #1", "1", "b\n", first}};
  for (int item = 1; item <= 22; ++item) {
    const std::string mix = "3\n" + std::to_string(item) + "\n";
    steps.push_back({"all of #1, then item " + std::to_string(item) + " from #2", "1", mix + "2\nb\nb\n",
                     first.with(item, second)});
    steps.push_back({"all of #2, then item " + std::to_string(item) + " from #1", "2", mix + "1\nb\nb\n",
                     second.with(item, first)});
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    {
      const ConsoleCapture console(step.rest);
      _ui.parseConfigurationSubMenuInput(step.choice);
    }
    ASSERT_FALSE(_ui.getInputEnded());
    const InstalledSettings now = installed();
    EXPECT_EQ(step.expected.numbers, now.numbers);
    EXPECT_EQ(step.expected.strategies, now.strategies);
    EXPECT_EQ(step.expected.openingLabel, now.openingLabel);
  }
}

// The configuration menu loop, from the choice the root menu read to "b": what it leaves behind.
TEST_F(UserInterfaceTest, ConfigurationChoicesKeepEntriesNumbersAndConfigurationInStep) {
  struct Case {
    const char* what;
    const char* choice;
    const char* rest;
    int configuration;
    std::string entries;
    std::vector<int> numbers;
  };
  const std::string ones(22, '1');
  const std::string twos(22, '2');
  const Case cases[] = {
      {"all of #2", "2", "b\n", ConfigurationIds::secondConfiguration, twos, {5, 100, 5}},
      {"#2, then item 2 from #1",
       "2",
       "3\n2\n1\nb\nb\n",
       ConfigurationIds::mixConfiguration,
       "2122222222222222222222",
       {5, 0, 5}},
      {"back to all of #1", "1", "b\n", ConfigurationIds::firstConfiguration, ones, {3, 0, 25}},
      {"a MIX visit that changes nothing", "3", "b\nB\n", ConfigurationIds::mixConfiguration, ones, {3, 0, 25}},
      {"rejected MIX answers change nothing",
       "3",
       "23\n0\n6\n3\n6\n\n \nb\nb\n",
       ConfigurationIds::mixConfiguration,
       ones,
       {3, 0, 25}},
      {"views change nothing", "4", "5\nx\n\nb\n", ConfigurationIds::mixConfiguration, ones, {3, 0, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsoleCapture console(c.rest);
    _ui.parseConfigurationSubMenuInput(c.choice);
    EXPECT_FALSE(_ui.getInputEnded());
    EXPECT_EQ(c.configuration, _ui.getCurrentConfiguration());
    EXPECT_EQ(c.entries, entries());
    EXPECT_EQ(c.numbers, numbers());
  }
}

// Wherever the input ends, the console leaves every loop at once: the prompt it was showing is the last thing
// it prints, save the logout line of a user still logged in.
TEST_F(UserInterfaceTest, EndOfInputEndsEveryLoopAtItsPrompt) {
  const std::string open = "2\n7\n1234\n500\n";
  const std::string login = open + "1\n7\n1234\n";
  const std::string promptThenLogout = "> \n" + loggedOutLines(7);
  struct Case {
    const char* what;
    std::string input;
    std::string tail;
  };
  const Case cases[] = {
      {"root menu", "", "4) End Session\n\n> \n"},
      {"root menu, last line without its end", "5", "4) End Session\n\n> \n"},
      {"login id", "1\n", "Enter user id: \n"},
      {"first pin", open + "1\n7\n", "Enter user pin: \n"},
      {"next pin", open + "1\n7\n1\n", "Enter user pin: \n"},
      {"opening pin", "2\n7\n", "Enter account user pin: \n"},
      {"opening balance", "2\n7\n1234\n", "Enter account initial balance: \n"},
      {"configuration menu", "3\n", "b) Back (previous menu)\n\n> \n"},
      {"configuration menu again", "3\n4\n", "b) Back (previous menu)\n\n> \n"},
      {"MIX menu", "3\n3\n", "Enter selection to configure: \n"},
      {"MIX answer", "3\n3\n5\n", "1 or 2: \n"},
      {"account menu", login, promptThenLogout},
      {"deposit amount", login + "2\n", "Enter \"deposit\" amount: \n" + loggedOutLines(7)},
      {"withdraw amount", login + "3\n", "Enter \"withdraw\" amount: \n" + loggedOutLines(7)},
      // No event: the machine never hears of a pin that was not typed, so no wrong-pin message and no menu.
      {"pin asked by a deactivation", login + "4\n", "6) Logout\n\n\n> Enter user pin: \n" + loggedOutLines(7)},
      {"after a pin that the end of input ends", login + "4\n1234",
       "4) Activate Account\n5) Current State\n6) Logout\n\n" + promptThenLogout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInterface ui;
    Data* data = ui.getAccount()->getData();
    data->setFileDrive("");
    data->setFileDirectory(_folder.prefix() + std::to_string(&c - cases) + "-");
    const ConsoleCapture console(c.input);
    ui.startProgram();
    EXPECT_TRUE(ui.getInputEnded());
    EXPECT_TRUE(ui.getShowRootMenu());
    const std::string output = console.output();
    ASSERT_GE(output.size(), c.tail.size());
    EXPECT_EQ(c.tail, output.substr(output.size() - c.tail.size()));
  }
}

// A file written by another tool holds a block with id -1 before a good account. Text at the login id is submitted
// as -1, which must find no account: no pin is asked for, and the good account still logs in.
TEST(UserInterfaceFileTest, BlockWithANegativeIdIsNoAccountForTextAtTheLoginId) {
  struct Case {
    const char* what;
    const char* configuration;  // typed at the root menu first
    std::string refused;        // from the id label to the end of the incorrect id message
    const char* balance;
  };
  const std::string notANumber = ": \"Login\" must be a positive integer value.  Please try again.\n\n";
  const Case cases[] = {
      {"#1", "", "Enter user id" + notANumber + kBadIdLine, "Current account balance: 500\n"},
      {"#2", "3\n2\nb\n", "Enter id" + notANumber + "The user id that was entered was not found (incorrect id: -1).\n",
       "Current account balance(id: 7): 500\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBank files;  // only for its folder and block writer
    files.writeBlocks({{-1, 7, 900, true, false}, {7, 1234, 500, true, false}});
    UserInterface ui;
    Data* data = ui.getAccount()->getData();
    data->setFileDrive("");
    data->setFileDirectory(files.filePath().parent_path().string() + "/");
    data->setFileName(files.filePath().filename().string());
    // The wrong pins land at the root menu, which refuses them.
    const ConsoleCapture console(std::string(c.configuration) + "1\nabc\n7\n4321\n1\n7\n1234\n1\n6\n4\n");
    ui.startProgram();
    const std::string output = console.output();
    EXPECT_NE(std::string::npos, output.find(c.refused + "\n=====")) << output;
    const std::string refusal = "> Incorrect menu selection.  Please try again.\n";
    const std::size_t first = output.find(refusal);
    ASSERT_NE(std::string::npos, first) << output;
    EXPECT_NE(std::string::npos, output.find(refusal, first + refusal.size())) << "one for each wrong pin";
    EXPECT_NE(std::string::npos, output.find(c.balance)) << output;
  }
}

}  // namespace
