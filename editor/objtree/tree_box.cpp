/*
 * Implements the scrolling tree view. It draws the manager's visible nodes row by row, turns mouse
 * and key input into selection, focus, rubber-band and drag actions, and opens context menus.
 * Press and drag state lives in input_, which hit-tests using the row geometry and this box's
 * cached text widths, and calls back into Drop. The manager owns the tree, selection and focus,
 * and SetBox links it back to this box. The scroll bars hold the scroll position: the vertical bar
 * counts rows, the horizontal bar pixels, and ToContent adds both to viewport points. After a font
 * or tree change, MarkLayoutStale drops cached widths and Refresh recomputes the extent and scroll
 * ranges.
 */
#include "editor/objtree/tree_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "document/tree/tree_group.h"
#include "document/tree/tree_manager.h"
#include "editor/objtree/tree_icons.h"
#include "resources/command_ids.h"
#include "resources/cursor_ids.h"
#include "shell/commands/command_menu.h"
#include "shell/support/qt_rect.h"
#include "shell/support/resource_cursor.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {
namespace {

using tree_box::NavKey;

// The forbidden-drop cursor.
constexpr int kNoDropCursor = 24018;
// How often the pointer held outside the box scrolls it.
constexpr int kAutoScrollMilliseconds = 50;
// Tree lines and expand boxes.
const QColor kLineColour(192, 192, 192);
const QColor kBoxColour(128, 128, 128);

// Reads modifiers from application state, for paths with no event at hand: timer scrolling and key
// navigation.
int KeyModeNow() {
  const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
  return tree_box::SelectModeFromKeys((keys & Qt::ControlModifier) != 0,
                                      (keys & Qt::ShiftModifier) != 0);
}

int ModeOf(const QInputEvent& event) {
  return tree_box::SelectModeFromKeys((event.modifiers() & Qt::ControlModifier) != 0,
                                      (event.modifiers() & Qt::ShiftModifier) != 0);
}

// Only these eight keys navigate; any other key goes on to the base class.
std::optional<NavKey> NavKeyOf(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      return NavKey::kPageUp;
    case Qt::Key_PageDown:
      return NavKey::kPageDown;
    case Qt::Key_End:
      return NavKey::kEnd;
    case Qt::Key_Home:
      return NavKey::kHome;
    case Qt::Key_Left:
      return NavKey::kLeft;
    case Qt::Key_Up:
      return NavKey::kUp;
    case Qt::Key_Right:
      return NavKey::kRight;
    case Qt::Key_Down:
      return NavKey::kDown;
    default:
      return std::nullopt;
  }
}

// How far a pointer `outside` pixels beyond an edge scrolls: in units of
// `unit` pixels times the line step, at least one step, at most a page.
std::int32_t AutoScrollDistance(std::int32_t outside, std::int32_t unit, std::int32_t step,
                                std::int32_t page) {
  // max(1, unit) avoids division by zero, and max(step, page) keeps clamp's bounds in order. For
  // example, a pointer 40 px below with 18-px rows, step 1 and page 10 gives 40 / 18 = 2, so 2
  // rows.
  return std::clamp(outside / std::max(1, unit) * step, step, std::max(step, page));
}

}  // namespace

TTreeBox::TTreeBox(QWidget* parent, int id, TTreeManager* manager)
    : QAbstractScrollArea(parent),
      id_(id),
      font_(QApplication::font("QMenu")),
      input_(tree_box::RowGeometry{}, [this](const TTreeObject& node) { return TextWidth(node); }),
      router_([this] {
        // The command chain: this box first, then its top-level window when that is a command
        // target too.
        std::vector<const CommandTarget*> chain{this};
        if (const auto* owner = dynamic_cast<const CommandTarget*>(window());
            owner != nullptr && owner != this) {
          chain.push_back(owner);
        }
        return chain;
      }) {
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  SetBoxFont(font_);
  // The lambda calls the virtual Drop when the drop happens, so a subclass's override, such as
  // TObjectBox's confirmation, applies to mouse drops too.
  input_.SetDropper([this](TTreeObject* target, bool copy) { Drop(target, copy); });
  auto_scroll_.setInterval(kAutoScrollMilliseconds);
  connect(&auto_scroll_, &QTimer::timeout, this, [this] { AutoScrollStep(); });
  InstallCommands();
  // Last, because it refreshes using the geometry and font set above.
  SetManager(manager);
}

