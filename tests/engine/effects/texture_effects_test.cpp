/*
 * Tests the three texture effect kinds: their defaults and dialogs, the placement flags kept to
 * the bits 0x77, the flags and file name carried by TextureParams, and the sharing of one
 * reference-counted TLTexture by file name. That sharing is followed through loads, clones,
 * records, saved state and user defaults. The fixture installs a fake importer holding two small
 * images and records UI hooks, so a test can make a load fail and count the reports it posts.
 * Random records check that every reader either takes the bytes or refuses them with kBadFormat
 * and changes nothing. Golden images pin the built-in texture in each placement and the kind
 * previews.
 */
#include "engine/effects/texture_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/byte_stream.h"
#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_record.h"
#include "engine/effects/effect_tables.h"
#include "engine/support/settings.h"
#include "tests/engine/color/fake_image_importer.h"
#include "tests/engine/effects/effect_test_support.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/golden_image.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using namespace effect_kind;
using testing::MakeImage;
using testing::ScopedFakeImporter;

// The texture family's kind codes, walked by the random-record test.
constexpr std::uint32_t kTextureKinds[] = {kTexture, kOutlineTexture, kGlowTexture};

// Whether any listed texture carries `name`.
bool ListedTextureNamed(std::string_view name) {
  // Walks the colour-function list from First() through Next() while ColorFunctionLock() is held,
  // and looks only at entries whose IsA reports TLTexture.
  const std::lock_guard hold(ColorFunctionLock());
  for (TLColorFunction* function = TLColorFunction::First(); function != nullptr;
       function = function->Next()) {
    // The static_cast is reached only after IsA has confirmed the class, so the HasFileName call
    // is made on a real TLTexture.
    if (function->IsA(classes::TLTexture) && static_cast<TLTexture*>(function)->HasFileName(name)) {
      return true;
    }
  }
  return false;
}

// Copies `name` with no terminator, so a name exactly as long as file_name fills every byte of it,
// which TextureParamsCarryFlagsAndName relies on.
TextureParams ParamsNamed(std::uint32_t flags, std::string_view name) {
  TextureParams params;
  params.flags = flags;
  std::copy(name.begin(), name.end(), params.file_name.begin());
  return params;
}

// Every test starts from the same importer contents and an empty UI recording.
class TextureEffectTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so importer_ is ready here. "small.png" is 3 by 2 and
  // its pixel value is 0x10 * (x + 3y); for example (2, 1) gives 0x10 * 5 = 0x50. "other.png" is 2
  // by 2 in one colour.
  TextureEffectTest() {
    importer_->Add("small.png", MakeImage(3, 2, [](int x, int y) { return 0x10 * (x + 3 * y); }));
    importer_->Add("other.png", MakeImage(2, 2, [](int, int) { return 0x123456; }));
  }

  // Tests read `opens` on it to count real file loads and call Remove to make a file go missing.
  ScopedFakeImporter importer_;
  // Collects posted reports and the message boxes they show once run, so each failed load can be
  // counted.
  testing::RecordingUiHooks ui_;
};

