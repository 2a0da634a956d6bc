/*
 * Draws a linear gradient's colour points as a bar with markers below it and lets the user edit
 * them with the mouse. A left press on an inner point starts a move bounded by its fixed
 * neighbours. A press on the bar adds a pending point, and EndDrag removes any point that is still
 * pending when the drag ends. The right button opens a menu to add, delete, fix or select points.
 * Selected points are linked to the colour window, whose posted messages arrive through event;
 * TellParent reports changes to the parent.
 */
#include "effect_ui/linear_gradient_window/gradient_control.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "effect_ui/drawers/pixel_image.h"
#include "effect_ui/linear_gradient_window/gradient_status.h"
#include "engine/core/errors.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/support/cursors.h"
#include "engine/support/resource_strings.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/support/resource_cursor.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

namespace flag = gradient_point;

// "Click in gradient bar and drag down to add new point".
constexpr int kHintText = 5666;
// The cursors of a stem (move sideways) and of a marker (take it).
constexpr int kStemCursorCode = 23;
constexpr int kMarkerCursorCode = 128;

QRect QRectOf(const Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// Rounds the event's fractional position to whole pixels.
Point PointOf(const QPointF& at) {
  const QPoint p = at.toPoint();
  return Point{p.x(), p.y()};
}

// Only inner hits can be dragged, deleted or fixed; end markers can only be selected.
bool IsInner(GradientHit hit) {
  return hit == GradientHit::kInnerStem || hit == GradientHit::kInnerMarker;
}
bool IsMarker(GradientHit hit) {
  return hit == GradientHit::kInnerMarker || hit == GradientHit::kEndMarker;
}
// Any stem or marker, inner or at an end.
bool IsPoint(GradientHit hit) {
  return hit != GradientHit::kNothing && hit != GradientHit::kBar;
}

}  // namespace

TGradientControl::TGradientControl(QWidget* parent, int id, const TLinearGradientColorList& list)
    : QWidget(parent),
      id_(id),
      list_(list),
      gradient_(MakeColorFunction<TLRadialGradient>(0xFF, 0xFFFF, 0xFF, 100)) {
  setObjectName(QString::number(id));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking makes Move run without a pressed button, so Hover keeps the cursor and status text
  // current.
  setMouseTracking(true);
  RegisterControl(this, id);
}

TGradientControl::~TGradientControl() {
  RemoveColorClient(this);
}

void TGradientControl::SetColorList(const TLinearGradientColorList* list) {
  // A null list is refused with kBadParameter. Otherwise the copy replaces the shown points, and
  // BarChanged tells the parent.
  if (list == nullptr) {
    throw Errors(Errors::kBadParameter);
  }
  list_ = *list;
  update();
  BarChanged();
}

// ---- set-up and painting

void TGradientControl::Setup() {
  const std::int32_t h = RaiseGradientHalfHeight(height());
  // The geometry is rebuilt for the present size and the bar is marked stale, so the next paint
  // renders it at the new width.
  geometry_.emplace(Rect{0, 0, width(), height()}, h);
  rendered_ = false;
  SetHostItemText(this, kGradientStatusId, QString::fromStdString(LoadResString(kHintText)));
}

void TGradientControl::showEvent(QShowEvent* event) {
  // The geometry is first made when the control is shown; resizes before that are ignored, because
  // Setup then uses the size at show time.
  if (!geometry_) {
    Setup();
  }
  QWidget::showEvent(event);
}

void TGradientControl::resizeEvent(QResizeEvent* event) {
  if (geometry_) {
    Setup();
  }
  QWidget::resizeEvent(event);
}

void TGradientControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Paint throws while there is no geometry yet; the control is then painted black.
  try {
    Paint(painter);
  } catch (const Errors&) {
    painter.fillRect(rect(), Qt::black);
  }
}

