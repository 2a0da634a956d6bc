#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/collection/clip_collection.h"
#include "engine/core/process_list.h"
#include "engine/support/setting.h"
#include "shell/collection/clip_grid.h"
#include "shell/collection/clip_input.h"
#include "shell/collection/clip_style_edits.h"
#include "shell/collection/style_apply.h"
#include "shell/commands/command_table.h"

class QMenu;

namespace captrix {

class CommandRouter;
class TClipWindow;
class TEScrollWindow;
class TGObject;

// The view mode new collection windows start with; the last one closed
// leaves its own.
inline constexpr Setting<std::uint32_t> kIconTypeSetting{"COLLECTION", "ICON_TYPE", 1};

// A styles collection window: the canvas, inside its scrolling host, on
// which the styles of a collection stand as tiles in a grid, in the order
// the document keeps them, one tile a style (SyncTiles keeps them so). It
// selects and moves styles with the keyboard and the mouse, adds them from
// the active region's object, applies them to the active region's
// selection, edits, deletes, renames, sorts them and undoes a style's
// changes: the grid's geometry (clip_grid.h), the keys' and the mouse's
// decisions (clip_input.h), the edits (clip_style_edits.h), the order
// (clip_sorting.h) and the commands and menus (clip_collection_commands.h)
// live apart; the window lays out, paints and forwards its events. Window
// class "ClipCollection". Every window stands in the process-wide list of
// collection windows. User-interface thread only.
class ClipCollectionWindow final : public QWidget,
                                   public CommandTarget,
                                   public ProcessListItem<ClipCollectionWindow> {
 public:
  // Makes the scrolling host, a child of `host_parent`, with this window
  // as its canvas; the view mode stored last is applied (which marks the
  // collection modified, as a new collection is). `collection` must
  // outlive the window.
  ClipCollectionWindow(ClipCollection& collection, QWidget* host_parent);
  // Stores the view mode for the next collection.
  ~ClipCollectionWindow() override;

  // The first window of the process-wide list (newest first).
  static ClipCollectionWindow* First();

  TEScrollWindow& Host() const { return *host_; }
  ClipCollection& Collection() const { return collection_; }
  int Count() const { return static_cast<int>(tiles_.size()); }
  // Null outside 0..Count() - 1.
  TClipWindow* Tile(int index) const;
  int SelectedIndex() const { return selected_; }
  bool CaretShown() const { return caret_shown_; }
  const ClipGrid& Grid() const { return grid_; }

  // The grid's system sizes; tests set them.
  void SetGridMetrics(const GridMetrics& metrics);
  void SetDialogs(CollectionDialogs dialogs) { dialogs_ = std::move(dialogs); }

  // Puts `style` before the one at `index` (at the end for a negative
  // index or one past the end), with a tile of its own.
  void InsertClip(std::unique_ptr<ClipStyle> style, int index);
  // Takes the style at `index` out with its tile; null outside the range.
  std::unique_ptr<ClipStyle> RemoveClip(int index);
  // A tile for every style of the document, as after it was read.
  void RebuildTiles();

  // View mode (view_mode) of every tile; marks the collection modified.
  void SetIconType(std::int32_t mode);
  void ArrangeClips();
  bool IsModified() const;
  void ClearModified();
  // Every tile renders again and repaints (the grid's colours changed).
  void RefreshSamples();
  void RedrawAll();
  // The program palette is realised again by every tile.
  void PaletteChanged();

  int HitTest(QPoint point);
  void Select(int index);
  void UpdateSelectionCaret();
  void MoveClip(int target);
  void AddStyle(int index);
  void DeleteStyle(int index);
  void RenameStyle(int index);
  void EditBackgroundColor(int index);
  void EditEffectList(int index);
  void EditFont(int index);
  // A manual sort that changes the order marks the collection modified.
  void SortByName();
  void SortByType();
  // Turns sorting after each addition on (sorting now) or off; marks the
  // collection modified either way.
  void ToggleAutoSort();
  // Applying a style to the active region's selection.
  void ApplyFontAndEffects(int index);
  void ApplyFont(int index);
  void ApplyEffects(int index);

  // The context menus: on a style (109) and on the background (110).
  QMenu& StyleMenu();
  QMenu& BackgroundMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TClipWindow* Selected() const { return Tile(selected_); }
  // Makes the tiles the styles of the document in its order: a tile for
  // each style, the one it had where it had one; a tile whose style went
  // is dropped.
  void SyncTiles();
  // Hides `tile` and deletes it later: it may be the one whose event led
  // here.
  void DropTile(TClipWindow* tile);
  // A mouse event of this window or of a tile, at `point` in this window;
  // true when it is taken (a tile's right press).
  bool PointerEvent(const QMouseEvent& event, QPoint point);
  void LeftPressed(QPoint point);
  void RightPressed(QPoint point);
  // Puts the styles (and tiles) into `order` (old indexes); true when the
  // order changed.
  bool Reorder(const std::vector<std::size_t>& order);
  void Sort(bool by_type);
  void MarkModified() { collection_.SetModified(true); }
  // The caret's rectangle around the selected tile.
  QRect CaretRect() const;

  ClipCollection& collection_;
  TEScrollWindow* host_;             // owned by its parent
  std::vector<TClipWindow*> tiles_;  // children of this window
  ClipGrid grid_;
  GridMetrics metrics_;
  CollectionDialogs dialogs_;
  int selected_ = 0;
  bool arranging_ = false;
  bool caret_shown_ = false;
  ClipPointerDrag drag_;
  std::unique_ptr<CommandRouter> menu_router_;
  std::unique_ptr<QMenu> style_menu_;
  std::unique_ptr<QMenu> background_menu_;
};

}  // namespace captrix