// Checks for each kind its names, category, stored offset, placement, refusal of old records, and
// the shared built-in texture that is loaded at construction.
TEST_F(TextureEffectTest, Defaults) {
  struct Case {
    std::uint32_t code;
    const char* name;
    std::uint8_t width_to_cell;
    std::int32_t offset;  // the stored offset
  };
  const Case cases[] = {{kTexture, "Texture", 1, 0},
                        {kOutlineTexture, "Outline Texture", 1, 0},
                        {kGlowTexture, "Glow Texture", 0, 512}};
  {
    // A row for every kind of the family.
    std::vector<std::uint32_t> codes;
    // The sorted codes must equal the family's kinds, so a kind added to the texture family
    // without a row here fails.
    for (const Case& c : cases) {
      codes.push_back(c.code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, testing::KindsOfFamily(testing::KindFamily::kTexture));
  }
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(c.code);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(GetEffectKind(effect.get()), c.code);
    EXPECT_STREQ(effect->Name(), c.name);
    EXPECT_STREQ(effect->GetCategory(), "Texture");
    EXPECT_STREQ(effect->GetDisplayName(), c.name);
    EXPECT_EQ(effect->PassNumber(), 0);
    EXPECT_EQ(effect->WidthToCell(), c.width_to_cell);
    // The qualified call skips any override and reads the base's stored offset: 512 for the glow
    // kind and 0 for the other two.
    EXPECT_EQ(effect->TLBaseEffect::GetOffset(), c.offset);
    EXPECT_EQ(effect->ShiftX(), 0);
    EXPECT_EQ(effect->DialogX(), kUnplacedDialog);
    EXPECT_EQ(effect->GetPlacement(), 0x22);
    // A zero-filled 64-byte old record is refused with kBadFormat by every kind.
    EXPECT_EQ(effect->LoadOldRecord(std::vector<std::uint8_t>(64)), Errors::kBadFormat);
    ASSERT_NE(effect->ColorFunction(), nullptr);
    ASSERT_TRUE(effect->ColorFunction()->IsA(classes::TLTexture));
    const auto& texture = static_cast<const TLTexture&>(*effect->ColorFunction());
    EXPECT_EQ(texture.FileName(), "");
    // Width equal to kBuiltInSize right after construction shows the built-in pixels are already
    // installed, with no pending change left for a pass.
    EXPECT_EQ(texture.ImageSize().width, TLTexture::kBuiltInSize) << "loaded at once";
    EXPECT_EQ(texture.PendingChanges(), 0);
    effects.push_back(std::move(effect));
  }
  // Every new texture effect shares the one built-in texture.
  TLColorFunction* shared = effects[0]->ColorFunction();
  EXPECT_EQ(effects[1]->ColorFunction(), shared);
  EXPECT_EQ(effects[2]->ColorFunction(), shared);
  // Each of the three effects holds one reference to the single built-in texture.
  EXPECT_EQ(shared->ReferenceCount(), 3);

  TLNTextureEffect texture;
  EXPECT_EQ(texture.PlacementMode(), 0x55);
  TLNOutlineTextureEffect outline;
  EXPECT_EQ(outline.GetWidth(), 320);
  TLNGlowTextureEffect glow;
  EXPECT_EQ(glow.GlowWidth(), 512);
  EXPECT_EQ(glow.FalloffKind(), 1);
  EXPECT_EQ(glow.InnerOffset(), 0);
  // Building effects with their defaults posts nothing to the UI.
  EXPECT_TRUE(ui_.posted.empty());
}

TEST_F(TextureEffectTest, DialogsOfTheThreeKinds) {
  testing::FakeEffectDialogFactory factory;
  TLNTextureEffect texture;
  TLNOutlineTextureEffect outline;
  TLNGlowTextureEffect glow;
  // Each open is closed before the next, so the fake factory records one request per kind, in
  // order.
  for (TLBaseEffect* effect : std::initializer_list<TLBaseEffect*>{&texture, &outline, &glow}) {
    EXPECT_TRUE(effect->OpenDialog(nullptr, nullptr, 0));
    effect->CloseDialog(false);
  }
  ASSERT_EQ(factory.requests.size(), 3u);
  EXPECT_EQ(factory.requests[0].resource_id, 5900);
  EXPECT_EQ(factory.requests[1].resource_id, 5920);
  EXPECT_EQ(factory.requests[2].resource_id, 5930);
  EXPECT_EQ(factory.requests[2].kind, kGlowTexture);
  EXPECT_EQ(factory.requests[2].title, "Glow Texture");
}

