/*
 * Checks the image texture colour function TLTexture against a fake image importer and recorded UI
 * hooks. A texture's record is a 32-bit name length followed by the name bytes and their
 * terminating zero. Every real change of name raises a pending-change counter, and each
 * BeginRender while changes are pending loads once and lowers it. A pass maps pixel positions to
 * image pixels by a placement mode whose low nibble lays the image out across and whose high
 * nibble lays it out down (1 start, 2 centre, 3 end, 4 scale, 5 tile). Load failures keep the old
 * pixels and post one message for the UI thread. Textures are also shared by name through the list
 * of colour functions.
 */
#include "engine/color/texture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/raster/resample.h"
#include "tests/engine/color/fake_image_importer.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::ErrorOf;
using testing::FakeImageImporter;
using testing::MakeImage;
using testing::ScopedFakeImporter;

// The 3 by 2 test image: top row A B C, bottom row D E F.
constexpr EffectColor A = 0x0000A1, B = 0x0000B2, C = 0x0000C3;
// The six colours differ only in their low byte, so a wrong pixel shows which image position was
// read.
constexpr EffectColor D = 0x0000D4, E = 0x0000E5, F = 0x0000F6;
constexpr EffectColor kSmall[2][3] = {{A, B, C}, {D, E, F}};

// The test image itself: row y, column x of kSmall, with the top row first.
FakeImageImporter::Image SmallImage() {
  return MakeImage(3, 2, [](int x, int y) { return kSmall[y][x]; });
}

// Every Evaluate of one pass over an area of width by height, rows top first.
std::vector<std::vector<EffectColor>> Render(TLTexture& texture, const Rect& reference,
                                             std::int32_t mode, int width, int height) {
  // The reference box and the drawn area are Rects of left, top, right and bottom, as the empty
  // {5, 0, 5, 1} and the six-wide {2, 0, 8, 4} below show. Evaluate takes x and y in the same
  // coordinates, so this helper draws from the origin.
  texture.BeginRender(PlacementRecord{reference, Rect{0, 0, width, height}, mode});
  std::vector<std::vector<EffectColor>> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rows[static_cast<std::size_t>(y)].push_back(texture.Evaluate(x, y));
    }
  }
  texture.EndRender();
  return rows;
}

// A texture record: the stored length word, then the given bytes. The length is written as given,
// even when it does not match the bytes, so that short and inconsistent records can be built.
std::vector<std::uint8_t> NameRecord(std::uint32_t length, std::string_view bytes) {
  std::vector<std::uint8_t> record(4 + bytes.size());
  FieldWriter writer(record);
  writer.U32(length);
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return record;
}

std::vector<std::uint8_t> ParamsOf(const TLTexture& texture) {
  std::vector<std::uint8_t> bytes(texture.ParamSize());
  texture.GetParams(bytes);
  return bytes;
}

class TextureTest : public ::testing::Test {
 protected:
  // Each test starts with "small.png" known to the importer; other names are added or removed by
  // the test that needs them.
  TextureTest() { importer_->Add("small.png", SmallImage()); }

  // A listed texture, not loaded yet.
  static TextureRef Make(std::string_view name) { return MakeColorFunction<TLTexture>(name); }

  ScopedFakeImporter importer_;
  // Collects posted UI tasks, message boxes and beeps instead of showing them, so tests can check
  // what a failure would show and on which thread.
  testing::RecordingUiHooks ui_;
};

TEST_F(TextureTest, RecordsHoldTheNameWithItsZero) {
  const TextureRef none = Make("");
  EXPECT_EQ(none->ParamSize(), 4u);
  // An empty name still has a length word: 4 bytes, holding 0, with no terminator.
  EXPECT_EQ(ParamsOf(*none), NameRecord(0, ""));
  const TextureRef named = Make("ab.tga");
  // 4 length bytes plus "ab.tga" and its zero: 4 + 7 = 11.
  EXPECT_EQ(named->FullRecordSize(), 11u);
  EXPECT_EQ(ParamsOf(*named), NameRecord(7, std::string_view("ab.tga\0", 7)));

  const TextureRef copy = Make("");
  copy->ReadFullRecord(ParamsOf(*named));
  EXPECT_EQ(copy->FileName(), "ab.tga");
  EXPECT_TRUE(copy->IsEqual(named.get()));
}

