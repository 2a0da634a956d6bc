// A styles collection as a compound file.
#include "document/files/collection/collection_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "document/files/collection/collection_file.h"
#include "document/streams/effect_list_stream.h"
#include "document/text/page_object.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/region/hand_made_region.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_frame_host.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::FixtureFile;
using testing::FormatFailureOf;
using testing::LiveItems;
using testing::RecordBytes;
using testing::RecordingFrameHost;
using testing::StreamSet;

// Builds a style from a name, a sample object and a background. The default background is
// `kNewStyleBackground`, which the first test shows is saved as 0x00FFFFFF and which a loaded
// style gets when its record has no background.
std::unique_ptr<ClipStyle> Style(const std::string& name, GObjectRef sample,
                                 std::uint32_t background = kNewStyleBackground) {
  auto style = std::make_unique<ClipStyle>();
  style->SetName(name);
  style->SetSample(std::move(sample));
  style->SetBackgroundColor(background);
  return style;
}

// With a null `storage` the stream is opened in `root` itself; otherwise it is opened inside that
// sub-storage. The whole stream's contents are returned.
std::vector<std::uint8_t> StreamOf(Storage& root, const char* storage, const char* name) {
  std::unique_ptr<Storage> sub;
  std::unique_ptr<Stream> stream;
  if (storage != nullptr) {
    EXPECT_EQ(root.OpenStorage(storage, sub), hr::kOk);
    EXPECT_EQ(sub->OpenStream(name, stream), hr::kOk);
  } else {
    EXPECT_EQ(root.OpenStream(name, stream), hr::kOk);
  }
  return testing::StreamBytes(*stream);
}

// The object record of a default rectangle numbered 0 with list `list`.
RecordBytes RectangleRecord(std::uint32_t list) {
  // The list number is written inside the nested block. A saved collection whose sample holds one
  // effect list refers to it as 1.
  return RecordBytes()
      .Int(9102, 2)
      .Int(9103, 0)
      .Ints(9104, {10, 10, 110, 110})
      .Block(9201, RecordBytes().Int(9202, list));
}

// The saved collection stream must match the hand-built records exactly. Here view mode
// `kFullInfo` is written as 2, auto sort as 1, and the one style as background, name, then sample.
TEST(CollectionDocumentTest, TheCollectionStreamStartsAsStored) {
  using namespace collection_tags;
  const EffectListRef shadow = testing::TestEffects(effect_kind::kShadow);
  ClipCollection collection;
  collection.SetIconType(view_mode::kFullInfo);
  collection.SetAutoSort(true);
  GObjectRef sample = TGObject::Create(object_type::kRectangle, 10, 10, 110, 110);
  sample->SetEffectList(shadow.get());
  collection.InsertClip(Style("Style001", sample), 0);
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  ASSERT_EQ(SaveClipCollectionDocument(collection, root.get()), hr::kOk);

  // The style gets the default background, so that is the value expected in its record.
  const RecordBytes style = RecordBytes()
                                .Int(kBackground, 0x00FFFFFF)
                                .Text(kName, "Style001")
                                .Block(kSample, RectangleRecord(1));
  const RecordBytes expected = RecordBytes().Block(
      kCollection, RecordBytes().Int(kViewMode, 2).Int(kAutoSort, 1).Block(kStyle, style));
  const std::vector<std::uint8_t> written =
      StreamOf(*root, "Clip Storage", "Clip Collection Stream Name");
  EXPECT_EQ(written, expected.bytes());
  // Compares the first four bytes against fixed values, so the outer header is pinned even if
  // `RecordBytes` itself were to change.
  const std::vector<std::uint8_t> prefix{0x58, 0x1B, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 4), prefix);
  // No caption or frame rectangle was set, so the window stream holds an empty caption and four
  // zeros.
  EXPECT_EQ(StreamOf(*root, "Clip Storage", "Clip Window Stream Name"),
            RecordBytes().Text(kCaption, "").Ints(kFrameRect, {0, 0, 0, 0}).bytes());
  // Saving hands out saved indexes, and the list must have its index back at 0 afterwards.
  EXPECT_EQ(shadow->SavedIndex(), 0);
}

