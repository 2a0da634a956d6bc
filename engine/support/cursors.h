#pragma once

#include "resources/cursor_ids.h"

namespace captrix {

// The editing cursor of a cursor code; the arrow for a code without one.
CursorId GetCursorByCode(int code);

}  // namespace captrix
