#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/tree/tree_box_view.h"
#include "editor/objtree/tree_box_geometry.h"
#include "editor/objtree/tree_box_input.h"
#include "shell/commands/command_menu.h"
#include "shell/commands/command_router.h"
#include "shell/commands/command_table.h"

class QMenu;

namespace captrix {

// The menu shown over the drop target at the end of a right-button drag:
// move or copy the dragged nodes there, or cancel.
const std::vector<CommandMenuItem>& TreeDragMenuItems();

// The system's own list control for one object tree: indented rows with
// tree lines, expand boxes, icons and names, scrolled one row at a time
// vertically and in 5-pixel steps horizontally. Mouse and keys become the
// manager's focus, selection, group and drag-and-drop operations; it
// edits nothing itself. The manager tells it what to repaint through
// TreeBoxView. User-interface thread only.
class TTreeBox : public QAbstractScrollArea, public TreeBoxView, public CommandTarget {
 public:
  TTreeBox(QWidget* parent, int id, TTreeManager* manager);
  ~TTreeBox() override;

  int Id() const { return id_; }
  TTreeManager* Manager() const { return input_.Manager(); }
  const tree_box::RowGeometry& Geometry() const { return input_.Geometry(); }
  std::int32_t RowHeight() const { return Geometry().row_height; }
  std::int32_t RowsPerPage() const;
  // The display index of the first row shown.
  std::int32_t FirstRow() const;
  // The font's height gives the row height; tests set it directly.
  void SetBoxFont(const QFont& font);
  const TreeBoxInput& Input() const { return input_; }
  // Ends the band or the drag without dropping.
  void CancelMouseMode();
  // Runs command `id` through the box's response table, if enabled.
  bool RunCommand(int id) { return router_.Dispatch(id); }
  CommandRouter& Router() { return router_; }

  // A navigation key, as the key handler sends it.
  void NavigateKey(tree_box::NavKey key, std::int32_t repeat);
  // Scrolls to (x pixels, y rows), clamped; the band or the drop target
  // follows the pointer.
  void ScrollTo(std::int32_t x, std::int32_t y);
  // The width of a node's name in the box font.
  std::int32_t TextWidth(const TTreeObject& node);

  // TreeBoxView.
  void SetManager(TTreeManager* manager) override;
  void MarkLayoutStale() override;
  void SetRelayoutFlag() override { widest_stale_ = true; }
  void InvalidateWindow() override;
  void InvalidateRect(const Rect& rect) override;
  std::int32_t ContentWidth() override;
  Rect RowRect(const TTreeObject& node, std::int32_t index) override;
  Rect LabelRect(const TTreeObject& node, std::int32_t index) override;
  void Refresh() override;
  void UpdateNode(TTreeObject& node) override { RefreshStateRow(node); }
  std::optional<std::int32_t> FirstShownRow() const override { return FirstRow(); }
  Rect OffsetRectByScroll(const Rect& rect) const override;

  // The context menu for `node`: the drag menu over a drop target;
  // null for none.
  virtual std::unique_ptr<QMenu> GetPopupMenu(TTreeObject* node);

 protected:
  // A companion view of one cell per row repaints here.
  virtual void RefreshRows() {}
  virtual void RefreshStateRow(TTreeObject& /*node*/) {}
  // Before a press acts (the object box brings its region forward).
  virtual void BeforePress() {}
  // Drops the selection on `target` (the object box asks first when the
  // drop changes groups).
  virtual void Drop(TTreeObject* target, bool copy);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Recomputes the extent and the scroll ranges when they changed.
  void UpdateExtent();
  void UpdateScrollRanges();
  // Viewport point to content pixels and back.
  Point ToContent(QPoint point) const;
  // The client area in content pixels.
  Rect VisibleContent() const;
  void DrawRow(QPainter& painter, TTreeObject& node, std::int32_t row);
  void DrawOverlays(QPainter& painter);
  void ScrollNodeIntoView(const TTreeObject& node, std::int32_t row);
  void AutoScrollStep();
  void ShowContextMenu(QPoint global);
  void UpdateDropCursor();
  void InstallCommands();

  int id_;
  QFont font_;
  TreeBoxInput input_;
  CommandRouter router_;
  std::unordered_map<std::string, std::int32_t> text_widths_;
  std::int32_t widest_ = 0;
  bool widest_stale_ = true;
  std::int32_t extent_width_ = -1;
  std::int32_t extent_rows_ = -1;
  QTimer auto_scroll_;
  QPoint last_pointer_;
  Qt::MouseButton held_ = Qt::NoButton;
};

}  // namespace captrix