// A collection with no styles stores only its view mode (`kLargeIcons` is 4) and auto sort (0).
// Loading it replaces whatever the target held.
TEST(CollectionDocumentTest, AnEmptyCollectionRoundTrips) {
  using namespace collection_tags;
  ClipCollection collection;
  collection.SetIconType(view_mode::kLargeIcons);
  collection.SetCaption("Empty");
  collection.SetFrameRect(Rect{5, 6, 205, 306});
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  ASSERT_EQ(SaveClipCollectionDocument(collection, root.get()), hr::kOk);
  const std::vector<std::uint8_t> stream =
      StreamOf(*root, "Clip Storage", "Clip Collection Stream Name");
  EXPECT_EQ(
      stream,
      RecordBytes().Block(kCollection, RecordBytes().Int(kViewMode, 4).Int(kAutoSort, 0)).bytes());
  // Checks one header byte against a fixed value, independently of `RecordBytes`.
  EXPECT_EQ(stream[4], 24);

  // The target starts with a clip and auto sort on, to show that the load clears the clip and
  // resets the flag, not just adds to them.
  ClipCollection read;
  read.InsertClip(Style("Gone", TGObject::Create(object_type::kOval, 0, 0, 9, 9)), 0);
  read.SetAutoSort(true);
  RecordingFrameHost host;
  ASSERT_EQ(LoadClipCollectionDocument(read, root.get(), &host), hr::kOk);
  EXPECT_EQ(read.ClipCount(), 0);
  EXPECT_EQ(read.IconType(), view_mode::kLargeIcons);
  EXPECT_FALSE(read.AutoSort());
  // A freshly loaded collection counts as unmodified.
  EXPECT_FALSE(read.IsModified());
  EXPECT_EQ(read.Caption(), "Empty");
  // The host is told the caption, then the stored rectangle, then to show, in that order.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"caption Empty", "move 5 6 205 306", "show"}));
}

