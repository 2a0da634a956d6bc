/*
 * Shows a ClipCollection's styles as child tiles laid out in a grid inside a scrolling host. The
 * collection owns the styles, and tiles_ mirrors its order: SyncTiles rebuilds that mirror after
 * every insert, removal or reorder by matching tiles to style addresses, and ArrangeClips then
 * computes the grid from the tiles' sizes and the host's client size, moves the tiles and redraws.
 * Key presses go through KeyCommand, and mouse events from both the window and its tiles go
 * through PointerEvent, with drag_ deciding when a drag moves the selected style. Every window
 * joins a process-wide list when built and leaves it when destroyed.
 */
#include "shell/collection/clip_collection_window.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <unordered_map>

#include "platform/services/ui_hooks.h"
#include "shell/collection/clip_collection_commands.h"
#include "shell/collection/clip_sorting.h"
#include "shell/collection/clip_window.h"
#include "shell/commands/command_menu.h"
#include "shell/commands/command_router.h"
#include "shell/scrolling/e_scroll_window.h"

namespace captrix {
namespace {

// Newest first: the constructor pushes to the front, so First returns the window made last.
ProcessList<ClipCollectionWindow> g_collection_windows;

}  // namespace

ClipCollectionWindow::ClipCollectionWindow(ClipCollection& collection, QWidget* host_parent)
    : collection_(collection), dialogs_(DefaultCollectionDialogs()) {
  setObjectName(QStringLiteral("ClipCollection"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  // Gaps are at least 1 pixel even when the style reports no frame width; the scroll bar extent
  // serves for both bars.
  const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  metrics_.gap_x = std::max(frame, 1);
  metrics_.gap_y = std::max(frame, 1);
  metrics_.vertical_bar_width = bar;
  metrics_.horizontal_bar_height = bar;
  host_ = new TEScrollWindow(host_parent, this, CanvasSizing::kFullClient);  // owned by its parent
  g_collection_windows.PushFront(*this);
  collection_.SetAutoSort(true);  // a new collection sorts; a file read says otherwise
  InstallCollectionCommands(*this, Commands());
  // Anything stored outside the kSmallInfo..kLargeIcons range falls back to small info.
  auto mode = static_cast<std::int32_t>(ReadSetting(kIconTypeSetting));
  if (mode < view_mode::kSmallInfo || mode > view_mode::kLargeIcons) {
    mode = view_mode::kSmallInfo;  // a stored value no view has
  }
  SetIconType(mode);
  ArrangeClips();
}

// The current mode is stored so the next window starts with it.
ClipCollectionWindow::~ClipCollectionWindow() {
  WriteSetting(kIconTypeSetting, static_cast<std::uint32_t>(collection_.IconType()));
  g_collection_windows.Remove(*this);
}

ClipCollectionWindow* ClipCollectionWindow::First() {
  return g_collection_windows.First();
}

// Bounds-checked, so callers can pass -1 or a stale selection.
TClipWindow* ClipCollectionWindow::Tile(int index) const {
  if (index < 0 || index >= Count()) {
    return nullptr;
  }
  return tiles_[static_cast<std::size_t>(index)];
}

// Takes effect at once with a new layout.
void ClipCollectionWindow::SetGridMetrics(const GridMetrics& metrics) {
  metrics_ = metrics;
  ArrangeClips();
}

// A negative index or one past the end appends: with 3 styles, index 5 gives 3.
void ClipCollectionWindow::InsertClip(std::unique_ptr<ClipStyle> style, int index) {
  const int at = index < 0 || index > Count() ? Count() : index;
  collection_.InsertClip(std::move(style), at);
  SyncTiles();
}

// Tile checks the index before the collection is asked, so an out-of-range index changes nothing.
std::unique_ptr<ClipStyle> ClipCollectionWindow::RemoveClip(int index) {
  if (Tile(index) == nullptr) {
    return nullptr;
  }
  std::unique_ptr<ClipStyle> style = collection_.RemoveClip(index);
  SyncTiles();
  return style;
}

// Dropping every tile first leaves SyncTiles nothing to reuse, so each style gets a new tile; the
// selection is then clamped to the new count.
void ClipCollectionWindow::RebuildTiles() {
  // The document's styles were read anew: no tile shows one of them.
  for (TClipWindow* tile : tiles_) {
    DropTile(tile);
  }
  tiles_.clear();
  SyncTiles();
  selected_ = ClampToTiles(selected_, Count());
  ArrangeClips();
}

// Old tiles are keyed by the address of their style. Walking the document's order reuses a tile
// whose style is still there and erases it from the map, so what remains are tiles whose style is
// gone. New tiles get the current view mode and this window as event filter. Positions are not
// updated here; ArrangeClips does that.
void ClipCollectionWindow::SyncTiles() {
  std::unordered_map<const ClipStyle*, TClipWindow*> shown;
  for (TClipWindow* tile : tiles_) {
    shown.emplace(&tile->Style(), tile);
  }
  std::vector<TClipWindow*> tiles;
  for (int i = 0; i < collection_.ClipCount(); ++i) {
    ClipStyle& style = *collection_.Clip(i);
    if (const auto found = shown.find(&style); found != shown.end()) {
      tiles.push_back(found->second);
      shown.erase(found);
      continue;
    }
    auto* tile = new TClipWindow(style, collection_.IconType(), this);  // a child of this window
    tile->installEventFilter(this);
    tile->show();
    tiles.push_back(tile);
  }
  for (const auto& [style, tile] : shown) {
    DropTile(tile);
  }
  tiles_ = std::move(tiles);
}

// Removing the filter stops a hidden tile from forwarding mouse events before its deferred
// deletion.
void ClipCollectionWindow::DropTile(TClipWindow* tile) {
  tile->hide();
  tile->removeEventFilter(this);
  tile->deleteLater();
}

// ArrangeClips afterwards reads the tiles' sizes in the new mode.
void ClipCollectionWindow::SetIconType(std::int32_t mode) {
  collection_.SetIconType(mode);
  for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
    (*it)->SetViewMode(mode);
  }
  ArrangeClips();
}

// The resize below, or the scroll in Select, can lead back here through resizeEvent; arranging_
// makes that nested call return at once. The caret is off during layout and comes back only if it
// was shown and tiles remain. grid_.positions is read with the tiles' indexes, in the order the
// sizes were given.
void ClipCollectionWindow::ArrangeClips() {
  if (arranging_) {
    return;
  }
  arranging_ = true;
  const bool caret_was_shown = caret_shown_;
  caret_shown_ = false;
  std::vector<GridSize> sizes;
  for (const TClipWindow* tile : tiles_) {
    sizes.push_back({tile->width(), tile->height()});
  }
  const QSize host = host_->GetFullClientSize();
  grid_ = ArrangeGrid(sizes, {host.width(), host.height()}, metrics_);
  resize(grid_.window.width, grid_.window.height);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i]->move(grid_.positions[i].x, grid_.positions[i].y);
  }
  caret_shown_ = caret_was_shown && !tiles_.empty();
  Select(selected_);
  RedrawAll();
  arranging_ = false;
}

