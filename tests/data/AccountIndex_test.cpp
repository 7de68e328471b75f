#include "data/AccountIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/SafeFile.h"
#include "tests/support/Block.h"
#include "tests/support/TempFolder.h"

namespace {

// Blocks with these ids, the other fields 0.
std::string blocks(const std::vector<int>& ids_) {
  std::string bytes;
  for (const int id : ids_) bytes += blockBytes(id, 0, 0, 0, 0);
  return bytes;
}

using Pages = std::vector<std::pair<int, int>>;  // id, the page the index gives for it

class AccountIndexTest : public testing::Test {
 protected:
  std::filesystem::path path() const { return _folder.path() / "accounts.bin"; }

  // Another file under the name, as an editor that saves by renaming leaves it.
  void replace(const std::string& bytes_) const {
    const std::filesystem::path next = _folder.path() / "next.bin";
    std::ofstream(next, std::ios::binary) << bytes_;
    std::filesystem::rename(next, path());
  }
  void append(const std::string& bytes_) const { std::ofstream(path(), std::ios::binary | std::ios::app) << bytes_; }
  // The same file, its first bytes overwritten.
  void overwrite(const std::string& bytes_) const {
    std::fstream(path(), std::ios::binary | std::ios::in | std::ios::out) << bytes_;
  }

  void expectPages(AccountIndex& index_, const Pages& pages_) const {
    SafeFile file = SafeFile::openForReading(path());
    for (const auto& [id, page] : pages_) EXPECT_EQ(page, index_.pageOf(id, file)) << "id " << id;
    EXPECT_FALSE(file.hasFailed()) << file.failure();
  }

