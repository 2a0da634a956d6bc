#pragma once

#include <QScrollBar>
#include <cstdint>

#include "shell/widgets/value_bar.h"

namespace captrix {

// A scroll bar of a dialog that holds a value between two ends and echoes
// it into a buddy item (ValueBar); user scrolling sends the dialog a
// command with the bar's id. User-interface thread only.
class TEBar final : public QScrollBar {
 public:
  // The range runs from `a` to `b`; given high first it is reversed.
  TEBar(QWidget* parent, int id, int buddy_id, std::int32_t value, std::int32_t a, std::int32_t b,
        Qt::Orientation orientation = Qt::Vertical);

  std::int32_t GetValue() const { return bar_.Value(); }
  void SetValue(std::int32_t value) { bar_.SetValue(value, false); }
  void SetRange(std::int32_t a, std::int32_t b) { bar_.SetRange(a, b); }
  // Where every user scroll goes: `position` on the bar's 0..span.
  void SetPosition(std::int32_t position) { bar_.SetPosition(position); }
  int Id() const { return bar_.Id(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ValueBar bar_;
  bool set_up_ = false;
};

}  // namespace captrix
