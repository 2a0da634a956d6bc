#include "editor/canvas/region_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "document/render/object_bands.h"
#include "editor/background/background_placement.h"
#include "editor/canvas/band_planner.h"
#include "editor/canvas/paint_buffer.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/canvas/region_render.h"
#include "editor/canvas/region_window_commands.h"
#include "editor/canvas/region_window_list.h"
#include "editor/objtree/tree_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/errors.h"
#include "engine/core/saturate.h"
#include "engine/core/worker_pool.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/collection/active_region.h"
#include "shell/commands/command_router.h"
#include "shell/options/frame_styles.h"
#include "shell/support/qt_rect.h"

namespace captrix {
namespace {

// The drag phase whose frame style selection frames take
// (frame_style_mode). One drag runs at a time in the whole program.
int g_frame_style_mode = frame_style_mode::kAtRest;

// Turns bottom-up rows into top-down ones and makes every pixel opaque for
// the screen, in place. On the calling thread: a band's rows are copied in
// far less time than waking the render pool's workers for them takes.
void FlipForScreen(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height) {
  const auto w = static_cast<std::size_t>(width);
  const auto opaque = [w](Pixel32* row) {
    for (std::size_t x = 0; x < w; ++x) {
      row[x] |= 0xFF000000U;
    }
  };
  // Row y and its mirror go together; a middle row goes alone.
  for (std::int32_t y = 0; y < (height + 1) / 2; ++y) {
    Pixel32* top = pixels.data() + static_cast<std::size_t>(y) * w;
    Pixel32* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * w;
    if (top != bottom) {
      std::swap_ranges(top, top + w, bottom);
      opaque(bottom);
    }
    opaque(top);
  }
}

// The help a paint band asks of the render pool's sleeping workers. A
// repaint comes one band a paint message, with the event loop between
// them: a worker is woken for a band only where it ends it clearly sooner
// than waking it costs.
constexpr HelpWanted kPaintHelp = HelpWanted::kWhereItPays;

// Composites the view band `view` (rows bottom-up in `pixels`) over the
// transparency grid, a few rows at a time on the render pool.
void CompositeBandOverBackground(std::span<Pixel32> pixels, const Rect& view) {
  const auto w = static_cast<std::size_t>(view.Width());
  const std::vector<Rect> rows = SplitIntoBands(view, RenderPool().ThreadCount());
  RenderPool().ForEach(
      rows.size(),
      [&](std::size_t index) {
        const Rect& part = rows[index];
        // Rows bottom-up: the part's rows lie together, its bottom row first.
        const auto first = static_cast<std::size_t>(view.bottom - part.bottom) * w;
        CompositeOverBackground(pixels.subspan(first, w * static_cast<std::size_t>(part.Height())),
                                part);
      },
      kPaintHelp);
}

// What a paint asked for, in the pieces it is painted in. Pieces lying
// close together, as the boxes of a moved selection do, are painted as
// their bounding rectangle when that is at most twice their area: each
// piece costs a walk of every object and a hand-out to the render pool,
// the few pixels between them little. Thin pieces far apart (a rubber
// band's sides) stay apart.
QRegion PaintPieces(const QRegion& asked) {
  const QRect bounds = asked.boundingRect();
  if (asked.rectCount() < 2) {
    return asked;
  }
  std::int64_t area = 0;
  for (const QRect& piece : asked) {
    area += static_cast<std::int64_t>(piece.width()) * piece.height();
  }
  const std::int64_t bounds_area = static_cast<std::int64_t>(bounds.width()) * bounds.height();
  return bounds_area <= 2 * area ? QRegion(bounds) : asked;
}

}  // namespace

std::unique_ptr<TRScrollWindow> TTreeRegionWindow::CreateInHost(
    std::unique_ptr<RegionModel> region) {
  // Owned by the host from the host's construction on.
  auto* canvas = new TTreeRegionWindow(std::move(region));
  auto host = std::make_unique<TRScrollWindow>(nullptr, canvas);
  canvas->host_ = host.get();
  return host;
}

std::unique_ptr<TRScrollWindow> TTreeRegionWindow::CreateInHost(const std::string& title,
                                                                std::int32_t width,
                                                                std::int32_t height) {
  auto region = std::make_unique<RegionModel>(width, height);
  region->SetName(title);
  return CreateInHost(std::move(region));
}

TTreeRegionWindow::TTreeRegionWindow(std::unique_ptr<RegionModel> region)
    : region_(std::move(region)),
      overlay_([this](const Rect& rect) { RepaintOverlay(rect); }),
      caret_overlay_([this](const Rect& rect) { return zoom_.ToView(rect); },
                     [this](const Rect& rect) { update(ToQRect(rect)); }) {
  // Every pixel is painted here; a press the canvas leaves goes no further
  // (the host hands its own margin's presses to the canvas).
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  // Letters composed by the keyboard (dead keys, compose, a language's input
  // method) arrive as committed text.
  setAttribute(Qt::WA_InputMethodEnabled);
  // The cursor and the hint follow the pointer without a button down.
  setMouseTracking(true);
  AddRegionWindow(this);
  ObjectManager().SetView(this);
  FitToView();
  InstallRegionCommands(*this, Commands());
}

TTreeRegionWindow::~TTreeRegionWindow() {
  // The nodes forget their frames before they lose the window.
  if (TTreeGGroup* root = ObjectManager().GraphicRoot(); root != nullptr) {
    root->HideAllFramesNow();
  }
  ObjectManager().SetView(nullptr);
  if (ActiveRegion() == region_.get()) {
    SetActiveRegion(nullptr);
  }
  RemoveRegionWindow(this);
}

void TTreeRegionWindow::SetFrame(RegionFrameLink* frame) {
  frame_ = frame;
  if (frame_ != nullptr) {
    frame_->SetCaption(GetTitle());
  }
}

std::string TTreeRegionWindow::GetTitle() const {
  return RegionWindowTitle(region_->Name(), zoom_);
}

void TTreeRegionWindow::SetBackgroundFileName(std::string_view name) {
  const RegionState& state = region_->State();
  if (!replaced_background_) {
    replaced_background_ = StoredBackground{state.background_name, state.placement};
  }
  region_->SetBackgroundImage(name, state.placement);
}

void TTreeRegionWindow::FitToView() {
  const Rect view = zoom_.ToView(Rect{0, 0, region_->Width(), region_->Height()});
  resize(std::max(view.Width(), 1), std::max(view.Height(), 1));
}

// --- Zoom ----------------------------------------------------------------------------

void TTreeRegionWindow::SetZoom(std::int32_t factor, bool zoom_in, Point focus, bool fit_frame) {
  const RegionZoom zoom = RegionZoom::Clamped(factor, zoom_in);
  if (zoom == zoom_) {
    if (fit_frame && frame_ != nullptr) {
      frame_->FitToRegion();
    }
    return;
  }
  const Point at = zoom_.ToRegion(focus);
  // The frames lie where the old zoom put them.
  ObjectManager().HideSelectionFrames();
  zoom_ = zoom;
  if (frame_ != nullptr) {
    frame_->SetCaption(GetTitle());
  }
  FitToView();
  if (host_ != nullptr) {
    host_->UpdateScrollRange();
  }
  if (fit_frame && frame_ != nullptr) {
    frame_->FitToRegion();
  }
  if (host_ != nullptr) {
    const Point centre = zoom_.ToView(at);
    host_->CentreOn(centre.x, centre.y);
  }
  // Shown where the canvas has come to rest, in the hatch phase of there.
  ObjectManager().ShowSelectionFrames();
  update();
}

// --- Rendering -----------------------------------------------------------------------

bool TTreeRegionWindow::RenderRegion(std::span<Pixel32> buffer, const Rect& buffer_rect,
                                     const Rect& clip, std::uint32_t flags, HelpWanted help) {
  return captrix::RenderRegion(*region_, background_, buffer, buffer_rect, clip, flags, help);
}

QRect TTreeRegionWindow::PaintNextBand(QPainter& painter, const QRect& area) {
  const std::optional<PaintBand> band = PlanPaintBand(RectOf(area), zoom_);
  if (!band) {
    return {};
  }
  const std::span<Pixel32> block = RegionPaintBuffer();
  const Rect& region = band->region;
  const auto source_size =
      static_cast<std::size_t>(region.Width()) * static_cast<std::size_t>(region.Height());
  const bool transparent =
      RenderRegion(block.first(source_size), region, region, render_flag::kClear, kPaintHelp);
  const std::span<Pixel32> pixels = ScaleBufferByFactor(block, region, zoom_.factor, zoom_.zoom_in);
  const Rect& view = band->view;
  if (transparent) {
    CompositeBandOverBackground(pixels, view);
  }
  overlay_.ApplyTo(pixels, view);
  caret_overlay_.ApplyTo(pixels, view);
  FlipForScreen(pixels, view.Width(), view.Height());
  // Wraps the buffer: no copy of the pixels.
  const QImage image(reinterpret_cast<const uchar*>(pixels.data()), view.Width(), view.Height(),
                     view.Width() * 4, QImage::Format_RGB32);
  painter.drawImage(QPoint(view.left, view.top), image);
  return ToQRect(view);
}

void TTreeRegionWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QRegion rest = PaintPieces(event->region());
  // Each rectangle of what is asked for, from the top left, so that thin
  // pieces far apart (a rubber band's sides, selection frames) do not
  // repaint everything between them; one band's worth of pixels a paint
  // event, the rest with the next.
  QRegion painted_all;
  std::int64_t painted_pixels = 0;
  while (!rest.isEmpty()) {
    const QRect wanted = *rest.begin();
    const QRect painted = PaintNextBand(painter, wanted);
    if (painted.isEmpty()) {
      break;
    }
    rest -= painted;
    painted_all += painted;
    painted_pixels += static_cast<std::int64_t>(painted.width()) * painted.height();
    // A band cut short by the buffer is a whole band's worth.
    if (!paint_whole_ && (!painted.contains(wanted) || painted_pixels >= kPaintBufferPixels)) {
      break;
    }
  }
  if (paint_whole_ || painted_all.isEmpty()) {
    return;
  }
  AskForNextBand(((rest + unpainted_) - painted_all) & rect());
}

