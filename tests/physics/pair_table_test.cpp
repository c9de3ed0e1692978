// The pair table drops pairs in place: whatever it drops, every other pair must still be
// found (also in runs that wrap past the end of the table) and none of the dropped ones.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/random.h"
#include "engine/physics/pair_table.h"

using namespace engine;

namespace {
ObjectId Id(std::uint32_t i) { return ObjectId{i, 1}; }

TEST(PairTable, DroppingKeepsEveryOtherPairReachable) {
  const struct {
    const char* what;
    int pairs;
    int dropOneIn;  // drops pairs whose first index is a multiple of this
  } cases[] = {
      {"a few", 5, 2},
      {"half full, every other dropped", 32, 2},
      {"after growth, most dropped", 300, 1},
      {"after growth, a third dropped", 300, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Random::InitState(5);
    PairTable table;
    std::set<std::pair<std::uint32_t, std::uint32_t>> all;
    while (static_cast<int>(all.size()) < c.pairs) {
      const auto a = static_cast<std::uint32_t>(Random::Range(1, 60));
      const auto b = static_cast<std::uint32_t>(Random::Range(61, 120));
      if (all.insert({a, b}).second) table.Insert(Id(a), Id(b), nullptr, nullptr);
    }
    std::size_t left = 0;
    for (const auto& [a, b] : all) left += a % static_cast<std::uint32_t>(c.dropOneIn) != 0;
    table.EraseIf([&](const PairState& s) { return s.a.index % static_cast<std::uint32_t>(c.dropOneIn) == 0; });
    EXPECT_EQ(table.size(), left);
    std::set<std::pair<std::uint32_t, std::uint32_t>> kept;
    for (const auto& [a, b] : all) {
      const bool dropped = a % static_cast<std::uint32_t>(c.dropOneIn) == 0;
      EXPECT_EQ(table.Find(Id(a), Id(b)) == nullptr, dropped) << a << "," << b;
      if (!dropped) kept.insert({a, b});
    }
    // A walk meets each kept pair once, whatever moved to fill the dropped ones' places.
    std::set<std::pair<std::uint32_t, std::uint32_t>> walked;
    table.ForEach([&](const PairState& s) { EXPECT_TRUE(walked.insert({s.a.index, s.b.index}).second); });
    EXPECT_EQ(walked, kept);
    // The table still takes new pairs where the dropped ones were.
    for (const auto& [a, b] : all)
      if (!table.Find(Id(a), Id(b))) table.Insert(Id(a), Id(b), nullptr, nullptr);
    EXPECT_EQ(table.size(), all.size());
  }
}
}  // namespace