void TGradientControl::Paint(QPainter& painter) {
  if (!geometry_) {
    throw Errors(Errors::kBadParameter);
  }
  const QRect bar = QRectOf(geometry_->Bar());
  painter.fillRect(rect(), palette().color(QPalette::Button));
  if (!rendered_) {
    RenderBar();
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // The frame is drawn around the bar; its rectangle is widened by one pixel to the left and to
  // the top.
  painter.drawRect(bar.adjusted(-1, -1, 0, 0));
  painter.drawImage(bar.topLeft(), bar_);

  QPen dotted(palette().color(QPalette::Dark), 0, Qt::DotLine);
  painter.setPen(dotted);
  painter.setBackground(palette().color(QPalette::Button));
  // Opaque mode fills the gaps of the dotted line with the button colour.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.drawLine(0, geometry_->SeparatorY(), width(), geometry_->SeparatorY());
  painter.setBackgroundMode(Qt::TransparentMode);

  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  // Drawn from the last point to the first, so a lower index ends up on top where markers overlap;
  // pending points are not drawn.
  for (std::int32_t i = list_.Count() - 1; i >= 0; --i) {
    if (IsPending(i)) {
      continue;
    }
    const ColorPoint point = list_.GetPoint(i);
    const bool fixed = (point.flags & flag::kFixed) != 0;
    const Rect stem = geometry_->StemRect(point.position, fixed);
    // A stem with no height is skipped; otherwise it is a light line with a dark line to its
    // right.
    if (stem.bottom > stem.top) {
      painter.setPen(light);
      painter.drawLine(stem.left, stem.top, stem.left, stem.bottom - 1);
      painter.setPen(shadow);
      painter.drawLine(stem.left + 1, stem.top, stem.left + 1, stem.bottom - 1);
    }
    const Rect marker = geometry_->MarkerRect(point.position, fixed);
    painter.drawImage(QPoint(marker.left, marker.top), MarkerImage(list_.GetPoint(i)));
  }
}

void TGradientControl::RenderBar() {
  const Rect& bar = geometry_->Bar();
  // At least 1 by 1, so an empty bar still gets a buffer.
  const Rect frame{0, 0, std::max(bar.Width(), 1), std::max(bar.Height(), 1)};
  PixelBuffer32 pixels(frame, kTransparentPixel);
  gradient_->SetColorList(&list_);
  // The gradient is evaluated in steps of 1/32 pixel: a 200-pixel bar gets width 6400, and column
  // 10 is sampled at 320.
  gradient_->SetWidth(frame.Width() * 32);
  gradient_->BeginRender(PlacementRecord{});
  for (std::int32_t x = 0; x < frame.Width(); ++x) {
    const EffectColor colour = OverClearPixel(gradient_->Evaluate(x * 32));
    for (std::int32_t y = 0; y < frame.Height(); ++y) {
      // Each column is one colour down its full height.
      pixels.At(x, y) = colour;
    }
  }
  gradient_->EndRender();
  CompositeOverBackground(pixels.Pixels(), pixels.Bounds());
  bar_ = ImageOfPixels(pixels);
  // Later paints reuse bar_ until BarChanged or Setup clears rendered_.
  rendered_ = true;
}

QImage TGradientControl::MarkerImage(const ColorPoint& point) const {
  constexpr int kSide = GradientGeometry::kMarkerSide;
  const Rect frame{0, 0, kSide, kSide};
  PixelBuffer32 pixels(frame, OverClearPixel(point.color));
  // Only when the colour's top byte is nonzero; otherwise the marker is the flat colour.
  if ((point.color >> 24) != 0) {
    // The colour's transparency over the grid, inside the two rings.
    PixelBuffer32 inner(Rect{0, 0, kSide - 4, kSide - 4}, OverClearPixel(point.color));
    CompositeOverChecker(inner.Pixels(), inner.Bounds(), 4);
    for (int y = 0; y < kSide - 4; ++y) {
      for (int x = 0; x < kSide - 4; ++x) {
        pixels.At(x + 2, y + 2) = inner.At(x, y);
      }
    }
  }
  QImage image = ImageOfPixels(pixels);
  // Selection swaps the colours of both rings' sides. Unselected markers have light left and top
  // sides with black or shadow right and bottom sides; selected markers have the reverse.
  const bool selected = (point.flags & flag::kSelected) != 0;
  const QRgb light = palette().color(QPalette::Light).rgb();
  const QRgb shadow = palette().color(QPalette::Dark).rgb();
  const QRgb black = qRgb(0, 0, 0);
  // Rows counted from the image's bottom, as the rings are described.
  const auto put = [&image](int column, int row, QRgb colour) {
    image.setPixel(column, kSide - 1 - row, colour);
  };
  for (int i = 0; i < kSide; ++i) {
    put(i, 0, selected ? light : black);          // bottom row
    put(kSide - 1, i, selected ? light : black);  // right column
  }
  for (int i = 1; i < kSide; ++i) {
    put(0, i, selected ? black : light);  // left column
  }
  for (int i = 0; i < kSide - 1; ++i) {
    put(i, kSide - 1, selected ? black : light);  // top row
  }
  for (int i = 1; i <= 10; ++i) {
    put(i, 1, selected ? light : shadow);   // inner bottom row
    put(10, i, selected ? light : shadow);  // inner right column
  }
  for (int i = 2; i <= 10; ++i) {
    put(1, i, selected ? shadow : light);  // inner left column
  }
  for (int i = 1; i <= 9; ++i) {
    put(i, 10, selected ? shadow : light);  // inner top row
  }
  return image;
}

bool TGradientControl::IsPending(std::int32_t index) const {
  return (list_.GetPointFlags(index) & flag::kPending) != 0;
}

Rect TGradientControl::MarkerArea(std::int32_t index, bool with_stem) const {
  const ColorPoint point = list_.GetPoint(index);
  const bool fixed = (point.flags & flag::kFixed) != 0;
  const Rect marker = geometry_->MarkerRect(point.position, fixed);
  // With the stem included, the area is the union of marker and stem, so both are repainted.
  return with_stem ? Union(marker, geometry_->StemRect(point.position, fixed)) : marker;
}

void TGradientControl::InvalidateMarker(std::int32_t index, bool with_stem, bool immediate) {
  // Pending points are never painted, so they need no repaint; without geometry there is nothing
  // to measure.
  if (!geometry_ || IsPending(index)) {
    return;
  }
  const QRect area = QRectOf(MarkerArea(index, with_stem));
  // When immediate is set the area is painted now; otherwise Qt queues it and merges it with other
  // pending areas.
  if (immediate) {
    repaint(area);
  } else {
    update(area);
  }
}

void TGradientControl::InvalidateMarkersBetween(std::int32_t first, std::int32_t last) {
  // Both bounds are left out: with first 1 and last 4, only points 2 and 3 are repainted.
  for (std::int32_t i = first + 1; i < last; ++i) {
    InvalidateMarker(i, true, false);
  }
}

void TGradientControl::BarChanged() {
  // The bar is re-rendered at the next paint, and only its area is queued for repainting.
  rendered_ = false;
  if (geometry_) {
    update(QRectOf(geometry_->Bar()));
  }
  TellParent();
}

void TGradientControl::TellParent() {
  // The parent learns of every change to the gradient through this notice, which carries the
  // control's id.
  SendControlMessage(this, kWmColorBoxClicked, id_, 0);
}

// ---- mouse

void TGradientControl::mousePressEvent(QMouseEvent* event) {
  const Point at = PointOf(event->position());
  try {
    if (event->button() == Qt::LeftButton) {
      // A fresh press clears the double-click mark that an earlier double click may have left.
      double_click_ = false;
      LeftDown(at);
    } else if (event->button() == Qt::RightButton) {
      // A right press first ends any drag, dropping a point that is still pending, and then
      // refreshes the cursor and status text.
      if (state_ != GradientDragState::kNone) {
        EndDrag();
      }
      Hover(at);
    }
  } catch (const Errors&) {
    // The control stays as the failure left it.
  }
}

void TGradientControl::mouseMoveEvent(QMouseEvent* event) {
  try {
    Move(PointOf(event->position()));
  } catch (const Errors&) {
  }
}

void TGradientControl::mouseReleaseEvent(QMouseEvent* event) {
  const Point at = PointOf(event->position());
  try {
    if (event->button() == Qt::LeftButton) {
      LeftUp(at);
    } else if (event->button() == Qt::RightButton) {
      // The menu opens on release, at the release point.
      ShowMenu(at);
    }
  } catch (const Errors&) {
    if (event->button() == Qt::LeftButton) {
      // A failed left release clears the double-click mark so that the next click toggles
      // selection again.
      double_click_ = false;
    }
  }
}

void TGradientControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  try {
    // Qt sends press, release, double-click, then release; this mark stops that last release from
    // toggling off the selection made here.
    double_click_ = true;
    const GradientHitResult hit =
        geometry_ ? geometry_->HitTest(&list_, PointOf(event->position())) : GradientHitResult{};
    if (IsMarker(hit.hit)) {
      // A double click always selects, whereas a single click toggles.
      Select(hit.index, true, true);
      UpdateColorLink(true, true, list_.GetPointColor(hit.index));
    }
  } catch (const Errors&) {
  }
}