void TTreeRegionWindow::AskForNextBand(const QRegion& rest) {
  unpainted_ = rest;
  if (rest.isEmpty() || band_waiting_) {
    return;
  }
  band_waiting_ = true;
  QTimer::singleShot(0, this, [this] { PaintWaitingBand(); });
}

void TTreeRegionWindow::PaintWaitingBand() {
  band_waiting_ = false;
  // Only the next band is painted, the rest kept here: the window system
  // takes from the window's buffer all that a paint asked for, and asking
  // for the whole rest had it take the rest again after every band. A band
  // is chosen where the window shows it now and painted at once: a band
  // asked for under another window would get no paint, and the rest would
  // wait for it for ever. What another window covers the window system has
  // painted when it is uncovered.
  const QRegion shown = unpainted_ & visibleRegion();
  unpainted_ = QRegion();
  if (shown.isEmpty()) {
    return;
  }
  const QRect first = *PaintPieces(shown).begin();
  const std::optional<PaintBand> band = PlanPaintBand(RectOf(first), zoom_);
  const QRect next = band ? ToQRect(band->view) & first : first;
  unpainted_ = shown - next;
  repaint(next);
  if (!band_waiting_) {
    // No paint came for the band: the rest goes on without it.
    AskForNextBand(unpainted_ - next);
  }
}