TEST_F(TextureTest, RecordsCountNameChanges) {
  struct Case {
    const char* current;
    std::vector<std::uint8_t> record;
    std::string name_after;
    std::int32_t counted;  // changes added to the counter
  };
  const std::string long_name(300, 'n');
  // Each case starts from a new texture with the current name, whose counter is already 1. The
  // counter goes up by one only when the name read from the record differs from the one held,
  // after truncating at the first zero or at the stored length, and at 260 characters.
  const Case cases[] = {
      {"a.png", NameRecord(6, std::string_view("a.png\0", 6)), "a.png", 0},
      {"a.png", NameRecord(6, std::string_view("b.png\0", 6)), "b.png", 1},
      {"a.png", NameRecord(0, ""), "", 1},
      {"", NameRecord(0, ""), "", 0},
      {"", NameRecord(1, std::string_view("\0", 1)), "", 0},
      {"a.png", NameRecord(1, std::string_view("\0", 1)), "", 1},
      // No terminator within the stored length; stray bytes after a zero.
      {"", NameRecord(3, "abc"), "abc", 1},
      {"", NameRecord(6, std::string_view("ab\0cd\0", 6)), "ab", 1},
      // At most 260 characters are kept and compared.
      {"", NameRecord(300, long_name), std::string(260, 'n'), 1},
      // Trailing bytes beyond the record are not the texture's.
      {"a.png", NameRecord(0, "junk"), "", 1},
  };
  for (const Case& c : cases) {
    const TextureRef texture = Make(c.current);
    const std::int32_t before = texture->PendingChanges();
    // Every record here is long enough for its stored length, so SetParams must succeed, even for
    // a length of 0 followed by stray bytes.
    ASSERT_EQ(ErrorOf([&] { texture->SetParams(c.record); }), 0) << c.current;
    EXPECT_EQ(texture->FileName(), c.name_after);
    EXPECT_EQ(texture->PendingChanges(), before + c.counted) << c.name_after;
  }
  const TextureRef kept = Make(long_name);
  EXPECT_EQ(kept->FileName().size(), kMaxTextureNameLength);
  kept->SetParams(NameRecord(301, long_name + '\0'));
  // Make already cut the name to 260 characters, and the record's first 260 are the same, so no
  // change is counted beyond the new texture's initial 1.
  EXPECT_EQ(kept->PendingChanges(), 1) << "the same 260 characters are the same name";
}

TEST_F(TextureTest, ShortRecordsChangeNothing) {
  const TextureRef texture = Make("a.png");
  // In order: no length word, a length word cut short, a stored length of 7 with only 5 bytes, and
  // a length too large to fit. Each must be rejected before the name or the counter change.
  for (const auto& record : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{1, 0, 0},
                             NameRecord(7, "b.png"), NameRecord(0xFFFFFFFF, "b.png")}) {
    EXPECT_EQ(ErrorOf([&] { texture->SetParams(record); }), Errors::kBadFormat);
    EXPECT_EQ(ErrorOf([&] { texture->ReadFullRecord(record); }), Errors::kBadFormat);
    EXPECT_EQ(texture->FileName(), "a.png");
    EXPECT_EQ(texture->PendingChanges(), 1);
  }
}

TEST_F(TextureTest, ChangeCounterDrivesLoading) {
  const TextureRef texture = Make("small.png");
  // The counter starts at 1, so the first pass loads even though the name was never changed.
  EXPECT_EQ(texture->PendingChanges(), 1) << "a new texture loads on its first pass";
  EXPECT_EQ(texture->ImageSize().width, 0);
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  EXPECT_EQ(importer_->opens, 1);
  EXPECT_EQ(importer_->last_index, -1);
  EXPECT_EQ(texture->PendingChanges(), 0);
  EXPECT_EQ(texture->ImageSize().width, 3);

  texture->SetParams(NameRecord(10, std::string_view("small.png\0", 10)));
  // The same name read again counts no change, so this pass opens nothing.
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  EXPECT_EQ(importer_->opens, 1) << "the same name again loads nothing";

  // Two changes before a pass load on two passes.
  texture->SetParams(NameRecord(0, ""));
  texture->SetParams(NameRecord(10, std::string_view("small.png\0", 10)));
  // Each real change adds one, even when the second change returns to the name already loaded.
  EXPECT_EQ(texture->PendingChanges(), 2);
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  // The two pending changes cost two loads on the first two passes, both of the current name; the
  // third pass finds nothing pending.
  EXPECT_EQ(importer_->opens, 3);
  EXPECT_EQ(texture->PendingChanges(), 0);

  // Clearing the name loads the built-in texture on the next pass.
  texture->SetParams(NameRecord(0, ""));
  EXPECT_EQ(texture->PendingChanges(), 1);
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  EXPECT_EQ(texture->ImageSize().width, TLTexture::kBuiltInSize);

  // A load asked for with nothing pending never takes the counter below 0,
  // so the next change still loads.
  EXPECT_EQ(texture->Load(), 0);
  EXPECT_EQ(texture->PendingChanges(), 0);
  texture->SetParams(NameRecord(10, std::string_view("small.png\0", 10)));
  EXPECT_EQ(texture->PendingChanges(), 1);
  EXPECT_TRUE(ui_.posted.empty());
}

