// Older styles collection files: the collection block and its styles, with
// samples as object records or in the oldest layout.
#include "document/files/older/collection_block.h"

#include <gtest/gtest.h>

#include <string>

#include "document/objects/shape_objects.h"
#include "engine/core/errors.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::LiveItems;
using testing::ObjectItem;
using testing::OldestSample;
using testing::RecordBytes;
using testing::RecordingFrameHost;
using testing::ShapeClass;

// A collection file with the fixtures' lists and symbol whose block holds
// `records` (the 7001 payload).
RecordBytes CollectionFile(const RecordBytes& records) {
  // Builds a whole older file: the fixtures' font, list and symbol tables, then the
  // style-collection signature followed by a 7001 block holding the given records.
  return testing::OlderFile(
      testing::FixtureFonts(), testing::FixtureLists(), testing::FixtureSymbols(),
      testing::Signature(testing::kStyleCollectionSignature).Block(7001, records));
}

// Wraps one style's records in a 7006 block; the tests nest these inside a 7000 block.
RecordBytes Style(const RecordBytes& records) {
  return RecordBytes().Block(7006, records);
}

// Owns one collection and a host that records frame calls. before_ counts live items at
// construction, so TearDown can check that removing every clip from the front frees all of the
// styles' items.
class OlderCollectionTest : public testing::OlderFileTest {
 protected:
  void TearDown() override {
    while (collection_.ClipCount() > 0) {
      collection_.RemoveClip(0);
    }
    EXPECT_EQ(LiveItems::Count(), before_) << "the styles' items went with them";
    OlderFileTest::TearDown();
  }

  // The host is passed so that caption, placement, show and close calls are recorded for checking.
  int Load(const RecordBytes& file) {
    return testing::LoadCollectionBytes(file, collection_, &host_);
  }

  LiveItems before_ = LiveItems::Count();
  ClipCollection collection_;
  RecordingFrameHost host_;
};

TEST_F(OlderCollectionTest, ACollectionOpensWithItsStyles) {
  collection_.InsertClip(std::make_unique<ClipStyle>(), 0);  // replaced
  ASSERT_EQ(Load(testing::OlderCollectionFixture()), 0);
  // The host is given the caption, then the frame rectangle as a move, then shown, in that order.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"caption Styles", "move 5 6 205 306", "show"}));
  EXPECT_EQ(collection_.Caption(), "Styles");
  EXPECT_EQ(collection_.FrameRect(), (Rect{5, 6, 205, 306}));
  EXPECT_EQ(collection_.IconType(), 3);
  EXPECT_TRUE(collection_.AutoSort());
  EXPECT_FALSE(collection_.IsModified());
  ASSERT_EQ(collection_.ClipCount(), 3);
  const ClipStyle& red = *collection_.Clip(0);
  EXPECT_EQ(red.StyleName(), "Red");
  EXPECT_EQ(red.BackgroundColor(), 0x00FFFFFFu);
  EXPECT_EQ(red.Sample()->TypeCode(), object_type::kRectangle);
  EXPECT_EQ(red.Sample()->Rectangle(), (Rect{0, 0, 100, 60}));
  EXPECT_EQ(red.Sample()->SavedIndex(), 0);
  const ClipStyle& title = *collection_.Clip(1);
  ASSERT_TRUE(title.Sample()->IsA(classes::TPageObject));
  const auto& box = static_cast<const TPageObject&>(*title.Sample());
  EXPECT_EQ(testing::TextOf(box), u"Hi\u00E0|ok");
  EXPECT_EQ(box.CurrentFont(), box.Page().Paragraphs().First()->SymbolAtIndex(0)->Font());
  const ClipStyle& mark = *collection_.Clip(2);
  ASSERT_TRUE(mark.Sample()->IsA(classes::TFreeObject));
  EXPECT_NE(static_cast<const TFreeObject&>(*mark.Sample()).Symbol(), nullptr);
  EXPECT_EQ(mark.Sample()->GetEffectList()->Effects().First()->PassNumber(), 1);
  // Freshly loaded styles start unmodified, and their previews are not yet built.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(collection_.Clip(i)->IsModified());
    EXPECT_FALSE(collection_.Clip(i)->PreviewValid());
  }
}

TEST_F(OlderCollectionTest, TheCollectionMayComeBeforeCaptionAndPlace) {
  // The 7000 styles block comes before the 7002 caption and the 7003 rectangle, and both still
  // apply, so the reader does not need them before the styles.
  ASSERT_EQ(Load(CollectionFile(RecordBytes()
                                    .Block(7000, Style(RecordBytes().Text(7008, "A")))
                                    .Text(7002, "Late")
                                    .Ints(7003, {1, 2, 3, 4}))),
            0);
  EXPECT_EQ(collection_.Caption(), "Late");
  EXPECT_EQ(collection_.FrameRect(), (Rect{1, 2, 3, 4}));
  ASSERT_EQ(collection_.ClipCount(), 1);
  EXPECT_EQ(collection_.Clip(0)->StyleName(), "A");
}

