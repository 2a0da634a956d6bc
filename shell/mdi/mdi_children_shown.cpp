#include "shell/mdi/mdi_children_shown.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "shell/support/qt_rect.h"

namespace captrix {
namespace {

// `widget`'s rectangle on the screen.
QRect OnScreenRectOf(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The child's title bar buttons in its own coordinates, laid out as the
// child lays out its title bar (its border, then the bar the style's
// height gives it).
QRect TitleBarButtonsOf(const QMdiSubWindow& child) {
  const QWidget* document = child.widget();
  if (child.isMaximized() || document == nullptr || document->y() <= 0) {
    return {};
  }
  QStyleOptionTitleBar option;
  option.initFrom(&child);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = child.windowFlags();
  option.titleBarState = child.windowState();
  const QStyle* style = child.style();
  const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &option, &child) ? 0 : 4;
  option.rect = QRect(border, border, child.width() - 2 * border,
                      style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &child));
  QRect buttons;
  for (const QStyle::SubControl button :
       {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarNormalButton,
        QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarContextHelpButton,
        QStyle::SC_TitleBarShadeButton, QStyle::SC_TitleBarUnshadeButton}) {
    buttons |= style->subControlRect(QStyle::CC_TitleBar, &option, button, &child);
  }
  if (buttons.isEmpty()) {
    return {};
  }
  // From the first button to the frame's right edge, the title bar's whole
  // height: whatever a style puts between and beside them is theirs.
  return QRect(QPoint(buttons.left(), 0), QPoint(child.width() - 1, document->y() - 1));
}

}  // namespace

MdiChildrenShown ChildrenShownIn(const QMdiArea& area) {
  MdiChildrenShown shown;
  const QWidget* viewport = area.viewport();
  if (viewport == nullptr || !viewport->isVisible()) {
    return shown;
  }
  const QRect client = OnScreenRectOf(*viewport);
  for (const QMdiSubWindow* child : area.subWindowList()) {
    if (!child->isVisible() || child->isMinimized()) {
      continue;
    }
    const QRect frame = OnScreenRectOf(*child);
    if (const QRect buttons = TitleBarButtonsOf(*child); !buttons.isEmpty()) {
      shown.title_bar_buttons.push_back(
          RectOf(buttons.translated(frame.topLeft()).intersected(client)));
    }
    if (const QWidget* document = child->widget()) {
      shown.documents.push_back(RectOf(OnScreenRectOf(*document).intersected(client)));
    }
    shown.frames.push_back(RectOf(frame.intersected(client)));
  }
  return shown;
}

}  // namespace captrix
