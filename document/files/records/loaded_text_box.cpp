/*
 * Lays the box's page out at its rectangle's width from the top-left corner, saturating that
 * width, then snaps caret, anchor and end to the text start.
 */
#include "document/files/records/loaded_text_box.h"

namespace captrix {

void PlaceCaretAtTextStart(TPageObject& box) {
  const Rect& rect = box.Rectangle();
  TLPage& page = box.Page();
  page.x = rect.left;
  page.y = rect.top;
  page.Layout(SaturateToInt32(std::int64_t{rect.right} - rect.left));
  box.caret = page.SnapToCaret(TextPoint{rect.left, rect.top});
  box.anchor = box.caret;
  box.end = box.caret;
  box.UpdateCaretStyle();
}

}  // namespace captrix