TEST_F(OlderCollectionTest, TheLaterSampleWinsAndTheEarlierIsFreed) {
  // The style holds two samples: an object record under 9101, then an oldest-layout sample under
  // 3005. The expected oval type, a reference count of 1 and exactly one more live object than
  // before show that the later sample is kept and the earlier one freed.
  const RecordBytes style =
      RecordBytes()
          .Block(9101, ObjectItem(2, 1, {0, 0, 10, 10}, 9201, ShapeClass(1)))
          .Block(3005, OldestSample(6, {0, 0, 20, 20}, RecordBytes().Int(6002, 2)))
          .Text(7008, "Two");
  ASSERT_EQ(Load(CollectionFile(RecordBytes().Block(7000, Style(style)))), 0);
  ASSERT_EQ(collection_.ClipCount(), 1);
  EXPECT_EQ(collection_.Clip(0)->Sample()->TypeCode(), object_type::kOval);
  EXPECT_EQ(collection_.Clip(0)->Sample()->ReferenceCount(), 1);
  EXPECT_EQ(LiveItems::Count().objects, before_.objects + 1);
}

TEST_F(OlderCollectionTest, WithoutViewModeTheCollectionKeepsItsOwnAndAStyleGetsASample) {
  // The large-icons mode set before loading must survive a file with no view-mode record. The
  // block's 7005 record of 0 leaves auto sort off.
  collection_.SetIconType(view_mode::kLargeIcons);
  ASSERT_EQ(Load(CollectionFile(RecordBytes().Block(
                7000, RecordBytes().Int(7005, 0).Raw(Style(RecordBytes().Text(7008, "Bare")))))),
            0);
  EXPECT_EQ(collection_.IconType(), view_mode::kLargeIcons);
  EXPECT_FALSE(collection_.AutoSort());
  ASSERT_EQ(collection_.ClipCount(), 1);
  // A style with only a name still gets a sample, and it is a rectangle.
  ASSERT_NE(collection_.Clip(0)->Sample(), nullptr);
  EXPECT_EQ(collection_.Clip(0)->Sample()->TypeCode(), object_type::kRectangle);
  EXPECT_EQ(host_.calls, std::vector<std::string>{"show"}) << "no caption and no place stored";
}

// One damaged style read after a good one, with the error the load must return.
struct DamagedCollectionBlockCase {
  const char* name;
  RecordBytes style;  // one style's records
  int error;
};

class DamagedOlderCollectionTest
    : public testing::OlderFileTest,
      public ::testing::WithParamInterface<DamagedCollectionBlockCase> {};

// Each case must fail with its error and send only a close to the host. The collection and the
// already-read good style must stay unmodified. Once the collection leaves scope, live item counts
// must be back to where they started.
TEST_P(DamagedOlderCollectionTest, FailsClosesTheFrameAndLeavesNothingModified) {
  const LiveItems before = LiveItems::Count();
  {
    ClipCollection collection;
    RecordingFrameHost host;
    // A 7004 record of 2, then a good style named Good, then the damaged one.
    const RecordBytes records = RecordBytes()
                                    .Int(7004, 2)
                                    .Raw(Style(RecordBytes().Text(7008, "Good")))
                                    .Raw(Style(GetParam().style));
    EXPECT_EQ(testing::LoadCollectionBytes(CollectionFile(RecordBytes().Block(7000, records)),
                                           collection, &host),
              GetParam().error);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(collection.IsModified());
    ASSERT_EQ(collection.ClipCount(), 1) << "styles read before stay until the frame closes";
    EXPECT_FALSE(collection.Clip(0)->IsModified());
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

// The cases are: a 19-byte oldest-layout sample; a 128-byte name; an oldest sample whose 9202
// class record fails; an oldest sample of type 12, reported as kOutOfMemory; an object record with
// no class record; a 2-byte background; and a record claiming 40 bytes in a style too short for
// it.
INSTANTIATE_TEST_SUITE_P(
    Styles, DamagedOlderCollectionTest,
    ::testing::Values(
        DamagedCollectionBlockCase{"AnOldestSampleOf19Bytes",
                                   RecordBytes().Block(3005, RecordBytes().Raw(std::string(19, 0))),
                                   Errors::kBadFormat},
        DamagedCollectionBlockCase{
            "ANameOf128Bytes",
            RecordBytes().Block(7008, RecordBytes().Raw(std::string(127, 'n')).Byte(0)),
            Errors::kBadFormat},
        DamagedCollectionBlockCase{
            "AnOldestSampleWhoseClassRecordFails",
            RecordBytes().Block(3005, OldestSample(2, {0, 0, 9, 9}, RecordBytes().Int(9202, 1))),
            Errors::kBadFormat},
        DamagedCollectionBlockCase{
            "AnOldestSampleOfNoType",
            RecordBytes().Block(3005, OldestSample(12, {0, 0, 9, 9}, RecordBytes().Int(6002, 1))),
            Errors::kOutOfMemory},
        DamagedCollectionBlockCase{"ASampleWithoutClassRecord",
                                   RecordBytes().Block(9101, RecordBytes().Int(9102, 2)),
                                   Errors::kBadFormat},
        DamagedCollectionBlockCase{"ABackgroundOf2Bytes", RecordBytes().Header(7007, 2).U16(0),
                                   Errors::kBadFormat},
        DamagedCollectionBlockCase{"ARecordLongerThanItsStyle",
                                   RecordBytes().Header(7008, 40).Raw("short"),
                                   Errors::kBadFormat}),
    testing::CaseNameField());

// A 126-character name, the 127 bytes the test name counts, is read in full, while the 128-byte
// name among the damaged cases is refused.
TEST(OlderCollectionNameTest, ANameOf127BytesIsRead) {
  ClipCollection collection;
  const std::string name(126, 'n');
  ASSERT_EQ(testing::LoadCollectionBytes(
                CollectionFile(RecordBytes().Block(7000, Style(RecordBytes().Text(7008, name)))),
                collection),
            0);
  EXPECT_EQ(collection.Clip(0)->StyleName(), name);
}

}  // namespace
}  // namespace captrix
