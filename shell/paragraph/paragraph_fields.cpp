/*
 * Converts between a paragraph format, whose first line has an indent of its own, and the dialog's
 * fields, which hold that line as an offset from the left indent. The two functions are inverses
 * except where saturation clamps a value.
 */
#include "shell/paragraph/paragraph_fields.h"

#include "engine/core/saturate.h"

namespace captrix {

ParagraphFields FieldsOfFormat(const ParagraphFormat& format) {
  ParagraphFields fields;
  fields.alignment = format.alignment;
  fields.left_indent = format.left_indent;
  fields.right_indent = format.right_indent;
  // Computed in 64 bits and saturated to int32, so extreme indents cannot overflow. For example, a
  // first indent of 10 with a left indent of 30 gives an offset of -20.
  fields.first_line_offset =
      SaturateToInt32(std::int64_t{format.first_indent} - format.left_indent);
  fields.space_before = format.space_before;
  fields.space_after = format.space_after;
  fields.line_spacing = format.line_spacing;
  return fields;
}

ParagraphFormat FormatWithFields(ParagraphFormat format, const ParagraphFields& fields) {
  // An alignment of -1 (none chosen) leaves the format's own alignment in place.
  if (fields.alignment >= 0) {
    format.alignment = fields.alignment;
  }
  format.left_indent = fields.left_indent;
  format.right_indent = fields.right_indent;
  // The offset is kept, not the old first indent. An offset of -20 with a new left indent of 50
  // gives a first indent of 30.
  format.first_indent =
      SaturateToInt32(std::int64_t{fields.first_line_offset} + fields.left_indent);
  format.space_before = fields.space_before;
  format.space_after = fields.space_after;
  format.line_spacing = fields.line_spacing;
  return format;
}

}  // namespace captrix