// Only the bits 0x77 survive. 0xFF gives 0x77, and 0x88 gives 0 because both of its bits, 0x80 and
// 0x08, lie outside the mask. 0x1234 keeps its low byte, since 0x34 & 0x77 = 0x34.
TEST_F(TextureEffectTest, FlagsKeepTheirSevenBits) {
  TLNTextureEffect effect;
  effect.SetTextureFlags(0xFF);
  EXPECT_EQ(effect.PlacementMode(), 0x77);
  effect.SetTextureParams(ParamsNamed(0x88, ""), false);
  EXPECT_EQ(effect.PlacementMode(), 0);
  effect.SetTextureParams(ParamsNamed(0x1234, ""), false);
  EXPECT_EQ(effect.PlacementMode(), 0x34);

  // Set through the flat base, or read from records, they are masked too.
  TLNOutlineTextureEffect outline;
  // Calling the setter of each flat base through a cast still masks, so the mask does not depend
  // on which layer's setter runs.
  static_cast<TLFlatStripeEffect&>(outline).SetPlacementMode(0x1FF);
  EXPECT_EQ(outline.PlacementMode(), 0x77);
  TLNGlowTextureEffect source;
  static_cast<TLFlatGlowEffect&>(source).SetPlacementMode(0xFF);
  EXPECT_EQ(source.PlacementMode(), 0x77);
  std::vector<std::uint8_t> record = testing::RecordOf(source);
  // Writing 0xFF into byte 4 sets the mode word read back from the record; the reader must mask it
  // just as the setters do.
  record[4] = 0xFF;  // the mode word follows the reference word
  TLNGlowTextureEffect target;
  target.ReadFullRecord(record);
  EXPECT_EQ(target.PlacementMode(), 0x77);
  std::vector<std::uint8_t> short_record = testing::ShortRecordOf(source);
  // The short record holds its mode word at the same offset.
  short_record[4] = 0xFF;
  target.SetShortRecord(short_record);
  EXPECT_EQ(target.PlacementMode(), 0x77);
}

// GetTextureParams writes every field: the stale flags, name and terminator set here must all be
// replaced, and the name is zero-filled.
TEST_F(TextureEffectTest, TextureParamsCarryFlagsAndName) {
  TLNOutlineTextureEffect effect;
  TextureParams params = ParamsNamed(0x11, "stale");
  params.terminator = 9;
  effect.GetTextureParams(params);
  EXPECT_EQ(params.flags, 0x55u);
  EXPECT_EQ(params.file_name, decltype(params.file_name){}) << "empty and zero-filled";
  EXPECT_EQ(params.terminator, 0);

  // A name of exactly 260 characters, not terminated within them.
  const std::string longest(kMaxTextureNameLength, 'p');
  // The input terminator 'x' is ignored; the output terminator is always written as 0 and the
  // full-length name comes back whole.
  TextureParams in = ParamsNamed(0x43, longest);
  in.terminator = 'x';
  effect.SetTextureParams(in, false);
  TextureParams out;
  effect.GetTextureParams(out);
  EXPECT_EQ(out.flags, 0x43u);
  EXPECT_EQ(std::string(out.file_name.begin(), out.file_name.end()), longest);
  EXPECT_EQ(out.terminator, 0);

  // With the colour function cleared, GetTextureParams still fills the params, and the name starts
  // with a zero byte.
  effect.SetColorFunction(nullptr);
  effect.GetTextureParams(out);
  EXPECT_EQ(out.file_name[0], 0) << "no texture, no name";
}

// Effects of two different kinds naming the same file get the same texture, with a count of 2.
// Without load-now nothing is opened until a pass.
TEST_F(TextureEffectTest, EffectsWithOneFileShareOneTexture) {
  TLNTextureEffect first;
  TLNGlowTextureEffect second;
  ASSERT_EQ(first.SetTextureFile("small.png", false), 0);
  ASSERT_EQ(second.SetTextureFile("small.png", false), 0);
  ASSERT_NE(first.Texture(), nullptr);
  EXPECT_EQ(first.Texture(), second.Texture());
  EXPECT_EQ(first.Texture()->ReferenceCount(), 2);
  EXPECT_EQ(importer_->opens, 0) << "loaded on the first pass";

  // Copies share it too, with both placement words.
  first.SetTextureFlags(0x31);
  const std::unique_ptr<TLBaseEffect> copy = first.Clone();
  EXPECT_EQ(copy->ColorFunction(), first.Texture());
  EXPECT_EQ(first.Texture()->ReferenceCount(), 3);
  EXPECT_TRUE(*copy == first);
  EXPECT_FALSE(*copy == second);
}