TTreeBox::~TTreeBox() {
  // Unlinks only when the manager still points at this box, so another box's link stays intact.
  if (TTreeManager* manager = Manager(); manager != nullptr && manager->Box() == this) {
    manager->SetBox(nullptr);
  }
}

void TTreeBox::SetBoxFont(const QFont& font) {
  font_ = font;
  // Row height follows the font's line height; cached widths were measured with the old font, so
  // they are dropped.
  const std::int32_t height = QFontMetrics(font_).height();
  input_.SetGeometry(tree_box::RowGeometry{tree_box::RowHeightFor(height), height});
  MarkLayoutStale();
  Refresh();
}

void TTreeBox::InstallCommands() {
  CommandTable& table = Commands();
  // Turns a manager member function into a handler that does nothing without a manager.
  const auto with_manager = [this](void (TTreeManager::*run)()) {
    return [this, run] {
      if (TTreeManager* manager = Manager()) {
        (manager->*run)();
      }
    };
  };
  const auto enabled_when = [this](bool (TTreeManager::*can)() const) {
    return [this, can](CommandState& state) {
      state.enabled = Manager() != nullptr && (Manager()->*can)();
    };
  };
  table.On(cmd::kUndo, with_manager(&TTreeManager::Undo), enabled_when(&TTreeManager::CanUndo));
  // Multi-step undo and redo share the single-step enable checks.
  table.On(cmd::kMultiUndo, with_manager(&TTreeManager::MultiUndo),
           enabled_when(&TTreeManager::CanUndo));
  table.On(cmd::kRedo, with_manager(&TTreeManager::Redo), enabled_when(&TTreeManager::CanRedo));
  table.On(cmd::kMultiRedo, with_manager(&TTreeManager::MultiRedo),
           enabled_when(&TTreeManager::CanRedo));
  const auto has_root = [this](CommandState& state) {
    state.enabled = Manager() != nullptr && Manager()->Root() != nullptr;
  };
  table.On(
      cmd::kSelectAllObjects,
      [this] {
        if (Manager() != nullptr && Manager()->Root() != nullptr) {
          Manager()->Select(Manager()->Root(), select_mode::kOnly);
        }
      },
      has_root);
  table.On(
      cmd::kSelectNoObjects,
      [this] {
        if (Manager() != nullptr && Manager()->Root() != nullptr) {
          Manager()->DeselectAll();
        }
      },
      has_root);
  // Move here and Copy here drop onto the focus, because ShowContextMenu builds the drag menu for
  // the focused node.
  const auto drop_on_focus = [this](bool copy) {
    return [this, copy] {
      if (Manager() != nullptr && Manager()->Focus() != nullptr) {
        Drop(Manager()->Focus(), copy);
      }
    };
  };
  table.On(cmd::kMoveHere, drop_on_focus(false));
  table.On(cmd::kCopyHere, drop_on_focus(true));
  table.On(cmd::kCancelDrag, [this] { CancelMouseMode(); });
}

// --- Manager and layout -------------------------------------------------------------

void TTreeBox::SetManager(TTreeManager* manager) {
  TTreeManager* old = Manager();
  if (manager == old) {
    return;
  }
  // Any press, band or drag from the old manager is cancelled before the input switches managers.
  input_.Cancel();
  auto_scroll_.stop();
  input_.SetManager(manager);
  if (old != nullptr && old->Box() == this) {
    old->SetBox(nullptr);
  }
  MarkLayoutStale();
  // -1 differs from any real extent, so the next UpdateExtent is sure to reset the scroll ranges.
  extent_width_ = -1;
  extent_rows_ = -1;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  if (manager != nullptr) {
    manager->SetBox(this);
  }
  Refresh();
  viewport()->update();
}

void TTreeBox::MarkLayoutStale() {
  // The cache is keyed by name, so nodes with the same name share one measurement.
  text_widths_.clear();
  widest_stale_ = true;
}