// Modified when the collection or any tile reports a change.
bool ClipCollectionWindow::IsModified() const {
  if (collection_.IsModified()) {
    return true;
  }
  return std::any_of(tiles_.begin(), tiles_.end(),
                     [](const TClipWindow* tile) { return tile->IsModified(); });
}

void ClipCollectionWindow::ClearModified() {
  collection_.ClearModified();
}

void ClipCollectionWindow::RefreshSamples() {
  for (TClipWindow* tile : tiles_) {
    tile->InvalidateSample();
  }
}

void ClipCollectionWindow::RedrawAll() {
  update();
  for (TClipWindow* tile : tiles_) {
    tile->update();
  }
}

void ClipCollectionWindow::PaletteChanged() {
  for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
    (*it)->update();
  }
}

// With no tiles the selection also becomes -1; otherwise HitTestGrid gets the current selection
// along with the point and the grid.
int ClipCollectionWindow::HitTest(QPoint point) {
  if (tiles_.empty()) {
    selected_ = -1;
    return -1;
  }
  return HitTestGrid(grid_, Count(), {point.x(), point.y()}, {width(), height()}, metrics_,
                     selected_);
}

// The caret is only updated for a non-negative clamped index.
void ClipCollectionWindow::Select(int index) {
  selected_ = ClampToTiles(index, Count());
  if (selected_ >= 0) {
    UpdateSelectionCaret();
  }
}

// GridRect has edges, QRect wants a size: the width is right minus left. No selection gives an
// empty rect.
QRect ClipCollectionWindow::CaretRect() const {
  const TClipWindow* tile = Selected();
  if (tile == nullptr) {
    return {};
  }
  const QRect place = tile->geometry();
  const GridRect caret =
      CaretAroundTile({place.x(), place.y()}, {place.width(), place.height()}, metrics_);
  return QRect(caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top);
}

// Only a focused window shows the caret. ScrollToRect takes exclusive right and bottom edges while
// QRect::right() is inclusive, hence +1: a caret at x 10 with width 20 has right() 29 and passes
// 30.
void ClipCollectionWindow::UpdateSelectionCaret() {
  if (!hasFocus()) {
    return;
  }
  if (tiles_.empty()) {
    caret_shown_ = false;
    update();
    return;
  }
  selected_ = ClampToTiles(selected_, Count());
  const QRect caret = CaretRect();
  host_->ScrollToRect(caret.left(), caret.top(), caret.right() + 1, caret.bottom() + 1);
  caret_shown_ = true;
  update();
}

