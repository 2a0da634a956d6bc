#pragma once

#include <cstdint>
#include <string>

namespace captrix {

// Action codes of undo snapshots: bits 8 and up name the operation, bits
// 0-3 the type of the object acted on (the graphic object type codes, 11 a
// group, kStyleItem a style). Every code the program records, by the tree
// manager, the object commands and the region and styles windows (those
// marked "+ type" take the type in the low bits):
namespace undo_kind {
inline constexpr std::int32_t kStyleItem = 15;
inline constexpr std::int32_t kCreate = 0x100;  // + type
inline constexpr std::int32_t kDeleteObjects = 0x200;
inline constexpr std::int32_t kDeleteText = 0x400;  // + type
// Typing into a text box: a character, Space, Enter, Delete, Backspace.
inline constexpr std::int32_t kTypeText = 0x500;          // + type
inline constexpr std::int32_t kTypeSpace = 0x600;         // + type
inline constexpr std::int32_t kTypeEnter = 0x700;         // + type
inline constexpr std::int32_t kTypeDelete = 0x800;        // + type
inline constexpr std::int32_t kTypeBackspace = 0x900;     // + type
inline constexpr std::int32_t kMoveObjects = 0xB00;       // a move drag in the region window
inline constexpr std::int32_t kMoveEdge = 0xC00;          // + type; a sizing drag there
inline constexpr std::int32_t kChangeSize = 0xD00;        // + type
inline constexpr std::int32_t kDuplicate = 0xE00;         // + type
inline constexpr std::int32_t kChangeEffects = 0xF00;     // + type
inline constexpr std::int32_t kChangeFont = 0x1000;       // + type
inline constexpr std::int32_t kChangeParagraph = 0x1100;  // + type
inline constexpr std::int32_t kChangeBackground = 0x1200;
inline constexpr std::int32_t kChangeName = 0x1300;  // + type
inline constexpr std::int32_t kGroup = 0x1400;
inline constexpr std::int32_t kUngroup = 0x1500;
inline constexpr std::int32_t kPasteObjects = 0x1800;
// A style applied to one selected item, and to several.
inline constexpr std::int32_t kApplyFont = 0x1900;
inline constexpr std::int32_t kApplyEffects = 0x1A00;
inline constexpr std::int32_t kApplyFontAndEffects = 0x1B00;
inline constexpr std::int32_t kAlignSelected = 0x1C00;
inline constexpr std::int32_t kResizeSelected = 0x1D00;
inline constexpr std::int32_t kChangeSelectedEffects = 0x1F00;
inline constexpr std::int32_t kChangeSelectedFonts = 0x2000;
inline constexpr std::int32_t kApplySelectedFonts = 0x2100;
inline constexpr std::int32_t kApplySelectedEffects = 0x2200;
inline constexpr std::int32_t kApplySelectedFontsAndEffects = 0x2300;
// The region's own changes (its background colour is kChangeBackground).
inline constexpr std::int32_t kChangeRegionSize = 0x2400;
inline constexpr std::int32_t kChangeBackgroundImage = 0x2500;
inline constexpr std::int32_t kNewGroup = 0x2600;
inline constexpr std::int32_t kCopySelected = 0x2700;
inline constexpr std::int32_t kChangeOrder = 0x2800;
inline constexpr std::int32_t kProperties = 0x2900;  // + type
inline constexpr std::int32_t kStatus = 0x2A00;      // + type
inline constexpr std::int32_t kCutObjects = 0x2B00;
inline constexpr std::int32_t kPasteText = 0x2C00;
inline constexpr std::int32_t kImportText = 0x2D00;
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