// A null name is refused with kBadParameter before anything changes: same texture, same count.
TEST_F(TextureEffectTest, SetTextureFileRefusesANullName) {
  TLNTextureEffect effect;
  ASSERT_EQ(effect.SetTextureFile("small.png", true), 0);
  TLTexture* const before = effect.Texture();
  EXPECT_EQ(effect.SetTextureFile(nullptr, true), Errors::kBadParameter);
  EXPECT_EQ(effect.Texture(), before);
  EXPECT_EQ(before->ReferenceCount(), 1);
}

// Load-now opens the file at once and installs its 3-pixel width, leaving no pending change for
// the pass.
TEST_F(TextureEffectTest, LoadingNowInstallsThePixelsAtOnce) {
  TLNTextureEffect effect;
  ASSERT_EQ(effect.SetTextureFile("small.png", true), 0);
  TLTexture* const texture = effect.Texture();
  EXPECT_EQ(texture->FileName(), "small.png");
  EXPECT_EQ(texture->ImageSize().width, 3);
  EXPECT_EQ(texture->PendingChanges(), 0) << "no second load on the first pass";
  EXPECT_EQ(importer_->opens, 1);

  // Another effect loading the same file refreshes the shared texture.
  TLNOutlineTextureEffect other;
  // A second load-now of the same file opens it again (opens goes to 2) but keeps the shared
  // object, whose count becomes 2.
  ASSERT_EQ(other.SetTextureFile("small.png", true), 0);
  EXPECT_EQ(other.Texture(), texture);
  EXPECT_EQ(importer_->opens, 2);
  EXPECT_EQ(texture->ReferenceCount(), 2);
}

