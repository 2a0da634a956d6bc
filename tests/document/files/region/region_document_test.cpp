// A region as a compound file: written and read back, read from files put
// together byte by byte, and refused whole when damaged.
#include "document/files/region/region_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "document/commands/object_clipboard.h"
#include "document/files/region/background_name.h"
#include "document/files/region/region_file.h"
#include "document/objects/shape_objects.h"
#include "document/streams/stream_records.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/region/hand_made_region.h"
#include "tests/support/case_name.h"
#include "tests/support/ole_listing.h"
#include "tests/support/recording_frame_host.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::FixtureFile;
using testing::LiveItems;
using testing::ObjectNodes;
using testing::RecordBytes;
using testing::RecordingFrameHost;
using testing::StreamSet;

// Builds a text picture of a tree by recursion: the node's name, then, for a group only, each
// child's picture in parentheses with single spaces between them. For example, a root "Region"
// holding Title and a group Outer with Band gives "Region(Title Outer(Band))". An unnamed root
// holding nothing gives "()".
std::string Names(const TTreeObject& node) {
  std::string text = node.Name();
  if (const TTreeGroup* group = AsGroup(&node); group != nullptr) {
    text += "(";
    for (const TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
      // Only the first child goes in without a leading space, so spaces come between children and
      // never just inside a parenthesis.
      text += (child == group->FirstChild() ? "" : " ") + Names(*child);
    }
    text += ")";
  }
  return text;
}

// Each test gets a fresh scratch folder, and the global default text font settings are saved
// first. TearDown puts those settings back, so changes one test makes to them do not reach the
// next.
class RegionDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_defaults_ = DefaultTextFontSettings();
    folder_ = testing::MakeScratchFolder("captrix-region");
  }
  void TearDown() override {
    // Objects a test copied to the clipboard are released here, so they do not stay alive past the
    // test.
    ClearObjectClipboard();
    std::filesystem::remove_all(folder_);
    DefaultTextFontSettings() = saved_defaults_;
  }

  DefaultTextFont saved_defaults_;
  std::filesystem::path folder_;
};

