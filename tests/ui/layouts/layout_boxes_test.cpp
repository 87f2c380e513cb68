// The boxes a drawn layout returns by name: replacing and keeping, look-ups
// of present and absent names, growth past the reserved room, and names the
// caller's sets are asked about by hash.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/layouts/layout_boxes.h"
#include "ui/layouts/layout_names.h"

namespace {

using r6m::Box;
using r6m::LayoutBoxes;

// Exact comparison of floats is enough here: the boxes compared hold whole numbers below 5000 in
// size, which a float stores without rounding.
bool Same(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Each case runs its steps on a fresh LayoutBoxes, and then iteration, size and look-ups must all
// agree with the wanted pairs. In "order", b=1, a=2, b=3 and an empty name=4 end as b=3, a=2,
// empty=4: the second Set of b changes its box but not its place, and the empty name counts as a
// name.
TEST(LayoutBoxes, SetReplacesKeepLeavesAndEachNameComesOnceInTheOrderFirstPut) {
  struct Step {
    const char* name;
    bool replace;
    float x;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, float>> want;
  };
  const Case cases[] = {
      {"set then set", {{"A", true, 1}, {"A", true, 2}}, {{"A", 2}}},
      {"keep then set", {{"A", false, 1}, {"A", true, 2}}, {{"A", 2}}},
      {"set then keep", {{"A", true, 1}, {"A", false, 2}}, {{"A", 1}}},
      {"keep then keep", {{"A", false, 1}, {"A", false, 2}}, {{"A", 1}}},
      {"order", {{"b", true, 1}, {"a", true, 2}, {"b", true, 3}, {"", true, 4}},
       {{"b", 3}, {"a", 2}, {"", 4}}},
      {"long names", {{"a name longer than any short string", true, 1},
                      {"a name longer than any short string", true, 5}},
       {{"a name longer than any short string", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutBoxes boxes;
    for (const Step& s : c.steps) {
      const Box box{s.x, 0, 1, 1};
      if (s.replace) {
        boxes.Set(s.name, box);
      } else {
        // Keep is handed the hash beside the name, so it has to be the LayoutNameHash of that same
        // name.
        boxes.Keep(s.name, r6m::LayoutNameHash(s.name), box);
      }
    }
    std::vector<std::pair<std::string, float>> got;
    for (const auto& [name, box] : boxes) got.emplace_back(name, box.x);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(boxes.size(), c.want.size());
    for (const auto& [name, x] : c.want) {
      // The assertion stops the test before an absent name makes at throw or find return end(),
      // which must not be dereferenced.
      ASSERT_EQ(boxes.count(name), 1u);
      EXPECT_EQ(boxes.at(name).x, x);
      EXPECT_EQ(boxes.find(name)->first, name);
    }
  }
}

TEST(LayoutBoxes, AbsentNamesAreNotFound) {
  LayoutBoxes empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.find("A"), empty.end());
  EXPECT_EQ(empty.count(""), 0u);
  EXPECT_THROW(empty.at("A"), std::out_of_range);

  LayoutBoxes boxes;
  boxes.Set("Panel", Box{1, 2, 3, 4});
  // Near misses of the one name present: other case, a trailing blank, a prefix, nothing at all,
  // and the suffixed forms that a drawn layout uses for close buttons and grid cells.
  for (const char* absent : {"panel", "Panel ", "Pane", "", "Panel.close", "Panel#0"}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(boxes.find(absent), boxes.end());
    EXPECT_EQ(boxes.count(absent), 0u);
    EXPECT_THROW(boxes.at(absent), std::out_of_range);
  }
}

// Many more names than reserved (a grid's cells): every one stays found with
// its own box, through every growth of the index.
TEST(LayoutBoxes, EveryNameIsFoundPastTheReservedRoom) {
  // All three sizes stay far below the 5000 names put in, so growth is needed in each run.
  for (const size_t reserved : {size_t(0), size_t(3), size_t(300)}) {
    SCOPED_TRACE(reserved);
    LayoutBoxes boxes;
    boxes.Reserve(reserved);
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
      boxes.Set("G#" + std::to_string(i), Box{float(i), float(-i), 1, 1});
    }
    ASSERT_EQ(boxes.size(), size_t(count));
    for (int i = 0; i < count; ++i) {
      const auto it = boxes.find("G#" + std::to_string(i));
      ASSERT_NE(it, boxes.end()) << i;
      EXPECT_TRUE(Same(it->second, Box{float(i), float(-i), 1, 1})) << i;
    }
    EXPECT_EQ(boxes.count("G#" + std::to_string(count)), 0u);
  }
}

// The caller's sets and maps asked by hash answer as their own look-ups do.
TEST(LayoutNames, AnswerAsTheContainersOwnLookUps) {
  std::set<std::string, std::less<>> set;
  std::map<std::string, int, std::less<>> map;
  // Steps of 3 leave gaps, so the loop below asks for present names, absent ones between them, and
  // absent ones past the last, "name198".
  for (int i = 0; i < 200; i += 3) {
    set.insert("name" + std::to_string(i));
    map["name" + std::to_string(i)] = i;
  }
  // The empty name is in the set but not in the map, so i = -1 must be found by one and missed by
  // the other.
  set.insert("");
  const r6m::LayoutNames inSet(set);
  const r6m::LayoutNames inMap(map);
  const std::set<std::string, std::less<>> none;
  const r6m::LayoutNames inNone(none);
  for (int i = -1; i < 210; ++i) {
    const std::string name = i < 0 ? std::string() : "name" + std::to_string(i);
    const uint32_t hash = r6m::LayoutNameHash(name);
    const std::string* s = inSet.Find(name, hash);
    EXPECT_EQ(s != nullptr, set.count(name) == 1) << name;
    if (s) {
      EXPECT_EQ(*s, name);
    }
    const auto* m = inMap.Find(name, hash);
    // Asserted, not just expected: a wrong hit would make map.at below throw for a name the map
    // lacks.
    ASSERT_EQ(m != nullptr, map.count(name) == 1) << name;
    if (m) {
      EXPECT_EQ(m->second, map.at(name));
    }
    EXPECT_EQ(inNone.Find(name, hash), nullptr);
  }
}

}  // namespace
