#include "data/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ErrorMessageIds.h"
#include "core/MessageIds.h"
#include "data/AccountFile.h"
#include "data/AccountInfo.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

class DataTest : public testing::Test {
 protected:
  DataTest() { _folder.placeAccountFile(_data); }

  AccountInfo* add(int pin_, int id_, int balance_) {
    auto* made = new AccountInfo(pin_, id_, balance_);
    EXPECT_TRUE(_data.addAccountInfo(made));
    return made;
  }

  TempFolder _folder;
  Data _data;
};

TEST_F(DataTest, NewStoreIsEmptyWithPlaceholderSettings) {
  Data fresh;
  EXPECT_TRUE(fresh.getAccounts()->empty());
  EXPECT_EQ(nullptr, fresh.getCurrentAccountInfo());
  for (const int value : {fresh.getW(), fresh.getD(), fresh.getAttempts(), fresh.getMaxAttempts(),
                          fresh.getMinBalance(), fresh.getOverdrawPenalty(), fresh.getTempId(), fresh.getTempPin()}) {
    EXPECT_EQ(-1, value);
  }
  EXPECT_FALSE(fresh.getIsCurrentAccountFromFile());
}

TEST_F(DataTest, MessageTablesHoldTheirTextsAndCheckPositions) {
  EXPECT_EQ("The user id was invalid.", *_data.getErrorMessage(ErrorMessageIds::BAD_ID));
  EXPECT_EQ("The user pin that was entered was not found.", *_data.getErrorMessage(ErrorMessageIds::BAD_PIN));
  EXPECT_EQ("The user exceeded the max number of \"pin attempts\".", *_data.getErrorMessage(ErrorMessageIds::TOO_MANY));
  EXPECT_EQ("The \"withdraw\" operation could not be performed.  The current user account balance is overdrawn.",
            *_data.getErrorMessage(ErrorMessageIds::BELOW_MIN));
  EXPECT_EQ("The transaction operation was not performed.  The current user account is inactive.",
            *_data.getErrorMessage(ErrorMessageIds::INACTIVE));
  EXPECT_EQ("Enter user pin", *_data.getMessage(MessageIds::PIN_PROMPT));
  EXPECT_EQ("MENU", *_data.getMessage(MessageIds::MENU_PROMPT));
  EXPECT_EQ("The user account is deactivated.", *_data.getMessage(MessageIds::DEACTIVATE));
  EXPECT_EQ("Current account balance", *_data.getMessage(MessageIds::B_PROMPT));
  EXPECT_EQ("The user account is activated.", *_data.getMessage(MessageIds::ACTIVATE));
  EXPECT_THROW(_data.getMessage(5), std::out_of_range);
  EXPECT_THROW(_data.getErrorMessage(-1), std::out_of_range);
}

