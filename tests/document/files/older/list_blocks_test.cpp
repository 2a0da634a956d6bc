// The framing of older files and their three list blocks: fonts, effect
// lists and vector symbols, numbered and shared.
#include "document/files/older/list_blocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/files/shared/document_scopes.h"
#include "document/objects/shape_objects.h"
#include "document/streams/effect_list_stream.h"
#include "document/streams/symbol_stream.h"
#include "engine/core/errors.h"
#include "engine/effects/effect_kind_registry.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::FontItem;
using testing::FontListBlock;
using testing::LiveItems;
using testing::NodeItem;
using testing::OlderEffect;
using testing::OlderEffectListBlock;
using testing::OlderFillParameters;
using testing::RecordBytes;
using testing::Signature;

TEST(OlderSignatureTest, EachHoldsItsTextAndZero) {
  // Each size is the signature's text plus one byte for its trailing zero; the font list's text is
  // 26 characters, so its stored form is 27 bytes.
  EXPECT_EQ(Signature(testing::kFontListSignature).size(), 27u);
  EXPECT_EQ(Signature(testing::kEffectListSignature).size(), 29u);
  EXPECT_EQ(Signature(testing::kSymbolListSignature).size(), 31u);
  EXPECT_EQ(Signature(testing::kStyleCollectionSignature).size(), 34u);
  EXPECT_EQ(Signature(testing::kRegionSignature).size(), 24u);
  EXPECT_EQ(Signature(testing::kObjectListSignature).size(), 31u);
}

// What follows a font list in a region file that holds nothing more.
RecordBytes AfterFonts() {
  // Appending this after a well-formed font container gives a file that loads with no error, so
  // each framing case below differs from a good file only in its font-list part.
  return RecordBytes()
      .Raw(testing::NoLists())
      .Raw(testing::NoSymbols())
      .Raw(testing::RegionBlock("r.rgn", {0, 0, 10, 10}, RecordBytes()));
}

// `error` is the code the load must return, 0 when it must succeed.
struct FramingCase {
  const char* name;
  RecordBytes file;
  int error;
};

class OlderFramingTest : public testing::OlderFileTest,
                         public ::testing::WithParamInterface<FramingCase> {};

TEST_P(OlderFramingTest, GivesItsError) {
  // Counting live items before and after shows that a load, whether it fails or succeeds, leaves
  // nothing allocated once the region lets go of its objects.
  const LiveItems before = LiveItems::Count();
  RegionModel region(640, 480);
  testing::RecordingFrameHost host;
  EXPECT_EQ(testing::LoadRegionBytes(GetParam().file, region, &host), GetParam().error);
  // The host's last call is "show" on success and "close" on any failure.
  EXPECT_EQ(host.calls.back(), GetParam().error == 0 ? "show" : "close");
  // Dropping the object tree releases what the load attached to the region, so the count can
  // return to its starting value.
  region.Objects().SetRoot(nullptr);
  EXPECT_EQ(LiveItems::Count(), before);
}

// The 26 characters and their zero; cases append records after it.
RecordBytes FontSignature() {
  return Signature(testing::kFontListSignature);
}