void TGradientControl::LeftDown(Point at) {
  if (state_ != GradientDragState::kNone) {
    // A drag still running from an earlier press is ended before the new one starts.
    EndDrag();
  }
  if (!geometry_) {
    throw Errors(Errors::kBadParameter);
  }
  const GradientHitResult hit = geometry_->HitTest(&list_, at);
  if (IsInner(hit.hit)) {
    previous_fixed_ = gradient_drag::PreviousFixed(list_, hit.index);
    next_fixed_ = gradient_drag::NextFixed(list_, hit.index);
    // An inner point needs a fixed point on each side to bound its move; without one, the press
    // fails with kBadParameter.
    if (previous_fixed_ < 0 || next_fixed_ < 0) {
      throw Errors(Errors::kBadParameter);
    }
    limits_ = gradient_drag::MovingLimits(
        *geometry_, list_.GetPointPosition(previous_fixed_), list_.GetPointPosition(next_fixed_),
        hit.hit, hit.point.position, (hit.point.flags & flag::kFixed) != 0, at);
    dragged_ = hit.index;
    click_ = at;
    moved_ = false;
    state_ = GradientDragState::kMoving;
  } else if (hit.hit == GradientHit::kBar) {
    click_ = at;
    const float position = geometry_->PositionOf(at.x);
    // The new point takes the bar's own colour at that spot, so the bar looks unchanged while the
    // point is pending.
    dragged_ = list_.AddPoint(list_.ColorAt(position), position, flag::kPending);
    limits_ = gradient_drag::RowLimits(*geometry_);
    moved_ = false;
    state_ = GradientDragState::kPlacing;
  }
}

