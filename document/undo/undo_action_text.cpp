/*
 * Turns an undo action code into the text of the undo and redo lists. The code's operation picks a
 * string-table entry, and the low four bits pick an object-type name that is put into that entry.
 */
#include "document/undo/undo_action_text.h"

#include <array>
#include <string_view>

#include "engine/support/message_format.h"
#include "engine/support/resource_strings.h"

namespace captrix {
namespace {

// The texts of operations 0x01 to 0x2F follow one another in the string
// table from this entry on.
constexpr int kFirstActionString = 5551;
constexpr std::uint32_t kLastListedOperation = 0x2F;
constexpr int kRedoToFirstString = 5598;
constexpr int kUnknownActionString = 5599;

// Names of the object types; the program holds them itself, not the table.
constexpr std::array<std::string_view, 16> kTypeNames = {"",
                                                         "text box",
                                                         "rectangle",
                                                         "rounded rectangle",
                                                         "square",
                                                         "rounded square",
                                                         "elipse",
                                                         "circle",
                                                         "horizontal line",
                                                         "vertical line",
                                                         "vectorized object",
                                                         "group",
                                                         "",
                                                         "",
                                                         "",
                                                         "style"};

int ActionStringId(std::int32_t kind) {
  // Drops the low byte, type included. For example, kChangeSize + 2 = 0xD02 gives 0xD00, which is
  // number 13 and so entry kFirstActionString + 12.
  const std::uint32_t operation = static_cast<std::uint32_t>(kind) & 0xFFFFFF00u;
  // Checked first, since its number, 0x40, lies past the listed range.
  if (operation == static_cast<std::uint32_t>(undo_kind::kRedoToFirst)) {
    return kRedoToFirstString;
  }
  const std::uint32_t number = operation >> 8;
  // Zero and anything above 0x2F fall to the unknown entry, and so do negative codes after the
  // unsigned cast.
  if (number >= 1 && number <= kLastListedOperation) {
    return kFirstActionString + static_cast<int>(number) - 1;
  }
  return kUnknownActionString;
}

}  // namespace

std::string UndoActionText(std::int32_t kind) {
  // Masking to four bits keeps the index within the 16 names, even for a negative code; 0xD02
  // takes "rectangle", and a code without a type takes the empty first name.
  const std::string_view type_name = kTypeNames[static_cast<std::size_t>(kind & 0xF)];
  return FormatMessageText(LoadResString(ActionStringId(kind)), {FormatArg(type_name)});
}

}  // namespace captrix
