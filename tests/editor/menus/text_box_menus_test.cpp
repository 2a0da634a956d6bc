/*
 * Checks that the text-editing menu lists the text commands in a fixed order, with zero ids for
 * separators and submenus, and that its Object submenu carries the group node menu's commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/menus/node_menus.h"
#include "resources/command_ids.h"

namespace captrix {
namespace {

// The ids of a menu's items in order, 0 for separators and submenus.
std::vector<int> Ids(const std::vector<CommandMenuItem>& items) {
  std::vector<int> ids;
  for (const CommandMenuItem& item : items) {
    ids.push_back(item.id);
  }
  return ids;
}

TEST(TextBoxMenusTest, TheTextEditingMenuHoldsTheTextCommandsAndTheObjectMenu) {
  const std::vector<CommandMenuItem>& items = TextEditingMenuItems();
  EXPECT_EQ(Ids(items),
            (std::vector<int>{cmd::kFont, cmd::kParagraph, cmd::kEffectsList, 0, 0, 0,
                              cmd::kDeleteText, cmd::kCutText, cmd::kCopyText, cmd::kPasteText, 0,
                              cmd::kSelectAll, cmd::kSelectParagraph, 0, cmd::kImport,
                              cmd::kExportText, 0, cmd::kExportRollImage, cmd::kExportCrawlImage}));
  // Index 4 is the middle of the three zero entries after the effects list; its text shows it is
  // the Object submenu.
  const CommandMenuItem& object = items[4];
  EXPECT_EQ(std::string(object.text), "Object");
  // Only ids are compared, so labels inside the submenu may differ.
  EXPECT_EQ(Ids(object.items), Ids(GroupNodeMenuItems()))
      << "the object's commands without its effect list";
  // Index 6 holds kDeleteText.
  EXPECT_EQ(std::string(items[6].text), "Delete Text");
}

}  // namespace
}  // namespace captrix