// A region of nested groups holding a text box in two fonts, a shape that
// two nodes share, a vector symbol and another shape, with a background
// image beside the file.
class SampleRegion {
 public:
  // The region is made 800 by 600. The round-trip test expects these sizes to replace the 640 by
  // 480 of the region it reads into.
  explicit SampleRegion(const std::filesystem::path& folder) : region(800, 600) {
    sans = testing::TestFont("DejaVu Sans", -24);
    serif = testing::TestFont("Liberation Serif", -30);
    fill = testing::TestEffects(effect_kind::kFillColor);
    glow = testing::TestEffects(effect_kind::kGlow);
    symbol = testing::TestSymbol(10);

    text = TGObject::Create(object_type::kTextBox, 40, 50, 400, 150);
    auto& box = static_cast<TPageObject&>(*text);
    TLParagraph* paragraph = box.Page().Paragraphs().First();
    paragraph->SetFont(sans.get());
    paragraph->SetEffects(fill.get());
    // size() counts bytes, so each byte becomes one symbol: "Title " is 6 bytes and "Два" is 6
    // more in UTF-8, 12 in all. Bytes 0 to 5 get sans and 6 to 11 get serif, which is why the
    // round-trip test finds serif at index 7.
    const std::string words = "Title Два";
    for (std::size_t i = 0; i < words.size(); ++i) {
      TLFont* font = i < 6 ? sans.get() : serif.get();
      // Each byte is inserted at its own index i, so the symbols keep the order of the string.
      paragraph->InsertSymbols(static_cast<std::uint8_t>(words[i]), 1, font, fill.get(),
                               static_cast<std::int32_t>(i), 1000);
    }
    box.Page().Layout(360);
    // The caret is put at the end here. The round-trip test checks that it is not kept, because
    // the read box has its caret at the start.
    box.caret = box.Page().SnapToCaret(TextPoint{400, 150});  // at the end
    // This shape goes under two nodes, "Band" and "Band copy". After reading, both nodes must
    // point to one object with a reference count of 2.
    shared = TGObject::Create(object_type::kRoundRectangle, 10, 300, 110, 360);
    shared->SetEffectList(glow.get());
    GObjectRef oval = TGObject::Create(object_type::kOval, 500, 300, 540, 340);
    oval->SetEffectList(fill.get());
    GObjectRef vector =
        TGObject::Create(object_type::kVectorSymbol, 600, 60, 700, 160, symbol.get());
    vector->SetEffectList(glow.get());

    RegionModel* window = &region;
    // The resulting tree is Region(Title Outer(Band Inner(Logo Band copy)) Dot). Inner carries
    // kState2 and Dot carries kState4, and the copy test checks that Dot's state survives.
    auto root = std::make_unique<TTreeGGroup>("Region", window, tree_flag::kState1);
    root->AddChild(std::make_unique<TTreePageObject>("Title", text, window, tree_flag::kState1),
                   true);
    auto outer = std::make_unique<TTreeGGroup>("Outer", window, tree_flag::kState1);
    outer->AddChild(std::make_unique<TTreeGObject>("Band", shared, window, tree_flag::kState1),
                    true);
    auto inner = std::make_unique<TTreeGGroup>("Inner", window, tree_flag::kState2);
    inner->AddChild(std::make_unique<TTreeGObject>("Logo", vector, window, tree_flag::kState1),
                    true);
    inner->AddChild(std::make_unique<TTreeGObject>("Band copy", shared, window, tree_flag::kState1),
                    true);
    outer->AddChild(std::move(inner), true);
    root->AddChild(std::move(outer), true);
    root->AddChild(std::make_unique<TTreeGObject>("Dot", oval, window, tree_flag::kState4), true);
    region.Objects().SetRoot(std::move(root));
    // Title is selected before saving, yet the round-trip test expects nothing selected after
    // reading, so selection is not part of what is read back.
    region.Objects().Select(region.Objects().Root()->FirstChild(), select_mode::kOnly);

    region.SetName("sample.rgn");
    region.SetFrameRect(Rect{30, 40, 830, 640});
    region.SetBackgroundColor(0x00405060);
    // The image lies in the same folder the test saves sample.rgn to, so it is stored as the bare
    // name "Back.TGA".
    region.SetBackgroundImage((folder / "Back.TGA").string(), 0x44000000);
    // Marked modified so the tests can check that a successful save clears the flag.
    region.SetModified(true);
  }

  RegionModel region;
  FontRef sans;
  FontRef serif;
  EffectListRef fill;
  EffectListRef glow;
  AISymbolRef symbol;
  GObjectRef text;
  GObjectRef shared;
};