TEST_F(TextureEffectTest, AFailedLoadLeavesEverythingAsItWas) {
  TLNTextureEffect holder;
  ASSERT_EQ(holder.SetTextureFile("small.png", true), 0);
  TLNTextureEffect effect;
  // Keeps the built-in texture referenced, so `built_in` stays readable after `effect` drops it at
  // the end of this test.
  const TLNTextureEffect spare;  // keeps the built-in texture alive throughout
  TLTexture* const built_in = effect.Texture();
  const std::int32_t built_in_count = built_in->ReferenceCount();

  // The file goes missing; another effect asks for it again.
  importer_->Remove("small.png");
  EXPECT_EQ(effect.SetTextureFile("small.png", true), Errors::kBadFormat);
  EXPECT_EQ(effect.Texture(), built_in) << "the effect keeps its texture";
  EXPECT_EQ(built_in->ReferenceCount(), built_in_count);
  EXPECT_EQ(holder.Texture()->FileName(), "small.png") << "the sharer keeps its name";
  EXPECT_EQ(holder.Texture()->ImageSize().width, 3) << "and its pixels";
  EXPECT_EQ(holder.Texture()->ReferenceCount(), 1) << "no reference taken";

  // A name nobody uses leaves no texture behind.
  EXPECT_EQ(effect.SetTextureFile("nowhere.png", true), Errors::kBadFormat);
  EXPECT_FALSE(ListedTextureNamed("nowhere.png"));
  EXPECT_EQ(built_in->ReferenceCount(), built_in_count);

  // Each failed load posts one report; running the posted reports shows one message box per
  // failure, naming the file.
  ASSERT_EQ(ui_.posted.size(), 2u) << "one report per failed load";
  ui_.RunPosted();
  ASSERT_EQ(ui_.message_boxes.size(), 2u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Texture load");
  EXPECT_EQ(ui_.message_boxes[0].text, "Bad file 'small.png'");
  EXPECT_EQ(ui_.message_boxes[1].text, "Bad file 'nowhere.png'");

  // Without loading now the name is taken as it is; the pass reports.
  EXPECT_EQ(effect.SetTextureFile("nowhere.png", false), 0);
  EXPECT_EQ(effect.Texture()->FileName(), "nowhere.png");
  EXPECT_EQ(built_in->ReferenceCount(), built_in_count - 1);
}

// With load true, other.png is installed (width 2). The failing bad.png leaves that texture in
// place, posts one report and returns no code to the caller.
TEST_F(TextureEffectTest, SetTextureParamsLoadsWhenAsked) {
  TLNGlowTextureEffect effect;
  effect.SetTextureParams(ParamsNamed(0x44, "other.png"), true);
  EXPECT_EQ(effect.Texture()->ImageSize().width, 2);
  effect.SetTextureParams(ParamsNamed(0x44, "bad.png"), true);
  EXPECT_EQ(effect.Texture()->FileName(), "other.png") << "the code is not passed on";
  EXPECT_EQ(ui_.posted.size(), 1u);
}

// Reading a record must not rename the texture a fresh effect shares with others. The reader takes
// the texture that already carries the recorded name instead.
TEST_F(TextureEffectTest, RecordsNeverRenameASharedTexture) {
  TLNTextureEffect blank;
  TLNTextureEffect source;
  ASSERT_EQ(source.SetTextureFile("small.png", false), 0);
  source.SetTextureFlags(0x13);
  source.SetShift(2, 3);

  // Read into a new effect, which shared the built-in texture with `blank`.
  const std::vector<std::uint8_t> record = testing::RecordOf(source);
  // A round trip through the stream writer and reader, given the stream's full length.
  std::vector<std::uint8_t> stream;
  VectorByteSink sink(stream);
  WriteEffectRecord(source, sink);
  MemoryByteSource bytes(stream);
  const std::unique_ptr<TLBaseEffect> read = ReadEffectRecord(bytes, stream.size());
  EXPECT_EQ(blank.Texture()->FileName(), "") << "the built-in texture keeps its empty name";
  EXPECT_EQ(read->ColorFunction(), source.Texture()) << "shared by name instead";
  EXPECT_TRUE(*read == source);

  // A record with the effect's own name keeps its texture.
  TLNTextureEffect same;
  ASSERT_EQ(same.SetTextureFile("other.png", false), 0);
  TLTexture* const own = same.Texture();
  // Reading back an effect's own record keeps the same texture object, and PendingChanges stays at
  // the 1 left by the unloaded SetTextureFile.
  same.ReadFullRecord(testing::RecordOf(same));
  EXPECT_EQ(same.Texture(), own);
  EXPECT_EQ(own->PendingChanges(), 1) << "no change counted";

  // Cancel puts the earlier texture back the same way.
  source.SaveState();
  ASSERT_EQ(source.SetTextureFile("other.png", false), 0);
  source.RestoreState();
  EXPECT_EQ(source.Texture()->FileName(), "small.png");
  EXPECT_EQ(same.Texture()->FileName(), "other.png");
  EXPECT_EQ(source.Texture(), read->ColorFunction());

  // A record that does not fit changes nothing, the texture included.
  std::vector<std::uint8_t> cut = testing::RecordOf(blank);
  const std::vector<std::uint8_t> before = testing::RecordOf(source);
  TLTexture* const kept = source.Texture();
  cut.resize(cut.size() - 1);
  EXPECT_EQ(testing::ErrorOf([&] { source.ReadFullRecord(cut); }), Errors::kBadFormat);
  EXPECT_EQ(testing::ErrorOf([&] { source.SetShortRecord(std::vector<std::uint8_t>(12)); }),
            Errors::kBadFormat);
  EXPECT_EQ(source.Texture(), kept);
  EXPECT_EQ(testing::RecordOf(source), before);
}

// SaveUserDefaults stores the file name and placement mode. An effect loading them shares the
// model's texture, while one built without loading keeps the unnamed built-in texture.
TEST_F(TextureEffectTest, UserDefaultsKeepTheirFile) {
  testing::MemorySettingsStore store;
  TLNOutlineTextureEffect model;
  ASSERT_EQ(model.SetTextureFile("other.png", false), 0);
  model.SetPlacementMode(0x24);
  model.SaveUserDefaults();

  TLNOutlineTextureEffect fresh;
  TLNOutlineTextureEffect untouched;
  fresh.LoadUserDefaults();
  EXPECT_EQ(fresh.Texture(), model.Texture());
  EXPECT_EQ(fresh.PlacementMode(), 0x24);
  EXPECT_EQ(untouched.Texture()->FileName(), "");
  CloseSettingsSection();
}

// Feeds every kind random bytes of each size from 0 to 110. The fixed seed 11 makes failures
// repeatable.
TEST_F(TextureEffectTest, ArbitraryRecordsGiveAnEffectOrBadFormat) {
  const TLNTextureEffect blank;
  int named = 0;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const std::uint32_t kind : kTextureKinds) {
    for (std::size_t size = 0; size <= 110; ++size) {
      std::vector<std::uint8_t> bytes(size);
      for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
      }
      const std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
      // Where the texture's name length lies in a full record; now and then
      // one that fits, so that random names are read too.
      const std::size_t name_at = effect->FullRecordSize() - 4;
      if (size >= name_at + 4 && random() % 2 == 0) {
        const auto length = static_cast<std::uint32_t>(random() % (size - name_at - 3));
        FieldWriter(std::span(bytes).subspan(name_at)).U32(length);
      }
      const std::vector<std::uint8_t> before = testing::RecordOf(*effect);
      const int full = testing::ErrorOf([&] { effect->ReadFullRecord(bytes); });
      EXPECT_TRUE(full == 0 || full == Errors::kBadFormat) << kind << " " << size;
      // A refused read must leave the full record unchanged. An accepted read whose colour
      // function differs from the blank's counts as a named texture.
      if (full != 0) {
        EXPECT_EQ(testing::RecordOf(*effect), before);
      } else if (!effect->ColorFunction()->IsEqual(blank.ColorFunction())) {
        ++named;
      }
      // Drawing follows every read, accepted or not, so an effect left by random input must still
      // paint inside its buffer.
      MaskInfo mask = testing::MakeMask(
          16, 16, 4, [](int c, int r) { return 200 - c * r; }, -8, -8);
      const Rect area{0, 0, 16, 16};
      PixelBuffer32 buffer(area);
      effect->Draw(buffer.Pixels(), area, area, ReferenceRects{area, area, area, area}, 8, 8, mask);
      const int short_record = testing::ErrorOf([&] { effect->SetShortRecord(bytes); });
      EXPECT_TRUE(short_record == 0 || short_record == Errors::kBadFormat) << kind << " " << size;
      const std::vector<std::uint8_t> record = testing::ShortRecordOf(*effect);
      // Whatever bytes were read, the flags word at offset 4 of the short record keeps no bit
      // outside 0x77.
      EXPECT_EQ(FieldReader(std::span(record).subspan(4)).U32() & ~0x77u, 0u) << "texture flags";
    }
  }
  // After every random record, the built-in texture is still unnamed and at least one random name
  // has been read.
  EXPECT_EQ(blank.Texture()->FileName(), "") << "nothing renamed the built-in texture";
  EXPECT_GT(named, 0) << "random names were read too";
}

