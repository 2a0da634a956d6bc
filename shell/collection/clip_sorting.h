#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace captrix {

class ClipCollection;

// The orders a styles collection sorts its styles into, as the old indexes
// in their new order, and the collection put into one. No widgets here.

// What sorting looks at of one style.
struct SortKey {
  std::string name;  // code-page bytes
  std::int32_t zoom = 1;
  std::int32_t font_size = 0;  // above 0: a text style
};

// Ascending names, compared without regard to case; equal names keep
// their order. Each position takes the first later style whose name sorts
// before its own, until none does.
std::vector<std::size_t> OrderByName(const std::vector<SortKey>& keys);

// By name first, then text styles before shapes, each group by ascending
// zoom factor, names breaking ties.
std::vector<std::size_t> OrderByType(const std::vector<SortKey>& keys);

// The style at `from` taken out of `count` and put in at `to`, the others
// keeping their order (both indexes within the count).
std::vector<std::size_t> MoveOrder(std::size_t count, std::size_t from, std::size_t to);

// Puts the styles of `collection` into `order` (every old index once);
// true when the order changed.
bool ReorderStyles(ClipCollection& collection, const std::vector<std::size_t>& order);

}  // namespace captrix