TEST_F(TextureTest, TheBuiltInTextureIsOpaqueGrey) {
  const TextureRef texture = Make("");
  // An empty name never calls the importer; the pass uses the built-in image.
  const auto rows = Render(*texture, Rect{0, 0, 32, 32}, 0x11, 32, 32);
  EXPECT_EQ(importer_->opens, 0);
  for (const auto& row : rows) {
    for (const EffectColor colour : row) {
      const std::uint32_t level = colour & 0xFF;
      EXPECT_EQ(colour, level * 0x010101u) << "opaque and grey";
      // Allowed band for the grey level: 0x9F ± 0x30, that is 0x6F..0xCF.
      EXPECT_NEAR(static_cast<int>(level), 0x9F, 0x30);
    }
  }
  // The built-in image is brighter toward the top and the left.
  EXPECT_GT(rows[0][5], rows[31][5]) << "lit at the top, shaded at the bottom";
  EXPECT_GT(rows[5][0], rows[5][31]);
}

TEST_F(TextureTest, LoadingTurnsAlphaIntoTransparency) {
  FakeImageImporter::Image image = MakeImage(2, 1, [](int, int) { return 0x102030; });
  // The importer gives the top byte as opacity, and loading turns it into transparency: 0xFF
  // becomes 0x00, and 0x40 becomes 0xFF - 0x40 = 0xBF.
  image.pixels = {0xFF102030, 0x40102030};
  importer_->Add("alpha.png", image);
  const TextureRef texture = Make("alpha.png");
  EXPECT_EQ(Render(*texture, Rect{0, 0, 2, 1}, 0x11, 2, 1)[0],
            (std::vector<EffectColor>{0x00102030, 0xBF102030}));
}

TEST_F(TextureTest, PlacementModesLayTheImageOut) {
  struct Case {
    const char* what;
    Rect reference;
    std::int32_t mode;
    int width;
    std::vector<std::vector<EffectColor>> expected;
  };
  // Outside the image the nearest edge column or row repeats, except in tile mode. Centre worked
  // example: (8 - 3) / 2 = 2 puts A at x = 2, and (4 - 2) / 2 = 1 puts the top image row at y = 1,
  // so y = 0 repeats it.
  const Case cases[] = {
      {"left and top: the last column and row repeat",
       {0, 0, 5, 4},
       0x11,
       5,
       {{A, B, C, C, C}, {D, E, F, F, F}, {D, E, F, F, F}, {D, E, F, F, F}}},
      {"right and bottom",
       {0, 0, 5, 4},
       0x33,
       5,
       {{A, A, A, B, C}, {A, A, A, B, C}, {A, A, A, B, C}, {D, D, D, E, F}}},
      {"centre in a wider box",
       {0, 0, 8, 4},
       0x22,
       8,
       {{A, A, A, B, C, C, C, C},
        {A, A, A, B, C, C, C, C},
        {D, D, D, E, F, F, F, F},
        {D, D, D, E, F, F, F, F}}},
      // An empty box at x = 5: the image starts at 5 + (0 - 3) / 2 = 4,
      // truncated toward zero.
      {"centre wider than the box", {5, 0, 5, 1}, 0x12, 9, {{A, A, A, A, A, B, C, C, C}}},
      {"mode 0 as centre", {5, 0, 5, 1}, 0x10, 9, {{A, A, A, A, A, B, C, C, C}}},
      {"mode 6 as centre", {5, 0, 5, 1}, 0x16, 9, {{A, A, A, A, A, B, C, C, C}}},
      {"mode 7 as centre", {5, 0, 5, 1}, 0x17, 9, {{A, A, A, A, A, B, C, C, C}}},
      // Tiles repeat left of and above the box's corner without a seam.
      {"tile",
       {1, 1, 4, 2},
       0x55,
       7,
       {{F, D, E, F, D, E, F},
        {C, A, B, C, A, B, C},
        {F, D, E, F, D, E, F},
        {C, A, B, C, A, B, C}}},
  };
  // One texture serves every case, so each Render must lay the image out afresh from its own
  // placement record.
  const TextureRef texture = Make("small.png");
  for (const Case& c : cases) {
    EXPECT_EQ(Render(*texture, c.reference, c.mode, c.width, static_cast<int>(c.expected.size())),
              c.expected)
        << c.what;
  }
}