// Each test gets its own scratch folder, which is removed with everything in it afterwards.
class CollectionFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-collection"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// Two styles whose samples share one effect list: the file stores the list once, and reading gives
// one list object held by both samples.
TEST_F(CollectionFileTest, TwoStylesSharingAListWriteItOnceAndShareItAgain) {
  const auto path = folder_ / "shared.efc";
  {
    // A list nothing else in memory holds, so that reading makes it anew.
    EffectChain chain;
    chain.InsertAfter(CreateEffectByKind(effect_kind::kOutlineGlow), nullptr);
    chain.InsertAfter(CreateEffectByKind(effect_kind::kBevel), nullptr);
    // Goes through `Intern`, so the list is shared rather than copied when both samples set it.
    const EffectListRef list = TLNEffectList::Intern(std::move(chain));
    ClipCollection collection;
    for (const char* name : {"One", "Two"}) {
      GObjectRef sample = TGObject::Create(object_type::kOval, 0, 0, 64, 64);
      sample->SetEffectList(list.get());
      // Inserting at `ClipCount()` appends, so the order is One, Two.
      collection.InsertClip(Style(name, sample, 0x000000FF), collection.ClipCount());
    }
    // Set before saving to show that a successful save clears it.
    collection.SetModified(true);
    ASSERT_TRUE(SaveCollectionFile(collection, path).Succeeded());
    EXPECT_FALSE(collection.IsModified());

    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(CompoundFile::Open(path, file), hr::kOk);
    // The effect list stream lives in the root storage, not in "Clip Storage".
    const std::vector<std::uint8_t> lists = StreamOf(*file->Root(), nullptr, "Effect List Stream");
    // The table holds one list record, as long as the whole table.
    ASSERT_GE(lists.size(), 16u);
    // The 16-bit value at bytes 8 and 9 (low byte first) must be 2003, the same tag
    // `HandMadeCollection` uses for a list record.
    EXPECT_EQ(lists[8] | lists[9] << 8, 2003);
    // The record's length at bytes 12 and 13 is the table's length at bytes 4 and 5 less 8. For
    // example, a table of length 60 must hold a list record of length 52.
    EXPECT_EQ(lists[12] | lists[13] << 8, (lists[4] | lists[5] << 8) - 8);
  }
  const LiveItems before = LiveItems::Count();
  {
    ClipCollection collection;
    ASSERT_TRUE(OpenCollectionFile(collection, nullptr, path).Succeeded());
    ASSERT_EQ(collection.ClipCount(), 2);
    EXPECT_EQ(collection.Clip(1)->StyleName(), "Two");
    EXPECT_EQ(collection.Clip(0)->BackgroundColor(), 0x000000FFu);
    const TLNEffectList* list = collection.Clip(0)->Sample()->GetEffectList();
    EXPECT_EQ(collection.Clip(1)->Sample()->GetEffectList(), list);
    // Two references, one for each sample that holds the list.
    EXPECT_EQ(list->ReferenceCount(), 2);
    EXPECT_EQ(list->Effects().Count(), 2u);
    // Loading leaves no saved index on the objects it creates.
    EXPECT_EQ(collection.Clip(0)->Sample()->SavedIndex(), 0);
    EXPECT_FALSE(collection.Clip(0)->IsModified());
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

// The root streams with one empty effect list, no fonts and no symbols,
// and the two streams of "Clip Storage".
StreamSet HandMadeCollection(const RecordBytes& window, const RecordBytes& collection) {
  // The two names with a slash put their streams inside the "Clip Storage" sub-storage, where the
  // saver writes them. The root streams each hold an empty table.
  return StreamSet{
      {"Font Stream", RecordBytes().Header(1000, 0)},
      {"Effect List Stream", RecordBytes().Block(2002, RecordBytes().Header(2003, 0))},
      {"AI Symbol Stream", RecordBytes().Header(8000, 0)},
      {"Clip Storage/Clip Window Stream Name", window},
      {"Clip Storage/Clip Collection Stream Name", collection},
  };
}

// A style with only a name record and a rectangle sample, and no background.
RecordBytes StyleNamed(const RecordBytes& name_record) {
  using namespace collection_tags;
  return RecordBytes().Block(kStyle,
                             RecordBytes().Raw(name_record).Block(kSample, RectangleRecord(1)));
}

// `length` counts the closing zero byte. For example, `NameOfLength(127)` is 126 'n's plus a zero,
// and it reads back as 126 characters.
RecordBytes NameOfLength(std::size_t length) {
  using namespace collection_tags;
  return RecordBytes().Block(kName, RecordBytes().Raw(std::string(length - 1, 'n')).Byte(0));
}

// `length` counts the closing zero. For example, a length of 255 is 254 'c's plus a zero.
RecordBytes CaptionOfLength(std::size_t length) {
  using namespace collection_tags;
  return RecordBytes().Block(kCaption, RecordBytes().Raw(std::string(length - 1, 'c')).Byte(0));
}

// The largest accepted sizes are a 255-byte caption and a 127-byte name. The records tagged 4711
// and 4712 mixed in among them do not stop the load, and a view mode placed after the style is
// still read.
TEST(CollectionDocumentTest, TheLongestCaptionAndNameAreRead) {
  using namespace collection_tags;
  FixtureFile file = testing::MakeFixture(HandMadeCollection(
      RecordBytes().Raw(CaptionOfLength(255)).Int(4711, 0),
      RecordBytes().Block(
          kCollection,
          RecordBytes().Int(4712, 1).Raw(StyleNamed(NameOfLength(127))).Int(kViewMode, 3))));
  ClipCollection collection;
  ASSERT_EQ(LoadClipCollectionDocument(collection, file.Root(), nullptr), hr::kOk);
  EXPECT_EQ(collection.Caption(), std::string(254, 'c'));
  ASSERT_EQ(collection.ClipCount(), 1);
  EXPECT_EQ(collection.Clip(0)->StyleName(), std::string(126, 'n'));
  EXPECT_EQ(collection.IconType(), 3);
}

// Too-long text is cut when it is written, so a reader that rejects a 256-byte caption or a
// 128-byte name can still load it. Here 400 characters become 254 and 127 become 126.
TEST(CollectionDocumentTest, OverLongCaptionsAndNamesAreCutOnWriting) {
  ClipCollection collection;
  collection.SetCaption(std::string(400, 'c'));
  collection.InsertClip(Style(std::string(127, 'n'), TGObject::Create(2, 0, 0, 9, 9)), 0);
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  ASSERT_EQ(SaveClipCollectionDocument(collection, root.get()), hr::kOk);
  ClipCollection read;
  ASSERT_EQ(LoadClipCollectionDocument(read, root.get(), nullptr), hr::kOk);
  EXPECT_EQ(read.Caption(), std::string(254, 'c'));
  EXPECT_EQ(read.Clip(0)->StyleName(), std::string(126, 'n'));
}

// Two things are checked. A text box sample's font and effect list come back as the very same
// shared objects. A style saved with a null sample reads back with a rectangle in its place.
TEST(CollectionDocumentTest, AStyleWithoutSampleReadsWithARectangleAndTextBoxesTakeTheirStyle) {
  const EffectListRef glow = testing::TestEffects(effect_kind::kGlow);
  const FontRef serif = testing::TestFont("Liberation Serif", -40);
  GObjectRef text = TGObject::Create(object_type::kTextBox, 0, 0, 128, 64);
  auto& box = static_cast<TPageObject&>(*text);
  box.Page().Paragraphs().First()->InsertSymbols('A', 1, serif.get(), glow.get(), 0, 128);
  ClipCollection collection;
  collection.InsertClip(Style("Text", text), 0);
  collection.InsertClip(Style("Empty", nullptr), 1);
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  ASSERT_EQ(SaveClipCollectionDocument(collection, root.get()), hr::kOk);
  ClipCollection read;
  ASSERT_EQ(LoadClipCollectionDocument(read, root.get(), nullptr), hr::kOk);
  ASSERT_EQ(read.ClipCount(), 2);
  auto& read_box = static_cast<TPageObject&>(*read.Clip(0)->Sample());
  // Pointer equality holds because `serif` and `glow` are still alive, so the load finds them
  // instead of making copies.
  EXPECT_EQ(read_box.CurrentFont(), serif.get());
  EXPECT_EQ(read_box.GetEffectList(), glow.get());
  const TGObject* stand_in = read.Clip(1)->Sample();
  ASSERT_NE(stand_in, nullptr);
  EXPECT_EQ(stand_in->TypeCode(), object_type::kRectangle);
}

// `storage_failure` decides where `code` is expected. When true, the load returns the code. When
// false, the load raises it as a `FormatFailure` and returns nothing.
struct DamagedCollectionCase {
  const char* name;
  StreamSet streams;
  bool storage_failure;
  HResult code;
};

// Lets gtest print a case by its name alone.
void PrintTo(const DamagedCollectionCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedCollectionTest : public ::testing::TestWithParam<DamagedCollectionCase> {};

// However the load fails, the host's last call is "close", the collection stays unmodified, and no
// shared item outlives the scope.
TEST_P(DamagedCollectionTest, FailsClosesTheFrameAndLeavesNothingBehind) {
  FixtureFile file = testing::MakeFixture(GetParam().streams);
  const LiveItems before = LiveItems::Count();
  {
    ClipCollection collection;
    RecordingFrameHost host;
    // Starts at `kOk`: when the load throws, the assignment never happens and the value stays
    // `kOk`.
    HResult returned = hr::kOk;
    const HResult raised = FormatFailureOf(
        [&] { returned = LoadClipCollectionDocument(collection, file.Root(), &host); });
    // For NoClipStorage the returned value must be `kFileNotFound` and the raised one `kOk`. For
    // CaptionOf256 the raised value must be `kFail` and the returned one stays `kOk`.
    EXPECT_EQ(GetParam().storage_failure ? returned : raised, GetParam().code);
    EXPECT_EQ(GetParam().storage_failure ? raised : returned, hr::kOk);
    EXPECT_EQ(host.calls.back(), "close");
    EXPECT_FALSE(collection.IsModified());
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

// Sets the entry to `nullopt` so that the fixture leaves that stream out; the two cases that use
// it expect `kFileNotFound`.
StreamSet Without(StreamSet streams, const std::string& name) {
  streams[name] = std::nullopt;
  return streams;
}

// A valid window stream: a caption and a four-value frame rectangle.
RecordBytes GoodWindow() {
  using namespace collection_tags;
  return RecordBytes().Text(kCaption, "Styles").Ints(kFrameRect, {0, 0, 100, 100});
}

// One valid style named "nnn" comes first, so each damaged record in `inside` is met only after
// good data has already been read.
RecordBytes WithStyles(const RecordBytes& inside) {
  using namespace collection_tags;
  return RecordBytes().Block(kCollection,
                             RecordBytes().Raw(StyleNamed(NameOfLength(4))).Raw(inside));
}

// Each size limit is tested just past its edge. A caption of 256 or 0 bytes fails while 255 loads;
// a name of 128 or 0 fails while 127 loads. A frame rectangle of three values, a view mode of 2
// bytes and an auto sort of two values all fail. So do a missing container record and a sample
// whose object record is damaged.
std::vector<DamagedCollectionCase> DamagedCollections() {
  using namespace collection_tags;
  return {
      DamagedCollectionCase{"NoClipStorage",
                            Without(Without(HandMadeCollection(GoodWindow(), WithStyles({})),
                                            "Clip Storage/Clip Window Stream Name"),
                                    "Clip Storage/Clip Collection Stream Name"),
                            true, hr::kFileNotFound},
      DamagedCollectionCase{
          "NoSymbolStream",
          Without(HandMadeCollection(GoodWindow(), WithStyles({})), "AI Symbol Stream"), true,
          hr::kFileNotFound},
      DamagedCollectionCase{"CaptionOf256",
                            HandMadeCollection(CaptionOfLength(256), WithStyles({})), false,
                            hr::kFail},
      DamagedCollectionCase{"CaptionOf0",
                            HandMadeCollection(RecordBytes().Header(kCaption, 0), WithStyles({})),
                            false, hr::kFail},
      DamagedCollectionCase{
          "NameOf128", HandMadeCollection(GoodWindow(), WithStyles(StyleNamed(NameOfLength(128)))),
          false, hr::kFail},
      DamagedCollectionCase{
          "NameOf0",
          HandMadeCollection(GoodWindow(), WithStyles(StyleNamed(RecordBytes().Header(kName, 0)))),
          false, hr::kFail},
      DamagedCollectionCase{
          "RectangleOf12",
          HandMadeCollection(RecordBytes().Ints(kFrameRect, {1, 2, 3}), WithStyles({})), false,
          hr::kFail},
      DamagedCollectionCase{
          "ViewModeOf2",
          HandMadeCollection(GoodWindow(), WithStyles(RecordBytes().Header(kViewMode, 2).U16(1))),
          false, hr::kFail},
      DamagedCollectionCase{
          "AutoSortOf8",
          HandMadeCollection(GoodWindow(), WithStyles(RecordBytes().Ints(kAutoSort, {1, 1}))),
          false, hr::kFail},
      DamagedCollectionCase{"NoContainer", HandMadeCollection(GoodWindow(), RecordBytes()), false,
                            hr::kFail},
      DamagedCollectionCase{
          "BadSample",
          HandMadeCollection(
              GoodWindow(), WithStyles(RecordBytes().Block(
                                kStyle, RecordBytes().Block(kSample, RecordBytes().Int(9103, 1))))),
          false, hr::kFail}};
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedCollectionTest, ::testing::ValuesIn(DamagedCollections()),
                         testing::CaseNameField());

// The first style's sample block holds extra bytes after the rectangle. The reader must skip to
// the end of the block so that the second style is still found. The second style has no
// background, so it takes the default.
TEST(CollectionDocumentTest, AStyleThatEndsEarlyLeavesTheNextOneInPlace) {
  using namespace collection_tags;
  const RecordBytes first = RecordBytes().Block(
      kStyle, RecordBytes()
                  .Text(kName, "First")
                  .Block(kSample, RecordBytes().Raw(RectangleRecord(1)).Raw("junk")));
  const RecordBytes second = RecordBytes().Block(
      kStyle, RecordBytes().Int(4713, 9).Text(kName, "Second").Block(kSample, RectangleRecord(0)));
  FixtureFile file = testing::MakeFixture(HandMadeCollection(
      GoodWindow(), RecordBytes().Block(kCollection, RecordBytes().Raw(first).Raw(second))));
  ClipCollection collection;
  RecordingFrameHost host;
  // With the host reporting itself maximized, the expected calls below hold no "move".
  host.maximized = true;
  ASSERT_EQ(LoadClipCollectionDocument(collection, file.Root(), &host), hr::kOk);
  ASSERT_EQ(collection.ClipCount(), 2);
  EXPECT_EQ(collection.Clip(0)->StyleName(), "First");
  EXPECT_EQ(collection.Clip(1)->StyleName(), "Second");
  EXPECT_EQ(collection.Clip(1)->BackgroundColor(), kNewStyleBackground);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"caption Styles", "show"}));
}

// A list and a font stored in the root streams but used by no style must not outlive the load.
// Only the one sample object is added.
TEST(CollectionDocumentTest, ItemsOfTheRootStreamsThatNoStyleUsesAreFreed) {
  using namespace collection_tags;
  // A list of a shadow, as its writer stores it, gone from memory before
  // the load.
  RecordBytes lists;
  {
    EffectChain chain;
    chain.InsertAfter(CreateEffectByKind(effect_kind::kFuzzyShadow), nullptr);
    chain.InsertAfter(CreateEffectByKind(effect_kind::kGlowTexture), nullptr);
    const EffectListRef unused = TLNEffectList::Intern(std::move(chain));
    UsedList<TLNEffectList> used;
    used.Add(unused.get());
    testing::WrittenStream out;
    // Produces the list stream in the same form as when saving.
    WriteEffectListStream(&out.GetStream(), used);
    // Writing left a saved index on the list, and it is cleared here.
    unused->SetSavedIndex(0);
    for (const std::uint8_t byte : out.Bytes()) {
      lists.Byte(byte);
    }
  }
  // Held from before the first count until the end of the test, so the empty list is already
  // counted in `before`.
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  const LiveItems before = LiveItems::Count();
  StreamSet streams = HandMadeCollection(
      GoodWindow(),
      RecordBytes().Block(
          kCollection,
          RecordBytes().Block(kStyle, RecordBytes().Block(kSample, RectangleRecord(0)))));
  // Replaces the empty tables with a list stream holding one list and a font stream holding one
  // font. The sample refers to list 0, so neither item is used.
  streams["Effect List Stream"] = lists;
  streams["Font Stream"] = RecordBytes().Block(
      1000, RecordBytes().Block(
                1001, RecordBytes().Block(1002, testing::LogFontBytes(-13, 0, "DejaVu Serif"))));
  FixtureFile file = testing::MakeFixture(streams);
  {
    ClipCollection collection;
    ASSERT_EQ(LoadClipCollectionDocument(collection, file.Root(), nullptr), hr::kOk);
    ASSERT_EQ(collection.ClipCount(), 1);
    LiveItems expected = before;
    expected.objects += 1;  // the sample alone
    EXPECT_EQ(LiveItems::Count(), expected);
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

}  // namespace
}  // namespace captrix
