#pragma once

#include <QSlider>
#include <cstdint>

#include "shell/widgets/value_bar.h"

namespace captrix {

// A slider of a dialog that holds a value between two ends and echoes it
// into a buddy item (ValueBar); user moves, by mouse or keys, send the
// dialog a command with the slider's id. Its low end is at the left or the
// top, as on a scroll bar. User-interface thread only.
class TESlider : public QSlider {
 public:
  std::int32_t GetValue() const { return bar_.Value(); }
  void SetValue(std::int32_t value, bool force = false) { bar_.SetValue(value, force); }
  // Where every user move goes: `position` on the slider's 0..span.
  void SetPosition(std::int32_t position) { bar_.SetPosition(position); }
  int Id() const { return bar_.Id(); }

 protected:
  // Made at (0, 0) with a size of 40 by 100; the dialog places it.
  TESlider(Qt::Orientation orientation, QWidget* parent, int id, int buddy_id, std::int32_t value,
           std::int32_t a, std::int32_t b);

  void showEvent(QShowEvent* event) override;

 private:
  ValueBar bar_;
  bool set_up_ = false;
};

// The vertical value slider.
class TEVSlider final : public TESlider {
 public:
  TEVSlider(QWidget* parent, int id, int buddy_id, std::int32_t value, std::int32_t a,
            std::int32_t b)
      : TESlider(Qt::Vertical, parent, id, buddy_id, value, a, b) {}
};

// The horizontal value slider.
class TEHSlider final : public TESlider {
 public:
  TEHSlider(QWidget* parent, int id, int buddy_id, std::int32_t value, std::int32_t a,
            std::int32_t b)
      : TESlider(Qt::Horizontal, parent, id, buddy_id, value, a, b) {}
};

}  // namespace captrix