// A table that is set takes the old one's place, whole: its texts are read, a position past its end is refused, and
// the old table goes with the store's reference to it (LeakSanitizer tells a table that nobody holds).
TEST_F(DataTest, ASetTableReplacesTheOldOneWhole) {
  std::string text = "<another text>";
  struct Case {
    const char* what;
    void (Data::*set)(std::vector<std::string*>*);
    std::string* (Data::*get)(int) const;
  };
  const Case cases[] = {
      {"error messages", &Data::setErrorMessages, &Data::getErrorMessage},
      {"messages", &Data::setMessages, &Data::getMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data data;
    (data.*c.set)(new std::vector<std::string*>{&text});
    EXPECT_EQ("<another text>", *(data.*c.get)(0));
    EXPECT_THROW((data.*c.get)(1), std::out_of_range);
  }
}

TEST_F(DataTest, FlushFlagsStayInStepWithTheAccountList) {
  add(1, 7, 10);
  add(2, 9, 20);
  auto* duplicate = new AccountInfo(3, 9, 30);
  EXPECT_FALSE(_data.addAccountInfo(duplicate));
  delete duplicate;  // refused, so still ours
  EXPECT_EQ(2u, _data.getAccounts()->size());
  EXPECT_FALSE(_data.getNeedsToBeFlushedToFile(9));

  _data.setNeedsToBeFlushedToFile(9, true);
  EXPECT_TRUE(_data.removeAccountInfo(7));
  EXPECT_FALSE(_data.removeAccountInfo(7));
  EXPECT_EQ(0, _data.findAccountIndex(9));
  EXPECT_EQ(-1, _data.findAccountIndex(7));
  EXPECT_EQ(nullptr, _data.getAccountInfo(7));
  EXPECT_TRUE(_data.getNeedsToBeFlushedToFile(9));

  _data.setNeedsToBeFlushedToFile(5, true);  // not in the list: nothing happens
  EXPECT_FALSE(_data.getNeedsToBeFlushedToFile(5));
  add(4, 5, 40);
  EXPECT_FALSE(_data.getNeedsToBeFlushedToFile(5));
}

// A change is saved where it is made: the account is written at once, and only a failed write leaves it flagged,
// for logout to try once more. A flag is only a flag: setting it writes nothing.
TEST_F(DataTest, SavingAChangeWritesItAtOnceAndFlagsItOnlyWhileTheWriteFails) {
  const ErrorCapture errors;
  add(1, 7, 10);
  add(2, 9, 20);
  _data.setNeedsToBeFlushedToFile(7, true);
  EXPECT_TRUE(_data.getNeedsToBeFlushedToFile(7));
  EXPECT_FALSE(_data.hasFileAccountInfo(7));

  _data.getAccountInfo(9)->setB(25);
  EXPECT_TRUE(_data.saveChangedAccountInfo(9));
  EXPECT_FALSE(_data.getNeedsToBeFlushedToFile(9));
  EXPECT_TRUE(_data.hasFileAccountInfo(9));
  EXPECT_FALSE(_data.hasFileAccountInfo(7));
  EXPECT_TRUE(_data.getNeedsToBeFlushedToFile(7)) << "another account's flag stays";
  EXPECT_EQ("", errors.text());

  _data.setFileDirectory(_folder.prefix() + "missing/");
  _data.getAccountInfo(9)->setB(30);
  EXPECT_FALSE(_data.saveChangedAccountInfo(9));
  EXPECT_TRUE(_data.getNeedsToBeFlushedToFile(9));
  EXPECT_NE(std::string::npos, errors.text().find("bank: cannot save account 9 to "));
  _data.setFileDirectory(_folder.prefix());
  ASSERT_TRUE(_data.loadAccountInfoFromFile(9));
  EXPECT_EQ(25, _data.getAccountFile()->getAccountInfo()->getB());

  EXPECT_TRUE(_data.saveChangedAccountInfo(9));  // the next save takes the flag off
  EXPECT_FALSE(_data.getNeedsToBeFlushedToFile(9));
  EXPECT_FALSE(_data.saveChangedAccountInfo(5)) << "no account of this id";
}

// The store starts with ids 10 to 50, flagged no, yes, no, yes, yes: no two neighbours alike, so a flag that
// moves one place either way, or a flag taken from the wrong end, shows. Each case changes the list once; every id
// then has to be where the list says, with its own record and its own flag, and no other id anywhere.
TEST(DataListTest, LookupsAndFlushFlagsFollowEachAccountThroughAdditionsAndRemovals) {
  const ErrorCapture errors;
  const std::vector<int> startIds = {10, 20, 30, 40, 50};
  const std::vector<int> startFlagged = {20, 40, 50};
  struct Case {
    const char* what;
    std::function<bool(Data&)> change;
    bool result;
    std::vector<int> ids;  // the list afterwards, in order
    std::vector<int> flagged;
  };
  const Case cases[] = {
      {"remove from the middle", [](Data& d) { return d.removeAccountInfo(30); }, true, {10, 20, 40, 50}, {20, 40, 50}},
      {"remove the second", [](Data& d) { return d.removeAccountInfo(20); }, true, {10, 30, 40, 50}, {40, 50}},
      {"remove the last", [](Data& d) { return d.removeAccountInfo(50); }, true, {10, 20, 30, 40}, {20, 40}},
      {"remove the first", [](Data& d) { return d.removeAccountInfo(10); }, true, {20, 30, 40, 50}, {20, 40, 50}},
      {"remove two from the middle",
       [](Data& d) { return d.removeAccountInfo(40) && d.removeAccountInfo(20); },
       true,
       {10, 30, 50},
       {50}},
      {"remove an id not in the list", [](Data& d) { return d.removeAccountInfo(35); }, false, startIds, startFlagged},
      {"remove an id twice",
       [](Data& d) { return d.removeAccountInfo(30) && d.removeAccountInfo(30); },
       false,
       {10, 20, 40, 50},
       {20, 40, 50}},
      {"add a duplicate id",
       [](Data& d) {
         auto* duplicate = new AccountInfo(9, 30, 900);
         const bool added = d.addAccountInfo(duplicate);
         if (!added) delete duplicate;  // refused, so still ours
         return added;
       },
       false, startIds, startFlagged},
      {"remove from the middle, then add a new id",
       [](Data& d) { return d.removeAccountInfo(20) && d.addAccountInfo(new AccountInfo(6, 60, 600)); },
       true,
       {10, 30, 40, 50, 60},
       {40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data data;
    for (const int id : startIds) ASSERT_TRUE(data.addAccountInfo(new AccountInfo(id / 10, id, 10 * id)));
    for (const int id : startFlagged) data.setNeedsToBeFlushedToFile(id, true);

    EXPECT_EQ(c.result, c.change(data));

    ASSERT_EQ(c.ids.size(), data.getAccounts()->size());
    for (std::size_t index = 0; index < c.ids.size(); ++index) {
      const int id = c.ids[index];
      SCOPED_TRACE("id " + std::to_string(id));
      EXPECT_EQ(id, (*data.getAccounts())[index]->getID());
      EXPECT_EQ(static_cast<int>(index), data.findAccountIndex(id));
      EXPECT_TRUE(data.hasAccountInfo(id));
      ASSERT_NE(nullptr, data.getAccountInfo(id));
      EXPECT_EQ(id, data.getAccountInfo(id)->getID());
      EXPECT_EQ(10 * id, data.getAccountInfo(id)->getB()) << "the record added first for this id";
      const bool flagged = std::find(c.flagged.begin(), c.flagged.end(), id) != c.flagged.end();
      EXPECT_EQ(flagged, data.getNeedsToBeFlushedToFile(id));
    }
    for (const int id : {0, 10, 20, 30, 35, 40, 50, 60}) {
      if (std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end()) continue;
      SCOPED_TRACE("absent id " + std::to_string(id));
      EXPECT_EQ(-1, data.findAccountIndex(id));
      EXPECT_FALSE(data.hasAccountInfo(id));
      EXPECT_EQ(nullptr, data.getAccountInfo(id));
      data.setNeedsToBeFlushedToFile(id, true);
      EXPECT_FALSE(data.getNeedsToBeFlushedToFile(id));
    }

    // Each flag is its own account's: setting one sets no other.
    for (const int id : c.ids) data.setNeedsToBeFlushedToFile(id, false);
    for (const int changed : c.ids) {
      SCOPED_TRACE("flag of " + std::to_string(changed));
      data.setNeedsToBeFlushedToFile(changed, true);
      for (const int id : c.ids) EXPECT_EQ(id == changed, data.getNeedsToBeFlushedToFile(id)) << "id " << id;
      data.setNeedsToBeFlushedToFile(changed, false);
    }
  }
}

TEST_F(DataTest, PinIsCheckedAgainstTheFileRecordWhileTheLoginCameFromTheFile) {
  add(1111, 7, 10);
  _data.getAccountFile()->setAccountInfo(std::make_shared<AccountInfo>(2222, 8, 0));
  struct Case {
    bool fromFile;
    int pin, id;
    bool expected;
  };
  const Case cases[] = {
      {false, 1111, 7, true}, {false, 2222, 7, false}, {false, 1111, 8, false},
      {true, 2222, 7, true},  {true, 1111, 7, false},  {true, 2222, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fromFile " << c.fromFile << " pin " << c.pin << " id " << c.id);
    _data.setIsCurrentAccountFromFile(c.fromFile);
    EXPECT_EQ(c.expected, _data.isPinCorrect(c.pin, c.id));
  }
}

TEST_F(DataTest, WritesTheRecordAtAListIndex) {
  add(1, 7, 10);
  add(2, 9, 20);
  ASSERT_TRUE(_data.writeAccountInfoToFile(1));
  EXPECT_EQ(9, _data.getAccountFile()->getAccountInfo()->getID());
  EXPECT_EQ(16u, std::filesystem::file_size(_folder.path() / "accounts.bin"));
  EXPECT_TRUE(_data.hasFileAccountInfo(9));
  EXPECT_FALSE(_data.hasFileAccountInfo(7));
  EXPECT_THROW(_data.writeAccountInfoToFile(2), std::out_of_range);
}

// One record held by the list, the current account and the file at once is released once, by its last holder.
TEST_F(DataTest, SharedRecordOutlivesEveryHolderButTheLast) {
  AccountInfo* shared = add(1, 7, 10);
  _data.setCurrentAccountInfo(shared);
  ASSERT_TRUE(_data.writeAccountInfoToFile(0));
  EXPECT_TRUE(_data.removeAccountInfo(7));
  ASSERT_TRUE(_data.loadAccountInfoFromFile(7));  // the file lets go of it too
  EXPECT_EQ(10, _data.getCurrentAccountInfo()->getB());

  // A loaded record taken into the list and made current, as a correct pin does.
  AccountInfo* loaded = _data.getAccountFile()->getAccountInfo();
  _data.setCurrentAccountInfo(loaded);
  EXPECT_TRUE(_data.addAccountInfo(loaded));
  EXPECT_EQ(loaded, _data.getAccountInfo(7));
  EXPECT_EQ(loaded, _data.getCurrentAccountInfo());
}

}  // namespace