// The rows that the scale cases expect, from the single-row resampling.
std::vector<EffectColor> ScaledRow(int count, int width, int height, int x0, int y) {
  std::vector<Pixel32> source(6);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) {
      // ResampleRgbaRow reads the source with its bottom row first, so rows are counted from the
      // bottom, which is why callers pass 3 - y or 4 - y.
      source[static_cast<std::size_t>((1 - row) * 3 + x)] = kSmall[row][x];
    }
  }
  std::vector<Pixel32> out(static_cast<std::size_t>(count));
  // The expected values come from the same resampler that scale mode uses, so these tests check
  // placement rather than filter weights.
  ResampleRgbaRow(out, width, height, x0, y, source, 3, 2);
  return out;
}

TEST_F(TextureTest, ScaleModesResampleOneRowAtATime) {
  const TextureRef texture = Make("small.png");
  // Scaled both ways into (2, 0, 8, 4), of which (2, 0, 6, 4) is drawn.
  const auto both = Render(*texture, Rect{2, 0, 8, 4}, 0x44, 6, 4);
  for (int y = 0; y < 4; ++y) {
    const std::vector<EffectColor> row = ScaledRow(4, 6, 4, 0, 3 - y);
    // x = 0 and 1 lie left of the box at 2 and repeat the first scaled pixel; x = 2..5 take scaled
    // pixels 0..3.
    const std::vector<EffectColor> expected = {row[0], row[0], row[0], row[1], row[2], row[3]};
    EXPECT_EQ(both[static_cast<std::size_t>(y)], expected) << y;
  }
  EXPECT_LT(both[0][2], both[0][5]) << "A to C across the top";

  // Scaled across, tiled down: the image's own height repeats.
  const auto across = Render(*texture, Rect{0, 0, 6, 1}, 0x54, 6, 4);
  for (int y = 0; y < 4; ++y) {
    // Across, the image is scaled to the box's 6 columns. Down, it keeps its own 2 rows and
    // repeats, so row y uses source row 1 - y % 2.
    EXPECT_EQ(across[static_cast<std::size_t>(y)], ScaledRow(6, 6, 2, 0, 1 - y % 2)) << y;
  }

  // Tiled across, scaled down: whole scaled rows repeat every 3 columns.
  const auto down = Render(*texture, Rect{1, 0, 2, 5}, 0x45, 6, 5);
  for (int y = 0; y < 5; ++y) {
    const std::vector<EffectColor> row = ScaledRow(3, 3, 5, 0, 4 - y);
    // Tiled across from x = 1, x = 0 falls on column 2 of the 3 columns, so each scaled row starts
    // with its last pixel.
    EXPECT_EQ(down[static_cast<std::size_t>(y)],
              (std::vector<EffectColor>{row[2], row[0], row[1], row[2], row[0], row[1]}))
        << y;
  }
}

TEST_F(TextureTest, AScaledImageWithoutRoomPaintsNothing) {
  const TextureRef texture = Make("small.png");
  // Scaling into a box of no width or height, into one that misses the drawn area, or into one
  // wider than 32 bits can count, gives kNoColor everywhere rather than dividing by zero or
  // overflowing.
  const std::vector<EffectColor> nothing(4, kNoColor);
  struct Case {
    const char* what;
    Rect reference;
    std::int32_t mode;
  };
  const Case cases[] = {
      {"no width", {3, 0, 3, 4}, 0x44},
      {"negative width", {3, 0, 1, 4}, 0x14},
      {"no height", {0, 2, 4, 2}, 0x44},
      {"no height, tiled across", {0, 2, 4, 2}, 0x45},
      {"drawn area beside the box", {10, 0, 16, 4}, 0x44},
      {"too wide to address", {INT32_MIN, 0, INT32_MAX, 4}, 0x44},
  };
  for (const Case& c : cases) {
    for (const auto& row : Render(*texture, c.reference, c.mode, 4, 2)) {
      EXPECT_EQ(row, nothing) << c.what;
    }
  }
  // Huge boxes outside scale mode still place the image.
  // 2^31 = 3 * 715827882 + 2 columns and an even number of rows from the
  // corner: the top row's last pixel.
  EXPECT_EQ(Render(*texture, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0x55, 1, 1)[0][0],
            C);
}

