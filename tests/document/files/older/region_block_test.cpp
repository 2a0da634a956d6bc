// Older region files: the region block, its data, the object list with its
// tree and the objects of the oldest layout.
#include "document/files/older/region_block.h"

#include <gtest/gtest.h>

#include <string>

#include "document/objects/shape_objects.h"
#include "engine/core/errors.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::LiveItems;
using testing::ObjectItem;
using testing::ObjectNode;
using testing::RecordBytes;
using testing::RecordingFrameHost;
using testing::ShapeClass;
using testing::TreeText;

// Each test loads into one 800 by 600 region and records the frame host's calls. before_ is
// declared first, so it is counted before region_ exists; TearDown clears the tree and expects the
// count back at that value, so every item a load made must go with the tree.
class OlderRegionTest : public testing::OlderFileTest {
 protected:
  void TearDown() override {
    region_.Objects().SetRoot(nullptr);
    EXPECT_EQ(LiveItems::Count(), before_) << "the region's items went with its tree";
    OlderFileTest::TearDown();
  }

  // Returns the loader's error code, 0 when the file reads.
  int Load(const RecordBytes& file) { return testing::LoadRegionBytes(file, region_, &host_); }

  LiveItems before_ = LiveItems::Count();
  RegionModel region_{800, 600};
  RecordingFrameHost host_;
};

// The fixture's first font, DejaVu Sans at -20, is taken before loading; the text box's current
// font must be this very pointer, so the file's font resolves to the same font object.
TEST_F(OlderRegionTest, ARegionWithAnObjectListOpens) {
  const FontRef sans = testing::TestFont("DejaVu Sans", -20, 400);
  ASSERT_EQ(Load(testing::OlderRegionFixture()), 0);
  // The frame gets the caption and is moved first to the stored frame grown by 2 on each side
  // (10,20,330,260 becomes 8,18,332,262). It is then moved to the stored frame and shown.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"caption older.rgn", "move 8 18 332 262",
                                                   "move 10 20 330 260", "show"}));
  EXPECT_EQ(region_.Name(), "older.rgn");
  EXPECT_EQ(region_.FrameRect(), (Rect{10, 20, 330, 260}));
  // Size, color, placement and background name come from records 3007, 3008, 3004, 3009 and 3006;
  // 0x22000000 is not one of the oldest placement words, so it is kept and the region stays
  // unmodified.
  EXPECT_EQ(region_.Width(), 720);
  EXPECT_EQ(region_.Height(), 576);
  EXPECT_EQ(region_.State().background_color, 0x00112233u);
  EXPECT_EQ(region_.State().placement, 0x22000000u);
  EXPECT_EQ(region_.State().background_name, "back.tga");
  EXPECT_FALSE(region_.IsModified());

  EXPECT_EQ(TreeText::Describe(*region_.Objects().Root()), "Text G(Rect Rect again) Logo");
  const std::vector<const TTreeGObject*> nodes = testing::ObjectNodes(region_);
  // Four object nodes, Text, Rect, Rect again and Logo; the group nodes are not among them.
  ASSERT_EQ(nodes.size(), 4u);
  for (const TTreeGObject* node : nodes) {
    EXPECT_EQ(node->Window(), &region_);
  }
  // The "Rect" node was stored with flags 3, and they come back in its state bits.
  EXPECT_EQ(nodes[1]->Flags() & tree_flag::kStateMask, 3u);
  // Two nodes of one object: it counts them both.
  EXPECT_EQ(nodes[1]->Object(), nodes[2]->Object());
  EXPECT_EQ(nodes[1]->Object()->ReferenceCount(), 2);
  EXPECT_EQ(nodes[1]->Object()->Rectangle(), (Rect{300, 40, 400, 90}));
  // Pass 1 opens the fixture's second list, the outline, while the first list's fill has pass 0,
  // so the rectangle got list 2.
  EXPECT_EQ(nodes[1]->Object()->GetEffectList()->Effects().First()->PassNumber(), 1);
  // Logo names object 3, stored with type 10 and the fixture's one symbol of width 10; a count of
  // 1 means the symbol list read from the file keeps no reference once loading ends.
  ASSERT_TRUE(nodes[3]->Object()->IsA(classes::TFreeObject));
  const AISymbol* symbol = static_cast<const TFreeObject&>(*nodes[3]->Object()).Symbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->width, 10.0f);
  EXPECT_EQ(symbol->ReferenceCount(), 1) << "the object's alone";

  ASSERT_TRUE(nodes[0]->IsA(classes::TTreePageObject));
  const TPageObject& box = static_cast<const TPageObject&>(*nodes[0]->Object());
  // The wide run "Hi" and the byte run 0xE0, read as U+00E0, make the first paragraph, and "ok"
  // the second.
  EXPECT_EQ(testing::TextOf(box), u"Hi\u00E0|ok");
  // The caret sits where the page snaps the box's top-left corner, (20, 30).
  EXPECT_EQ(box.caret, box.Page().SnapToCaret(TextPoint{20, 30}));
  EXPECT_EQ(box.CurrentFont(), sans.get()) << "typing goes on in the first character's font";
}