void TGradientControl::Move(Point at) {
  if (state_ == GradientDragState::kNone) {
    Hover(at);
    return;
  }
  // Nothing moves until the pointer passes the drag threshold from the press point.
  if (!moved_ && gradient_drag::PassedThreshold(state_, click_, at)) {
    moved_ = true;
    if (state_ == GradientDragState::kPlacing) {
      // While placing, the marker cursor appears once the threshold is passed.
      cursor_code_ = kMarkerCursorCode;
      setCursor(CursorOf(GetCursorByCode(kMarkerCursorCode)));
    }
  }
  if (!moved_) {
    return;
  }
  if (state_ == GradientDragState::kPlacing) {
    // A point being placed only changes row; its position stays the one from the press.
    ApplyRow(std::clamp(at.y, limits_.y_min, limits_.y_max));
    return;
  }
  const Point to = limits_.Clamp(at);
  ApplyRow(to.y);
  if (IsPending(dragged_)) {
    // A point whose row made it pending is not moved, and EndDrag removes it on release.
    return;
  }
  const float position = geometry_->PositionOf(to.x);
  SetHostItemText(
      this, kGradientStatusId,
      QString::fromStdString(GradientStatusText(position, list_.GetPointColor(dragged_))));
  if (position != list_.GetPointPosition(dragged_)) {
    // Markers between the fixed neighbours are repainted at their old places, then again at their
    // new ones after the move.
    InvalidateMarkersBetween(previous_fixed_, next_fixed_);
    list_.MovePoint(dragged_, position);
    InvalidateMarkersBetween(previous_fixed_, next_fixed_);
    BarChanged();
  }
}

void TGradientControl::ApplyRow(std::int32_t y) {
  const std::uint32_t flags = list_.GetPointFlags(dragged_);
  const std::uint32_t row_flags = gradient_drag::FlagsForRow(*geometry_, flags, y);
  // A drag within the same row changes no flags and repaints nothing.
  if (row_flags == flags) {
    return;
  }
  // Repainted before and after the change; the second call does nothing when the point has become
  // pending, so the marker disappears.
  InvalidateMarker(dragged_, true, true);
  list_.SetPointFlags(dragged_, row_flags);
  InvalidateMarker(dragged_, true, true);
  TellParent();
}

void TGradientControl::EndDrag() {
  state_ = GradientDragState::kNone;
  const std::int32_t dragged = std::exchange(dragged_, -1);
  // Out-of-range and non-pending points are kept; only a point still pending at the end of a drag
  // is removed.
  if (dragged < 0 || dragged >= list_.Count() || !IsPending(dragged)) {
    return;
  }
  const bool selected = (list_.GetPointFlags(dragged) & flag::kSelected) != 0;
  list_.RemovePoint(dragged);
  if (selected) {
    // Closes the colour link if no other point is selected.
    UpdateColorLink(false, false, 0);
  }
  BarChanged();
}