TEST_F(TextureTest, WithoutPixelsEveryColourIsNothing) {
  importer_->Remove("small.png");
  const TextureRef texture = Make("small.png");
  // An image that failed to load leaves no pixels, so every mode paints kNoColor.
  for (const std::int32_t mode : {0x11, 0x44, 0x55}) {
    EXPECT_EQ(Render(*texture, Rect{0, 0, 4, 4}, mode, 2, 1)[0],
              (std::vector<EffectColor>{kNoColor, kNoColor}));
  }
}

TEST_F(TextureTest, AFailedLoadReportsOnceOnTheUiThreadAndKeepsThePixels) {
  const TextureRef texture = Make("small.png");
  const auto before = Render(*texture, Rect{0, 0, 3, 2}, 0x11, 3, 2);
  // The name changes to one the importer does not know, so the next pass tries to load it and
  // fails.
  texture->SetParams(NameRecord(12, std::string_view("missing.png\0", 12)));

  EXPECT_EQ(Render(*texture, Rect{0, 0, 3, 2}, 0x11, 3, 2), before) << "the old pixels stay";
  // The texture held the only reference, so the failed name is dropped.
  EXPECT_EQ(texture->FileName(), "") << "a name nobody else holds is forgotten";
  EXPECT_EQ(texture->PendingChanges(), 0);
  // The failure is posted for the UI thread, not shown from inside the pass; RunPosted then runs
  // it as the UI thread would.
  EXPECT_TRUE(ui_.message_boxes.empty()) << "nothing shown from the rendering thread";
  ASSERT_EQ(ui_.posted.size(), 1u);
  ui_.RunPosted();
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Texture load");
  EXPECT_EQ(ui_.message_boxes[0].text, "Bad file 'missing.png'");
  EXPECT_EQ(ui_.message_boxes[0].style, mb::kOk | mb::kIconExclamation);
  EXPECT_EQ(ui_.beeps, std::vector<unsigned>{kBeepExclamation});

  // The failed load consumed the pending change, so the next pass tries nothing and posts nothing.
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 3, 2);
  EXPECT_EQ(ui_.posted.size(), 0u) << "not tried again";
}

TEST_F(TextureTest, AFailedLoadKeepsTheNameOfASharedTexture) {
  const TextureRef texture = Make("gone.png");
  // A second reference makes the texture shared, and then a failed load keeps its name.
  const TextureRef other_holder = texture;
  EXPECT_EQ(texture->Load(), Errors::kBadFormat);
  EXPECT_EQ(texture->FileName(), "gone.png");
  EXPECT_EQ(texture->ReferenceCount(), 2);
}

TEST_F(TextureTest, EveryLoadFailureGivesItsCode) {
  const auto with = [](auto change) {
    FakeImageImporter::Image image = SmallImage();
    change(image);
    return image;
  };
  importer_->Add("size.png", with([](auto& i) { i.size_result = hr::kFail; }));
  importer_->Add("empty.png", with([](auto& i) { i.width = 0; }));
  importer_->Add("negative.png", with([](auto& i) { i.height = -2; }));
  // 2^14 by 2^13 pixels, that is 2^27, is refused as too large. INT32_MAX by INT32_MAX would
  // overflow any 32-bit pixel count.
  importer_->Add("large.png", with([](auto& i) {
                   i.width = 1 << 14;
                   i.height = 1 << 13;
                 }));
  importer_->Add("overflow.png", with([](auto& i) {
                   i.width = INT32_MAX;
                   i.height = INT32_MAX;
                 }));
  importer_->Add("copy.png", with([](auto& i) { i.copy_result = hr::kReadFault; }));
  for (const char* name : {"none.png", "size.png", "empty.png", "negative.png", "large.png",
                           "overflow.png", "copy.png"}) {
    const TextureRef texture = Make(name);
    EXPECT_EQ(texture->Load(), Errors::kBadFormat) << name;
    EXPECT_EQ(texture->ImageSize().width, 0) << name;
  }
  // One posted message for each of the seven failed loads, including the unknown name "none.png".
  EXPECT_EQ(ui_.posted.size(), 7u);

  // With no importer installed, a load fails with kFatal rather than kBadFormat.
  InstallImageImporter(nullptr);
  const TextureRef texture = Make("small.png");
  EXPECT_EQ(texture->Load(), Errors::kFatal);
  // Only the last posted message, the fatal one, is kept and run, so the single box checked below
  // is that message.
  ui_.posted.erase(ui_.posted.begin(), ui_.posted.end() - 1);
  ui_.RunPosted();
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].text, "Fatal (data or code destroyed)");
}

