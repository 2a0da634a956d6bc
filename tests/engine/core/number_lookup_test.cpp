#include "engine/core/number_lookup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace captrix {
namespace {

struct Item {
  std::int32_t number = 0;
};

// A list walked from its front, with a change counter kept by the test.
struct Listed {
  std::vector<Item*> items;
  std::uint64_t changes = 0;

  Item* Find(NumberLookup<Item>& lookup, std::int32_t number) const {
    return lookup.Find(number, changes, [this](const auto& visit) {
      for (Item* item : items) {
        visit(item->number, item);
      }
    });
  }
};

TEST(NumberLookupTest, FindsAsAWalkFromTheHeadWould) {
  Item newer{7};
  Item older{7};
  Item other{3};
  Item unnumbered{0};
  Listed list{{&newer, &unnumbered, &other, &older}};
  NumberLookup<Item> lookup;

  EXPECT_EQ(list.Find(lookup, 7), &newer) << "the first met wins";
  EXPECT_EQ(list.Find(lookup, 3), &other);
  EXPECT_EQ(list.Find(lookup, 0), nullptr) << "0 names nothing";
  EXPECT_EQ(list.Find(lookup, 5), nullptr);
}

TEST(NumberLookupTest, BuildsAgainOnlyAfterAChange) {
  Item first{1};
  Item second{2};
  Listed list{{&first, &second}};
  NumberLookup<Item> lookup;
  ASSERT_EQ(list.Find(lookup, 1), &first);

  // Unreported, the change is not seen: the index is not walked again.
  second.number = 1;
  list.items = {&second, &first};
  EXPECT_EQ(list.Find(lookup, 1), &first);
  EXPECT_EQ(list.Find(lookup, 2), &second);

  ++list.changes;
  EXPECT_EQ(list.Find(lookup, 1), &second);
  EXPECT_EQ(list.Find(lookup, 2), nullptr);

  list.items.clear();
  ++list.changes;
  EXPECT_EQ(list.Find(lookup, 1), nullptr);
}

}  // namespace
}  // namespace captrix