  TempFolder _folder;
};

TEST_F(AccountIndexTest, KeepsInStepWithTheFile) {
  const std::string partial = blocks({2}).substr(0, 9);
  struct Case {
    const char* what;
    std::string before;
    Pages pagesBefore;
    std::function<void()> change;
    Pages pagesAfter;
  };
  const Case cases[] = {
      {"blocks that another program appends",
       blocks({1, 2}),
       {{1, 0}, {3, -1}},
       [this] {
         append(blocks({3, 4}));
       },
       {{3, 2}, {4, 3}, {1, 0}, {2, 1}}},
      {"a file replaced by one with other ids",
       blocks({1, 2, 3}),
       {{2, 1}},
       [this] {
         replace(blocks({7, 8, 9, 10}));
       },
       {{8, 1}, {7, 0}, {10, 3}, {1, -1}, {2, -1}, {3, -1}}},
      {"a truncated file",
       blocks({1, 2, 3}),
       {{3, 2}},
       [this] { std::filesystem::resize_file(path(), 16); },
       {{1, 0}, {2, -1}, {3, -1}}},
      {"a truncated file that has grown again",
       blocks({1, 2, 3}),
       {{3, 2}},
       [this] {
         std::filesystem::resize_file(path(), 16);
         append(blocks({4}));
       },
       {{4, 1}, {1, 0}, {2, -1}, {3, -1}}},
      {"ids moved in place: the page is checked",
       blocks({1, 2, 3}),
       {{1, 0}},
       [this] {
         overwrite(blocks({3, 1, 2}));
       },
       {{1, 1}, {2, 2}, {3, 0}}},
      {"an id twice: its first block is the account",
       blocks({5, 6, 5}),
       {{5, 0}},
       [this] {
         append(blocks({7, 5, 7}));
       },
       {{5, 0}, {7, 3}, {6, 1}}},
      {"an id again after a file of that one id: its first block is the account",
       blocks({7}),
       {{9, -1}},
       [this] { append(blocks({7})); },
       {{7, 0}}},
      {"a partial block at the end",
       blocks({1}) + partial,
       {{2, -1}, {1, 0}},
       [&] { append(blocks({2}).substr(partial.size())); },
       {{2, 1}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replace(c.before);
    AccountIndex index;
    expectPages(index, c.pagesBefore);
    c.change();
    expectPages(index, c.pagesAfter);
  }
}

// The file grows in rounds of one block to several thousand, across the moments when the recent ids join the others;
// ids repeat within and across rounds. After each round every id gives its first page, and a missing one none.
TEST_F(AccountIndexTest, GrowingFileGivesEveryIdItsFirstPage) {
  replace("");
  AccountIndex index;
  std::map<int, int> firstPages;
  std::uint32_t seed = 7;
  int page = 0;
  for (const int round : {1, 1, 4094, 2, 1, 6000, 3, 4096}) {
    std::vector<int> ids;
    for (int i = 0; i < round; ++i, ++page) {
      seed = seed * 1103515245u + 12345u;
      ids.push_back(static_cast<int>(seed >> 17));  // from 32768 values: many repeat
      firstPages.emplace(ids.back(), page);
    }
    append(blocks(ids));
    Pages expected(firstPages.begin(), firstPages.end());
    expected.emplace_back(-5, -1);
    SCOPED_TRACE("after " + std::to_string(page) + " blocks");
    expectPages(index, expected);
  }
}

// Ids as people choose them: scattered over the whole int range, negative ones and both ends too, one in eight again
// later in the file (its first block is the account), and a partial block at the end that holds no account yet. The
// file is indexed whole, then grows by a few blocks, which wait beside the others, then by thousands, which make the
// index again, larger; each time the index gives every id in the file, and ids that are not, the page of the plain
// scan.
TEST_F(AccountIndexTest, GivesThePagesOfThePlainScanForScatteredIds) {
  std::uint32_t seed = 2024;
  const auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  std::vector<int> ids;  // of the whole blocks, in file order
  std::map<int, int> firstPages;
  const auto more = [&](std::size_t count_, const std::vector<int>& chosen_) {
    std::vector<int> added = chosen_;
    while (added.size() < count_) {
      const bool again = !ids.empty() && random() % 8 == 0;
      added.push_back(again ? ids[random() % ids.size()] : static_cast<int>(random()));
    }
    for (const int id : added) {
      firstPages.emplace(id, static_cast<int>(ids.size()));
      ids.push_back(id);
    }
    return blocks(added);
  };
  const auto missing = [&](std::vector<int> chosen_) {
    while (chosen_.size() < 200) chosen_.push_back(static_cast<int>(random()));
    std::erase_if(chosen_, [&](int id_) { return firstPages.contains(id_); });
    return chosen_;
  };
  AccountIndex index;
  const auto expectPagesOfTheScan = [&](const std::vector<int>& missing_) {
    SafeFile file = SafeFile::openForReading(path());
    for (const auto& [id, firstPage] : firstPages) {
      const int scanned = AccountIndex::scan(id, file);
      EXPECT_EQ(firstPage, scanned) << "id " << id;
      EXPECT_EQ(scanned, index.pageOf(id, file)) << "id " << id;
    }
    for (const int id : missing_) {
      EXPECT_EQ(-1, AccountIndex::scan(id, file)) << "id " << id;
      EXPECT_EQ(-1, index.pageOf(id, file)) << "id " << id;
    }
    EXPECT_FALSE(file.hasFailed()) << file.failure();
  };
  const int limits[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};

  const int partialId = static_cast<int>(random());
  const std::string partial = blocks({partialId});
  replace(more(600, {limits[0], limits[1], limits[2], limits[3], limits[0]}) + partial.substr(0, 9));
  {
    SCOPED_TRACE("the whole file");
    expectPagesOfTheScan(missing({partialId, -2, 1}));
  }
  append(partial.substr(9));
  ids.push_back(partialId);
  firstPages.emplace(partialId, static_cast<int>(ids.size()) - 1);
  append(more(4, {ids[7], -77, -77, limits[3]}));
  {
    SCOPED_TRACE("a few blocks added");
    expectPagesOfTheScan(missing({-2, 1}));
  }
  append(more(4100, {limits[0], -2}) + partial.substr(0, 5));
  {
    SCOPED_TRACE("thousands of blocks added");
    expectPagesOfTheScan(missing({1}));
  }
}

// One id in twenty thousand blocks among a few thousand others: its part of the index gets many times the share that
// the file's length gives each part, and grows again and again; the ids that share the part with it keep their pages,
// when the file is indexed whole and when thousands of blocks added make the index again.
TEST_F(AccountIndexTest, IdInThousandsOfBlocksLeavesEveryOtherIdItsPage) {
  constexpr int crowding = 77;
  std::uint32_t seed = 99;
  std::vector<int> ids;
  std::map<int, int> firstPages;
  const auto more = [&](int scattered_, int crowded_) {
    std::vector<int> added;
    for (int i = 0; i < scattered_ + crowded_; ++i) {
      seed = seed * 1664525u + 1013904223u;
      added.push_back(i >= scattered_ / 2 && i < scattered_ / 2 + crowded_ ? crowding : static_cast<int>(seed));
      firstPages.emplace(added.back(), static_cast<int>(ids.size()));
      ids.push_back(added.back());
    }
    return blocks(added);
  };
  AccountIndex index;
  replace(more(6000, 20000));
  {
    SCOPED_TRACE("the whole file");
    expectPages(index, Pages(firstPages.begin(), firstPages.end()));
  }
  append(more(4000, 200));
  {
    SCOPED_TRACE("thousands of blocks added");
    Pages expected(firstPages.begin(), firstPages.end());
    expected.emplace_back(crowding + 1, -1);
    expectPages(index, expected);
  }
}

TEST_F(AccountIndexTest, MissingFileHoldsNoIdAndIsIndexedOnceItIsThere) {
  AccountIndex index;
  expectPages(index, {{1, -1}});
  replace(blocks({1}));
  expectPages(index, {{1, 0}});
}

}  // namespace