void TTreeRegionWindow::RenderWhole(QPaintDevice* target, const QRect& area) {
  paint_whole_ = true;
  render(target, QPoint(), QRegion(area), RenderFlags());
  paint_whole_ = false;
}

QImage TTreeRegionWindow::GrabWhole() {
  paint_whole_ = true;
  const QImage image = grab().toImage();
  paint_whole_ = false;
  return image;
}

// --- Activation and frame styles -----------------------------------------------------

void TTreeRegionWindow::SetActive(bool active) {
  active_ = active;
  if (active) {
    if (ActivateRegionWindow(this)) {
      ObjectManager().ShowTextCaret();
    }
    SetActiveRegion(region_.get());
    FollowActiveRegion(&ObjectManager());
  } else {
    CancelDrag();
    ObjectManager().HideTextCaret();
  }
}

void TTreeRegionWindow::SetFrameStyleMode(int mode) {
  ObjectManager().HideSelectionFrames();
  g_frame_style_mode = mode == frame_style_mode::kMoving || mode == frame_style_mode::kSizing
                           ? mode
                           : frame_style_mode::kAtRest;
  for (TTreeRegionWindow* window : RegionWindowList()) {
    if (window != this) {
      window->update();
    }
  }
  ObjectManager().ShowSelectionFrames();
}

