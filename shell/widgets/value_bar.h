#pragma once

#include <cstdint>

#include "shell/widgets/value_mapper.h"

class QAbstractSlider;

namespace captrix {

// What the value bars (a scroll bar and two sliders) share: a value range
// mapped onto the bar, the value the caller reads back, and the buddy
// item of the dialog that shows the value. A positive buddy id is written
// whenever the value is set; a negative one names item -id and is written
// only when the user moves the bar. A user move also sends the dialog a
// command with the bar's id. User-interface thread only.
class ValueBar {
 public:
  // `slider` is the bar itself; its range and thumb follow this state.
  ValueBar(QAbstractSlider* slider, int id, int buddy_id, std::int32_t value, std::int32_t a,
           std::int32_t b);

  // The bar's range, its thumb and the buddy text (any nonzero buddy id).
  void Setup();
  // Clamps `value`; when it differs (or `force`) stores it, moves the
  // thumb and writes a positive buddy. No command is sent.
  void SetValue(std::int32_t value, bool force);
  // A new range from `a` and `b`; the value is kept as it is and the buddy
  // not rewritten.
  void SetRange(std::int32_t a, std::int32_t b);
  // The user moved the bar to `position`.
  void SetPosition(std::int32_t position);

  int Id() const { return id_; }
  int BuddyId() const { return buddy_id_; }
  std::int32_t Value() const { return value_; }
  const ValueMapper& Mapper() const { return mapper_; }

 private:
  void ApplyRange();
  void WriteBuddy(bool user_move) const;

  QAbstractSlider* slider_;
  int id_;
  int buddy_id_;
  ValueMapper mapper_;
  // Held within the range by SetValue and user moves; the constructor and
  // SetRange keep it as given.
  std::int32_t value_;
  // Set while the bar is moved by this state rather than by the user.
  bool moving_ = false;
};

}  // namespace captrix