TEST_F(RegionDocumentTest, ARegionRoundTripsThroughAFile) {
  const auto path = folder_ / "sample.rgn";
  {
    SampleRegion sample(folder_);
    ASSERT_TRUE(SaveRegionFile(sample.region, path).Succeeded());
    EXPECT_FALSE(sample.region.IsModified());
  }
  // These are made only after the sample is destroyed. The read text must use these very font and
  // effect objects, since the test compares pointers. The live count is taken after making them,
  // so they are not counted as leaks.
  const FontRef sans = testing::TestFont("DejaVu Sans", -24);
  const FontRef serif = testing::TestFont("Liberation Serif", -30);
  const EffectListRef glow = testing::TestEffects(effect_kind::kGlow);
  const LiveItems before = LiveItems::Count();

  RegionModel region(640, 480);
  RecordingFrameHost host;
  ASSERT_TRUE(OpenRegionFile(region, &host, path).Succeeded());
  // The first move is the stored rectangle {30, 40, 830, 640} widened by 2 on each side. It is
  // followed by a move to the exact rectangle and then "show".
  EXPECT_EQ(host.calls, (std::vector<std::string>{"caption sample.rgn", "move 28 38 832 642",
                                                  "move 30 40 830 640", "show"}));
  EXPECT_EQ(region.Name(), "sample.rgn");
  EXPECT_EQ(region.FrameRect(), (Rect{30, 40, 830, 640}));
  EXPECT_EQ(region.Width(), 800);
  EXPECT_EQ(region.Height(), 600);
  EXPECT_EQ(region.State().background_color, 0x00405060u);
  EXPECT_EQ(region.State().placement, 0x44000000u);
  EXPECT_EQ(region.State().background_name, "Back.TGA");  // beside the file: bare
  EXPECT_FALSE(region.IsModified());

  const TTreeObjectManager& objects = region.Objects();
  EXPECT_EQ(Names(*objects.Root()), "Region(Title Outer(Band Inner(Logo Band copy)) Dot)");
  EXPECT_FALSE(objects.Root()->AnySelected());
  // The nodes come in tree order: Title, Band, Logo, Band copy, Dot. That order is why nodes[1]
  // and nodes[3] are the two nodes of the shared shape and nodes[2] is the symbol.
  const std::vector<TTreeGObject*> nodes = ObjectNodes(objects);
  ASSERT_EQ(nodes.size(), 5u);
  for (const TTreeGObject* node : nodes) {
    EXPECT_EQ(node->Window(), &region);
  }
  // The shared shape: one object, counted by both nodes.
  EXPECT_EQ(nodes[1]->Object(), nodes[3]->Object());
  EXPECT_EQ(nodes[1]->Object()->ReferenceCount(), 2);
  EXPECT_EQ(nodes[1]->Object()->TypeCode(), object_type::kRoundRectangle);
  EXPECT_EQ(nodes[1]->Object()->Rectangle(), (Rect{10, 300, 110, 360}));
  EXPECT_EQ(nodes[1]->Object()->GetEffectList(), glow.get());
  // The vector symbol: its contours found again in the symbol in memory.
  ASSERT_TRUE(nodes[2]->Object()->IsA(classes::TFreeObject));
  const AISymbol* symbol = static_cast<const TFreeObject&>(*nodes[2]->Object()).Symbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->width, 10.0f);
  // The text box: its characters in their fonts, the caret at the start.
  ASSERT_TRUE(nodes[0]->IsA(classes::TTreePageObject));
  const auto& box = static_cast<const TPageObject&>(*nodes[0]->Object());
  const TLParagraph* paragraph = box.Page().Paragraphs().First();
  ASSERT_EQ(paragraph->SymbolCount(), static_cast<std::int32_t>(std::string("Title Два").size()));
  EXPECT_EQ(paragraph->SymbolAtIndex(0)->Font(), sans.get());
  EXPECT_EQ(paragraph->SymbolAtIndex(7)->Font(), serif.get());
  // Caret, anchor and end all sit at the start, so the read box has no selected text.
  EXPECT_EQ(box.caret, box.Page().SnapToCaret(TextPoint{40, 50}));
  EXPECT_EQ(box.anchor, box.caret);
  EXPECT_EQ(box.end, box.caret);
  EXPECT_EQ(box.CurrentFont(), sans.get());

  // Dropping the tree must release everything the read made, bringing the live counts back to what
  // they were before opening.
  region.Objects().SetRoot(nullptr);
  EXPECT_EQ(LiveItems::Count(), before);
}