// A file that ends before a full signature gives a read failure. A file long enough to compare but
// not matching gives a bad format: the last letter changed, or the zero replaced by '!'. A record
// of tag 9999 before container 1000 is skipped. Bad lengths give a bad format: a length of
// 0xFFFFFFFF, an item claiming 60 bytes inside an 8-byte container, or a 4-byte container too
// short for an 8-byte header. A container that runs past the file end, or a file missing its
// region block, gives a read failure.
INSTANTIATE_TEST_SUITE_P(
    Files, OlderFramingTest,
    ::testing::Values(
        FramingCase{"EmptyFile", RecordBytes(), Errors::kReadFailure},
        FramingCase{"ShorterThanTheSignature", RecordBytes().Raw("Font List"),
                    Errors::kReadFailure},
        // A short file that does not begin as the signature does is of
        // another kind, not cut short: a line of text named as a region.
        FramingCase{"AShortFileOfOtherBytes", RecordBytes().Raw("Title Evening news\n"),
                    Errors::kBadFormat},
        FramingCase{"EndsAfterTheSignature", FontSignature(), Errors::kBadFormat},
        FramingCase{"OneCharacterDiffers",
                    RecordBytes()
                        .Raw("Font List (c) Firm Marvonx")
                        .Byte(0)
                        .Header(1000, 0)
                        .Raw(AfterFonts()),
                    Errors::kBadFormat},
        FramingCase{
            "SignatureWithoutItsZero",
            RecordBytes().Raw("Font List (c) Firm Marvont!").Header(1000, 0).Raw(AfterFonts()),
            Errors::kBadFormat},
        FramingCase{"RecordsBeforeTheContainerAreSkipped",
                    FontSignature().Int(9999, 7).Header(1000, 0).Raw(AfterFonts()), 0},
        FramingCase{"ANegativeLengthBeforeTheContainer",
                    FontSignature().Header(9999, 0xFFFFFFFF).Header(1000, 0).Raw(AfterFonts()),
                    Errors::kBadFormat},
        FramingCase{"AnItemLongerThanItsContainer",
                    FontSignature().Header(1000, 8).Header(1001, 60).Raw(AfterFonts()),
                    Errors::kBadFormat},
        FramingCase{"AHeaderThatDoesNotFitItsContainer",
                    FontSignature().Header(1000, 4).U32(0).Raw(AfterFonts()), Errors::kBadFormat},
        FramingCase{"AContainerBeyondTheFileEnd", FontSignature().Header(1000, 40).Header(1001, 0),
                    Errors::kReadFailure},
        FramingCase{
            "NoRegionBlock",
            RecordBytes().Raw(FontListBlock({})).Raw(testing::NoLists()).Raw(testing::NoSymbols()),
            Errors::kReadFailure},
        FramingCase{"AnEmptyRegion", RecordBytes().Raw(FontListBlock({})).Raw(AfterFonts()), 0}),
    testing::CaseNameField());

// Reads `bytes` with `read` as a document reader does, then has `check`
// look at what was read before the reading ends; the error it ended with.
int ReadBlock(
    const RecordBytes& bytes, const std::function<void(RecordReader&)>& read,
    const std::function<void()>& check = [] {}) {
  // The chunk file reads straight from the built bytes, so no file on disk is involved.
  const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(bytes.bytes());
  RecordReader reader(*file, RecordDialect::kOlderChunked);
  // The scope keeps numbered fonts, effect lists and symbols findable only while it lives. This is
  // why `check` runs inside the read and not after ReadBlock returns.
  const DocumentReadScope reading;
  // `read` and `check` return nothing; the error comes from the result RunOlderRead gives for the
  // whole run.
  return RunOlderRead([&] {
           read(reader);
           check();
         })
      .error;
}

// Each case is one 1001 record in the font list. Accepted cases must read with 0; refused ones
// with a bad format.
struct FontCase {
  const char* name;
  RecordBytes records;  // the font record's payload
  bool accepted;
};

class OlderFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(OlderFontTest, ValuesOutsideTheirRangeAreRefused) {
  // Fonts are numbered from 1 in file order, so the single font here is number 1.
  const int result = ReadBlock(FontListBlock({GetParam().records}), &ReadFontListBlock,
                               [] { EXPECT_NE(TLFont::FindByNumber(1), nullptr); });
  EXPECT_EQ(result, GetParam().accepted ? 0 : Errors::kBadFormat);
}

RecordBytes Face() {
  // A 60-byte logical font of height -20 and weight 400; each case adds at most one record after
  // it.
  return RecordBytes().Block(1002, testing::LogFont(-20, 400, "DejaVu Sans"));
}

