#include "shell/scrolling/scroll_bar_metrics.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace captrix {
namespace {

// The gap some styles keep between the framed client and a bar.
int BarSpacing(const QAbstractScrollArea& area) {
  const QStyle* style = area.style();
  if (!style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, &area)) {
    return 0;
  }
  return std::max(style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, &area), 0);
}

}  // namespace

int VerticalBarWidth(const QAbstractScrollArea& area) {
  return area.verticalScrollBar()->sizeHint().width() + BarSpacing(area);
}

int HorizontalBarHeight(const QAbstractScrollArea& area) {
  return area.horizontalScrollBar()->sizeHint().height() + BarSpacing(area);
}

QSize FullClientSize(const QAbstractScrollArea& area) {
  // Taken inside the frame, not from the viewport: the area shows and
  // hides its bars later, from its event queue, so the viewport can still
  // have the size of the bars shown before. The scrolling windows set no
  // viewport margins.
  return area.contentsRect().size();
}

QSize VisibleClientSize(const QAbstractScrollArea& area) {
  QSize size = FullClientSize(area);
  if (area.verticalScrollBar()->maximum() > 0) {
    size.rwidth() -= VerticalBarWidth(area);
  }
  if (area.horizontalScrollBar()->maximum() > 0) {
    size.rheight() -= HorizontalBarHeight(area);
  }
  return size;
}

}  // namespace captrix