TEST_F(RegionDocumentTest, ObjectsReadFromAFileAreCopiedIntoAnotherRegionAndSavedThere) {
  const auto path = folder_ / "sample.rgn";
  {
    SampleRegion sample(folder_);
    ASSERT_TRUE(SaveRegionFile(sample.region, path).Succeeded());
  }
  // Only objects are counted here, because the clipboard copies are compared against this count
  // after it is cleared.
  const std::size_t objects_before = LiveItems::Count().objects;
  {
    RegionModel read(640, 480);
    ASSERT_TRUE(OpenRegionFile(read, nullptr, path).Succeeded());
    TTreeObjectManager& objects = read.Objects();
    // Root's first and third children are Title and Dot; both are copied. The block then ends and
    // destroys `read`, so the clipboard copies must stand on their own.
    objects.Select(objects.Root()->FirstChild(), select_mode::kOnly);                 // Title
    objects.Select(objects.Root()->FirstChild()->Next()->Next(), select_mode::kAdd);  // Dot
    objects.CopySelection();
  }  // the copies outlive the region they came from

  {
    RegionModel target(320, 240);
    // The target starts with an unnamed, empty root. Its picture therefore begins with "(" and
    // holds only the pasted nodes.
    target.Objects().PasteAt(target.Objects().Root());
    EXPECT_EQ(Names(*target.Objects().Root()), "(Title Dot)");
    EXPECT_TRUE(target.IsModified());
    // The region's own manager keeps its undo store.
    target.Objects().Undo();
    EXPECT_EQ(Names(*target.Objects().Root()), "()");
    // Undoing back to the state the region was made in also clears the modified flag.
    EXPECT_FALSE(target.IsModified());
    target.Objects().Redo();
    EXPECT_EQ(Names(*target.Objects().Root()), "(Title Dot)");
    // Pasted nodes are bound to the region they were pasted into, not to the one they were copied
    // from.
    for (const TTreeGObject* node : ObjectNodes(target.Objects())) {
      EXPECT_EQ(node->Window(), &target);
    }
    const auto copied = folder_ / "copied.rgn";
    ASSERT_TRUE(SaveRegionFile(target, copied).Succeeded());

    RegionModel again(100, 100);
    ASSERT_TRUE(OpenRegionFile(again, nullptr, copied).Succeeded());
    EXPECT_EQ(Names(*again.Objects().Root()), "(Title Dot)");
    const std::vector<TTreeGObject*> nodes = ObjectNodes(again.Objects());
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_TRUE(nodes[0]->IsA(classes::TTreePageObject));
    const auto& box = static_cast<const TPageObject&>(*nodes[0]->Object());
    EXPECT_EQ(box.Page().Paragraphs().First()->SymbolAtIndex(0)->Code(), 'T');
    EXPECT_EQ(nodes[1]->Object()->Rectangle(), (Rect{500, 300, 540, 340}));
    // The low three bits of the flags hold the state. Dot's kState4 must survive copy, paste, save
    // and read.
    EXPECT_EQ(nodes[1]->Flags() & 7u, tree_flag::kState4);
  }
  ClearObjectClipboard();
  EXPECT_EQ(LiveItems::Count().objects, objects_before);
  // With the clipboard cleared, the object count is back to its value before the read. The indexed
  // count must also be zero.
  EXPECT_EQ(LiveItems::Count().indexed, 0u);
}

// The region is modified by the delete and the save clears the flag. Undo then brings Dot back,
// which the saved file lacks, so the region must count as modified again.
TEST_F(RegionDocumentTest, AStateUndoneToAfterASaveIsModified) {
  RegionModel region(320, 240);
  auto root = std::make_unique<TTreeGGroup>("", &region, tree_flag::kState1);
  root->AddChild(
      std::make_unique<TTreeGObject>("Dot", TGObject::Create(object_type::kOval, 10, 10, 50, 50),
                                     &region, tree_flag::kState1),
      true);
  region.Objects().SetRoot(std::move(root));
  region.Objects().Select(region.Objects().Root()->FirstChild(), select_mode::kOnly);
  region.Objects().DeleteSelection();
  ASSERT_TRUE(region.IsModified());
  ASSERT_TRUE(SaveRegionFile(region, folder_ / "saved.rgn").Succeeded());
  EXPECT_FALSE(region.IsModified());

  region.Objects().Undo();
  EXPECT_EQ(Names(*region.Objects().Root()), "(Dot)");
  EXPECT_TRUE(region.IsModified()) << "the file holds no Dot";
}

