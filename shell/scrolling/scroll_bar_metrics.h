#pragma once

#include <QSize>

class QAbstractScrollArea;

namespace captrix {

// How much of a scroll area's client its scroll bars take: the width of a
// vertical bar and the height of a horizontal one, as the area's layout
// takes them.
int VerticalBarWidth(const QAbstractScrollArea& area);
int HorizontalBarHeight(const QAbstractScrollArea& area);

// The client size of `area` as it would be without scroll bars.
QSize FullClientSize(const QAbstractScrollArea& area);
// The client size of `area` beside the bars its ranges call for (which
// the area may not have laid out yet).
QSize VisibleClientSize(const QAbstractScrollArea& area);

}  // namespace captrix
