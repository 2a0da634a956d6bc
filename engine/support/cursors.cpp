/*
 * Maps numeric cursor codes through one switch to a cursor identifier, which is either a resource
 * cursor chosen by number or a system cursor.
 */
#include "engine/support/cursors.h"

namespace captrix {

CursorId GetCursorByCode(int code) {
  switch (code) {
    case 1:
      return ResourceCursor(24005);
    case 2:
      return ResourceCursor(24006);
    case 5:
      return CursorId::kSystemWait;
    case 6:
      return ResourceCursor(24010);
    case 7:
      return CursorId::kSystemCross;
    case 8:
      return ResourceCursor(24015);
    case 9:
      return ResourceCursor(24016);
    case 10:
      return ResourceCursor(24017);
    // Each of these four cursors answers to two codes.
    case 17:
    case 21:
      return ResourceCursor(24012);
    case 18:
    case 22:
      return ResourceCursor(24014);
    case 19:
    case 23:
      return ResourceCursor(24011);
    case 20:
    case 24:
      return ResourceCursor(24013);
    case 33:
      return ResourceCursor(24003);
    case 34:
      return ResourceCursor(24004);
    case 65:
      return CursorId::kSystemTextBeam;
    case 66:
      return ResourceCursor(24019);
    case 128:
      return ResourceCursor(24001);
    case 129:
      return ResourceCursor(24002);
    case 130:
      return ResourceCursor(24020);
    // Any code not listed, including a negative one, falls back to the system arrow.
    default:
      return CursorId::kSystemArrow;
  }
}

}  // namespace captrix