// Scale 1 and 655360 pass while 0 and 655361 are refused. Slant -600 passes and 601 is refused.
// Width 10000 passes while 0 and 10001 are refused. Kerning 0 and 10001 are refused. A logical
// font must be 60 bytes, so 59 is refused. A scale record must be 4 bytes, so 8 is refused.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OlderFontTest,
    ::testing::Values(
        FontCase{"Scale0", Face().Int(1003, 0), false},
        FontCase{"Scale1", Face().Int(1003, 1), true},
        FontCase{"Scale655360", Face().Int(1003, 655360), true},
        FontCase{"Scale655361", Face().Int(1003, 655361), false},
        FontCase{"Slant601", Face().Int(1004, 601), false},
        FontCase{"SlantMinus600", Face().Int(1004, static_cast<std::uint32_t>(-600)), true},
        FontCase{"Width0", Face().Int(1005, 0), false},
        FontCase{"Width10000", Face().Int(1005, 10000), true},
        FontCase{"Width10001", Face().Int(1005, 10001), false},
        FontCase{"Kerning0", Face().Int(1006, 0), false},
        FontCase{"Kerning10001", Face().Int(1006, 10001), false},
        FontCase{"LogFontOf59Bytes",
                 RecordBytes().Block(1002, RecordBytes().Raw(std::string(59, 'A'))), false},
        FontCase{"ScaleOf8Bytes", Face().Header(1003, 8).U32(1).U32(1), false}),
    testing::CaseNameField());

TEST(OlderFontListTest, AFontWithoutRecordsIsTheZeroFontAtItsDefaults) {
  // The empty first record still takes number 1, so the Liberation Serif font that follows is
  // number 2.
  const int result = ReadBlock(FontListBlock({RecordBytes(), FontItem(-24, "Liberation Serif")}),
                               &ReadFontListBlock, [] {
                                 const TLFont* font = TLFont::FindByNumber(1);
                                 ASSERT_NE(font, nullptr);
                                 EXPECT_EQ(font->LogicalFont().lfHeight, 0);
                                 EXPECT_STREQ(font->LogicalFont().lfFaceName, "");
                                 // With no records, scale, slant, width and kerning keep their
                                 // defaults: unit scale, 0, 100 and 100.
                                 EXPECT_EQ(font->Scale(), TLFont::kUnitScale);
                                 EXPECT_EQ(font->Slant(), 0);
                                 EXPECT_EQ(font->WidthScale(), 100);
                                 EXPECT_EQ(font->KerningScale(), 100);
                                 ASSERT_NE(TLFont::FindByNumber(2), nullptr);
                                 EXPECT_EQ(TLFont::FindByNumber(2)->LogicalFont().lfHeight, -24);
                               });
  EXPECT_EQ(result, 0);
  // Once ReadBlock returns, its read scope has ended, so the same lookup now finds nothing.
  EXPECT_EQ(TLFont::FindByNumber(1), nullptr) << "the map lasts as long as the reading";
}

TEST(OlderFontListTest, AFaceNameWithoutItsZeroIsCutToFit) {
  // 28 zero bytes reach the face field at offset 28. The 32 'Z's then fill it with no zero, and
  // the reader keeps 31 of them plus its own zero.
  RecordBytes face = RecordBytes().Raw(std::string(28, 0)).Raw(std::string(32, 'Z'));
  const int result =
      ReadBlock(FontListBlock({RecordBytes().Block(1002, face)}), &ReadFontListBlock, [] {
        EXPECT_EQ(std::string(TLFont::FindByNumber(1)->LogicalFont().lfFaceName),
                  std::string(31, 'Z'));
      });
  EXPECT_EQ(result, 0);
}

// The first effect of list `number`, while the reading lasts.
const TLBaseEffect* FirstEffect(std::int32_t number) {
  // Lists are numbered from 1 in file order and found only while a read scope lives.
  const TLNEffectList* list = FindEffectListByIndex(number);
  return list != nullptr ? list->Effects().First() : nullptr;
}

TEST(OlderEffectListTest, OlderRecordsGiveTheirKindPassNameAndParameters) {
  // List 1 is a fill colour at pass 4 with offset 32, list 2 is empty, and list 3 is a shadow with
  // a 40-character name.
  const RecordBytes block = OlderEffectListBlock(
      {{OlderEffect(effect_kind::kFillColor, 4, "Red", OlderFillParameters(0x00FF0000, 32))},
       {},
       {OlderEffect(effect_kind::kShadow, 3, std::string(40, 'n'), OlderFillParameters(0))}});
  const int result = ReadBlock(block, &ReadEffectListBlock, [] {
    const TLBaseEffect* fill = FirstEffect(1);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(GetEffectKind(fill), effect_kind::kFillColor);
    EXPECT_EQ(fill->PassNumber(), 4);
    EXPECT_STREQ(fill->Name(), "Red");
    // The offset comes from the third word of the older fill parameters, and the colour from the
    // first.
    EXPECT_EQ(fill->GetOffset(), 32);
    EXPECT_EQ(fill->ColorFunction()->GetColor(), 0x00FF0000u);
    ASSERT_NE(FindEffectListByIndex(2), nullptr) << "an empty list counts";
    EXPECT_TRUE(FindEffectListByIndex(2)->Effects().IsEmpty());
    // The name field keeps 29 characters and its zero.
    EXPECT_EQ(std::string(FirstEffect(3)->Name()), std::string(29, 'n'));
  });
  EXPECT_EQ(result, 0);
}

