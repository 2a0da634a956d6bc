#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "effect_ui/linear_gradient_window/gradient_drag.h"
#include "effect_ui/linear_gradient_window/gradient_geometry.h"
#include "engine/color/gradient_images.h"
#include "engine/core/ref_ptr.h"

namespace captrix {

// The gradient control's ids: itself, the status line its dialog holds,
// and the commands of its context menus.
inline constexpr int kGradientControlId = 7401;
inline constexpr int kGradientStatusId = 7402;
inline constexpr int kAddPointCommand = 1800;
inline constexpr int kDeletePointCommand = 1801;
inline constexpr int kFixPointCommand = 1802;
inline constexpr int kEditColorCommand = 1803;
inline constexpr int kApplyGradientCommand = 1804;

// Shows a colour list as a bar with a marker on a stem for every point, and
// lets the user add points (press in the bar and drag down), move inner
// points, fix, free and delete them from a context menu, and recolour the
// selected points through the colour window, of which the control is a
// client while a point is selected. After every change of the list it
// sends WM_USER+98 (its id) to its parent. Failures of the list leave the
// control as it was. User-interface thread only.
class TGradientControl final : public QWidget {
 public:
  TGradientControl(QWidget* parent, int id, const TLinearGradientColorList& list);
  ~TGradientControl() override;

  // The control shows a copy of `list`; Errors::kBadParameter for null.
  void SetColorList(const TLinearGradientColorList* list);
  // The list shown (not a copy).
  const TLinearGradientColorList* GetColorList() const { return &list_; }

  // Deselects every point and lets the colour window go.
  void DeselectAll(bool immediate);

  // What the drags and the menus work with, for tests.
  const std::optional<GradientGeometry>& Geometry() const { return geometry_; }
  // Runs a context-menu command at the menu point `at`.
  void RunMenuCommand(int command, QPoint at);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Setup();
  void Paint(QPainter& painter);
  void RenderBar();
  QImage MarkerImage(const ColorPoint& point) const;
  bool IsPending(std::int32_t index) const;
  Rect MarkerArea(std::int32_t index, bool with_stem) const;
  void InvalidateMarker(std::int32_t index, bool with_stem, bool immediate);
  void InvalidateMarkersBetween(std::int32_t first, std::int32_t last);
  void BarChanged();
  void TellParent();

  void LeftDown(Point at);
  void LeftUp(Point at);
  void Move(Point at);
  void EndDrag();
  void ApplyRow(std::int32_t y);
  void Hover(Point at);
  void ShowMenu(Point at);

  void Select(std::int32_t index, bool selected, bool immediate);
  void UpdateColorLink(bool open, bool take, EffectColor colour);
  void TakeColourWindowColour();
  void ColourWindowMessage(int message, std::uintptr_t wparam, std::intptr_t lparam);

  int id_;
  TLinearGradientColorList list_;
  RefPtr<TLRadialGradient> gradient_;  // renders the bar
  std::optional<GradientGeometry> geometry_;
  QImage bar_;
  bool rendered_ = false;

  GradientDragState state_ = GradientDragState::kNone;
  GradientDragLimits limits_;
  Point click_;
  Point menu_point_;
  std::int32_t dragged_ = -1;
  std::int32_t previous_fixed_ = -1;
  std::int32_t next_fixed_ = -1;
  bool moved_ = false;
  bool double_click_ = false;
  int cursor_code_ = -1;
};

}  // namespace captrix
