#pragma once

#include <cstdint>

#include "document/text/text_model.h"

namespace captrix {

// The controls of the paragraph dialog, whose template is the object
// commands' (command_dialog::kParagraph).
namespace paragraph_dialog {
inline constexpr int kLeftIndentId = 2051;
inline constexpr int kRightIndentId = 2052;
inline constexpr int kFirstLineOffsetId = 2053;
inline constexpr int kAlignmentId = 2054;
inline constexpr int kSpaceBeforeId = 2055;
inline constexpr int kSpaceAfterId = 2056;
inline constexpr int kLineSpacingId = 2057;

// The ranges of the edits: indents, the offset and the spaces, and the
// line spacing in percent.
inline constexpr std::int32_t kMinIndent = -999;
inline constexpr std::int32_t kMaxIndent = 999;
inline constexpr std::int32_t kMinLineSpacing = 10;
inline constexpr std::int32_t kMaxLineSpacing = 999;
}  // namespace paragraph_dialog

// A paragraph format as the paragraph dialog shows it: the first line as
// an offset from the left indent rather than as an indent of its own.
struct ParagraphFields {
  std::int32_t alignment = 0;  // -1: none chosen
  std::int32_t left_indent = 0;
  std::int32_t right_indent = 0;
  std::int32_t first_line_offset = 0;
  std::int32_t space_before = 0;
  std::int32_t space_after = 0;
  std::int32_t line_spacing = 100;
  constexpr bool operator==(const ParagraphFields&) const = default;
};

ParagraphFields FieldsOfFormat(const ParagraphFormat& format);

// `format` with the fields taken back: the first indent is the offset
// plus the new left indent. Without a chosen alignment the format keeps
// its own.
ParagraphFormat FormatWithFields(ParagraphFormat format, const ParagraphFields& fields);

}  // namespace captrix