TEST_F(RegionDocumentTest, PythonsOleFileListsEveryStream) {
  const auto path = folder_ / "listed.rgn";
  {
    SampleRegion sample(folder_);
    ASSERT_TRUE(SaveRegionFile(sample.region, path).Succeeded());
  }
  // The saved file is listed by Python's olefile module. When that module cannot be run, the test
  // is skipped rather than failed.
  const auto listed = testing::ListWithOleFile(path);
  if (!listed.has_value()) {
    GTEST_SKIP() << "python3-olefile is not installed";
  }
  std::vector<std::pair<std::string, std::uint32_t>> streams;
  for (const testing::OleEntry& entry : *listed) {
    streams.emplace_back(entry.path, entry.first_word);
    // Every entry that is a stream, not a storage, must hold at least 8 bytes.
    EXPECT_TRUE(entry.storage || entry.size >= 8) << entry.path;
  }
  // first_word is the first 32-bit value of each stream; storages show 0. These match the outer
  // record tags the damaged cases below write, such as 2002, 3002, 9000 and 10101.
  EXPECT_EQ(streams, (std::vector<std::pair<std::string, std::uint32_t>>{
                         {"AI Symbol Stream", 8000},
                         {"Effect List Stream", 2002},
                         {"Font Stream", 1000},
                         {"Region Storage", 0},
                         {"Region Storage/Manager Object Stream", 9000},
                         {"Region Storage/Manager Tree Stream", 10101},
                         {"Region Storage/Region Stream", 3004},
                         {"Region Storage/Region Window Stream", 3002}}));
}

TEST_F(RegionDocumentTest, AFileMadeByHandOpens) {
  // The symbol at index 1 of the hand-made text must resolve to this font object in memory,
  // compared by pointer.
  const FontRef sans = testing::TestFont("DejaVu Sans", -20, 400);
  FixtureFile file = testing::MakeFixture(testing::HandMadeRegionStreams());
  RegionModel region(100, 100);
  RecordingFrameHost host;
  EXPECT_EQ(LoadRegionDocument(region, file.Root(), &host), hr::kOk);
  EXPECT_EQ(region.Name(), "Hand Made");
  EXPECT_EQ(region.FrameRect(), (Rect{10, 20, 330, 260}));
  EXPECT_EQ(region.State().background_color, 0x00112233u);
  EXPECT_EQ(region.State().placement, 0x22000000u);
  EXPECT_EQ(region.State().background_name, "back.tga");
  EXPECT_EQ(region.Width(), 720);
  EXPECT_EQ(region.Height(), 576);
  EXPECT_EQ(Names(*region.Objects().Root()), "Root(Text G(Rect))");
  const std::vector<TTreeGObject*> nodes = ObjectNodes(region.Objects());
  ASSERT_EQ(nodes.size(), 2u);
  const auto& box = static_cast<const TPageObject&>(*nodes[0]->Object());
  EXPECT_EQ(box.Page().Paragraphs().First()->SymbolAtIndex(1)->Code(), 'i');
  EXPECT_EQ(box.Page().Paragraphs().First()->SymbolAtIndex(1)->Font(), sans.get());
  EXPECT_EQ(nodes[1]->Object()->Rectangle(), (Rect{300, 40, 400, 90}));
  // The hand-made file gives the rectangle's node state 3 in the low three flag bits.
  EXPECT_EQ(nodes[1]->Flags() & 7u, 3u);
  EXPECT_EQ(host.calls.back(), "show");
}

// One table row: the records that replace the hand-made Region Stream, and the width, height,
// placement and background name the load must produce.
struct RegionStreamCase {
  const char* name;
  RecordBytes region_stream;
  std::int32_t width;
  std::int32_t height;
  std::uint32_t placement;
  std::string background;
};

void PrintTo(const RegionStreamCase& c, std::ostream* out) {
  *out << c.name;
}

class RegionStreamTest : public RegionDocumentTest,
                         public ::testing::WithParamInterface<RegionStreamCase> {};

// Only the Region Stream is replaced; every other stream stays hand-made.
TEST_P(RegionStreamTest, AbsentRecordsTakeTheirDefaults) {
  StreamSet streams = testing::HandMadeRegionStreams();
  streams["Region Storage/Region Stream"] = GetParam().region_stream;
  FixtureFile file = testing::MakeFixture(streams);
  RegionModel region(100, 100);
  // None of the table's streams holds a background color, so the 0x80 set here must survive the
  // load untouched.
  region.SetBackgroundColor(0x80);
  ASSERT_EQ(LoadRegionDocument(region, file.Root(), nullptr), hr::kOk);
  EXPECT_EQ(region.Width(), GetParam().width);
  EXPECT_EQ(region.Height(), GetParam().height);
  EXPECT_EQ(region.State().placement, GetParam().placement);
  EXPECT_EQ(region.State().background_name, GetParam().background);
  EXPECT_EQ(region.State().background_color, 0x80u);
}