// A rounded rectangle of 80 by 48 pixels (corner radius 8) centred in a mask
// with a margin of 4.
MaskInfo RoundedRectangleMask() {
  // The shape is described by a rounded-box signed distance scaled by 32: positive inside,
  // negative outside, and floored at -32 * kMargin. At the centre pixel (43, 27) of the 88 by 56
  // mask, qx = 0.5 - 32 = -31.5 and qy = 0.5 - 16 = -15.5. Then outside = min(-15.5, 0) = -15.5
  // and distance = (8 + 15.5) * 32 = 752.
  constexpr int kMargin = 4;
  constexpr float kHalfWidth = 40.0f;
  constexpr float kHalfHeight = 24.0f;
  constexpr float kRadius = 8.0f;
  const int width = 80 + 2 * kMargin;
  const int height = 48 + 2 * kMargin;
  return testing::MakeMask(
      width, height, kMargin,
      [=](int column, int row) {
        const float px = std::fabs(static_cast<float>(column) + 0.5f - width / 2.0f);
        const float py = std::fabs(static_cast<float>(row) + 0.5f - height / 2.0f);
        const float qx = px - (kHalfWidth - kRadius);
        const float qy = py - (kHalfHeight - kRadius);
        const float outside =
            std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
        const float distance = (kRadius - outside) * 32.0f;
        return static_cast<int>(std::max(distance, -32.0f * kMargin));
      },
      -width / 2, -height / 2);
}

