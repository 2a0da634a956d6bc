#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "effect_ui/chooser/effect_grid.h"
#include "shell/scrolling/scroll_control.h"

namespace captrix {

// The effect chooser's grid (control 3201): every effect kind's 64 by 64
// picture over the transparency grid, the selected one framed, the kind's
// name as its tooltip. A click selects, a double click selects and accepts
// (on empty space it accepts the kind selected before). Painted band by
// band through one band buffer, so no paint allocates. User-interface
// thread only.
class TEffectSelectControl final : public TScrollControl {
 public:
  static constexpr int kId = 3201;
  // Scrolled a quarter of a cell at a time.
  static constexpr int kScrollUnit = kEffectCellSize / 4;

  // `accept` runs, posted, after a double click.
  TEffectSelectControl(QWidget* parent, std::function<void()> accept);

  int Selected() const { return selected_; }
  const EffectGridLayout& Layout() const { return layout_; }
  // The kind under a viewport point, none over empty space.
  std::optional<int> ItemAt(QPoint point) const;
  // The tooltip text at a viewport point: the kind's name, or nothing.
  QString TipAt(QPoint point) const;
  // The cell of `index` in viewport pixels.
  QRect ViewCell(int index) const;

  QSize sizeHint() const override;

 protected:
  void EvSize() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Relayout();

  int selected_ = 0;
  EffectGridLayout layout_;
  std::function<void()> accept_;
};

}  // namespace captrix
