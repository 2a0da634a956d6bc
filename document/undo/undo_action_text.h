#pragma once

#include <cstdint>
#include <string>

namespace captrix {

// Action codes of undo snapshots: bits 8 and up name the operation, bits
// 0-3 the type of the object acted on (the graphic object type codes, 11 a
// group, 15 a style). The codes the tree manager itself records:
namespace undo_kind {
inline constexpr std::int32_t kCopySelected = 0x2700;
inline constexpr std::int32_t kChangeOrder = 0x2800;
inline constexpr std::int32_t kExpandGroup = 0x2E00;
inline constexpr std::int32_t kCollapseGroup = 0x2F00;
// The state left by an undo or redo that had no action of its own.
inline constexpr std::int32_t kRedoToFirst = 0x4000;
}  // namespace undo_kind

// The text the undo and redo lists show for an action code: the
// operation's string-table text with the object type's name in place of
// "%s"; "..." for an operation without a text.
std::string UndoActionText(std::int32_t kind);

}  // namespace captrix