// --- RegionView ----------------------------------------------------------------------

WindowHandle TTreeRegionWindow::Handle() const {
  return HandleOf(const_cast<TTreeRegionWindow*>(this));
}

Rect TTreeRegionWindow::ClientRect() const {
  return Rect{0, 0, width(), height()};
}

void TTreeRegionWindow::InvalidateRect(const Rect& rect, bool /*erase*/) {
  if (!rect.IsEmpty()) {
    update(ToQRect(rect));
  }
}

void TTreeRegionWindow::InvalidateAll(bool /*erase*/) {
  update();
}

bool TTreeRegionWindow::MovePixels(const Rect& from, std::int32_t dy) {
  // At one to one (ShowsRegionOneToOne), region rows are view rows.
  const Rect area = Intersect(Union(from, Offset(from, 0, dy)), ClientRect());
  if (area.IsEmpty()) {
    return true;
  }
  const QRect moved = ToQRect(area);
  // What this window has still to paint moves with the pixels, as the
  // window system's own dirty region does.
  const QRegion waiting = unpainted_ & moved;
  unpainted_ = (unpainted_ - waiting) + waiting.translated(0, dy);
  QRegion drawn_over;
  for (const Rect& mark : overlay_.MarksMeeting(area)) {
    drawn_over += ToQRect(mark);
  }
  if (const std::optional<Rect> caret = caret_overlay_.CaretViewRect()) {
    drawn_over += ToQRect(*caret);
  }
  drawn_over = (drawn_over + caret_overlay_.HighlightViewRegion()) & moved;
  scroll(0, dy, moved);
  update(drawn_over);
  update(drawn_over.translated(0, dy));
  return true;
}

void TTreeRegionWindow::RepaintOverlay(const Rect& rect) {
  if (rect.IsEmpty()) {
    return;
  }
  if (frame_batch_) {
    *frame_batch_ = frame_batch_->IsEmpty() ? rect : Union(*frame_batch_, rect);
    return;
  }
  update(ToQRect(rect));
}

void TTreeRegionWindow::BatchFrame(const std::function<void()>& draw) {
  // The pieces of one frame are repainted as one rectangle: a frame's
  // sixteen pieces would make the window's dirty region needlessly
  // complex, and what lies between them is small.
  Rect batch;
  frame_batch_ = &batch;
  draw();
  frame_batch_ = nullptr;
  if (!batch.IsEmpty()) {
    update(ToQRect(batch));
  }
}

void TTreeRegionWindow::HideFrame(const TTreeObject& item, const Rect& clip) {
  BatchFrame([&] { HideFrameNow(item, clip); });
}

void TTreeRegionWindow::ShowFrame(const TTreeObject& item, const Rect& clip) {
  BatchFrame([&] { ShowFrameNow(item, clip); });
}

void TTreeRegionWindow::HideFrameNow(const TTreeObject& item, const Rect& clip) {
  if (const TTreeGGroup* group = AsGraphicGroup(&item); group != nullptr) {
    group->HideFrame(overlay_, clip);
  } else if (const TTreeGObject* node = AsObjectNode(&item); node != nullptr) {
    node->HideFrame(overlay_, clip);
  }
}

void TTreeRegionWindow::ShowFrameNow(const TTreeObject& item, const Rect& clip) {
  if (const TTreeGGroup* group = AsGraphicGroup(&item); group != nullptr) {
    group->ShowFrame(overlay_, clip);
  } else if (const TTreeGObject* node = AsObjectNode(&item); node != nullptr) {
    node->ShowFrame(overlay_, clip);
  }
}

std::int32_t TTreeRegionWindow::FrameStyle(bool focused) const {
  const FrameStyles& styles = SelectionFrameStyles();
  switch (g_frame_style_mode) {
    case frame_style_mode::kMoving:
      return styles.move_frame;
    case frame_style_mode::kSizing:
      return styles.size_frame;
    default:
      return focused ? styles.focus_frame : styles.static_frame;
  }
}

