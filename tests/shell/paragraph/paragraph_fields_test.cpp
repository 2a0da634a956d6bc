// The paragraph dialog's view of a paragraph format.
#include "shell/paragraph/paragraph_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace captrix {
namespace {

ParagraphFormat Sample() {
  ParagraphFormat format;
  format.alignment = text_align::kRight;
  format.left_indent = 20;
  format.right_indent = 5;
  format.first_indent = 50;
  format.space_before = -3;
  format.space_after = 7;
  format.line_spacing = 150;
  return format;
}

// The fields are alignment, left, right, first-line offset, space before, space after and line
// spacing. The offset is first indent minus left indent, 50 - 20 = 30. Applying the fields to a
// default format rebuilds the sample, so every field is written back.
TEST(ParagraphFieldsTest, FirstLineShowsAsAnOffsetFromTheLeftIndent) {
  const ParagraphFields fields = FieldsOfFormat(Sample());
  EXPECT_EQ(fields, (ParagraphFields{text_align::kRight, 20, 5, 30, -3, 7, 150}));
  // Unchanged fields give the format back.
  EXPECT_EQ(FormatWithFields(ParagraphFormat{}, fields), Sample());
}

// The first indent is rebuilt as left indent plus offset, 10 + 30 = 40, so the first line moves
// with the left indent.
TEST(ParagraphFieldsTest, ANewLeftIndentCarriesTheFirstLineAlong) {
  ParagraphFields fields = FieldsOfFormat(Sample());
  fields.left_indent = 10;
  const ParagraphFormat format = FormatWithFields(Sample(), fields);
  EXPECT_EQ(format.left_indent, 10);
  EXPECT_EQ(format.first_indent, 40);
}

// An alignment of -1 means none was chosen, and the base format keeps its own alignment.
TEST(ParagraphFieldsTest, WithoutAChosenAlignmentTheFormatKeepsItsOwn) {
  ParagraphFields fields = FieldsOfFormat(Sample());
  fields.alignment = -1;
  EXPECT_EQ(FormatWithFields(Sample(), fields).alignment, text_align::kRight);
}

// max minus min does not fit in 32 bits, so the offset saturates at the maximum instead of
// wrapping around.
TEST(ParagraphFieldsTest, FarApartIndentsDoNotOverflowTheOffset) {
  ParagraphFormat format;
  format.left_indent = std::numeric_limits<std::int32_t>::min();
  format.first_indent = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(FieldsOfFormat(format).first_line_offset, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace captrix