// Each placement flag paints the built-in texture around the shape drawn at (48, 32). The object
// rectangle 8..88 by 8..56 is exactly the 80 by 48 shape placed there.
TEST_F(TextureEffectTest, TheBuiltInTextureInEachPlacement) {
  // The edge type is set first, so the goldens see the same edges whatever ran before.
  SetEdgeType(0);
  const MaskInfo mask = RoundedRectangleMask();
  const Rect buffer_rect{0, 0, 96, 64};
  const Rect object{8, 8, 88, 56};
  struct Case {
    std::uint32_t flags;
    const char* golden;
  };
  const Case cases[] = {{0x11, "texture_placement_left_top"},
                        {0x22, "texture_placement_centre"},
                        {0x33, "texture_placement_right_bottom"},
                        {0x44, "texture_placement_scale"},
                        {0x55, "texture_placement_tile"}};
  for (const Case& c : cases) {
    TLNTextureEffect effect;
    effect.SetTextureFlags(c.flags);
    PixelBuffer32 buffer(buffer_rect);
    effect.Draw(buffer.Pixels(), buffer_rect, buffer_rect,
                ReferenceRects{buffer_rect, object, object, object}, 48, 32, mask);
    EXPECT_TRUE(testing::MatchesGolden(c.golden, buffer.Pixels(), 96, 64)) << c.golden;
    EXPECT_EQ(buffer.At(0, 0), kTransparentPixel);
    // The top byte at the centre must be 0, which this test treats as opaque.
    EXPECT_EQ(buffer.At(48, 32) >> 24, 0u) << "opaque inside";
  }
}

// Every row whose code creates an effect must render a preview with a transparent first pixel and
// something painted. Rows whose code creates nothing are skipped.
TEST(TextureKindPreviewTest, PreviewsRenderForEveryKindThatExists) {
  SetEdgeType(0);
  RenderEffectKindImages();
  constexpr int kSize = kEffectPreviewSize;
  for (int row = 0; row < EffectKindCount(); ++row) {
    if (!CreateEffectByKind(EffectKindCode(row))) {
      continue;
    }
    const std::span<const Pixel32> preview(EffectKindImage(row), kSize * kSize);
    EXPECT_EQ(preview[0], kTransparentPixel) << EffectKindName(row);
    EXPECT_TRUE(std::any_of(preview.begin(), preview.end(),
                            [](Pixel32 pixel) { return pixel != kTransparentPixel; }))
        << EffectKindName(row) << " paints something";
  }
  const struct {
    int row;
    const char* golden;
  } textures[] = {{12, "effect_kind_texture"},
                  {13, "effect_kind_outline_texture"},
                  {14, "effect_kind_glow_texture"}};
  for (const auto& texture : textures) {
    // Rows 12 to 14 must carry codes whose hundreds are 70, 71 and 72, so a reordered kind table
    // fails here rather than as a golden mismatch.
    ASSERT_EQ(EffectKindCode(texture.row) / 100, 70u + static_cast<unsigned>(texture.row - 12));
    EXPECT_TRUE(testing::MatchesGolden(
        texture.golden, std::span<const Pixel32>(EffectKindImage(texture.row), kSize * kSize),
        kSize, kSize));
  }
}

}  // namespace
}  // namespace captrix