// The expected values show which record is which: 3007 and 3008 give width and height, 3009 the
// placement, 3006 the image name. A missing size or a non-positive one gives 640 by 480. An image
// with no placement gets 5. Placement 0 drops the image, and 8192 is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, RegionStreamTest,
    ::testing::Values(RegionStreamCase{"NoSize", RecordBytes().Int(3009, 3).Text(3006, "a.tga"),
                                       640, 480, 3, "a.tga"},
                      RegionStreamCase{"NoPlacementFitsTheImage", RecordBytes().Text(3006, "b.bmp"),
                                       640, 480, 5, "b.bmp"},
                      RegionStreamCase{"NoImageNoPlacement",
                                       RecordBytes().Int(3007, 100).Int(3008, 50), 100, 50, 0, ""},
                      RegionStreamCase{"PlacementZeroDropsTheImage",
                                       RecordBytes().Int(3009, 0).Text(3006, "c.tga"), 640, 480, 0,
                                       ""},
                      RegionStreamCase{"NoSizeThatIsNone", RecordBytes().Int(3007, -5).Int(3008, 0),
                                       640, 480, 0, ""},
                      RegionStreamCase{"TheLargestSize",
                                       RecordBytes().Int(3007, 8192).Int(3008, 8192), 8192, 8192, 0,
                                       ""}),
    testing::CaseNameField());

// How a damaged region file fails: as a storage failure (returned) or a
// format failure (raised), with its code.
struct DamagedRegionCase {
  const char* name;
  std::function<void(StreamSet&)> damage;
  bool storage_failure;
  HResult code;
};

