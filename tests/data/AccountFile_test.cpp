// The account file on every system: its blocks written and read by hand, appends and rewrites in place, merges with
// what another program wrote, locks between writers, and what it tells when it cannot use the file.
#include "data/AccountFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/AccountIndex.h"
#include "data/AccountInfo.h"
#include "data/SafeFile.h"
#include "data/SessionEnd.h"
#include "tests/data/AccountFileTest.h"

namespace {

TEST_F(AccountFileTest, FirstWriteCreatesOneLittleEndianBlock) {
  _file.setAccountInfo(record(0x01020304, 5, 100));
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  const Bytes written = bytes();
  ASSERT_EQ(16u, written.size());
  expectBlock(written, 0, {5, 0, 0, 0, 4, 3, 2, 1, 100, 0, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ("", _errors.text());
}

TEST_F(AccountFileTest, AppendsNewAccountsAndRewritesKnownOnesInPlace) {
  const auto first = record(11, 5, 100);
  const auto second = record(22, 9, -7, false, true);
  _file.setAccountInfo(first);
  _file.writeAccountInfoToFile();
  _file.setAccountInfo(second);
  _file.writeAccountInfoToFile();
  first->setB(-300);
  first->setIsOverdrawn(true);
  _file.setAccountInfo(first);
  ASSERT_TRUE(_file.writeAccountInfoToFile());

  const Bytes written = bytes();
  ASSERT_EQ(32u, written.size());
  expectBlock(written, 0, block(5, 11, -300, 1, 1));
  expectBlock(written, 1, block(9, 22, -7, 0, 1));
}

TEST_F(AccountFileTest, RecordsLoadedAfterARestartAreRewrittenInPlace) {
  plant(join({block(5, 11, 100, 1, 0), block(9, 22, 50, 1, 0), block(3, 33, 0, 0, 0)}));
  AccountFile restarted;
  point(restarted);
  ASSERT_TRUE(restarted.loadAccountInfoFromFile(9));
  restarted.getAccountInfo()->setB(-2147483647 - 1);
  ASSERT_TRUE(restarted.writeAccountInfoToFile());

  const Bytes written = bytes();
  ASSERT_EQ(48u, written.size());
  expectBlock(written, 1, block(9, 22, -2147483647 - 1, 1, 0));
  expectBlock(written, 2, block(3, 33, 0, 0, 0));

  AccountFile again;
  point(again);
  ASSERT_TRUE(again.loadAccountInfoFromFile(9));
  EXPECT_EQ(-2147483647 - 1, again.getAccountInfo()->getB());
  EXPECT_EQ(22, again.getAccountInfo()->getPN());
}

TEST_F(AccountFileTest, LoadReadsEveryFieldAndTheFirstBlockOfAnId) {
  plant(join({block(4, 1, 1, 1, 0), block(7, 1234, -45, 0, 1), block(7, 9999, 500, 1, 0)}));
  ASSERT_TRUE(_file.loadAccountInfoFromFile(7));
  const AccountInfo* loaded = _file.getAccountInfo();
  EXPECT_EQ(7, loaded->getID());
  EXPECT_EQ(1234, loaded->getPN());
  EXPECT_EQ(-45, loaded->getB());
  EXPECT_FALSE(loaded->getIsActive());
  EXPECT_TRUE(loaded->getIsOverdrawn());
  EXPECT_EQ(1, _file.findPageID(7));
}

TEST_F(AccountFileTest, LoadingAnIdTwiceKeepsThePageFoundFirst) {
  plant(join({block(7, 1, 10, 1, 0), block(8, 2, 20, 1, 0)}));
  ASSERT_TRUE(_file.loadAccountInfoFromFile(7));
  _file.addUserId_PageID_Pair(7, 5);  // a second pair for a known id changes nothing
  ASSERT_TRUE(_file.loadAccountInfoFromFile(7));
  EXPECT_EQ(0, _file.findPageID(7));
  EXPECT_EQ(-1, _file.findPageID(8));
}

TEST_F(AccountFileTest, MissingFileHoldsNoAccountsAndKeepsTheWorkingRecord) {
  const auto working = record(1, 2, 3);
  _file.setAccountInfo(working);
  EXPECT_FALSE(_file.hasAccountInfo(5));
  EXPECT_FALSE(_file.loadAccountInfoFromFile(5));
  EXPECT_EQ(working.get(), _file.getAccountInfo());
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_EQ("", _errors.text());  // nothing is saved yet: no failure
}

TEST_F(AccountFileTest, WriteWithoutWorkingRecordFailsAndCreatesNothing) {
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(AccountFileTest, DamagedTailIsNoAccountAndTheNextAppendReplacesIt) {
  Bytes damaged = join({block(1, 10, 100, 1, 0), block(2, 20, 200, 7, 0)});
  const Bytes partial = block(3, 30, 300, 1, 0);
  damaged.insert(damaged.end(), partial.begin(), partial.begin() + 9);  // id 3 in a partial block
  plant(damaged);

  EXPECT_FALSE(_file.hasAccountInfo(3));
  ASSERT_TRUE(_file.loadAccountInfoFromFile(2));
  EXPECT_TRUE(_file.getAccountInfo()->getIsActive());  // a flag byte of 7 reads as set

  _file.setAccountInfo(record(40, 4, 400));
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  const Bytes written = bytes();
  ASSERT_EQ(48u, written.size());
  expectBlock(written, 2, block(4, 40, 400, 1, 0));

  AccountFile restarted;
  point(restarted);
  ASSERT_TRUE(restarted.loadAccountInfoFromFile(4));
  EXPECT_EQ(400, restarted.getAccountInfo()->getB());
}

TEST_F(AccountFileTest, AFailedAppendLeavesNoPageBehind) {
  _file.setFileDirectory(_folder.prefix() + "missing/");
  _file.setAccountInfo(record(55, 5, 500));
  EXPECT_FALSE(_file.writeAccountInfoToFile());
  EXPECT_EQ(-1, _file.findPageID(5));

  // Meanwhile another program has saved two accounts: ours goes after them, not over the first.
  point(_file);
  plant(join({block(1, 11, 100, 1, 0), block(2, 22, 200, 1, 0)}));
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  const Bytes written = bytes();
  ASSERT_EQ(48u, written.size());
  expectBlock(written, 0, block(1, 11, 100, 1, 0));
  expectBlock(written, 2, block(5, 55, 500, 1, 0));
  EXPECT_EQ(2, _file.findPageID(5));
}

// Another program opens the id that we are opening, after both have looked: its block is first, so ours would
// never be read again.
TEST_F(AccountFileTest, SecondOpeningOfTheSameNewIdSavesNothingAndTellsWhy) {
  AccountFile other;
  point(other);
  EXPECT_FALSE(_file.hasAccountInfo(7));
  EXPECT_FALSE(other.hasAccountInfo(7));
  _file.setAccountInfo(record(1111, 7, 100));
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  const auto late = record(2222, 7, 900);
  other.setAccountInfo(late);
  EXPECT_FALSE(other.writeAccountInfoToFile());
  EXPECT_EQ(-1, other.findPageID(7));
  const std::string told = saveLine(7, "another program has opened an account with this id");
  EXPECT_EQ(told, _errors.text());

  // Its logout tries again and is told again; its other accounts and the first program's go on as before.
  late->setB(950);
  EXPECT_FALSE(other.writeAccountInfoToFile());
  EXPECT_EQ(told + told, _errors.text());
  other.setAccountInfo(record(3333, 8, 50));
  ASSERT_TRUE(other.writeAccountInfoToFile());
  _file.getAccountInfo()->setB(150);
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  const Bytes written = bytes();
  ASSERT_EQ(32u, written.size());
  expectBlock(written, 0, block(7, 1111, 150, 1, 0));
  expectBlock(written, 1, block(8, 3333, 50, 1, 0));
  EXPECT_EQ(told + told, _errors.text());
}

TEST_F(AccountFileTest, TwoWritersAppendingAtOnceKeepEveryBlock) {
  constexpr int perWriter = 300;
  constexpr int firstIds[] = {1000, 5000};
  // Not a std::latch: with MinGW's GCC 12, whose atomic waits have no futex beneath them, a waiter may miss the
  // wake-up and wait for ever.
  std::atomic<int> arrived{0};
  std::atomic<int> failed{0};
  const auto append = [&](int firstId_) {
    AccountFile file;
    point(file);
    ++arrived;
    while (arrived.load() < 2) std::this_thread::yield();
    for (int id = firstId_; id < firstId_ + perWriter; ++id) {
      file.setAccountInfo(record(3 * id, id, -5 * id));
      if (!file.writeAccountInfoToFile()) ++failed;
    }
  };
  std::thread first(append, firstIds[0]);
  std::thread second(append, firstIds[1]);
  first.join();
  second.join();
  EXPECT_EQ(0, failed.load());

  const Bytes written = bytes();
  ASSERT_EQ(16u * 2 * perWriter, written.size());
  std::map<int, int> blocksOfId;
  for (std::size_t page = 0; page < 2 * perWriter; ++page) {
    const int id = static_cast<int>(written[16 * page] | written[16 * page + 1] << 8);
    ++blocksOfId[id];
    expectBlock(written, page, block(id, 3 * id, -5 * id, 1, 0));
  }
  for (const int firstId : firstIds) {
    for (int id = firstId; id < firstId + perWriter; ++id) EXPECT_EQ(1, blocksOfId[id]) << "id " << id;
  }
  EXPECT_EQ(static_cast<std::size_t>(2 * perWriter), blocksOfId.size());
  EXPECT_EQ("", _errors.text());
}

// We load account 5, change it, and meanwhile another program leaves the file as `theirs`: our write merges our
// changes into what the file holds then (the cases of the merge itself are AccountMerge's), at the page where the
// account is now, and tells a merge it cannot write.
TEST_F(AccountFileTest, WriteMergesOurChangesIntoWhatTheFileHoldsNow) {
  constexpr int max = std::numeric_limits<int>::max();
  const Bytes other = block(9, 99, 900, 1, 0);
  struct Case {
    const char* what;
    Bytes theirs;  // the file when we write
    int balance;   // ours: from 200, active, not overdrawn
    bool active, overdrawn;
    Bytes expected;  // the file after our write; none when the write is refused
  };
  const Case cases[] = {
      {"nobody else wrote: our block as it is", join({block(5, 1234, 200, 1, 0), other}), 250, true, false,
       join({block(5, 1234, 250, 1, 0), other})},
      {"deposits on both sides", join({block(5, 1234, 230, 1, 0), other}), 250, true, false,
       join({block(5, 1234, 280, 1, 0), other})},
      {"our deactivation, their withdrawal", join({block(5, 1234, 150, 1, 0), other}), 200, false, false,
       join({block(5, 1234, 150, 0, 0), other})},
      {"a balance past the largest int", join({block(5, 1234, max - 100, 1, 0), other}), 301, true, false, {}},
      {"another id holds our page now", join({other, block(5, 1234, 230, 1, 0)}), 250, true, false,
       join({other, block(5, 1234, 280, 1, 0)})},
      {"the account is gone from the file", other, 250, true, false, join({other, block(5, 1234, 250, 1, 0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _errors.clear();
    plant(join({block(5, 1234, 200, 1, 0), other}));
    AccountFile file;
    point(file);
    ASSERT_TRUE(file.loadAccountInfoFromFile(5));
    AccountInfo* ours = file.getAccountInfo();
    ours->setB(c.balance);
    ours->setIsActive(c.active);
    ours->setIsOverdrawn(c.overdrawn);
    plant(c.theirs);

    const bool refused = c.expected.empty();
    EXPECT_EQ(!refused, file.writeAccountInfoToFile());
    EXPECT_EQ(refused ? c.theirs : c.expected, bytes());
    // The record shows what the file holds now, or still our session's values when nothing was written.
    const Bytes shown = block(5, ours->getPN(), ours->getB(), ours->getIsActive(), ours->getIsOverdrawn());
    EXPECT_EQ(refused ? block(5, 1234, c.balance, c.active, c.overdrawn) : blockOf(c.expected, 5), shown);
    const std::string cutShort = c.theirs.size() < 32 ? cutShortLine() : "";
    EXPECT_EQ(
        cutShort + (refused ? saveLine(5, "its balance with another program's changes would be out of range") : ""),
        _errors.text());
  }
}

// A record's changes count from its own last read or write: from the opening's append, then from each write, and
// not from a newer load of its id whose pin never came.
TEST_F(AccountFileTest, EachRecordMergesFromItsOwnLastReadOrWrite) {
  const auto ours = record(1234, 5, 200);
  _file.setAccountInfo(ours);
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  ours->setB(250);
  plant(block(5, 1234, 230, 1, 0));
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  EXPECT_EQ(280, ours->getB());

  plant(block(5, 1234, 300, 1, 0));
  ASSERT_TRUE(_file.loadAccountInfoFromFile(5));
  ours->setB(290);
  _file.setAccountInfo(ours);
  ASSERT_TRUE(_file.writeAccountInfoToFile());
  EXPECT_EQ(block(5, 1234, 310, 1, 0), bytes());
  EXPECT_EQ("", _errors.text());
}

// The plain scan has nothing to look in: no file, a file that is not open, or one whose open failed.
TEST_F(AccountFileTest, ScanOfNoUsableFileFindsNothing) {
  plant(block(7, 1, 1, 1, 0));
  std::filesystem::create_directory(_folder.path() / "folder.bin");
  SafeFile missing = SafeFile::openForReading(_folder.path() / "missing.bin");
  SafeFile refused = SafeFile::refused("no folder for accounts");
  SafeFile folder = SafeFile::openForReading(_folder.path() / "folder.bin");
  struct Case {
    const char* what;
    SafeFile* file;
  };
  const Case cases[] = {
      {"none", nullptr},
      {"a missing file, not open", &missing},
      {"refused before any open", &refused},
      {"open but refused: a folder", &folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(-1, _file.findAccountInfoPageID(7, c.file));
  }
  SafeFile good = SafeFile::openForReading(path());
  EXPECT_EQ(0, _file.findAccountInfoPageID(7, &good));
}

// Another program cuts the file short after we have read or written our account: its page is past the end now, so
// the next write of it appends it, where the file ends, and tells that the file was emptied or cut short.
TEST_F(AccountFileTest, AccountWhosePageWasCutOffIsAppendedAgain) {
  const Bytes other = block(3, 33, 300, 1, 0);
  struct Case {
    const char* what;
    Bytes before;  // id 5 is in its last block
    bool loaded;   // else written by us
    std::size_t cutTo;
    Bytes after;  // once id 5, balance 250, is written again
  };
  const Case cases[] = {
      {"loaded, cut to nothing", block(5, 55, 200, 1, 0), true, 0, block(5, 55, 250, 1, 0)},
      {"written, cut to nothing", block(5, 55, 200, 1, 0), false, 0, block(5, 55, 250, 1, 0)},
      {"loaded, cut before its page", join({other, block(5, 55, 200, 1, 0)}), true, 16,
       join({other, block(5, 55, 250, 1, 0)})},
      {"written, cut before its page", join({other, block(5, 55, 200, 1, 0)}), false, 16,
       join({other, block(5, 55, 250, 1, 0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _errors.clear();
    std::filesystem::remove(path());
    AccountFile file;
    point(file);
    if (c.loaded) {
      plant(c.before);
      ASSERT_TRUE(file.loadAccountInfoFromFile(5));
    } else {
      plant(Bytes(c.before.begin(), c.before.end() - 16));
      file.setAccountInfo(record(55, 5, 200));
      ASSERT_TRUE(file.writeAccountInfoToFile());
      ASSERT_EQ(c.before, bytes());
    }
    std::filesystem::resize_file(path(), c.cutTo);
    file.getAccountInfo()->setB(250);
    EXPECT_TRUE(file.writeAccountInfoToFile());
    EXPECT_EQ(c.after, bytes());
    EXPECT_EQ(static_cast<int>(c.cutTo / 16), file.findPageID(5));
    EXPECT_EQ(c.cutTo == 0 ? wentAwayLine("emptied") : cutShortLine(), _errors.text());
  }
}

// The index and the plain scan read the file chunk by chunk; an id is found in any chunk, also in a last chunk that
// is cut short or holds one block only, and nothing past the last block is an account.
TEST_F(AccountFileTest, ScanFindsIdsInEveryChunkWhateverTheFileSize) {
  constexpr std::size_t chunk = AccountIndex::chunkBlocks;
  const auto idAt = [](std::size_t page_) { return static_cast<int>(70000 + 3 * page_); };
  struct Case {
    const char* what;
    std::size_t blocks;
    std::vector<std::size_t> pages;  // first chunk, middle chunk, last chunk
  };
  const Case cases[] = {
      {"one block less than three chunks", 3 * chunk - 1, {0, chunk - 1, chunk + chunk / 2, 3 * chunk - 2}},
      {"three whole chunks", 3 * chunk, {1, chunk, 2 * chunk - 1, 3 * chunk - 1}},
      {"one block more than three chunks", 3 * chunk + 1, {chunk / 2, chunk + 1, 2 * chunk, 3 * chunk}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes planted;
    planted.reserve(16 * c.blocks);
    for (std::size_t page = 0; page < c.blocks; ++page) {
      const Bytes one = block(idAt(page), 1, static_cast<int>(page), 1, 0);
      planted.insert(planted.end(), one.begin(), one.end());
    }
    plant(planted);
    AccountFile file;
    point(file);
    SafeFile opened = SafeFile::openForReading(path());
    for (const std::size_t page : c.pages) {
      SCOPED_TRACE(page);
      ASSERT_TRUE(file.loadAccountInfoFromFile(idAt(page)));
      EXPECT_EQ(static_cast<int>(page), file.findPageID(idAt(page)));
      EXPECT_EQ(static_cast<int>(page), file.getAccountInfo()->getB());
      EXPECT_EQ(static_cast<int>(page), file.findAccountInfoPageID(idAt(page), &opened));
    }
    EXPECT_FALSE(file.hasAccountInfo(idAt(c.blocks)));
    EXPECT_EQ(-1, file.findAccountInfoPageID(idAt(c.blocks), &opened));
  }
  EXPECT_EQ("", _errors.text());
}

// Where our write meets another program's change to the balance or the overdrawn flag, the merged flag follows the
// merged balance under the minimum we write with (AccountMerge's cases show how); where nobody else wrote, the flag is
// ours as it is, so a single program writes what it always wrote.
TEST_F(AccountFileTest, WhereAWriteMeetsAnotherProgramsChangeTheOverdrawnFlagFollowsTheBalance) {
  struct Case {
    const char* what;
    int minBalance;
    Bytes theirs;    // the file when we write; we loaded 200, active, not overdrawn
    int balance;     // ours
    bool overdrawn;  // ours
    Bytes expected;
  };
  const Case cases[] = {
      {"both withdraw and the balance goes below: the flag is set", 0, block(5, 1234, 40, 1, 0), 140, false,
       block(5, 1234, -20, 1, 1)},
      {"nobody else wrote: a deposit below the minimum stays not overdrawn", 100, block(5, 1234, 200, 1, 0), 70, false,
       block(5, 1234, 70, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(block(5, 1234, 200, 1, 0));
    AccountFile file;
    point(file);
    file.setMinBalance(c.minBalance);
    ASSERT_TRUE(file.loadAccountInfoFromFile(5));
    file.getAccountInfo()->setB(c.balance);
    file.getAccountInfo()->setIsOverdrawn(c.overdrawn);
    plant(c.theirs);
    EXPECT_TRUE(file.writeAccountInfoToFile());
    EXPECT_EQ(c.expected, bytes());
  }
  EXPECT_EQ("", _errors.text());
}

// A fresh read shows what the file holds now, with what the record has changed and not yet written folded in; the
// next write then counts those changes from the block just read, so none is counted twice. It tells whether another
// program has written the block since we last read or wrote it: the balance or either flag, or a change that our last
// write met and merged. Our own writes and our unwritten changes are not another program's, and once told, a change
// is not told again.
TEST_F(AccountFileTest, ARefreshShowsTheFileWithTheUnwrittenChangesFoldedInAndTellsWhetherAnotherProgramWrote) {
  struct Case {
    const char* what;
    int balance;  // ours, from 200, active, not overdrawn as loaded
    bool active;
    bool weWrite;  // before the refresh
    Bytes theirs;  // the file before our write, if any, and the refresh
    Bytes shown;   // the record after the refresh
    bool told;
  };
  const Case cases[] = {
      {"nobody wrote", 200, true, false, block(5, 1234, 200, 1, 0), block(5, 1234, 200, 1, 0), false},
      {"only our deposit, unwritten", 250, true, false, block(5, 1234, 200, 1, 0), block(5, 1234, 250, 1, 0), false},
      {"our deposit, written", 250, true, true, block(5, 1234, 200, 1, 0), block(5, 1234, 250, 1, 0), false},
      {"nothing of ours: the file's block", 200, true, false, block(5, 1234, 260, 0, 1), block(5, 1234, 260, 0, 1),
       true},
      {"our deposit onto their deposit", 250, true, false, block(5, 1234, 230, 1, 0), block(5, 1234, 280, 1, 0), true},
      {"our deactivation beside their withdrawal", 200, false, false, block(5, 1234, 150, 1, 0),
       block(5, 1234, 150, 0, 0), true},
      {"they moved the balance and left the flags as they were", 200, true, false, block(5, 1234, 170, 1, 0),
       block(5, 1234, 170, 1, 0), true},
      {"they deactivated", 200, true, false, block(5, 1234, 200, 0, 0), block(5, 1234, 200, 0, 0), true},
      {"they set the overdrawn flag", 200, true, false, block(5, 1234, 200, 1, 1), block(5, 1234, 200, 1, 1), true},
      {"our written deposit met theirs", 250, true, true, block(5, 1234, 230, 1, 0), block(5, 1234, 280, 1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(block(5, 1234, 200, 1, 0));
    AccountFile file;
    point(file);
    ASSERT_TRUE(file.loadAccountInfoFromFile(5));
    AccountInfo& ours = *file.getAccountInfo();
    ours.setB(c.balance);
    ours.setIsActive(c.active);
    plant(c.theirs);
    if (c.weWrite) {
      ASSERT_TRUE(file.writeAccountInfoToFile());
    }
    const Bytes before = bytes();
    EXPECT_EQ(c.told, file.refreshAccountInfo(ours));
    EXPECT_FALSE(file.refreshAccountInfo(ours));
    EXPECT_EQ(c.shown, block(5, ours.getPN(), ours.getB(), ours.getIsActive(), ours.getIsOverdrawn()));
    EXPECT_EQ(before, bytes());  // a refresh only reads
    ASSERT_TRUE(file.writeAccountInfoToFile());
    EXPECT_EQ(c.shown, bytes());
  }
  EXPECT_EQ("", _errors.text());
}

// A refresh that cannot read the block leaves the record as it is: a record the file has not read or written in this
// run, an account gone from the file, a file out of reach (told once, as every read is).
TEST_F(AccountFileTest, ARefreshThatFindsNothingToReadLeavesTheRecordAsItIs) {
  const auto unknown = record(1234, 8, 80);
  plant(block(5, 1234, 200, 1, 0));
  _file.refreshAccountInfo(*unknown);
  EXPECT_EQ(80, unknown->getB());

  ASSERT_TRUE(_file.loadAccountInfoFromFile(5));
  AccountInfo& ours = *_file.getAccountInfo();
  ours.setB(250);
  plant(block(9, 99, 900, 1, 0));
  _file.refreshAccountInfo(ours);
  EXPECT_EQ(250, ours.getB());

  std::filesystem::remove(path());
  std::filesystem::create_directory(path());
  _file.refreshAccountInfo(ours);
  _file.refreshAccountInfo(ours);
  EXPECT_EQ(250, ours.getB());
  EXPECT_EQ(readLine("not a regular file"), _errors.text());
}

// Another program holds the lock (here a file of ours, as the system tells two opens apart): a read waits for it, says
// once after a second that it waits, and gives up when the session is told to end, saying no more. A lock that is
// free is taken all the same, so that a session told to end still saves what it has to.
TEST_F(AccountFileTest, AWaitForAnotherProgramsLockIsToldOnceAndEndsWithTheSession) {
  using std::chrono::steady_clock;
  plant(block(5, 11, 100, 1, 0));
  SafeFile held = SafeFile::openForUpdate(path());
  ASSERT_TRUE(held.lockExclusive()) << held.failure();
  const steady_clock::time_point start = steady_clock::now();
  const SessionEnd ending([start] { return steady_clock::now() - start >= std::chrono::milliseconds(1500); });
  EXPECT_FALSE(_file.hasAccountInfo(5));
  EXPECT_GE(steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ("bank: waiting for another program that holds the account file " + _folder.prefix() + "accounts.bin\n",
            _errors.text());

  ASSERT_TRUE(held.close());
  EXPECT_TRUE(_file.hasAccountInfo(5));
  const std::string told = _errors.text();
  EXPECT_EQ(1, std::count(told.begin(), told.end(), '\n')) << told;
}

// A change holds the exclusive lock from its read to its write: another program's write waits for it, and then
// merges into what the change wrote. A change that writes nothing makes no file.
TEST_F(AccountFileTest, AChangeHoldsTheLockFromItsReadToItsWriteAndMakesNothingItDoesNotWrite) {
  plant(block(5, 11, 100, 1, 0));
  ASSERT_TRUE(_file.loadAccountInfoFromFile(5));
  AccountInfo& ours = *_file.getAccountInfo();
  _file.beginChange();
  std::atomic<bool> written{false};
  std::thread other([&] {
    AccountFile theirs;
    point(theirs);
    if (theirs.loadAccountInfoFromFile(5)) {
      theirs.getAccountInfo()->setB(theirs.getAccountInfo()->getB() + 10);
      written = theirs.writeAccountInfoToFile();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(written.load()) << "another program acted within our change";
  EXPECT_FALSE(_file.refreshAccountInfo(ours));
  ours.setB(ours.getB() - 40);
  EXPECT_TRUE(_file.writeAccountInfoToFile());
  other.join();
  EXPECT_TRUE(written.load());
  expectBlock(bytes(), 0, block(5, 11, 70, 1, 0));
  _file.abandonChange();

  AccountFile none;
  point(none);
  none.setFileName("none.bin");
  none.beginChange();
  EXPECT_FALSE(none.hasAccountInfo(5));
  none.abandonChange();
  EXPECT_FALSE(std::filesystem::exists(_folder.path() / "none.bin"));
  EXPECT_EQ("", _errors.text());
}

}  // namespace