// As in the current layout, the pass is kept as read; drawing ignores a
// pass outside 0..25.
TEST(OlderEffectListTest, APassOutsideTheDrawnOnesIsKeptAsRead) {
  const RecordBytes block = OlderEffectListBlock(
      {{OlderEffect(effect_kind::kFillColor, 26, "Far", OlderFillParameters(0)),
        OlderEffect(effect_kind::kShadow, -7, "Before", OlderFillParameters(0))}});
  // Both effects are kept in file order, so the pass-26 effect is first and the pass -7 effect
  // follows it.
  const int result = ReadBlock(block, &ReadEffectListBlock, [] {
    const TLBaseEffect* first = FirstEffect(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PassNumber(), 26);
    ASSERT_NE(first->Next(), nullptr);
    EXPECT_EQ(first->Next()->PassNumber(), -7);
  });
  EXPECT_EQ(result, 0);
}

TEST(OlderEffectListTest, OfTwoContainersTheFirstIsRead) {
  const RecordBytes older = OlderEffectListBlock(
      {{OlderEffect(effect_kind::kGlow, 2, "Glow",
                    RecordBytes().U32(0xFF).U32(0).U32(64).U32(0).U32(0).U32(0))}});
  // An older container 2000 followed by an empty current container 2002: the glow from the first
  // is what list 1 holds.
  const RecordBytes both = RecordBytes().Raw(older).Header(2002, 0);
  EXPECT_EQ(ReadBlock(both, &ReadEffectListBlock,
                      [] { EXPECT_EQ(GetEffectKind(FirstEffect(1)), effect_kind::kGlow); }),
            0);
  // Here the current container comes first with one empty list, then an older one with another.
  // Only list 1 exists, so the second container adds nothing.
  const RecordBytes current_first =
      Signature(testing::kEffectListSignature)
          .Block(2002, RecordBytes().Header(2003, 0))
          .Raw(RecordBytes().Block(2000, RecordBytes().Header(2001, 0)));
  EXPECT_EQ(ReadBlock(current_first, &ReadEffectListBlock,
                      [] {
                        ASSERT_NE(FindEffectListByIndex(1), nullptr);
                        EXPECT_EQ(FindEffectListByIndex(2), nullptr);
                      }),
            0);
}

struct OlderEffectCase {
  const char* name;
  // `error` is the code the one-effect block must give.
  RecordBytes record;  // the payload of 2101
  int error;
};

class OlderEffectRecordTest : public ::testing::TestWithParam<OlderEffectCase> {};

TEST_P(OlderEffectRecordTest, IsRefusedWhenItDoesNotFit) {
  const LiveItems before = LiveItems::Count();
  // Whether or not the record is refused, the count check shows that any effect already built is
  // freed.
  EXPECT_EQ(ReadBlock(OlderEffectListBlock({{GetParam().record}}), &ReadEffectListBlock),
            GetParam().error);
  EXPECT_EQ(LiveItems::Count(), before);
}

// Only the 12-byte head: kind, pass and name length, with neither name nor parameters.
RecordBytes Head(std::uint32_t kind, std::uint32_t pass, std::uint32_t name_length) {
  return RecordBytes().U32(kind).U32(pass).U32(name_length);
}