// In the oldest layout each object is its own 3005 record. A width of 0 and a missing height fall
// back to 640 and 480, and placement 2 becomes 0x44000000, which marks the region modified.
TEST_F(OlderRegionTest, ARegionOfTheOldestLayoutOpensObjectByObject) {
  ASSERT_EQ(Load(testing::OldestRegionFixture()), 0);
  EXPECT_EQ(region_.Width(), 640) << "a width of 0";
  EXPECT_EQ(region_.Height(), 480) << "no height";
  EXPECT_EQ(region_.State().placement, 0x44000000u);
  EXPECT_TRUE(region_.IsModified()) << "the placement was converted";

  const std::vector<const TTreeGObject*> nodes = testing::ObjectNodes(region_);
  ASSERT_EQ(nodes.size(), 3u) << "the object whose class record fails is left out";
  ASSERT_TRUE(nodes[0]->IsA(classes::TTreePageObject)) << "type 17 is a text box";
  EXPECT_EQ(testing::TextOf(static_cast<const TPageObject&>(*nodes[0]->Object())), u"Hi\u00E0|ok");
  EXPECT_EQ(nodes[1]->Object()->TypeCode(), object_type::kRectangle);
  EXPECT_EQ(nodes[2]->Object()->TypeCode(), object_type::kVectorSymbol);
  // Nodes of the oldest layout get generated names, a type's name followed by a counter; rfind at
  // position 0 checks the prefix.
  EXPECT_EQ(nodes[0]->Name().rfind("Text Box", 0), 0u);
  EXPECT_EQ(nodes[1]->Name().rfind("Rectangle", 0), 0u);
  EXPECT_EQ(nodes[2]->Name().rfind("Vectorized Object", 0), 0u);
  EXPECT_TRUE(nodes[2]->HasFlags(tree_flag::kState1));
  for (const TTreeGObject* node : nodes) {
    EXPECT_EQ(node->Object()->ReferenceCount(), 1);
    EXPECT_EQ(node->Window(), &region_);
  }

  // The counters go on from one region to the next.
  const std::string first = nodes[1]->Name();
  RegionModel again(640, 480);
  ASSERT_EQ(testing::LoadRegionBytes(testing::OldestRegionFixture(), again), 0);
  // "Rectangle" is 9 characters, so substr(9) is the counter: if this region's rectangle was
  // "Rectangle4", the next load's is "Rectangle5". The third record, a rectangle whose class
  // record fails, thus takes no number.
  EXPECT_EQ(testing::ObjectNodes(again)[1]->Name(),
            "Rectangle" + std::to_string(std::stoi(first.substr(9)) + 1));
  // TearDown does not clear again, so its tree is dropped here for the count check.
  again.Objects().SetRoot(nullptr);
}

