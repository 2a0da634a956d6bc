#pragma once

#include <QCursor>

#include "resources/cursor_ids.h"

namespace captrix {

// The Qt cursor of `id`: one of the program's own cursor images, or the
// system cursor it names; the arrow for a resource without an image.
// User-interface thread only.
QCursor CursorOf(CursorId id);

}  // namespace captrix
