// What a font change takes: each field of a description belongs to one
// part, and the change between two descriptions, the descriptions it gives
// and whether two ask for the same font all agree on it.
#include "document/text/font_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/fonts/face_names.h"

namespace captrix {
namespace {

// A baseline description: height -24, regular weight, DejaVu Sans, and every other field zero.
// Each case changes exactly one field from it.
DefaultTextFont Described() {
  DefaultTextFont font;
  font.font.lfHeight = -24;
  font.font.lfWeight = 400;
  font.font.lfOutPrecision = 3;
  font.font.lfClipPrecision = 2;
  font.font.lfQuality = 4;
  font.font.lfPitchAndFamily = 34;
  SetFaceName(font.font, "DejaVu Sans");
  return font;
}

// Every field's bytes, face name up to its terminator.
std::string Bytes(const DefaultTextFont& d) {
  // The work is done on a copy, so the description passed in is left as it was.
  LOGFONTA font = d.font;
  const std::string face(FaceNameOf(font));
  // The face name is zeroed and then only its text up to the terminator is copied back, so bytes
  // after the terminator make no difference, as the last test needs.
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, face.data(), face.size());
  // The struct's raw bytes stand for every LOGFONTA field at once.
  std::string bytes(reinterpret_cast<const char*>(&font), sizeof font);
  // The three fields outside LOGFONTA follow as decimal text, each ended by a comma: slant 15,
  // width scale 80 and kerning scale 120 append "15,80,120,".
  for (const std::int32_t value : {d.slant, d.width_scale, d.kerning_scale}) {
    bytes += std::to_string(value) + ",";
  }
  return bytes;
}

struct FieldCase {
  const char* field;
  std::function<void(DefaultTextFont&)> edit;
  // Points at the one FontChange flag that the field's edit should set.
  bool FontChange::*part;
};

TEST(FontChangeTest, EveryFieldIsOfOnePartThatBetweenAppliedToAndSameFontAgreeOn) {
  const FieldCase cases[] = {
      {"face name", [](DefaultTextFont& f) { SetFaceName(f.font, "Liberation Serif"); },
       &FontChange::face},
      {"pitch and family", [](DefaultTextFont& f) { f.font.lfPitchAndFamily = 18; },
       &FontChange::face},
      {"out precision", [](DefaultTextFont& f) { f.font.lfOutPrecision = 7; }, &FontChange::face},
      {"clip precision", [](DefaultTextFont& f) { f.font.lfClipPrecision = 0; }, &FontChange::face},
      {"quality", [](DefaultTextFont& f) { f.font.lfQuality = 5; }, &FontChange::face},
      {"escapement", [](DefaultTextFont& f) { f.font.lfEscapement = 900; }, &FontChange::face},
      {"orientation", [](DefaultTextFont& f) { f.font.lfOrientation = 900; }, &FontChange::face},
      {"height", [](DefaultTextFont& f) { f.font.lfHeight = -40; }, &FontChange::size},
      {"width", [](DefaultTextFont& f) { f.font.lfWidth = 12; }, &FontChange::size},
      {"weight", [](DefaultTextFont& f) { f.font.lfWeight = 700; }, &FontChange::weight},
      {"italic", [](DefaultTextFont& f) { f.font.lfItalic = 1; }, &FontChange::italic},
      {"underline", [](DefaultTextFont& f) { f.font.lfUnderline = 1; }, &FontChange::lines},
      {"strike-out", [](DefaultTextFont& f) { f.font.lfStrikeOut = 1; }, &FontChange::lines},
      {"script", [](DefaultTextFont& f) { f.font.lfCharSet = 204; }, &FontChange::script},
      {"slant", [](DefaultTextFont& f) { f.slant = 15; }, &FontChange::slant},
      {"width scale", [](DefaultTextFont& f) { f.width_scale = 80; }, &FontChange::width_scale},
      {"kerning scale", [](DefaultTextFont& f) { f.kerning_scale = 120; },
       &FontChange::kerning_scale},
  };
  const DefaultTextFont before = Described();
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    DefaultTextFont after = before;
    c.edit(after);
    // Stops an edit that changes no bytes, which would make every check below hold trivially.
    ASSERT_NE(Bytes(after), Bytes(before));
    const FontChange change = FontChange::Between(before, after);
    FontChange only;
    // only starts with every flag false and gets just the field's part.
    only.*c.part = true;
    // Every flag is compared, so the change must set the field's own part and no other.
    for (bool FontChange::*const part :
         {&FontChange::face, &FontChange::size, &FontChange::weight, &FontChange::italic,
          &FontChange::lines, &FontChange::script, &FontChange::slant, &FontChange::width_scale,
          &FontChange::kerning_scale}) {
      EXPECT_EQ(change.*part, only.*part);
    }
    // Applying the whole change to before must rebuild after byte for byte.
    EXPECT_EQ(Bytes(change.AppliedTo(before)), Bytes(after));
    EXPECT_FALSE(SameFont(before, after));
    // The part taken alone gives the field and nothing else.
    only.to = after;
    EXPECT_EQ(Bytes(only.AppliedTo(before)), Bytes(after));
  }
}

TEST(FontChangeTest, BytesAfterAFaceNamesTerminatorAreNoChange) {
  const DefaultTextFont before = Described();
  DefaultTextFont after = before;
  // Both writes land after "DejaVu Sans" and its terminator, in bytes that Bytes() zeroes.
  after.font.lfFaceName[kLfFaceSize - 1] = 'x';
  after.font.lfFaceName[kLfFaceSize - 2] = '\0';
  // Neither Between nor SameFont may see those bytes: the change sets no part, and the two
  // descriptions ask for the same font.
  EXPECT_TRUE(FontChange::Between(before, after).Empty());
  EXPECT_TRUE(SameFont(before, after));
  EXPECT_TRUE(SameFont(before, before));
}

}  // namespace
}  // namespace captrix
