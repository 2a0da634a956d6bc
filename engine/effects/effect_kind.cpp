/*
 * Helpers shared by the effect kinds: KindText copies a kind-table string into the next scratch
 * string, and ReadOldTail reads the dialog position and width-to-cell flag that older record
 * layouts append.
 */
#include "engine/effects/effect_kind.h"

#include "engine/core/field_io.h"
#include "engine/support/scratch_strings.h"

namespace captrix {

const char* KindText(const char* text) {
  return ScratchStringBuilder().Begin().AppendString(text).Finish(0);
}

void ReadOldTail(TLBaseEffect& effect, std::span<const std::uint8_t> record, std::size_t minimum) {
  // The tail is three 4-byte fields. With minimum 40, a 52-byte record is read and a 51-byte one
  // takes the defaults.
  if (record.size() < minimum + 12) {
    effect.SetDialogPosition(kUnplacedDialog, kUnplacedDialog);
    effect.SetWidthToCell(1);
    return;
  }
  FieldReader tail(record.subspan(minimum));
  const std::int32_t x = tail.I32();
  const std::int32_t y = tail.I32();
  effect.SetDialogPosition(x, y);
  effect.SetWidthToCell(tail.U32() != 0 ? 1 : 0);
}

}  // namespace captrix
