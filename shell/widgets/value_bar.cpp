/*
 * Keeps a slider in step with a value through a ValueMapper. Values set by code go from value to
 * position, while user moves go from position to value, then to the buddy text and a command to
 * the dialog. The moving_ flag is raised around each setValue this code makes, because the slider
 * emits valueChanged for those too. Without it the handler would take them for user moves, sending
 * commands and writing a negative buddy.
 */
#include "shell/widgets/value_bar.h"

#include <QAbstractSlider>
#include <algorithm>

#include "shell/dialog_base/control_notices.h"

namespace captrix {

ValueBar::ValueBar(QAbstractSlider* slider, int id, int buddy_id, std::int32_t value,
                   std::int32_t a, std::int32_t b)
    : slider_(slider),
      id_(id),
      buddy_id_(buddy_id),
      mapper_(ValueMapper::FromEnds(a, b)),
      value_(value) {
  ApplyRange();
  QObject::connect(slider_, &QAbstractSlider::valueChanged, slider_, [this](int position) {
    if (!moving_) {
      SetPosition(position);
    }
  });
}

void ValueBar::ApplyRange() {
  moving_ = true;
  slider_->setRange(0, mapper_.Span());
  slider_->setValue(mapper_.PositionOf(value_));
  moving_ = false;
}

void ValueBar::Setup() {
  ApplyRange();
  if (buddy_id_ != 0) {
    // At set-up a negative buddy is written as well.
    SetHostItemText(slider_, buddy_id_ > 0 ? buddy_id_ : -buddy_id_, QString::number(value_));
  }
}

void ValueBar::SetValue(std::int32_t value, bool force) {
  // The value is clamped before the comparison, so a request outside the range that clamps to the
  // stored value does nothing.
  value = mapper_.Clamp(value);
  if (value == value_ && !force) {
    return;
  }
  value_ = value;
  moving_ = true;
  slider_->setValue(mapper_.PositionOf(value_));
  moving_ = false;
  WriteBuddy(false);
}

void ValueBar::SetRange(std::int32_t a, std::int32_t b) {
  mapper_ = ValueMapper::FromEnds(a, b);
  ApplyRange();
}

void ValueBar::SetPosition(std::int32_t position) {
  // The thumb is set to the clamped position as well, so a position past the range shows at the
  // end it was held to.
  position = std::clamp(position, 0, mapper_.Span());
  moving_ = true;
  slider_->setValue(position);
  moving_ = false;
  value_ = mapper_.ValueAt(position);
  WriteBuddy(true);
  SendControlCommand(slider_, id_);
}

void ValueBar::WriteBuddy(bool user_move) const {
  if (buddy_id_ > 0) {
    SetHostItemText(slider_, buddy_id_, QString::number(value_));
  } else if (buddy_id_ < 0 && user_move) {
    SetHostItemText(slider_, -buddy_id_, QString::number(value_));
  }
}

}  // namespace captrix