void PrintTo(const DamagedRegionCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedRegionTest : public RegionDocumentTest,
                          public ::testing::WithParamInterface<DamagedRegionCase> {};

TEST_P(DamagedRegionTest, FailsClosesTheFrameAndLeavesNothingBehind) {
  StreamSet streams = testing::HandMadeRegionStreams();
  GetParam().damage(streams);
  FixtureFile file = testing::MakeFixture(streams);
  const LiveItems before = LiveItems::Count();
  RegionModel region(100, 100);
  const TTreeGroup* tree = region.Objects().Root();
  RecordingFrameHost host;
  HResult returned = hr::kOk;
  // FormatFailureOf runs the load and gives the code of any FormatFailure raised. The two checks
  // below then require the expected code on one path and hr::kOk on the other.
  const HResult raised =
      testing::FormatFailureOf([&] { returned = LoadRegionDocument(region, file.Root(), &host); });
  EXPECT_EQ(GetParam().storage_failure ? returned : raised, GetParam().code);
  EXPECT_EQ(GetParam().storage_failure ? raised : returned, hr::kOk);
  // Whichever way the load fails, the frame host's last call must be "close".
  EXPECT_EQ(host.calls.back(), "close");
  // The region keeps its original root, so a failed load never swaps in a half-read tree.
  EXPECT_EQ(region.Objects().Root(), tree);
  EXPECT_EQ(LiveItems::Count().objects, before.objects + 0);
  EXPECT_EQ(LiveItems::Count(), before);
}

// Setting the entry to nullopt makes the fixture leave that stream out of the file.
void Remove(StreamSet& streams, const char* name) {
  streams[name] = std::nullopt;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRegionTest,
    ::testing::Values(
        DamagedRegionCase{"NoFontStream", [](StreamSet& s) { Remove(s, "Font Stream"); }, true,
                          hr::kFileNotFound},
        DamagedRegionCase{"NoEffectListStream",
                          [](StreamSet& s) { Remove(s, "Effect List Stream"); }, true,
                          hr::kFileNotFound},
        DamagedRegionCase{"NoSymbolStream", [](StreamSet& s) { Remove(s, "AI Symbol Stream"); },
                          true, hr::kFileNotFound},
        DamagedRegionCase{"NoRegionStorage",
                          [](StreamSet& s) {
                            // Every stream under "Region Storage/" is blanked, leaving no storage
                            // to open.
                            for (auto& [path, bytes] : s) {
                              if (path.starts_with("Region Storage/")) {
                                bytes = std::nullopt;
                              }
                            }
                          },
                          true, hr::kFileNotFound},
        DamagedRegionCase{"NoTreeStream",
                          [](StreamSet& s) { Remove(s, "Region Storage/Manager Tree Stream"); },
                          true, hr::kFileNotFound},
        DamagedRegionCase{"FontStreamWithoutTable",
                          [](StreamSet& s) { s["Font Stream"] = RecordBytes().Int(1001, 0); },
                          false, hr::kFail},
        DamagedRegionCase{"UnknownEffectKind",
                          [](StreamSet& s) {
                            // An effect of kind 4321, nested inside blocks 2002, 2003 and 2102.
                            // The reader raises kOutOfMemory for it.
                            s["Effect List Stream"] = RecordBytes().Block(
                                2002, RecordBytes().Block(
                                          2003, RecordBytes().Block(
                                                    2102, RecordBytes().U32(4321).U32(4).U32(0))));
                          },
                          false, hr::kOutOfMemory},
        DamagedRegionCase{"NameOfLength0",
                          [](StreamSet& s) {
                            // With the 256-byte case below: a window name record of length 0 and
                            // one of 256 bytes are both refused.
                            s["Region Storage/Region Window Stream"] =
                                RecordBytes().Header(3002, 0);
                          },
                          false, hr::kFail},
        DamagedRegionCase{"NameOfLength256",
                          [](StreamSet& s) {
                            s["Region Storage/Region Window Stream"] =
                                RecordBytes().Block(3002, RecordBytes().Raw(std::string(256, 'n')));
                          },
                          false, hr::kFail},
        DamagedRegionCase{"WidthOfLength2",
                          [](StreamSet& s) {
                            // A width record declaring a length of 2 is refused rather than read
                            // short.
                            s["Region Storage/Region Stream"] =
                                RecordBytes().Header(3007, 2).U16(9);
                          },
                          false, hr::kFail},
        // Larger than a size dialog gives: only memory without end to draw.
        DamagedRegionCase{
            "AWidthBeyond8192",
            [](StreamSet& s) { s["Region Storage/Region Stream"] = RecordBytes().Int(3007, 8193); },
            false, hr::kFail},
        DamagedRegionCase{"AHeightOf100000",
                          [](StreamSet& s) {
                            // Width 100 is fine, but a height of 100000 passes the 8192 limit that
                            // the table above accepts exactly.
                            s["Region Storage/Region Stream"] =
                                RecordBytes().Int(3007, 100).Int(3008, 100000);
                          },
                          false, hr::kFail},
        DamagedRegionCase{"NodeOfNoObject",
                          [](StreamSet& s) {
                            s["Region Storage/Manager Tree Stream"] = RecordBytes().Block(
                                10101, RecordBytes().Block(10201, RecordBytes().Int(10204, 7)));
                          },
                          false, hr::kFail},
        DamagedRegionCase{
            "SymbolOfNoSymbol",
            [](StreamSet& s) {
              s["Region Storage/Manager Object Stream"] = RecordBytes().Block(
                  9000, RecordBytes()
                            .Raw(testing::ObjectListSignature())
                            .Block(9101, RecordBytes().Int(9102, 2).Int(9103, 1).Block(
                                             9201, RecordBytes().Int(9202, 1)))
                            .Block(9101, RecordBytes().Int(9102, 10).Block(
                                             9201, RecordBytes().Int(9202, 1).Int(9203, 1))));
            },
            false, hr::kFail}),
    testing::CaseNameField());

TEST_F(RegionDocumentTest, AMaximizedFrameOrOneWithoutARectangleStaysWhereItIs) {
  FixtureFile file = testing::MakeFixture(testing::HandMadeRegionStreams());
  RegionModel region(100, 100);
  RecordingFrameHost maximized;
  maximized.maximized = true;
  // A maximized frame gets its caption and "show" but no moves, even though the file holds a
  // rectangle.
  ASSERT_EQ(LoadRegionDocument(region, file.Root(), &maximized), hr::kOk);
  EXPECT_EQ(maximized.calls, (std::vector<std::string>{"caption Hand Made", "show"}));

  StreamSet streams = testing::HandMadeRegionStreams();
  // The window stream is cut to its name record alone, so there is no rectangle to move the frame
  // to.
  streams["Region Storage/Region Window Stream"] = RecordBytes().Text(3002, "No Place");
  FixtureFile unplaced = testing::MakeFixture(streams);
  RecordingFrameHost host;
  ASSERT_EQ(LoadRegionDocument(region, unplaced.Root(), &host), hr::kOk);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"caption No Place", "show"}));
}

