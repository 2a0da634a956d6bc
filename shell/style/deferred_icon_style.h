#pragma once

#include <QProxyStyle>

namespace captrix {

// The application's style, whose standard icons (the menu bar's extension
// button, the document windows' title buttons) are read from their image
// files when first drawn or measured rather than when a widget asks for
// them. Reading the first of them loads every image format plugin, which a
// batch run, whose windows are never drawn, can do without. The icons look
// as the style draws them.
class DeferredIconStyle final : public QProxyStyle {
 public:
  // Over `base` (taken over; null: the application's default style).
  explicit DeferredIconStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace captrix