void TTreeBox::InvalidateWindow() {
  viewport()->update();
}

void TTreeBox::InvalidateRect(const Rect& rect) {
  viewport()->update(ToQRect(rect));
}

std::int32_t TTreeBox::TextWidth(const TTreeObject& node) {
  // Each name is measured once per font, as the StoredNameText string that DrawRow paints.
  auto it = text_widths_.find(node.Name());
  if (it == text_widths_.end()) {
    const QFontMetrics metrics(font_);
    it = text_widths_.emplace(node.Name(), metrics.horizontalAdvance(StoredNameText(node.Name())))
             .first;
  }
  return it->second;
}

std::int32_t TTreeBox::ContentWidth() {
  TTreeManager* manager = Manager();
  if (manager == nullptr) {
    return 0;
  }
  // Scans every visible node from the root for the widest indented row; the result is kept until
  // MarkLayoutStale.
  if (widest_stale_) {
    widest_ = 0;
    for (const TTreeObject* node = manager->Root(); node != nullptr;
         node = manager->NextVisible(node)) {
      widest_ = std::max(widest_, tree_box::NodeWidth(node->Depth(), TextWidth(*node)));
    }
    widest_stale_ = false;
  }
  return widest_;
}

Rect TTreeBox::RowRect(const TTreeObject& /*node*/, std::int32_t index) {
  // Every row spans the same content width, so the node is not needed.
  return Geometry().RowRect(index, ContentWidth());
}

Rect TTreeBox::LabelRect(const TTreeObject& node, std::int32_t index) {
  return Geometry().LabelRect(node.Depth(), index, TextWidth(node));
}

void TTreeBox::Refresh() {
  UpdateExtent();
  viewport()->update();
  RefreshRows();
}

void TTreeBox::UpdateExtent() {
  TTreeManager* manager = Manager();
  const std::int32_t width = manager != nullptr ? ContentWidth() : 0;
  const std::int32_t rows = manager != nullptr ? manager->VisibleCount() : 0;
  // Scroll ranges and the status rows are redone only when the width or row count has changed.
  if (width != extent_width_ || rows != extent_rows_) {
    extent_width_ = width;
    extent_rows_ = rows;
    UpdateScrollRanges();
    RefreshRows();
  }
}

void TTreeBox::UpdateScrollRanges() {
  const std::int32_t rows_per_page = RowsPerPage();
  QScrollBar* vertical = verticalScrollBar();
  // The range stops where the last page is full: 50 rows with 20 per page scroll from 0 to 30, and
  // fewer rows than a page give 0.
  vertical->setRange(0, std::max(0, std::max(0, extent_rows_) - rows_per_page));
  vertical->setSingleStep(1);
  vertical->setPageStep(std::max(1, rows_per_page));
  QScrollBar* horizontal = horizontalScrollBar();
  // Measured in pixels: content width minus viewport width.
  horizontal->setRange(0, std::max(0, std::max(0, extent_width_) - viewport()->width()));
  horizontal->setSingleStep(tree_box::kHorizontalLineStep);
  horizontal->setPageStep(std::max(1, viewport()->width()));
}

std::int32_t TTreeBox::RowsPerPage() const {
  return Geometry().RowsPerPage(viewport()->height());
}

std::int32_t TTreeBox::FirstRow() const {
  return verticalScrollBar()->value();
}

Point TTreeBox::ToContent(QPoint point) const {
  // For example, first row 5, row height 18 and horizontal scroll 40 map viewport (10, 7) to
  // content (50, 97).
  return Point{point.x() + horizontalScrollBar()->value(), point.y() + FirstRow() * RowHeight()};
}

Rect TTreeBox::OffsetRectByScroll(const Rect& rect) const {
  const std::int32_t dx = horizontalScrollBar()->value();
  const std::int32_t dy = FirstRow() * RowHeight();
  // The inverse of ToContent, from content to viewport coordinates.
  return Rect{rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy};
}

Rect TTreeBox::VisibleContent() const {
  const Point origin = ToContent(QPoint(0, 0));
  return Rect{origin.x, origin.y, origin.x + viewport()->width(), origin.y + viewport()->height()};
}

void TTreeBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Rows per page and viewport width both change with size.
  UpdateScrollRanges();
  RefreshRows();
}

void TTreeBox::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // Ignores dx and dy and repaints everything; the manager then updates its top node for the new
  // first row.
  viewport()->update();
  if (Manager() != nullptr) {
    Manager()->UpdateTopNode();
  }
  RefreshRows();
}

// --- Painting ------------------------------------------------------------------------

void TTreeBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  painter.fillRect(viewport()->rect(), colours.color(QPalette::Base));
  TTreeManager* manager = Manager();
  if (manager == nullptr) {
    return;
  }
  painter.setFont(font_);
  // Brings the ranges up to date before FirstRow is read, since setting a range can clamp the
  // scroll value.
  UpdateExtent();
  // From here on, drawing uses content coordinates.
  painter.translate(-horizontalScrollBar()->value(), -FirstRow() * RowHeight());
  // One row above the first shown, so that its lines reach into view.
  std::int32_t row = std::max(0, FirstRow() - 1);
  // One row past the page, for the partly shown bottom row.
  const std::int32_t last = FirstRow() + RowsPerPage() + 1;
  for (TTreeObject* node = manager->VisibleAt(row); node != nullptr && row <= last;
       node = manager->NextVisible(node), ++row) {
    DrawRow(painter, *node, row);
  }
  DrawOverlays(painter);
}

