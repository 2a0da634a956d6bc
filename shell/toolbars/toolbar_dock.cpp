#include "shell/toolbars/toolbar_dock.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include "shell/toolbars/toolbar_manager.h"

namespace captrix {
namespace {

// The gadget window's font.
constexpr int kFontPoints = 10;

}  // namespace

ToolbarDock::ToolbarDock(const QString& title, QMainWindow* frame)
    : QDockWidget(title, frame), frame_(frame), bar_(new QToolBar(title, this)) {
  setObjectName(title);
  QFont font = bar_->font();
  font.setPointSize(kFontPoints);
  font.setBold(false);
  font.setItalic(false);
  bar_->setFont(font);
  bar_->setMovable(false);
  bar_->setFloatable(false);
  bar_->setIconSize(QSize(16, 16));
  bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  setWidget(bar_);
  connect(this, &QDockWidget::topLevelChanged, this, [this] { FollowPlace(); });
  connect(this, &QDockWidget::dockLocationChanged, this, [this] { FollowPlace(); });
  FollowPlace();
}

void ToolbarDock::FollowPlace() {
  const Qt::DockWidgetArea area = frame_->dockWidgetArea(this);
  const bool floating = isFloating();
  const bool vertical =
      !floating && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea);
  DockWidgetFeatures features = DockWidgetMovable | DockWidgetFloatable;
  if (floating) {
    features |= DockWidgetClosable;  // only a floating bar has a caption with a close box
  } else if (!vertical) {
    features |= DockWidgetVerticalTitleBar;  // the grip at the bar's left end
  }
  setFeatures(features);
  bar_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  if (floating) {
    // Out of its dock the bar floats at its own size, not at the width of
    // the edge it was docked along; once the dock has finished floating it.
    QTimer::singleShot(0, this, [this] {
      if (isFloating()) {
        resize(sizeHint());
      }
    });
  }
}

void ToolbarDock::closeEvent(QCloseEvent* event) {
  if (isFloating()) {
    if (TToolbarManager* manager = ToolbarManager()) {
      if (TToolbarDescr* descr = FindToolbarByTitle(manager, windowTitle().toStdString())) {
        RememberPlacement(descr);
      }
    }
  }
  QDockWidget::closeEvent(event);
}

}  // namespace captrix
