/*
 * Works out orders for a style collection as lists of old indexes, then applies one by taking
 * every style out and putting the styles back in that order. Name order compares case-folded text,
 * and type order stably sorts the name order.
 */
#include "shell/collection/clip_sorting.h"

#include <QString>
#include <algorithm>
#include <numeric>

#include "document/collection/clip_collection.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {
namespace {

// Names compare as their characters folded to one case.
QString Folded(const std::string& name) {
  return StoredNameText(name).toCaseFolded();
}

}  // namespace

std::vector<std::size_t> OrderByName(const std::vector<SortKey>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<QString> names;
  names.reserve(keys.size());
  for (const SortKey& key : keys) {
    names.push_back(Folded(key.name));
  }
  std::size_t i = 0;
  while (i < order.size()) {
    // Each pass moves the first later name that sorts below the one at i into position i, until
    // none is lower. For c, b, a this gives b, c, a and then a, b, c. Equal names never compare
    // lower, so they keep their order.
    const auto lower =
        std::find_if(order.begin() + static_cast<std::ptrdiff_t>(i) + 1, order.end(),
                     [&](std::size_t later) { return names[later] < names[order[i]]; });
    if (lower == order.end()) {
      ++i;
      continue;
    }
    const std::size_t moved = *lower;
    order.erase(lower);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(i), moved);
  }
  return order;
}

std::vector<std::size_t> OrderByType(const std::vector<SortKey>& keys) {
  std::vector<std::size_t> order = OrderByName(keys);
  // stable_sort keeps the name order among styles of the same kind and zoom.
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
    const bool a_text = keys[a].font_size > 0;
    const bool b_text = keys[b].font_size > 0;
    if (a_text != b_text) {
      return a_text;
    }
    return keys[a].zoom < keys[b].zoom;
  });
  return order;
}

std::vector<std::size_t> MoveOrder(std::size_t count, std::size_t from, std::size_t to) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != from) {
      order.push_back(i);
    }
  }
  // Example: count 4, from 1 and to 3 give 0, 2, 3 and then 0, 2, 3, 1; to may equal count - 1,
  // which is the reduced size.
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(to), from);
  return order;
}

bool ReorderStyles(ClipCollection& collection, const std::vector<std::size_t>& order) {
  bool changed = false;
  // Taken out from the last, so that the indexes of the rest stay.
  std::vector<std::unique_ptr<ClipStyle>> taken(order.size());
  // order must have one entry per style: taken[i] holds old style i for the inserts below.
  for (std::int32_t i = collection.ClipCount() - 1; i >= 0; --i) {
    taken[static_cast<std::size_t>(i)] = collection.RemoveClip(i);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    changed = changed || order[i] != i;
    collection.InsertClip(std::move(taken[order[i]]), static_cast<std::int32_t>(i));
  }
  return changed;
}

}  // namespace captrix