// Under 12 bytes is refused. A name length of 0 or 256 is refused, and so is one longer than the
// record. Passes -1, 25 and 26 are all read. Parameters of 4096 bytes are read while 4097 are
// refused. Nineteen zero bytes are refused by the fill kind itself, whose parameters here are five
// words. A kind number the registry does not know gives an out-of-memory error.
INSTANTIATE_TEST_SUITE_P(
    Records, OlderEffectRecordTest,
    ::testing::Values(
        OlderEffectCase{"Under12Bytes", RecordBytes().U32(effect_kind::kFillColor).U32(0),
                        Errors::kBadFormat},
        OlderEffectCase{"NameOf0", Head(effect_kind::kFillColor, 0, 0).Raw(OlderFillParameters(0)),
                        Errors::kBadFormat},
        OlderEffectCase{"NameOf256",
                        Head(effect_kind::kFillColor, 0, 256).Raw(std::string(256, 'x')),
                        Errors::kBadFormat},
        // A name longer than the record: no negative parameter size.
        OlderEffectCase{"NameBeyondTheRecord", Head(effect_kind::kFillColor, 0, 30).Raw("abc"),
                        Errors::kBadFormat},
        // Passes outside the drawn ones read as the current layout reads them.
        OlderEffectCase{"Pass26",
                        OlderEffect(effect_kind::kFillColor, 26, "F", OlderFillParameters(0)), 0},
        OlderEffectCase{"PassMinus1",
                        OlderEffect(effect_kind::kFillColor, -1, "F", OlderFillParameters(0)), 0},
        OlderEffectCase{"Pass25",
                        OlderEffect(effect_kind::kFillColor, 25, "F", OlderFillParameters(0)), 0},
        OlderEffectCase{
            "ParametersOf4097",
            OlderEffect(effect_kind::kFillColor, 0, "F", RecordBytes().Raw(std::string(4097, 0))),
            Errors::kBadFormat},
        OlderEffectCase{
            "ParametersOf4096",
            OlderEffect(effect_kind::kFillColor, 0, "F", RecordBytes().Raw(std::string(4096, 0))),
            0},
        OlderEffectCase{
            "ParametersTheKindRefuses",
            OlderEffect(effect_kind::kFillColor, 0, "F", RecordBytes().Raw(std::string(19, 0))),
            Errors::kBadFormat},
        OlderEffectCase{"UnknownKind", OlderEffect(1234, 0, "F", OlderFillParameters(0)),
                        Errors::kOutOfMemory}),
    testing::CaseNameField());

class OlderSharingTest : public testing::OlderFileTest {};

TEST_F(OlderSharingTest, AListEqualToOneAlreadyOpenIsShared) {
  // The list an open document holds: the effect the file's list 1 gives.
  auto fill = CreateEffectByKind(effect_kind::kFillColor);
  // The same five-word parameters the file's list 1 carries, loaded as an older record would be.
  ASSERT_EQ(fill->LoadOldRecord(OlderFillParameters(0x00FF0000).bytes()), 0);
  fill->SetName("Fill");
  EffectChain chain;
  chain.InsertAfter(std::move(fill), nullptr);
  // Interning gives a shared list; a list of equal content read later resolves to this same one
  // rather than a new copy.
  const EffectListRef open = TLNEffectList::Intern(std::move(chain));
  ASSERT_TRUE(open);
  // The count and live items are taken after `open` exists, so only what the load adds is
  // measured.
  const int count = open->ReferenceCount();
  const LiveItems before = LiveItems::Count();

  RegionModel region(640, 480);
  ASSERT_EQ(testing::LoadRegionBytes(
                testing::RegionFileWithObjects(
                    {testing::ObjectItem(2, 1, {0, 0, 50, 50}, 9201, testing::ShapeClass(1)),
                     testing::ObjectItem(2, 2, {0, 0, 50, 50}, 9201, testing::ShapeClass(2))}),
                region),
            0);
  const std::vector<const TTreeGObject*> nodes = testing::ObjectNodes(region);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->Object()->GetEffectList(), open.get());
  // The load's own temporary hold on list 1 must be gone by now. Only the object that uses the
  // list adds a reference.
  EXPECT_EQ(open->ReferenceCount(), count + 1) << "the rectangle's reference only";
  // The second shape's list differs, so it gets its own list, not the shared one.
  EXPECT_NE(nodes[1]->Object()->GetEffectList(), open.get());
  EXPECT_EQ(open->SavedIndex(), 0);

  // `open` still holds the shared list, so only the second object's unshared list is freed with
  // the tree.
  region.Objects().SetRoot(nullptr);
  EXPECT_EQ(LiveItems::Count(), before) << "the unshared list went with its object";
}

