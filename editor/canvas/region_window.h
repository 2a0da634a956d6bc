#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "editor/background/background_image.h"
#include "editor/canvas/frame_overlay.h"
#include "editor/canvas/region_drag_input.h"
#include "editor/canvas/region_zoom.h"
#include "editor/canvas/text_caret_overlay.h"
#include "engine/core/worker_pool.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/commands/command_table.h"

class QMenu;

namespace captrix {

class CommandRouter;
class RegionFrameLink;
class TRScrollWindow;
class TTreeObject;

// The canvas of one open region, inside its scrolling host: it owns the
// region (size, background, name, modified flag, object manager with its
// tree) and the loaded background image, shows the region at a zoom of
// 1:16 to 16:1, and is the view the object manager drives. It paints one
// horizontal band per paint event through the one shared render buffer
// (objects, background image and colour, the transparency grid, the zoom,
// then the selection frames on top) and asks for the rest to be painted
// next, so no paint allocates and a long render keeps the program
// responsive. Selection frames are inversions kept on an overlay that each
// band takes over, so drawing a frame twice takes it away. It is where
// titles are designed: the mouse and the keys create, select, move, size
// and zoom (region_window_editing.cpp forwards them to the drag machine,
// region_drag_input.h), and it answers the region's commands
// (region_window_commands.cpp). User-interface thread only.
class TTreeRegionWindow final : public QWidget,
                                public RegionView,
                                public CommandTarget,
                                private RegionDragHost {
 public:
  // The canvas of `region` in a new host, which owns the canvas; the
  // caller owns the host (a frame takes it as its client).
  static std::unique_ptr<TRScrollWindow> CreateInHost(std::unique_ptr<RegionModel> region);
  // A new, empty region `width` x `height` named `title`.
  static std::unique_ptr<TRScrollWindow> CreateInHost(const std::string& title, std::int32_t width,
                                                      std::int32_t height);
  ~TTreeRegionWindow() override;
  TTreeRegionWindow(const TTreeRegionWindow&) = delete;
  TTreeRegionWindow& operator=(const TTreeRegionWindow&) = delete;

  RegionModel& Region() const { return *region_; }
  TTreeObjectManager& ObjectManager() const { return region_->Objects(); }
  TRScrollWindow* Host() const { return host_; }
  // The frame that holds the canvas (null: none); it takes the caption.
  void SetFrame(RegionFrameLink* frame);
  RegionFrameLink* Frame() const { return frame_; }

  // --- Document state ----------------------------------------------------------------

  // "name  (A:B)" with the zoom ratio.
  std::string GetTitle() const;
  bool IsModified() const { return region_->IsModified(); }
  void SetModified(bool modified) { region_->SetModified(modified); }
  // The user's choice of a background image file (empty: none), with the placement kept;
  // UpdateBackground loads it, and a choice that does not load gives way to the name the region had
  // before.
  void SetBackgroundFileName(std::string_view name);
  const BackgroundImage& Background() const { return background_; }

  // --- Zoom and coordinates ----------------------------------------------------------

  const RegionZoom& Zoom() const override { return zoom_; }
  // Zooms by `factor` (held within 1..16), magnifying or reducing, keeping
  // the view point `focus` where it is as far as the host can; fits the
  // frame to the region when `fit_frame`.
  void SetZoom(std::int32_t factor, bool zoom_in, Point focus, bool fit_frame);
  Point ToRegionPoint(Point point) const { return zoom_.ToRegion(point); }
  Rect ToRegionRect(const Rect& rect) const { return zoom_.ToRegion(rect); }

  // --- Rendering ---------------------------------------------------------------------

  // Renders `clip` of the region into `buffer` (covering `buffer_rect`,
  // region pixels, rows bottom-up); flags of render_flag. True when some
  // transparency remains. The one render of the window's region: its paint
  // bands and every export come through here; `help` is what the render
  // asks of the render pool's sleeping workers.
  bool RenderRegion(std::span<Pixel32> buffer, const Rect& buffer_rect, const Rect& clip,
                    std::uint32_t flags, HelpWanted help = HelpWanted::kAllThatFindsWork);
  // The whole canvas as it shows, painted band by band in one go.
  QImage GrabWhole();
  // Paints `area` of the canvas (view pixels) band by band in one go onto
  // `target`, at its top left.
  void RenderWhole(QPaintDevice* target, const QRect& area);

  // --- Activation and frame styles ---------------------------------------------------

  // Called by the frame as it becomes the active child or stops being it.
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  // Frames drawn from now on are those of `mode` (frame_style_mode; any
  // other: at rest); the frames on show are drawn again in it.
  void SetFrameStyleMode(int mode) override;

  // Where the selection frames and other inversions go.
  FrameOverlay& Overlay() { return overlay_; }
  // The text box whose caret or highlight is on show, or null.
  const TTreePageObject* CaretNode() const { return caret_overlay_.Node(); }

  // --- RegionView ----------------------------------------------------------------------

  WindowHandle Handle() const override;
  Rect ToViewRect(const Rect& rect) const override { return zoom_.ToView(rect); }
  Point ToViewPoint(Point point) const override { return zoom_.ToView(point); }
  Rect ClientRect() const override;
  void InvalidateRect(const Rect& rect, bool erase) override;
  void InvalidateAll(bool erase) override;
  bool ShowsRegionOneToOne() const override { return zoom_ == RegionZoom{}; }
  bool MovePixels(const Rect& from, std::int32_t dy) override;
  void HideFrame(const TTreeObject& item, const Rect& clip) override;
  void ShowFrame(const TTreeObject& item, const Rect& clip) override;
  std::int32_t FrameStyle(bool focused) const override;
  Point ScreenOrigin() const override;
  void HideTextCaret(TTreePageObject& node) override;
  void ShowTextCaret(TTreePageObject& node) override;
  // The host scrolls the rectangle, grown by 8 pixels, into view.
  void ScrollIntoView(const Rect& rect) override;
  // A side below the objects' bounds is raised to that bound, and the
  // smallest size is 4 x 4: a smaller side is raised to 4 with a message.
  // Nothing for the present size.
  void SetRegionSize(std::int32_t width, std::int32_t height) override;
  void RestoreRegionSize(std::int32_t width, std::int32_t height) override;
  // Loads and places the background image again. An image that does not
  // load is reported ("Load Background") and the image on show stays; the
  // region keeps the name and placement it stores (a missing file on
  // opening is no reason to drop them), except that a user's choice that
  // failed is taken back.
  void UpdateBackground() override;
  // After a file was read into the region: the canvas takes the region's
  // size as read and loads its background image.
  void RegionRead();

  // --- Editing with the mouse and the keys ---------------------------------------------

  // The drag machine the window's mouse and keys drive: its state, the
  // cursor mode and the rubber rectangle it shows.
  const RegionDragInput& DragInput() const { return drag_; }
  std::int32_t CursorMode() const { return drag_.CursorMode(); }
  // Arms a creation drag of object type `type`: edit mode, cross cursor.
  // `symbol_file` is the vector file a symbol is read from.
  void BeginCreateMode(std::int32_t type, std::string symbol_file = {});
  // Ends whatever drag runs, as its button-up would, without its effect
  // on the document for a creation or a zoom.
  void CancelDrag();
  // The cursor of `mode` becomes the window's; the hint shows when the
  // mode changed. The mode before.
  std::int32_t SetCursorMode(std::int32_t mode, Qt::KeyboardModifiers keys);
  // Hit-tests the view point and shows its cursor mode; not during a drag.
  // The item under the point (null: none).
  TTreeObject* RefreshCursorAt(Qt::KeyboardModifiers keys, Point view);
  // The context menu for region point `point`: the selected item's own,
  // else the region's; none without a main window to route its commands.
  std::unique_ptr<QMenu> BuildPopupMenu(Point point);
  // Zooms to `zoom` keeping the view point `focus` in place.
  void ZoomTo(const RegionZoom& zoom, Point focus) override;
  // The view point at the middle of the host's client area.
  Point ClientCentre() const;
  // A step of (dx, dy) view pixels given to a move or a sizing drag, as an
  // arrow key gives it; the pointer moves with it where it can.
  void NudgeDrag(std::int32_t dx, std::int32_t dy, Qt::KeyboardModifiers keys = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Keys go to a drag, the focused text box (editor/input/key_translation)
  // or the commands; in zoom mode Ctrl switches the cursor.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Replaces the press Qt sends first: a double click on a selected item
  // opens its effect list.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // --- The drag machine's host (region_window_editing.cpp) ------------------------------
  bool ZoomTool() const override;
  void ChooseEditTool() override;
  void ZoomToRect(const Rect& view) override;
  void InvertRubber(const Rect& rect) override;
  void ShowCursorOf(std::int32_t mode) override;
  // The pointer's place in this window's view pixels, and whether it lies
  // in the part of the window the host shows.
  Point PointerInView() const;
  bool PointerOverVisiblePart() const;
  // The router the window's menus dispatch through: the main window's;
  // null for a window made without one, as tests and benchmarks make it.
  CommandRouter* Router() const;

  explicit TTreeRegionWindow(std::unique_ptr<RegionModel> region);
  // Paints the band of the view rectangle `area` that starts at its top
  // left; the view rectangle painted, empty when nothing was.
  QRect PaintNextBand(QPainter& painter, const QRect& area);
  // Keeps `rest` (view pixels) to be painted band by band, a band each
  // turn of the event loop (PaintWaitingBand).
  void AskForNextBand(const QRegion& rest);
  // Paints the first band of what waits that the window shows now.
  void PaintWaitingBand();
  // The canvas takes the view size of the region.
  void FitToView();
  // After a new region size: the canvas, the host's scroll ranges and the
  // frame follow it, and the whole canvas is painted again.
  void FollowRegionSize();
  // An inversion changed `rect`: repainted, with the rest of a frame when
  // one is being drawn.
  void RepaintOverlay(const Rect& rect);
  void BatchFrame(const std::function<void()>& draw);
  void HideFrameNow(const TTreeObject& item, const Rect& clip);
  void ShowFrameNow(const TTreeObject& item, const Rect& clip);

  std::unique_ptr<RegionModel> region_;
  TRScrollWindow* host_ = nullptr;  // owns this canvas
  RegionFrameLink* frame_ = nullptr;
  RegionZoom zoom_;
  BackgroundImage background_;
  // The name of the image `background_` holds.
  std::string shown_background_;
  // What the region named before the user's choice that UpdateBackground
  // has still to load.
  struct StoredBackground {
    std::string name;
    std::uint32_t placement = 0;
  };
  std::optional<StoredBackground> replaced_background_;
  FrameOverlay overlay_;
  // Drawn over the picture after the selection frames.
  TextCaretOverlay caret_overlay_;
  bool active_ = false;
  bool paint_whole_ = false;
  // What earlier paints left to later ones.
  QRegion unpainted_;
  // A PaintWaitingBand is on its way.
  bool band_waiting_ = false;
  // Collects the repaint of the frame being drawn (null: none).
  Rect* frame_batch_ = nullptr;

  // The mouse's drags, the cursor mode and the hint.
  RegionDragInput drag_{*region_, *this};
  // The last point a drag was given, in view pixels, for the arrow keys.
  Point last_drag_view_;
};

}  // namespace captrix