// The region's name is cut to what the reader takes; a background image's
// path is never cut: one the record cannot hold whole fails the write.
TEST_F(RegionDocumentTest, OverLongNamesAreCutButBackgroundPathsNever) {
  RegionModel region(320, 240);
  // A 300-byte name is written, and only its first 254 bytes are read back.
  region.SetName(std::string(300, 'n'));
  // "c:\\elsewhere\\" is 13 characters; adding 241 gives 254, exactly the record's limit.
  const std::string longest = "c:\\elsewhere\\" + std::string(241, 'b');
  ASSERT_EQ(longest.size(), kMaxRecordStringLength);
  region.SetBackgroundImage(longest, 0x22000000);
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  // The region's path lies in /titles, a folder other than the image's, so the full path is
  // stored, not a bare name.
  ASSERT_EQ(SaveRegionDocument(region, root.get(), "/titles/cut.rgn"), hr::kOk);
  RegionModel read(100, 100);
  ASSERT_EQ(LoadRegionDocument(read, root.get(), nullptr), hr::kOk);
  EXPECT_EQ(read.Name(), std::string(254, 'n'));
  EXPECT_EQ(read.State().background_name, longest);

  // One character over the limit, 255, makes the save raise FormatFailure with kInvalidName.
  // ADD_FAILURE is reached only if nothing is raised.
  region.SetBackgroundImage(longest + 'b', 0x22000000);
  const auto longer = CompoundFile::Create();
  const auto longer_root = longer->Root();
  try {
    SaveRegionDocument(region, longer_root.get(), "/titles/cut.rgn");
    ADD_FAILURE() << "a background path longer than its record was written";
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kInvalidName);
  }
}

struct BackgroundCase {
  const char* name;
  const char* background;
  const char* region;
  const char* stored;
};

void PrintTo(const BackgroundCase& c, std::ostream* out) {
  *out << c.name;
}

class StoredBackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(StoredBackgroundTest, IsBareInTheRegionsFolderOnly) {
  EXPECT_EQ(StoredBackgroundName(GetParam().background, GetParam().region), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredBackgroundTest,
    ::testing::Values(
        BackgroundCase{"SameFolder", "/titles/news/bg.tga", "/titles/news/a.rgn", "bg.tga"},
        BackgroundCase{"OtherCase", "C:\\Titles\\BG.tga", "c:\\titles\\a.rgn", "BG.tga"},
        BackgroundCase{"OtherSeparator", "c:/titles/bg.tga", "c:\\titles\\a.rgn", "bg.tga"},
        BackgroundCase{"FolderAbove", "/titles/bg.tga", "/titles/news/a.rgn", "/titles/bg.tga"},
        BackgroundCase{"FolderBelow", "/titles/news/bg.tga", "/titles/a.rgn",
                       "/titles/news/bg.tga"},
        BackgroundCase{"OtherFolder", "/other/bg.tga", "/titles/a.rgn", "/other/bg.tga"},
        BackgroundCase{"Bare", "bg.tga", "/titles/a.rgn", "bg.tga"},
        BackgroundCase{"None", "", "/titles/a.rgn", ""}),
    testing::CaseNameField());

}  // namespace
}  // namespace captrix
