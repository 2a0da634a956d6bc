#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fonts/font_types.h"
#include "shell/collection/style_apply.h"

class QWidget;

namespace captrix {

class ClipStyle;
class TClipWindow;

// The dialogs a collection window asks its questions with; tests replace
// them.
struct CollectionDialogs {
  // The style name dialog ("Style Name", "Name:") on `name` (code-page
  // bytes); none on Cancel.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& name)> ask_name;
  // The font dialog on the four values, edited in place, with the sample's
  // letters; true on OK.
  std::function<bool(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                     std::int32_t* step, std::u32string_view letters)>
      edit_font;
};
// The program's own: an input dialog and the font dialog.
CollectionDialogs DefaultCollectionDialogs();

// The edits of one style of a collection through its tile, with the
// dialogs they open owned by `parent`: the state before a change is
// recorded in the style's undo and the tile shows the change. Each
// answers whether the collection now counts as changed, for the window to
// mark. User-interface thread only.

// A new name from `dialogs.ask_name`; nothing on Cancel, nor on OK with
// the name the style has.
bool RenameStyle(TClipWindow& tile, const CollectionDialogs& dialogs, QWidget* parent);
// The preview's background from the modal colour window; nothing when it
// is the colour the style has.
bool EditStyleBackground(TClipWindow& tile, QWidget* parent);
// The sample's effect list in the installed style editors; a warning beep
// without them, nothing for a sample they cannot edit, nor on OK with the
// effects the sample has.
bool EditStyleEffects(TClipWindow& tile, QWidget* parent);
// A text style's typing font from `dialogs.edit_font`; the font chosen
// becomes the default text font, and nothing else on OK with the font the
// sample types in. A warning beep for any other tile.
bool EditStyleFont(TClipWindow* tile, const CollectionDialogs& dialogs, QWidget* parent);
// Whether the user lets the style of `tile` go ("Delete style").
bool ConfirmStyleDelete(const TClipWindow& tile, QWidget* parent);

// A new, modified style of the active region's object: its focused
// node's, when that is no group and the only item selected, on the
// region's background colour. Null when there is none or no copy can be
// made.
std::unique_ptr<ClipStyle> StyleFromActiveRegion();
// Whether the active region offers an object for a new style.
bool ActiveRegionOffersStyle();
// Applies `parts` of the style of `tile` (null: none) to the active
// region's selection; a warning beep when it cannot.
void ApplyTileStyle(const TClipWindow* tile, StyleParts parts);
// The active region has a selection (to take effects), or a selected text
// box (to take a font).
bool ActiveRegionHasSelection();
bool ActiveRegionHasSelectedText();
// Whether `tile` (null: none) shows a text style.
bool IsTextStyle(const TClipWindow* tile);

}  // namespace captrix