Point TTreeRegionWindow::ScreenOrigin() const {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  return Point{origin.x(), origin.y()};
}

void TTreeRegionWindow::HideTextCaret(TTreePageObject& node) {
  caret_overlay_.Hide(node);
}

void TTreeRegionWindow::ShowTextCaret(TTreePageObject& node) {
  caret_overlay_.Show(node);
}

void TTreeRegionWindow::ScrollIntoView(const Rect& rect) {
  if (host_ != nullptr) {
    host_->ScrollIntoView(rect.left, rect.top, rect.right, rect.bottom);
  }
}

void TTreeRegionWindow::SetRegionSize(std::int32_t width, std::int32_t height) {
  // The region keeps every object whole.
  if (const TTreeGGroup* root = ObjectManager().GraphicRoot();
      root != nullptr && root->HasChildren()) {
    const Rect bounds = root->GetBounds();
    width = std::max(width, bounds.right);
    height = std::max(height, bounds.bottom);
  }
  if (width == region_->Width() && height == region_->Height()) {
    return;
  }
  if (width < kMinRegionSide || height < kMinRegionSide) {
    InfoMessageBox(LoadResString(ids::kChangeRegionSizeCaption),
                   LoadResString(ids::kMinimalRegionSize));
    width = std::max(width, kMinRegionSide);
    height = std::max(height, kMinRegionSide);
  }
  region_->SetSize(width, height);
  FollowRegionSize();
  region_->SetModified(true);
}

void TTreeRegionWindow::RestoreRegionSize(std::int32_t width, std::int32_t height) {
  region_->SetSize(width, height);
  FollowRegionSize();
}

void TTreeRegionWindow::FollowRegionSize() {
  FitToView();
  if (host_ != nullptr) {
    host_->UpdateScrollRange();
  }
  if (frame_ != nullptr) {
    frame_->FitToRegion();
  }
  update();
}

void TTreeRegionWindow::RegionRead() {
  FitToView();
  if (host_ != nullptr) {
    host_->UpdateScrollRange();
  }
  UpdateBackground();
  update();
}

void TTreeRegionWindow::UpdateBackground() {
  const std::optional<StoredBackground> replaced =
      std::exchange(replaced_background_, std::nullopt);
  region_->DropEmptyBackground();
  const RegionState& state = region_->State();
  if (state.placement == 0) {
    background_.Clear();
    shown_background_.clear();
    region_->SetBackgroundImageSize(0, 0);
    update();
    return;
  }
  const std::uint32_t placement = state.placement;
  const std::string name = state.background_name;
  const std::string path = ResolveBackgroundPath(name, frame_ != nullptr ? frame_->FilePath() : "");
  BackgroundImage loaded;
  BackgroundImage::Result result = loaded.Load(path);
  const bool scale_across = placement_code::Horizontal(placement) == placement_code::kScale;
  const bool scale_down = placement_code::Vertical(placement) == placement_code::kScale;
  if (result.code == 0 && (scale_across || scale_down)) {
    result = loaded.Resample(scale_across ? region_->Width() : loaded.Width(),
                             scale_down ? region_->Height() : loaded.Height());
  }
  if (const int code = result.code; code != 0) {
    // "Not enough memory (%ld bytes)" takes the size the image wanted; the
    // other messages take the file name.
    if (code == Errors::kOutOfMemory) {
      ShowErrorMessage(code, LoadResString(ids::kLoadBackgroundCaption),
                       SaturateToInt32(result.bytes));
    } else {
      ShowErrorMessage(code, LoadResString(ids::kLoadBackgroundCaption), path);
    }
    // Only a choice that loads replaces what the region names.
    if (replaced) {
      region_->SetBackgroundImage(replaced->name, replaced->placement);
    }
    update();
    return;
  }
  background_ = std::move(loaded);
  shown_background_ = path;
  region_->SetBackgroundImage(shown_background_, placement);
  region_->SetBackgroundImageSize(background_.Width(), background_.Height());
  region_->SetModified(true);
  if (placement_code::Extra(placement) == placement_code::kFitRegion && !background_.IsEmpty()) {
    region_->SetBackgroundImage(shown_background_, placement_code::kCentred);
    SetRegionSize(background_.Width(), background_.Height());
  }
  update();
}

}  // namespace captrix