TEST_F(TextureTest, TexturesAreSharedByName) {
  const TextureRef first = SharedTexture("small.png");
  const TextureRef other = SharedTexture("other.png");
  // A new texture goes to the front of the list, so "other.png", made second, is first.
  EXPECT_EQ(TLColorFunction::First(), other.get());
  const TextureRef again = SharedTexture("small.png");
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->ReferenceCount(), 2);
  // Finding an existing name returns the same object with one more reference and moves it to the
  // front of the list.
  EXPECT_EQ(TLColorFunction::First(), first.get()) << "a found texture moves to the front";
  EXPECT_NE(other, first);

  const TextureRef unlisted = TLTexture::MakeUnlisted("hidden.png");
  EXPECT_EQ(unlisted->Next(), nullptr);
  const TextureRef found = SharedTexture("hidden.png");
  // An unlisted texture has no Next and no lookup finds it, so asking for its name makes a
  // separate listed texture.
  EXPECT_NE(found, unlisted) << "no lookup finds an unlisted texture";
  EXPECT_EQ(unlisted->ReferenceCount(), 1);

  const std::string long_name(270, 'x');
  const TextureRef cut = SharedTexture(long_name);
  // Names are cut to 260 characters before lookup, so both names reach the same texture.
  EXPECT_EQ(SharedTexture(long_name.substr(0, kMaxTextureNameLength)), cut);
}

TEST_F(TextureTest, EqualityAndClonesGoByName) {
  const TextureRef texture = Make("small.png");
  Render(*texture, Rect{0, 0, 3, 2}, 0x11, 1, 1);
  const ColorFunctionRef clone = texture->Clone();
  ASSERT_TRUE(clone->IsA(classes::TLTexture));
  auto& copy = static_cast<TLTexture&>(*clone);
  EXPECT_NE(clone.get(), texture.get());
  EXPECT_EQ(clone->ReferenceCount(), 1);
  EXPECT_EQ(TLColorFunction::First(), clone.get());
  EXPECT_EQ(copy.FileName(), "small.png");
  // The clone copies only the name, with its counter at 1, so its first pass loads pixels of its
  // own; it also goes to the front of the list.
  EXPECT_EQ(copy.PendingChanges(), 1) << "a clone loads its own pixels";

  EXPECT_TRUE(texture->IsEqual(clone.get()));
  EXPECT_TRUE(clone->IsEqual(texture.get()));
  EXPECT_TRUE(texture->IsEqual(texture.get()));
  EXPECT_FALSE(texture->IsEqual(Make("other.png").get()));
  EXPECT_FALSE(texture->IsEqual(nullptr));
  const ColorFunctionRef constant = MakeColorFunction<TLConstColorFunction>(0);
  // Textures compare by name only, and neither a constant colour nor nullptr equals one, in either
  // direction.
  EXPECT_FALSE(texture->IsEqual(constant.get()));
  EXPECT_FALSE(constant->IsEqual(texture.get()));
}

TEST_F(TextureTest, ANestedPassIsRefused) {
  const TextureRef texture = Make("small.png");
  for (const std::int32_t mode : {0x11, 0x44}) {
    texture->BeginRender(PlacementRecord{Rect{0, 0, 3, 2}, Rect{0, 0, 3, 2}, mode});
    // BeginRender while a pass is open must throw kFatal, whether or not the open pass scales.
    EXPECT_EQ(ErrorOf([&] {
                texture->BeginRender(PlacementRecord{Rect{0, 0, 3, 2}, Rect{0, 0, 3, 2}, 0x44});
              }),
              Errors::kFatal);
    // The refused BeginRender leaves the open pass untouched, so evaluation keeps its placement.
    EXPECT_EQ(texture->Evaluate(0, 0), A) << "the open pass goes on";
    texture->EndRender();
  }
  // After EndRender a new pass starts normally.
  EXPECT_EQ(Render(*texture, Rect{0, 0, 3, 2}, 0x44, 1, 1)[0][0], A);
}

}  // namespace
}  // namespace captrix