// A maximized frame gets its caption and is shown, with neither move.
TEST_F(OlderRegionTest, AMaximizedFrameStaysWhereItIs) {
  host_.maximized = true;
  ASSERT_EQ(Load(testing::OlderRegionFixture()), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"caption older.rgn", "show"}));
}

// The first record, written by hand, has no rectangle, so its object keeps the default rectangle
// 10,10,110,110. A shape class of 0 leaves an object with the shared empty list; one of 1 does
// not.
TEST_F(OlderRegionTest, ObjectsKeepTheDefaultRectangleAndTheEmptyList) {
  ASSERT_EQ(Load(testing::RegionFileWithObjects(
                {RecordBytes().Int(9102, 2).Int(9103, 1).Block(9201, ShapeClass(0)),
                 ObjectItem(6, 2, {0, 0, 10, 10}, 9201, ShapeClass(0)),
                 ObjectItem(8, 3, {0, 0, 10, 10}, 9201, ShapeClass(1))})),
            0);
  const std::vector<const TTreeGObject*> nodes = testing::ObjectNodes(region_);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]->Object()->Rectangle(), (Rect{10, 10, 110, 110}));
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  EXPECT_EQ(nodes[0]->Object()->GetEffectList(), empty.get());
  EXPECT_NE(nodes[2]->Object()->GetEffectList(), empty.get());
}

// The list holds objects 1 and 2 but the tree names only 2. The unnamed object is freed, so one
// object more than before is alive and nothing is left in the index. The remaining node's object,
// stored with type 6, is an oval.
TEST_F(OlderRegionTest, AnObjectNoNodeNamesIsFreed) {
  RecordBytes tree =
      testing::GroupNode("Root", 1, RecordBytes().Block(10201, ObjectNode("A", 1, 2)));
  ASSERT_EQ(
      Load(testing::RegionFileWithData(RecordBytes().Block(
          10000, testing::ObjectListItem({ObjectItem(2, 1, {0, 0, 9, 9}, 9201, ShapeClass(1)),
                                          ObjectItem(6, 2, {0, 0, 9, 9}, 9201, ShapeClass(2))},
                                         tree)))),
      0);
  LiveItems live = LiveItems::Count();
  EXPECT_EQ(live.objects, before_.objects + 1);
  EXPECT_EQ(live.indexed, 0u);
  EXPECT_EQ(testing::ObjectNodes(region_)[0]->Object()->TypeCode(), object_type::kOval);
}

// A placement word as stored in record 3009, the value the region should hold after loading, and
// whether loading marks the region modified; name gives the case its test name.
struct PlacementCase {
  const char* name;
  std::uint32_t stored;
  std::uint32_t read;
  bool modified;
};

class OlderPlacementTest : public testing::OlderFileTest,
                           public ::testing::WithParamInterface<PlacementCase> {};