void TGradientControl::LeftUp(Point at) {
  if (state_ != GradientDragState::kNone) {
    const bool moved = moved_;
    EndDrag();
    // A real drag ends here; a press without movement falls through and counts as a click.
    if (moved) {
      Hover(at);
      return;
    }
  }
  if (!double_click_ && geometry_) {
    const GradientHitResult hit = geometry_->HitTest(&list_, at);
    if (IsMarker(hit.hit)) {
      // Holds the new state: true when the point was not selected, so a click toggles it.
      const bool selected = (list_.GetPointFlags(hit.index) & flag::kSelected) == 0;
      Select(hit.index, selected, true);
      UpdateColorLink(selected, false, list_.GetPointColor(hit.index));
    }
  }
  double_click_ = false;
}

void TGradientControl::Hover(Point at) {
  if (!geometry_) {
    return;
  }
  const GradientHitResult hit = geometry_->HitTest(&list_, at);
  // The stem and marker cursors; 0 for anything else.
  const int code = hit.hit == GradientHit::kInnerStem ? kStemCursorCode
                   : IsMarker(hit.hit)                ? kMarkerCursorCode
                                                      : 0;
  // The cursor is set only when its code changes.
  if (code != cursor_code_) {
    cursor_code_ = code;
    setCursor(CursorOf(GetCursorByCode(code)));
  }
  std::string text;
  // On the bar, shows the position and colour under the pointer; on a point, that point's own
  // values; elsewhere, the hint text.
  if (hit.hit == GradientHit::kBar) {
    const float position = geometry_->PositionOf(at.x);
    text = GradientStatusText(position, list_.ColorAt(position));
  } else if (IsPoint(hit.hit)) {
    text = GradientStatusText(hit.point.position, hit.point.color);
  } else {
    text = LoadResString(kHintText);
  }
  SetHostItemText(this, kGradientStatusId, QString::fromStdString(text));
}

// ---- context menu

void TGradientControl::ShowMenu(Point at) {
  if (!geometry_) {
    return;
  }
  const GradientHitResult hit = geometry_->HitTest(&list_, at);
  // A click outside the bar and the points shows no menu.
  if (hit.hit == GradientHit::kNothing) {
    return;
  }
  QMenu menu(this);
  const auto add = [&menu](const char* text, int command) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setData(command);
    return action;
  };
  if (hit.hit == GradientHit::kBar) {
    add("Add new point", kAddPointCommand);
  } else {
    const bool end = !IsInner(hit.hit);
    // End points can be neither deleted nor fixed, so their items are shown disabled.
    add("Delete point", kDeletePointCommand)->setEnabled(!end);
    QAction* fix = add("Fix point", kFixPointCommand);
    fix->setCheckable(true);
    fix->setChecked((hit.point.flags & flag::kFixed) != 0);
    fix->setEnabled(!end);
    QAction* edit = add("Edit color", kEditColorCommand);
    edit->setCheckable(true);
    edit->setChecked((list_.GetPointFlags(hit.index) & flag::kSelected) != 0);
  }
  menu.addSeparator();
  add("Apply gradient", kApplyGradientCommand);
  // The menu's point is kept so the chosen command hit-tests the place the menu was opened for.
  menu_point_ = at;
  const QAction* chosen = menu.exec(mapToGlobal(QPoint(at.x, at.y)));
  if (chosen != nullptr) {
    RunMenuCommand(chosen->data().toInt(), QPoint(menu_point_.x, menu_point_.y));
  }
  // The cursor and status text are refreshed after the menu closes.
  Hover(at);
}

void TGradientControl::RunMenuCommand(int command, QPoint where) {
  if (!geometry_) {
    return;
  }
  try {
    const Point at{where.x(), where.y()};
    // Each command checks the hit again and does nothing when it does not fit, for example Delete
    // on an end point.
    const GradientHitResult hit = geometry_->HitTest(&list_, at);
    switch (command) {
      case kAddPointCommand:
        if (hit.hit == GradientHit::kBar) {
          const float position = geometry_->PositionOf(at.x);
          // With flags 0 the point is real at once, unlike the pending point of a bar drag.
          const std::int32_t index = list_.AddPoint(list_.ColorAt(position), position, 0);
          InvalidateMarker(index, true, true);
        }
        break;
      case kDeletePointCommand:
        if (IsInner(hit.hit)) {
          // The old area is queued for repainting before the point is removed.
          InvalidateMarker(hit.index, true, false);
          const bool selected = (list_.GetPointFlags(hit.index) & flag::kSelected) != 0;
          list_.RemovePoint(hit.index);
          if (selected) {
            UpdateColorLink(false, false, 0);
          }
          BarChanged();
        }
        break;
      case kFixPointCommand:
        if (IsInner(hit.hit)) {
          const std::uint32_t flags = list_.GetPointFlags(hit.index);
          // Toggles kFixed and clears kPending: kFixed|kSelected becomes kSelected, and kSelected
          // becomes kSelected|kFixed.
          const std::uint32_t others = flags & ~(flag::kFixed | flag::kPending);
          InvalidateMarker(hit.index, true, true);
          list_.SetPointFlags(hit.index,
                              (flags & flag::kFixed) != 0 ? others : others | flag::kFixed);
          InvalidateMarker(hit.index, true, true);
          TellParent();
        }
        break;
      case kEditColorCommand:
        if (IsPoint(hit.hit)) {
          // Toggles selection like a left click on a marker, but also works on stems.
          const bool selected = (list_.GetPointFlags(hit.index) & flag::kSelected) == 0;
          Select(hit.index, selected, true);
          UpdateColorLink(selected, false, list_.GetPointColor(hit.index));
        }
        break;
      case kApplyGradientCommand:
        TellParent();
        break;
      default:
        break;
    }
  } catch (const Errors&) {
  }
}

