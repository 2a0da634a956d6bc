#pragma once

#include <string_view>
#include <vector>

namespace captrix {

// One menu of a document window's menu bar: its title ('&' marks the
// mnemonic) and its command ids, 0 for a separator.
struct MenuBarMenu {
  const char* title;
  std::vector<int> items;

  bool operator==(const MenuBarMenu& other) const {
    return std::string_view(title) == std::string_view(other.title) && items == other.items;
  }
};

// The menus a document window puts into the main window's menu bar while
// it is active: each stands after "&File", and a main menu of the same
// title stands aside meanwhile.
using MenuDescriptor = std::vector<MenuBarMenu>;

}  // namespace captrix
