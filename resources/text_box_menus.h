#pragma once

#include <string_view>

#include "resources/command_ids.h"

namespace captrix {

// The context menus of a text box in a region window.
namespace menu_id {
// Over the text: the text commands, with the object menu as a submenu.
inline constexpr int kTextEditing = 104;
// Beside the text: the object menu of a graphic object without its
// "Effects List..." item and the separator after it.
inline constexpr int kTextBoxObject = 105;
}  // namespace menu_id

// One item of a context menu: a command, a separator (id 0 and no
// submenu) or a submenu (the menu id in `submenu`).
struct MenuItem {
  int id = 0;
  std::string_view text;
  int submenu = 0;
};

inline constexpr MenuItem kTextEditingMenuItems[] = {
    {cmd::kFont, "Font..."},
    {cmd::kParagraph, "Paragraph..."},
    {cmd::kEffectsList, "Effects List..."},
    {},
    {0, "Object", menu_id::kTextBoxObject},
    {},
    {cmd::kDeleteText, "Delete Text"},
    {cmd::kCutText, "Cut Text"},
    {cmd::kCopyText, "Copy Text"},
    {cmd::kPasteText, "Paste Text"},
    {},
    {cmd::kSelectAll, "Select all"},
    {cmd::kSelectParagraph, "Select paragraph"},
    {},
    {cmd::kImport, "Import..."},
    {cmd::kExportText, "Export..."},
    {},
    {cmd::kExportRollImage, "Export as r&oll image..."},
    {cmd::kExportCrawlImage, "Export as cra&wl image..."},
};

}  // namespace captrix