// Moving onto the style's own place does nothing and does not mark the collection modified.
// Otherwise the selection follows the moved style to `target`.
void ClipCollectionWindow::MoveClip(int target) {
  if (tiles_.empty() || selected_ < 0) {
    return;
  }
  target = ClampToTiles(target, Count());
  if (target == selected_) {
    return;
  }
  MarkModified();
  Reorder(MoveOrder(tiles_.size(), static_cast<std::size_t>(selected_),
                    static_cast<std::size_t>(target)));
  selected_ = target;
  ArrangeClips();
  UpdateSelectionCaret();
}

// Tiles are re-synced to the new order whether or not it changed.
bool ClipCollectionWindow::Reorder(const std::vector<std::size_t>& order) {
  const bool changed = ReorderStyles(collection_, order);
  SyncTiles();
  return changed;
}

// The new style goes after `index`: with 4 styles, index 1 puts it at 2, and index -1 or 4 puts it
// at 4. tiles_[at] exists right away because InsertClip has already synced the tiles. Auto-sort
// may then move the new style.
void ClipCollectionWindow::AddStyle(int index) {
  std::unique_ptr<ClipStyle> style = StyleFromActiveRegion();
  if (style == nullptr) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  MarkModified();
  const int at = index < 0 || index >= Count() ? Count() : index + 1;
  selected_ = at;
  InsertClip(std::move(style), at);
  tiles_[static_cast<std::size_t>(at)]->RenderSample();
  ArrangeClips();
  if (collection_.AutoSort()) {
    SortByType();
  }
}

// selected_ is set to the deleted index and the clamp inside ArrangeClips fixes it, so deleting
// the last style selects the new last one.
void ClipCollectionWindow::DeleteStyle(int index) {
  const TClipWindow* tile = Tile(index);
  if (tile == nullptr || !ConfirmStyleDelete(*tile, this)) {
    return;
  }
  RemoveClip(index);
  MarkModified();
  selected_ = index;
  ArrangeClips();
}

// The qualified name reaches the free RenameStyle, which this member's own name would otherwise
// hide.
void ClipCollectionWindow::RenameStyle(int index) {
  if (TClipWindow* tile = Tile(index);
      tile != nullptr && captrix::RenameStyle(*tile, dialogs_, this)) {
    MarkModified();
  }
}

void ClipCollectionWindow::EditBackgroundColor(int index) {
  if (TClipWindow* tile = Tile(index); tile != nullptr && EditStyleBackground(*tile, this)) {
    MarkModified();
  }
}

void ClipCollectionWindow::EditEffectList(int index) {
  if (TClipWindow* tile = Tile(index); tile != nullptr && EditStyleEffects(*tile, this)) {
    MarkModified();
  }
}

void ClipCollectionWindow::EditFont(int index) {
  if (EditStyleFont(Tile(index), dialogs_, this)) {
    MarkModified();
  }
}

// Keys are built in tile order, so the sorted positions are old indexes as Reorder expects. The
// collection is marked modified only when the order changed, but the layout is always redone.
void ClipCollectionWindow::Sort(bool by_type) {
  std::vector<SortKey> keys;
  for (TClipWindow* tile : tiles_) {
    // The keys are the samples' as they are now.
    tile->RenderSample();
    keys.push_back({std::string(tile->GetName()), tile->ZoomFactor(), tile->FontSize()});
  }
  if (Reorder(by_type ? OrderByType(keys) : OrderByName(keys))) {
    MarkModified();
  }
  ArrangeClips();
}

void ClipCollectionWindow::SortByName() {
  Sort(false);
}

void ClipCollectionWindow::SortByType() {
  Sort(true);
}

void ClipCollectionWindow::ToggleAutoSort() {
  // The collection file keeps the setting: a toggle is a change to save.
  collection_.SetAutoSort(!collection_.AutoSort());
  MarkModified();
  if (collection_.AutoSort()) {
    SortByType();
  }
}

void ClipCollectionWindow::ApplyFontAndEffects(int index) {
  ApplyTileStyle(Tile(index), StyleParts::kFontAndEffects);
}

void ClipCollectionWindow::ApplyFont(int index) {
  ApplyTileStyle(Tile(index), StyleParts::kFont);
}

void ClipCollectionWindow::ApplyEffects(int index) {
  ApplyTileStyle(Tile(index), StyleParts::kEffects);
}

// Both menus are built once and kept. The router's chain walks from this widget up its parents and
// keeps each that is a CommandTarget, so this window's own commands come first.
QMenu& ClipCollectionWindow::StyleMenu() {
  if (!menu_router_) {
    // The commands of this window, then of the frame around it.
    menu_router_ = std::make_unique<CommandRouter>([this] {
      std::vector<const CommandTarget*> chain;
      for (const QWidget* widget = this; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* target = dynamic_cast<const CommandTarget*>(widget)) {
          chain.push_back(target);
        }
      }
      return chain;
    });
  }
  if (!style_menu_) {
    style_menu_ = BuildCommandMenu(CollectionStyleMenuItems(), *menu_router_);
  }
  return *style_menu_;
}