// ---- selection and the colour window

void TGradientControl::Select(std::int32_t index, bool selected, bool immediate) {
  const std::uint32_t flags = list_.GetPointFlags(index);
  if (selected) {
    list_.SetPointFlags(index, flags | flag::kSelected);
    // The saved colour is what RestoreSelectedColors brings back when the colour window closes
    // without keeping its colour.
    list_.SavePointColor(index);
  } else {
    list_.SetPointFlags(index, flags & ~flag::kSelected);
  }
  // Only the marker is repainted, since selection does not change the stem.
  InvalidateMarker(index, false, immediate);
}

void TGradientControl::UpdateColorLink(bool open, bool take, EffectColor colour) {
  if (open) {
    ShowColorDialog(this, take ? 3 : 1, colour, kColorToolResource, kToolWindowFlags, false);
    return;
  }
  // The link closes only when no point is left selected, so deselecting one of several points
  // keeps the colour window open.
  for (std::int32_t i = 0; i < list_.Count(); ++i) {
    if ((list_.GetPointFlags(i) & flag::kSelected) != 0) {
      return;
    }
  }
  RemoveColorClient(this);
}

void TGradientControl::DeselectAll(bool immediate) {
  try {
    for (std::int32_t i = 0; i < list_.Count(); ++i) {
      if ((list_.GetPointFlags(i) & flag::kSelected) != 0) {
        Select(i, false, immediate);
      }
    }
    // Runs after every selection is cleared, so it drops the colour link.
    UpdateColorLink(false, false, 0);
  } catch (const Errors&) {
  }
}

void TGradientControl::TakeColourWindowColour() {
  bool changed = false;
  for (std::int32_t i = 0; i < list_.Count(); ++i) {
    if ((list_.GetPointFlags(i) & flag::kSelected) != 0) {
      // Each selected point takes the colour window's present colour.
      list_.SetPointColor(i, CurrentColorWord());
      InvalidateMarker(i, false, true);
      changed = true;
    }
  }
  // The bar is re-rendered once, however many points changed.
  if (changed) {
    BarChanged();
  }
}

void TGradientControl::ColourWindowMessage(int message, std::uintptr_t wparam,
                                           std::intptr_t lparam) {
  const bool from_colour_window = static_cast<int>(wparam) == kColorToolResource;
  try {
    // The colour-changed notice is accepted from any sender; Apply and Closed are accepted only
    // from the colour window.
    if (message == kWmColorChanged) {
      TakeColourWindowColour();
    } else if (message == kWmToolDialogApply && from_colour_window) {
      TakeColourWindowColour();
      // Apply keeps the taken colours as the new saved ones, so a later cancel returns to them.
      list_.SaveSelectedColors();
      BarChanged();
    } else if (message == kWmToolDialogClosed && from_colour_window) {
      // An lparam of 0 on close restores the colours saved at selection or at the last Apply; any
      // other value keeps the colour window's colour.
      if (lparam == 0) {
        list_.RestoreSelectedColors();
        update();
        BarChanged();
      } else {
        TakeColourWindowColour();
      }
      // Closing the colour window deselects every point.
      DeselectAll(false);
    }
  } catch (const Errors&) {
  }
}

bool TGradientControl::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event)) {
    ColourWindowMessage(message->Message(), message->WParam(), message->LParam());
    // Every posted message is consumed here, whether it is handled or not.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace captrix
