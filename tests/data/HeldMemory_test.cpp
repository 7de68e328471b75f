// What the id map and the account index hold on the heap, as this program's own operator new counts it. The counting
// operator new replaces the global one, so these tests make a program of their own.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>

#include "data/AccountBlock.h"
#include "data/AccountIndex.h"
#include "data/IdMap.h"
#include "data/SafeFile.h"
#include "tests/support/HeapCount.h"
#include "tests/support/TempFolder.h"

namespace {

// One id inserted and erased again and again, as the store's list does with an account added and removed: the map
// keeps the first table it made, of 16 slots of 8 bytes. We stop at the first cycle that holds more, as a table that
// grows at each one would take the whole memory in a few dozen cycles.
TEST(IdMapMemoryTest, OneIdInsertedAndErasedAgainAndAgainKeepsTheFirstTable) {
  const std::size_t before = HeapCount::inUse();
  IdMap map;
  ASSERT_TRUE(map.insert(5, 0));
  const std::size_t first = HeapCount::inUse() - before;
  EXPECT_LE(first, 16u * 8u + 16u);  // and what malloc rounds the block up to
  for (int cycle = 1; cycle <= 40; ++cycle) {
    ASSERT_TRUE(map.erase(5));
    ASSERT_EQ(0u, map.size());
    ASSERT_TRUE(map.insert(5, cycle));
    ASSERT_EQ(first, HeapCount::inUse() - before) << "cycle " << cycle;
  }
}

// The index of a file of 20,000 accounts holds under 10 bytes for each: an entry of 8, and a share of the buckets'
// starts. When the file has grown by a block since, the next lookup takes memory for that block alone, not again for
// the file it indexed before: a few hundred bytes for the block read, its entry and the first table of recent ids.
TEST(AccountIndexMemoryTest, HoldsUnderTenBytesAnAccountAndReadsAGrownFileForTheBlocksAddedAlone) {
  constexpr int accounts = 20000;
  const TempFolder folder;
  const std::filesystem::path path = folder.path() / "accounts.bin";
  const auto append = [&path](int first_, int end_) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int id = first_; id < end_; ++id) {
      out.write(AccountBlock{id, 1234, 100, true, false}.encode().data(), AccountBlock::size);
    }
  };
  append(0, accounts);
  const std::size_t before = HeapCount::inUse();
  AccountIndex index;
  {
    SafeFile file = SafeFile::openForReading(path);
    // Every id once, so that every part of the index is grouped already.
    for (int id = 0; id < accounts; ++id) ASSERT_EQ(id, index.pageOf(id, file));
  }
  EXPECT_LT(HeapCount::inUse() - before, std::size_t{10} * accounts);

  append(accounts, accounts + 1);
  SafeFile file = SafeFile::openForReading(path);
  HeapCount::resetPeak();
  const std::size_t held = HeapCount::inUse();
  const int page = index.pageOf(accounts, file);
  const std::size_t taken = HeapCount::peak() - held;
  EXPECT_EQ(accounts, page);
  EXPECT_LE(taken, 1024u);
}

}  // namespace
