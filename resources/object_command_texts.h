/*
 * Pairs command ids from command_ids.h with the menu texts of a region window's object, order,
 * group and text commands, in one constexpr table of id and text entries.
 */
#pragma once

#include <string_view>

#include "resources/command_ids.h"

namespace captrix {

// The menu texts of the object, order, group and text commands of a region
// window ('&' marks the mnemonic).
struct ObjectCommandText {
  int id;
  // The letter after '&' is the mnemonic; for example, "Cu&t" gives 't'. The "Properties..." entry
  // has none.
  std::string_view text;
};

// Entries stand in ascending id order, from kImport 1117 to kProperties 1603, and each id appears
// once.
inline constexpr ObjectCommandText kObjectCommandTexts[] = {
    {cmd::kImport, "&Import..."},
    {cmd::kParagraph, "&Paragraph..."},
    {cmd::kFont, "&Font..."},
    {cmd::kEffectsList, "&Effects List..."},
    {cmd::kCutText, "Cu&t"},
    {cmd::kCopyText, "&Copy"},
    {cmd::kPasteText, "P&aste"},
    {cmd::kDeleteText, "&Delete"},
    {cmd::kExportText, "&Export..."},
    {cmd::kSelectAll, "&Select all"},
    {cmd::kSelectParagraph, "Select pa&ragraph"},
    {cmd::kMoveToTop, "&Top"},
    {cmd::kMoveToBottom, "&Bottom"},
    {cmd::kMoveUp, "&Up"},
    {cmd::kMoveDown, "&Down"},
    {cmd::kMoveToBottomInGroup, "Botto&m in group"},
    {cmd::kMoveToTopInGroup, "T&op in group"},
    {cmd::kMoveUpInGroup, "Up in g&roup"},
    {cmd::kMoveDownInGroup, "Do&wn in group"},
    {cmd::kGroup, "&Group"},
    {cmd::kUngroup, "&Ungroup"},
    {cmd::kExpandGroup, "E&xpand group"},
    {cmd::kCloseGroup, "&Close group"},
    {cmd::kProperties, "Properties..."},
};

}  // namespace captrix