void TTreeBox::DrawRow(QPainter& painter, TTreeObject& node, std::int32_t row) {
  const tree_box::RowGeometry& geometry = Geometry();
  const QPalette& colours = palette();
  const std::int32_t top = geometry.RowTop(row);
  const std::int32_t height = geometry.row_height;
  const std::int32_t middle = top + height / 2;
  const std::int32_t depth = node.Depth();
  if (node.Parent() != nullptr) {
    painter.setPen(QPen(kLineColour, 1));
    // Draws a guide line at each ancestor level whose group has a following sibling, so the line
    // keeps running down past this row.
    for (std::int32_t level = 1; level < depth; ++level) {
      const TTreeGroup* ancestor = Manager()->AncestorGroupAt(&node, level);
      if (ancestor != nullptr && ancestor->Next() != nullptr) {
        // The same x0 + 14 column that the ancestor's own connector uses.
        const std::int32_t x = 3 + tree_box::kIndent * (level - 1) + 14;
        painter.drawLine(x, top, x, top + height);
      }
    }
    const std::int32_t x0 = 3 + tree_box::kIndent * (depth - 1);
    painter.drawLine(x0 + 14, middle, x0 + 25, middle);
    // For a last child the vertical stops at the middle (an elbow); otherwise it spans the whole
    // row.
    painter.drawLine(x0 + 14, top, x0 + 14, node.Next() == nullptr ? middle : top + height);
    if (AsGroup(&node) != nullptr) {
      const Rect box = geometry.ExpandBoxRect(depth, row);
      painter.setPen(QPen(kBoxColour, 1));
      painter.fillRect(ToQRect(box), colours.color(QPalette::Base));
      painter.drawRect(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
      // The minus stroke is always drawn; closed groups get a vertical stroke as well, making a
      // plus.
      painter.drawLine(x0 + 12, middle, x0 + 16, middle);
      if (!node.HasFlags(tree_flag::kOpen)) {
        painter.drawLine(x0 + 14, middle - 2, x0 + 14, middle + 2);
      }
    }
  }
  const Point icon = geometry.IconPosition(depth, row);
  painter.drawImage(icon.x, icon.y, TreeIconImage(TreeNodeIconId(*Manager(), node)));

  const std::int32_t text_width = TextWidth(node);
  const Rect label = geometry.LabelRect(depth, row, text_width);
  // A highlighted open group is a drop into it and is drawn like a selection; any other
  // highlighted node gets the insertion bar instead.
  const bool open_target = node.HasFlags(tree_flag::kHighlight) && node.IsOpenGroup();
  const bool marked = node.HasFlags(tree_flag::kSelected) || open_target;
  painter.fillRect(ToQRect(label), colours.color(marked ? QPalette::Highlight : QPalette::Base));
  if (!marked && node.HasFlags(tree_flag::kHighlight)) {
    // The insertion bar: a drop lands after this node.
    const std::int32_t bottom = top + height;
    painter.fillRect(QRect(label.left + 2, bottom - 3, label.Width() - 4, 3), Qt::black);
  }
  painter.setPen(colours.color(marked ? QPalette::HighlightedText : QPalette::Text));
  const Point text = geometry.TextPosition(depth, row);
  painter.drawText(QRect(text.x, text.y, text_width + 1, geometry.font_height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StoredNameText(node.Name()));
  // The focus gets a dotted frame round its label.
  if (&node == Manager()->Focus()) {
    painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(QRect(label.left, label.top, label.Width() - 1, label.Height() - 1));
  }
}

void TTreeBox::DrawOverlays(QPainter& painter) {
  painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  if (input_.Mode() == TreeMouseMode::kBand) {
    const Rect& band = input_.Band();
    // Drawn only once the band is more than 1 pixel in each direction.
    if (band.Width() > 1 && band.Height() > 1) {
      painter.drawRect(QRect(band.left, band.top, band.Width() - 1, band.Height() - 1));
    }
    return;
  }
  // Drag outlines appear only after an item press has moved.
  if (input_.Mode() != TreeMouseMode::kItemPress || !input_.Moved()) {
    return;
  }
  TTreeManager* manager = Manager();
  const Point shift{input_.CurrentPoint().x - input_.PressPoint().x,
                    input_.CurrentPoint().y - input_.PressPoint().y};
  std::int32_t row = 0;
  // Rows are counted from the root because the painter is translated, so the whole visible tree is
  // walked.
  for (TTreeObject* node = manager->Root(); node != nullptr;
       node = manager->NextVisible(node), ++row) {
    if (!node->HasFlags(tree_flag::kSelected)) {
      continue;
    }
    const Rect icon = Geometry().IconRect(node->Depth(), row);
    painter.drawRect(
        QRect(icon.left + shift.x, icon.top + shift.y, icon.Width() - 1, icon.Height() - 1));
    const Rect label = Geometry().LabelRect(node->Depth(), row, TextWidth(*node));
    const std::int32_t middle = (label.top + label.bottom) / 2;
    // A thin bar through the label's middle marks the text.
    painter.drawRect(QRect(label.left + shift.x, middle - 1 + shift.y, label.Width() - 1, 1));
  }
}

// --- Mouse ---------------------------------------------------------------------------

void TTreeBox::mousePressEvent(QMouseEvent* event) {
  if (Manager() == nullptr) {
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // Lets a subclass act first; the object box raises its region here.
  BeforePress();
  // Kept in viewport coordinates for auto-scroll and ScrollTo.
  last_pointer_ = event->position().toPoint();
  const Point point = ToContent(last_pointer_);
  TreePress press = TreePress::kNothing;
  if (event->button() == Qt::LeftButton) {
    press = input_.LeftDown(point, ModeOf(*event));
  } else if (event->button() == Qt::RightButton) {
    press = input_.RightDown(point, ModeOf(*event));
  }
  // Only a band or an item press records the held button and starts auto-scroll; any other press
  // stops it.
  if (press == TreePress::kBand || press == TreePress::kItemPress) {
    held_ = event->button();
    auto_scroll_.start();
  } else {
    held_ = Qt::NoButton;
    auto_scroll_.stop();
  }
  viewport()->update();
}

void TTreeBox::mouseMoveEvent(QMouseEvent* event) {
  last_pointer_ = event->position().toPoint();
  if (Manager() == nullptr || input_.Mode() == TreeMouseMode::kIdle) {
    return;
  }
  input_.Move(ToContent(last_pointer_), ModeOf(*event), VisibleContent());
  UpdateDropCursor();
  viewport()->update();
}

void TTreeBox::mouseReleaseEvent(QMouseEvent* event) {
  last_pointer_ = event->position().toPoint();
  // A release of a button other than the one that started a band or press is ignored. held_ is
  // NoButton when the press started nothing.
  if (Manager() == nullptr || event->button() != held_) {
    return;
  }
  held_ = Qt::NoButton;
  auto_scroll_.stop();
  if (event->button() == Qt::LeftButton) {
    input_.LeftUp(ToContent(last_pointer_), ModeOf(*event));
    viewport()->unsetCursor();
    viewport()->update();
    return;
  }
  // The right release ends the right-button drag and opens the menu for the focus, which is the
  // drag menu when the focus is highlighted.
  input_.RightUp();
  ShowContextMenu(event->globalPosition().toPoint());
}

void TTreeBox::ShowContextMenu(QPoint global) {
  // GetPopupMenu is asked before input_.Cancel runs.
  std::unique_ptr<QMenu> menu = Manager() != nullptr ? GetPopupMenu(Manager()->Focus()) : nullptr;
  input_.Cancel();
  viewport()->unsetCursor();
  viewport()->update();
  if (menu != nullptr) {
    menu->exec(global);
  }
}

void TTreeBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (Manager() == nullptr || event->button() != Qt::LeftButton) {
    return;
  }
  if (input_.HitsItem(ToContent(event->position().toPoint()))) {
    // Posted, so that the double click is over before a dialog opens.
    QMetaObject::invokeMethod(
        this, [this] { RunCommand(cmd::kEffectsList); }, Qt::QueuedConnection);
  }
}

void TTreeBox::UpdateDropCursor() {
  if (input_.Mode() != TreeMouseMode::kItemPress || !input_.Moved()) {
    return;
  }
  // Shows the arrow where a drop is allowed, and the kNoDropCursor resource otherwise.
  if (input_.DropAllowed()) {
    viewport()->setCursor(Qt::ArrowCursor);
  } else {
    viewport()->setCursor(CursorOf(ResourceCursor(kNoDropCursor)));
  }
}

// Bound to the drag menu's Cancel.
void TTreeBox::CancelMouseMode() {
  input_.Cancel();
  held_ = Qt::NoButton;
  auto_scroll_.stop();
  viewport()->unsetCursor();
  viewport()->update();
}

void TTreeBox::Drop(TTreeObject* target, bool copy) {
  // The base drop hands straight to the manager; TObjectBox overrides it to confirm group moves.
  if (Manager() != nullptr) {
    Manager()->DropSelection(target, copy);
  }
}

const std::vector<CommandMenuItem>& TreeDragMenuItems() {
  static const std::vector<CommandMenuItem> items = {{cmd::kMoveHere, "Move here", {}},
                                                     {cmd::kCopyHere, "Copy here", {}},
                                                     {},
                                                     {cmd::kCancelDrag, "Cancel", {}}};
  return items;
}

std::unique_ptr<QMenu> TTreeBox::GetPopupMenu(TTreeObject* node) {
  // Only a highlighted drop target gets this menu; otherwise the result is null and no menu shows.
  if (Manager() == nullptr || Manager()->Root() == nullptr || node == nullptr ||
      !node->HasFlags(tree_flag::kHighlight)) {
    return nullptr;
  }
  return BuildCommandMenu(TreeDragMenuItems(), router_);
}

// --- Scrolling -----------------------------------------------------------------------

void TTreeBox::ScrollTo(std::int32_t x, std::int32_t y) {
  // Clamped to the scroll ranges. An unchanged position returns early, without re-tracking or
  // notifying.
  x = std::clamp(x, 0, horizontalScrollBar()->maximum());
  y = std::clamp(y, 0, verticalScrollBar()->maximum());
  if (x == horizontalScrollBar()->value() && y == FirstRow()) {
    return;
  }
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  // The content under a still pointer changes with the scroll, so the band or drag is re-tracked
  // at the new point.
  const Point pointer = ToContent(last_pointer_);
  if (input_.Mode() == TreeMouseMode::kBand) {
    input_.TrackRubberBand(pointer, KeyModeNow());
  } else if (input_.Mode() == TreeMouseMode::kItemPress && input_.Moved()) {
    input_.DragMove(pointer, VisibleContent());
    UpdateDropCursor();
  }
  if (TTreeManager* manager = Manager()) {
    manager->Notify(manager->Focus(), notify::kMark);
    manager->Notify(manager->Highlight(), notify::kMark);
  }
  viewport()->update();
}

void TTreeBox::AutoScrollStep() {
  // The timer stops itself once the input goes idle, for example after a cancel.
  if (input_.Mode() == TreeMouseMode::kIdle) {
    auto_scroll_.stop();
    return;
  }
  const QRect client = viewport()->rect();
  std::int32_t x = horizontalScrollBar()->value();
  std::int32_t y = FirstRow();
  const QPoint p = last_pointer_;
  const std::int32_t rows = std::max(1, RowsPerPage());
  // Acts only while the pointer is outside the viewport; inside it, ScrollTo gets the current
  // position and returns early.
  if (p.y() < 0) {
    y -= AutoScrollDistance(-p.y(), RowHeight(), 1, rows);
  } else if (p.y() >= client.height()) {
    // The + 1 makes the first pixel past the bottom count as 1 pixel outside.
    y += AutoScrollDistance(p.y() - client.height() + 1, RowHeight(), 1, rows);
  }
  if (p.x() < 0) {
    x -= AutoScrollDistance(-p.x(), 1, tree_box::kHorizontalLineStep, client.width());
  } else if (p.x() >= client.width()) {
    x += AutoScrollDistance(p.x() - client.width() + 1, 1, tree_box::kHorizontalLineStep,
                            client.width());
  }
  ScrollTo(x, y);
}

void TTreeBox::ScrollNodeIntoView(const TTreeObject& node, std::int32_t row) {
  const Rect item = input_.ItemRectOf(node, row);
  // ScrollIntoView picks the smallest scroll that shows the node's item rect.
  const Point scroll = tree_box::ScrollIntoView(item, row, horizontalScrollBar()->value(),
                                                FirstRow(), viewport()->width(), RowsPerPage());
  ScrollTo(scroll.x, scroll.y);
}

// --- Keys ----------------------------------------------------------------------------

void TTreeBox::keyPressEvent(QKeyEvent* event) {
  TTreeManager* manager = Manager();
  if (manager == nullptr || manager->Root() == nullptr) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  // Return goes through the command table, so a subclass's properties handler and its checks
  // apply.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    RunCommand(cmd::kProperties);
  } else if (key == Qt::Key_Space) {
    if (TTreeObject* focus = manager->Focus(); focus != nullptr && AsGroup(focus) != nullptr) {
      manager->OpenGroup(focus, !focus->IsOpenGroup());
    }
  } else if (const std::optional<NavKey> nav = NavKeyOf(key)) {
    // The auto-repeat count, at least 1.
    NavigateKey(*nav, std::max(1, event->count()));
  } else {
    // Keys not handled here go to the base class without being accepted.
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TTreeBox::NavigateKey(NavKey key, std::int32_t repeat) {
  TTreeManager* manager = Manager();
  if (manager == nullptr) {
    return;
  }
  // A negative index, as with no focus, starts from row 0.
  const std::int32_t current = std::max(0, manager->VisibleIndexOf(manager->Focus()));
  const tree_box::NavigateResult result =
      tree_box::Navigate(key, repeat, current, RowsPerPage(), manager->VisibleCount(),
                         horizontalScrollBar()->value(), horizontalScrollBar()->maximum());
  // When Navigate only scrolls sideways, the first row is kept.
  if (result.scroll_only) {
    ScrollTo(result.scroll_x, FirstRow());
    return;
  }
  const int mode = KeyModeNow();
  TTreeObject* node = manager->VisibleAt(result.index);
  if (node == nullptr) {
    return;
  }
  ScrollNodeIntoView(*node, result.index);
  // In kOnly mode the selection is cleared and the node then selected unless it is an open group.
  // kRange selects with range mode. Any other mode only moves the focus.
  if (mode == select_mode::kOnly) {
    manager->DeselectAll();
  }
  if ((mode == select_mode::kOnly && !node->IsOpenGroup()) || mode == select_mode::kRange) {
    manager->Select(node, mode);
  }
  manager->SetFocus(node, mode != select_mode::kRange, false);
}

}  // namespace captrix
