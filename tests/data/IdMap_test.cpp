// The id map against a plain ordered map doing the same things: lookups, insertions, replacements, erasures (which
// move later ids of a probe back) and the closing of a gap, over ids of every kind.
#include "data/IdMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

namespace {

void expectSame(const std::map<int, int>& expected_, const IdMap& map_, const std::vector<int>& ids_) {
  ASSERT_EQ(expected_.size(), map_.size());
  for (const int id : ids_) {
    const auto found = expected_.find(id);
    ASSERT_EQ(found == expected_.end() ? -1 : found->second, map_.find(id)) << "id " << id;
  }
}

TEST(IdMapTest, DoesWhatAnOrderedMapDoes) {
  // Few ids from a small range collide often, so erasures move many probes; the extremes and negative ids too.
  for (const int range : {40, 5000}) {
    SCOPED_TRACE(range);
    std::mt19937 random(7);
    std::vector<int> ids{INT_MIN, INT_MAX, 0, -1};
    std::uniform_int_distribution<int> anyId(-range / 2, range / 2);
    for (int i = 0; i < range; ++i) ids.push_back(anyId(random) * 65536);  // equal low bits
    std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
    std::uniform_int_distribution<int> operation(0, 9);
    std::map<int, int> expected;
    IdMap map;
    for (int step = 0; step < 20000; ++step) {
      const int id = ids[pick(random)];
      const int value = step % 1000;
      switch (operation(random)) {
        case 0:
        case 1:
        case 2:
          EXPECT_EQ(expected.emplace(id, value).second, map.insert(id, value));
          break;
        case 3:
        case 4:
          expected[id] = value;
          map.assign(id, value);
          break;
        case 5:
        case 6:
        case 7:
          EXPECT_EQ(expected.erase(id) == 1, map.erase(id));
          break;
        case 8:
          map.closeGap(value);
          for (auto& [key, held] : expected) held -= held > value ? 1 : 0;
          break;
        default:
          EXPECT_EQ(expected.count(id) == 1 ? expected[id] : -1, map.find(id));
      }
      if (step % 500 == 0) expectSame(expected, map, ids);
    }
    expectSame(expected, map, ids);
  }
}

TEST(IdMapTest, AnEmptyMapFindsAndErasesNothing) {
  IdMap map;
  EXPECT_EQ(-1, map.find(5));
  EXPECT_FALSE(map.erase(5));
  map.closeGap(0);
  EXPECT_EQ(0u, map.size());
}

// A million ids in order, as a bank opens them: each is found at its value.
TEST(IdMapTest, HoldsAMillionIds) {
  IdMap map;
  for (int id = 1; id <= 1000000; ++id) ASSERT_TRUE(map.insert(id, id - 1));
  for (int id = 1; id <= 1000000; id += 997) ASSERT_EQ(id - 1, map.find(id));
  EXPECT_EQ(-1, map.find(0));
  EXPECT_EQ(1000000u, map.size());
}

}  // namespace