QMenu& ClipCollectionWindow::BackgroundMenu() {
  StyleMenu();  // makes the router both share
  if (!background_menu_) {
    background_menu_ = BuildCommandMenu(CollectionBackgroundMenuItems(), *menu_router_);
  }
  return *background_menu_;
}

// The caret is drawn on the window's background; the tiles are child widgets and paint over it.
void ClipCollectionWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (caret_shown_ && Selected() != nullptr) {
    painter.fillRect(CaretRect(), Qt::gray);
  }
}

// No layout is done while minimised.
void ClipCollectionWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!window()->isMinimized()) {
    ArrangeClips();
  }
}

// KeyCommand makes the decision from the grid's columns and rows; this only carries it out.
void ClipCollectionWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const ClipKeyCommand command = KeyCommand(event->key(), modifiers.testFlag(Qt::ControlModifier),
                                            modifiers.testFlag(Qt::ShiftModifier), selected_,
                                            Count(), grid_.columns, grid_.rows);
  switch (command.action) {
    case ClipKeyAction::kSelect:
      Select(command.target);
      return;
    case ClipKeyAction::kMoveStyle:
      MoveClip(command.target);
      return;
    case ClipKeyAction::kEditEffects:
      EditEffectList(selected_);
      return;
    case ClipKeyAction::kAddStyle:
      AddStyle(selected_);
      return;
    case ClipKeyAction::kDeleteStyle:
      DeleteStyle(selected_);
      return;
    case ClipKeyAction::kNone:
      break;
  }
  // Not the window's: with Ctrl, the region editor's zoom keys.
  QWidget::keyPressEvent(event);
}

// Focus is taken first, since UpdateSelectionCaret does nothing without it; drag_ then records the
// press.
void ClipCollectionWindow::LeftPressed(QPoint point) {
  selected_ = HitTest(point);
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  drag_.Pressed(selected_);
}

// The style menu opens only when the point lies inside the selected tile; otherwise the background
// menu opens.
void ClipCollectionWindow::RightPressed(QPoint point) {
  selected_ = HitTest(point);
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  const TClipWindow* tile = Selected();
  QMenu& menu =
      tile != nullptr && tile->geometry().contains(point) ? StyleMenu() : BackgroundMenu();
  menu.popup(mapToGlobal(point));
}

// Only a right press is reported taken, so a left press on a tile still reaches the tile. Whether
// a move or release moves the style is decided by drag_ with the Shift state.
bool ClipCollectionWindow::PointerEvent(const QMouseEvent& event, QPoint point) {
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (event.button() == Qt::LeftButton) {
        LeftPressed(point);
      } else if (event.button() == Qt::RightButton) {
        RightPressed(point);
        return true;
      }
      return false;
    case QEvent::MouseMove:
      if (drag_.MovesOnMove(shift)) {
        MoveClip(HitTest(point));
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (event.button() == Qt::LeftButton && drag_.MovesOnRelease(shift)) {
        MoveClip(HitTest(point));
      }
      return false;
    default:
      return false;
  }
}

void ClipCollectionWindow::mousePressEvent(QMouseEvent* event) {
  PointerEvent(*event, event->position().toPoint());
}

void ClipCollectionWindow::mouseMoveEvent(QMouseEvent* event) {
  PointerEvent(*event, event->position().toPoint());
}

void ClipCollectionWindow::mouseReleaseEvent(QMouseEvent* event) {
  PointerEvent(*event, event->position().toPoint());
}

// A left double click adds a style from the active region right after the clicked one.
void ClipCollectionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  selected_ = HitTest(event->position().toPoint());
  setFocus(Qt::MouseFocusReason);
  UpdateSelectionCaret();
  AddStyle(selected_);
}

void ClipCollectionWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  UpdateSelectionCaret();
}

// Cancelling the drag means a release after focus is lost does not move a style.
void ClipCollectionWindow::focusOutEvent(QFocusEvent* event) {
  caret_shown_ = false;
  drag_.Cancel();
  update();
  QWidget::focusOutEvent(event);
}

// Only this window's child widgets are handled, and the tiles are the ones given this filter;
// their positions are mapped into this window's coordinates. A taken event, a right press, does
// not go on to the tile.
bool ClipCollectionWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* tile = qobject_cast<QWidget*>(watched);
  if (tile == nullptr || tile->parentWidget() != this) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      // A tile's mouse is the window's, at the tile's place.
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      if (PointerEvent(mouse, tile->mapToParent(mouse.position().toPoint()))) {
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace captrix