// Stored words 1, 2 and 3 become 0x22000000, 0x44000000 and 0x55000000 and mark the region
// modified; 4, 5 and an already converted word are kept as they are.
TEST_P(OlderPlacementTest, OnlyTheOldestValuesAreConverted) {
  RegionModel region(800, 600);
  ASSERT_EQ(testing::LoadRegionBytes(testing::RegionFileWithData(RecordBytes()
                                                                     .Int(3009, GetParam().stored)
                                                                     .Text(3006, "b.bmp")
                                                                     .Int(3007, 100)
                                                                     .Int(3008, 50)),
                                     region),
            0);
  EXPECT_EQ(region.State().placement, GetParam().read);
  EXPECT_EQ(region.IsModified(), GetParam().modified);
  EXPECT_EQ(region.Width(), 100);
  EXPECT_EQ(region.Height(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OlderPlacementTest,
    ::testing::Values(PlacementCase{"One", 1, 0x22000000, true},
                      PlacementCase{"Two", 2, 0x44000000, true},
                      PlacementCase{"Three", 3, 0x55000000, true},
                      PlacementCase{"Four", 4, 4, false}, PlacementCase{"Five", 5, 5, false},
                      PlacementCase{"Converted", 0x55000000, 0x55000000, false}),
    testing::CaseNameField());

// Region data holding only an unknown record reads without error; the size falls back to 640 by
// 480 although the model was made 800 by 600, while the background color stays the model's own.
TEST(OlderRegionDataTest, WithoutSizeOrBackgroundTheRegionIs640By480) {
  RegionModel region(800, 600);
  const std::uint32_t color = region.State().background_color;
  ASSERT_EQ(
      testing::LoadRegionBytes(testing::RegionFileWithData(RecordBytes().Int(9999, 1)), region), 0);
  EXPECT_EQ(region.Width(), 640);
  EXPECT_EQ(region.Height(), 480);
  EXPECT_EQ(region.State().background_color, color);
  EXPECT_EQ(region.State().placement, 0u) << "no image";
  EXPECT_FALSE(region.IsModified());
}

// A file that must fail to load, the error code expected from it, and the case's name.
struct DamagedRegionBlockCase {
  const char* name;
  RecordBytes file;
  int error;
};

class DamagedOlderRegionTest : public testing::OlderFileTest,
                               public ::testing::WithParamInterface<DamagedRegionBlockCase> {};

// Besides the error, each case must end with the frame told to close, and once the region leaves
// scope no item read before the failure may remain.
TEST_P(DamagedOlderRegionTest, FailsClosesTheFrameAndLeavesNothingBehind) {
  const LiveItems before = LiveItems::Count();
  {
    RegionModel region(640, 480);
    RecordingFrameHost host;
    EXPECT_EQ(testing::LoadRegionBytes(GetParam().file, region, &host), GetParam().error);
    EXPECT_EQ(host.calls.back(), "close");
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

RecordBytes WithObjects(const std::vector<RecordBytes>& objects) {
  return testing::RegionFileWithObjects(objects);
}

// One rectangle, object 1, under a root group of the given children, so a node naming any other
// number has nothing to point at.
RecordBytes WithTree(const RecordBytes& children) {
  return testing::RegionFileWithData(RecordBytes().Block(
      10000, testing::ObjectListItem({ObjectItem(2, 1, {0, 0, 9, 9}, 9201, ShapeClass(1))},
                                     testing::GroupNode("Root", 1, children))));
}

// Wraps an object node for object 1 in depth groups, each new one outside the last: depth 2 gives
// G(G(A)), depth 0 the bare node.
RecordBytes NestedGroups(int depth) {
  RecordBytes group = RecordBytes().Block(10201, ObjectNode("A", 1, 1));
  for (int i = 0; i < depth; ++i) {
    group = RecordBytes().Block(10101, testing::GroupNode("G", 9, group));
  }
  return group;
}

RecordBytes WithData(const RecordBytes& data) {
  return testing::RegionFileWithData(data);
}

// Region data of one oldest-layout object record holding payload.
RecordBytes OldestOf(const RecordBytes& payload) {
  return WithData(RecordBytes().Block(3005, payload));
}

// Unknown type codes, 0 and 11 in object records and 16 in the oldest layout, are expected to give
// kOutOfMemory; broken structure gives kBadFormat. An oldest object needs six words, 24 bytes,
// before its class record, so 23 bytes is one short. A symbol number of 5 with one symbol, a
// 257-byte name, a 256-byte background name, 40 nested groups and a height above 8192 also fail.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedOlderRegionTest,
    ::testing::Values(
        DamagedRegionBlockCase{"AnObjectRecordNotOpeningWithItsType",
                    WithObjects({RecordBytes().Int(9103, 1).Int(9102, 2).Block(9201, ShapeClass(1))}),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"AnObjectRecordWithoutClassRecord",
                    WithObjects({RecordBytes().Int(9102, 2).Int(9103, 1)}), Errors::kBadFormat},
        DamagedRegionBlockCase{"AVectorSymbolNamingNoSymbol",
                    WithObjects({ObjectItem(10, 1, {0, 0, 9, 9}, 9201,
                                            RecordBytes().Int(9202, 1).Int(9203, 5))}),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"TypeCode0",
                    WithObjects({ObjectItem(0, 1, {0, 0, 9, 9}, 9201, ShapeClass(1))}),
                    Errors::kOutOfMemory},
        DamagedRegionBlockCase{"TypeCode11",
                    WithObjects({ObjectItem(11, 1, {0, 0, 9, 9}, 9201, ShapeClass(1))}),
                    Errors::kOutOfMemory},
        DamagedRegionBlockCase{"ANodeNamingNoObject", WithTree(RecordBytes().Block(10201, ObjectNode("A", 1, 9))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"ANodeOfNumber0", WithTree(RecordBytes().Block(10201, ObjectNode("A", 1, 0))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"ATextNodeOfARectangle",
                    WithTree(RecordBytes().Block(10301, ObjectNode("A", 1, 1))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"ANameOf257Bytes",
                    WithTree(RecordBytes().Block(10201, RecordBytes()
                                                            .Block(10202, RecordBytes().Raw(
                                                                              std::string(257, 'n')))
                                                            .Int(10204, 1))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"DeepNesting", WithTree(NestedGroups(40)), Errors::kBadFormat},
        DamagedRegionBlockCase{"AListWithoutTree",
                    WithData(RecordBytes().Block(
                        10000, RecordBytes().Block(
                                   9000, RecordBytes().Block(
                                             9001, testing::Signature(testing::kObjectListSignature))))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"ATreeBeforeItsList",
                    WithData(RecordBytes().Block(10000, RecordBytes().Block(
                                                            10101, testing::GroupNode("R", 1, {})))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"TheObjectListOfTheCompoundFiles",
                    WithData(RecordBytes().Block(
                        10000,
                        RecordBytes()
                            .Block(9000, RecordBytes().Block(
                                             9001, testing::Signature("Object List (c) Firm Marvont")))
                            .Block(10101, testing::GroupNode("R", 1, {})))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"AnOldestObjectOf23Bytes", OldestOf(RecordBytes().Raw(std::string(23, 0))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"AnOldestObjectOfType16",
                    OldestOf(testing::OldestObject(16, {0, 0, 9, 9}, RecordBytes().Int(6002, 1))),
                    Errors::kOutOfMemory},
        DamagedRegionBlockCase{"ABackgroundNameOf256Bytes",
                    WithData(RecordBytes().Block(3006, RecordBytes().Raw(std::string(256, 'b')))),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"AWidthOf8Bytes", WithData(RecordBytes().Ints(3007, {1, 1})),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"AHeightBeyond8192", WithData(RecordBytes().Int(3008, 100000)),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"ANegativeLength", WithData(RecordBytes().Header(3004, 0xFFFFFFF0)),
                    Errors::kBadFormat},
        DamagedRegionBlockCase{"CutInsideTheRegion",
                    [] {
                      // Dropping the last 30 bytes ends the file inside the region block, which is
                      // a read failure rather than bad format.
                      const RecordBytes whole = testing::OlderRegionFixture();
                      return RecordBytes().Raw(std::string_view(
                          reinterpret_cast<const char*>(whole.bytes().data()), whole.size() - 30));
                    }(),
                    Errors::kReadFailure}),
    testing::CaseNameField());

// With kMaxTreeDepth - 1 groups, the object node sits kMaxTreeDepth levels below the root and
// still reads; one more group is refused as bad format.
TEST_F(OlderRegionTest, TreesReadAsDeepAsTheCompoundFilesHoldThem) {
  ASSERT_EQ(Load(WithTree(NestedGroups(kMaxTreeDepth - 1))), 0);
  const TTreeObject* deepest = region_.Objects().Root();
  while (deepest->HasChildren()) {
    deepest = AsGroup(deepest)->FirstChild();
  }
  EXPECT_EQ(deepest->Depth(), kMaxTreeDepth);
  // Clearing the first tree frees the first load's items before the second load into the same
  // region.
  region_.Objects().SetRoot(nullptr);
  EXPECT_EQ(Load(WithTree(NestedGroups(kMaxTreeDepth))), Errors::kBadFormat);
}

}  // namespace
}  // namespace captrix