struct SymbolCase {
  const char* name;
  // The payload of the single 8001 record in the block.
  RecordBytes symbol;  // the payload of 8001
  int error;
};

class OlderSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(OlderSymbolTest, IsReadOrRefused) {
  const LiveItems before = LiveItems::Count();
  // The count check shows that a refused symbol frees its contours and nodes.
  EXPECT_EQ(ReadBlock(testing::SymbolListBlock({GetParam().symbol}), &ReadSymbolListBlock),
            GetParam().error);
  EXPECT_EQ(LiveItems::Count(), before);
}

// A symbol with width 8002 and height 8003 stored as float records, followed by one 8101 contour;
// both sizes default to 10.
RecordBytes SymbolOf(const RecordBytes& contour, float width = 10, float height = 10) {
  return RecordBytes()
      .Raw(testing::FloatRecord(8002, width))
      .Raw(testing::FloatRecord(8003, height))
      .Block(8101, contour);
}

// One contour starting at 0,0 holding the single node, with orientation 1 unless a case sets it.
RecordBytes ContourOf(const RecordBytes& node, std::int32_t orientation = 1) {
  return testing::ContourItem(0, 0, orientation, {node});
}

// A zero width, zero height, missing contour, contour with no nodes, or orientation 0 is refused.
// A kind-3 node with six floats (24 bytes) is read, but with two floats (8 bytes) it is refused.
// Node data of 33 bytes is refused. So is a node holding only its 12-byte kind record, and one
// whose first record is not the kind 8202.
INSTANTIATE_TEST_SUITE_P(
    Symbols, OlderSymbolTest,
    ::testing::Values(
        SymbolCase{"Triangle", testing::TriangleSymbolItem(10), 0},
        SymbolCase{"WidthOf0", SymbolOf(ContourOf(NodeItem(1, {1, 1})), 0, 10), Errors::kBadFormat},
        SymbolCase{"HeightOf0", SymbolOf(ContourOf(NodeItem(1, {1, 1})), 10, 0),
                   Errors::kBadFormat},
        SymbolCase{
            "NoContour",
            RecordBytes().Raw(testing::FloatRecord(8002, 10)).Raw(testing::FloatRecord(8003, 10)),
            Errors::kBadFormat},
        SymbolCase{"AContourWithoutNodes", SymbolOf(testing::ContourItem(0, 0, 1, {})),
                   Errors::kBadFormat},
        SymbolCase{"Orientation0", SymbolOf(ContourOf(NodeItem(1, {1, 1}), 0)), Errors::kBadFormat},
        SymbolCase{"ACurveOfKind3", SymbolOf(ContourOf(NodeItem(3, {1, 2, 3, 4, 5, 6}))), 0},
        SymbolCase{"ACurveOf8Bytes", SymbolOf(ContourOf(NodeItem(3, {1, 2}))), Errors::kBadFormat},
        SymbolCase{"NodeDataOf33Bytes",
                   SymbolOf(ContourOf(RecordBytes().Int(8202, 1).Block(
                       8203, RecordBytes().Raw(std::string(33, 0))))),
                   Errors::kBadFormat},
        SymbolCase{"ANodeOf12Bytes", SymbolOf(ContourOf(RecordBytes().Int(8202, 1))),
                   Errors::kBadFormat},
        SymbolCase{"ANodeWithoutItsKindFirst",
                   SymbolOf(ContourOf(RecordBytes().Int(8203, 1).Int(8202, 1))),
                   Errors::kBadFormat}),
    testing::CaseNameField());

TEST(OlderSymbolListTest, ACurveNodeIsMadeForAnyKindButALine) {
  const RecordBytes block =
      testing::SymbolListBlock({SymbolOf(ContourOf(NodeItem(3, {1, 2, 3, 4, 5, 6})))});
  EXPECT_EQ(ReadBlock(block, &ReadSymbolListBlock,
                      [] {
                        const AISymbol* symbol = FindSymbolByNumber(1);
                        ASSERT_NE(symbol, nullptr);
                        // The node of kind 3 is made as a curve node.
                        EXPECT_EQ(symbol->contours->first->kind, FloatNode::kCurve);
                      }),
            0);
}

}  // namespace
}  // namespace captrix
