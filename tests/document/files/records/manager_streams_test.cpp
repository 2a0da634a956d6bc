// A region's object tree in its two streams: the object list and the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/files/records/object_list.h"
#include "document/files/records/object_records.h"
#include "document/files/records/tree_records.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "tests/document/files/document_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/fixed_advance_font.h"

namespace captrix {
namespace {

using testing::FixtureFile;
using testing::FormatFailureOf;
using testing::LiveItems;
using testing::ObjectNodes;
using testing::RecordBytes;

// The names of the two streams that WriteStreams creates in the storage root and that ReadStreams
// opens there.
constexpr char kObjectStream[] = "Manager Object Stream";
constexpr char kTreeStream[] = "Manager Tree Stream";

// Creates a group with no parent and the given flags. The caller fills in its children and then
// hands it to SetRoot or AddChild.
std::unique_ptr<TTreeGGroup> Group(const std::string& name, std::uint32_t flags) {
  auto group = std::make_unique<TTreeGGroup>(name, nullptr, flags);
  return group;
}

// Picks the node class from the object: a TPageObject gets a TTreePageObject node and every other
// object a TTreeGObject. Both default to kState1.
std::unique_ptr<TTreeObject> Node(const std::string& name, GObjectRef object,
                                  std::uint32_t flags = tree_flag::kState1) {
  if (object->IsA(classes::TPageObject)) {
    return std::make_unique<TTreePageObject>(name, std::move(object), nullptr, flags);
  }
  return std::make_unique<TTreeGObject>(name, std::move(object), nullptr, flags);
}

// Creates an object of `type` spanning (left, 10)-(left + 20, 30). Giving each shape a different
// left edge keeps them apart in the written records.
GObjectRef Shape(std::int32_t type, std::int32_t left) {
  return TGObject::Create(type, left, 10, left + 20, 30);
}

// The tree as text: each node's kind, name and the flag bits a file keeps,
// groups with their members in brackets.
std::string Describe(const TTreeObject& node) {
  // Only the stored flag bits are printed. For example, "4:Region/8[]" is a kind-4 group named
  // Region with stored flags 8 and no members. Members follow in brackets, separated by spaces,
  // and are described recursively.
  std::string text = std::to_string(node.Kind()) + ":" + node.Name() + "/" +
                     std::to_string(node.Flags() & kStoredNodeFlags);
  if (const TTreeGroup* group = AsGroup(&node); group != nullptr) {
    text += "[";
    for (const TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
      text += (child == group->FirstChild() ? "" : " ") + Describe(*child);
    }
    text += "]";
  }
  return text;
}

class ManagerStreamsTest : public ::testing::Test {
 protected:
  // Swaps the default text font for the fixed-advance font for the whole test, and the destructor
  // puts the saved settings back. This makes the layout of text boxes predictable here and leaves
  // other tests with the default they expect.
  ManagerStreamsTest() {
    saved_defaults_ = DefaultTextFontSettings();
    DefaultTextFontSettings().font = testing::FixedAdvanceFonts::Request();
  }
  ~ManagerStreamsTest() override { DefaultTextFontSettings() = saved_defaults_; }

  // Writes manager_'s streams and reads them into reread_.
  void RoundTrip() {
    // Each call uses a new in-memory compound file. The streams are read into reread_, the manager
    // of a separate region, so reading never touches manager_'s own tree.
    const auto file = CompoundFile::Create();
    const auto root = file->Root();
    manager_.WriteStreams(root.get());
    reread_.ReadStreams(root.get());
  }

  std::vector<std::uint8_t> Written(const char* name) {
    // Writes every stream into a new file on each call and returns the whole contents of the named
    // stream, read from its start.
    const auto file = CompoundFile::Create();
    const auto root = file->Root();
    manager_.WriteStreams(root.get());
    std::unique_ptr<Stream> stream;
    EXPECT_EQ(root->OpenStream(name, stream), hr::kOk);
    return testing::StreamBytes(*stream);
  }

  // Declared first among the members, so it is destroyed last, after the regions and after any
  // text in them that uses its fonts.
  testing::FixedAdvanceFonts fonts_;
  DefaultTextFont saved_defaults_;
  // The managers of two regions: one writes, the other reads.
  RegionModel region_{640, 480};
  RegionModel reread_region_{640, 480};
  // References into the regions' own managers. The regions own the trees, and the fixture reaches
  // them only through these references.
  TTreeObjectManager& manager_ = region_.Objects();
  TTreeObjectManager& reread_ = reread_region_.Objects();
};

RecordBytes Signature() {
  // The 9001 record holds the signature text and its terminating zero byte. The reader compares
  // this text case by case: the SignatureInOtherCase row differs in the case of a single letter
  // and fails.
  return RecordBytes().Block(9001, RecordBytes().Raw("Object List (c) Firm Marvont").Byte(0));
}

TEST_F(ManagerStreamsTest, ATreeWithoutObjectsWritesTheSignatureAlone) {
  using namespace tree_tags;
  manager_.SetRoot(Group("Region", tree_flag::kState1 | tree_flag::kState4));
  // An open group's members carry the state bits, not the group.
  ASSERT_EQ(manager_.Root()->Flags() & kStoredNodeFlags, tree_flag::kOpen);
  // A tree with no objects writes an object stream that is just the 9000 list block holding the
  // signature record.
  const RecordBytes list = RecordBytes().Block(9000, Signature());
  EXPECT_EQ(Written(kObjectStream), list.bytes());
  // 37 payload bytes: the 8-byte 9001 header plus 29 bytes of signature text, counting its zero.
  EXPECT_EQ(list.size() - 8, 37u);
  // The tree stream is a single group record. It holds the group name as zero-terminated text,
  // then the stored flags 8, which is the kOpen bit checked above.
  const RecordBytes tree =
      RecordBytes().Block(kGroup, RecordBytes().Text(kGroupName, "Region").Int(kGroupFlags, 8));
  EXPECT_EQ(Written(kTreeStream), tree.bytes());

  RoundTrip();
  // The re-read root comes back as a kind-4 group with the same stored flags and no members.
  EXPECT_EQ(Describe(*reread_.Root()), "4:Region/8[]");
}

TEST_F(ManagerStreamsTest, ObjectsOfOtherTreesAreNotWritten) {
  // `outside` is in no node, so it gets no record and its saved index stays 0. The list is 45
  // bytes of 9000 header and signature plus one 76-byte rectangle record.
  const GObjectRef outside = Shape(object_type::kOval, 0);
  auto root = Group("", tree_flag::kState1);
  root->AddChild(Node("Rect", Shape(object_type::kRectangle, 5)), true);
  manager_.SetRoot(std::move(root));
  const std::vector<std::uint8_t> list = Written(kObjectStream);
  EXPECT_EQ(list.size(), 45u + 76u);
  // Offset 45 + 8 + 8 skips the list header with the signature, the 9101 header and the type
  // record's header, landing on the low byte of the type value.
  EXPECT_EQ(list[45 + 8 + 8], object_type::kRectangle);
  EXPECT_EQ(outside->SavedIndex(), 0);
}

TEST_F(ManagerStreamsTest, ASharedObjectIsWrittenOnceAndSharedAgain) {
  // Two nodes that name one object still produce exactly one 76-byte object record.
  const GObjectRef shared = Shape(object_type::kRectangle, 0);
  auto root = Group("", tree_flag::kState1);
  root->AddChild(Node("One", shared), true);
  auto group = Group("G", tree_flag::kState1);
  group->AddChild(Node("Two", shared), true);
  root->AddChild(std::move(group), true);
  manager_.SetRoot(std::move(root));
  EXPECT_EQ(Written(kObjectStream).size(), 45u + 76u);

  // Counted after the writer's objects already exist, so the difference measures only what reading
  // adds: one object shared by both nodes, with a reference count of 2, not a copy of the
  // original.
  const LiveItems before = LiveItems::Count();
  RoundTrip();
  const std::vector<TTreeGObject*> nodes = ObjectNodes(reread_);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->Object(), nodes[1]->Object());
  EXPECT_NE(nodes[0]->Object(), shared.get());
  EXPECT_EQ(nodes[0]->Object()->ReferenceCount(), 2);
  EXPECT_EQ(nodes[0]->Object()->SavedIndex(), 0);
  EXPECT_EQ(LiveItems::Count().objects, before.objects + 1);
}

TEST_F(ManagerStreamsTest, NestedGroupsComeBackInOrderWithoutSelection) {
  auto root = Group("Root", tree_flag::kState1);
  root->AddChild(Node("A", Shape(object_type::kRectangle, 0), tree_flag::kState2), true);
  auto outer = Group("Outer", tree_flag::kState1);
  outer->AddChild(Node("B", Shape(object_type::kOval, 1)), true);
  auto inner = Group("Inner", tree_flag::kState4);
  inner->AddChild(Node("C", Shape(object_type::kHorizontalLine, 2)), true);
  inner->AddChild(Node("D", Shape(object_type::kVerticalLine, 3)), true);
  outer->AddChild(std::move(inner), true);
  root->AddChild(std::move(outer), true);
  root->AddChild(Node("E", TGObject::Create(object_type::kTextBox, 0, 0, 50, 50)), true);
  manager_.SetRoot(std::move(root));
  // Selection and focus are set on the writer's tree. After the round trip no node carries the
  // selected or highlight bits and the root reports nothing selected, so neither is stored.
  manager_.Select(ObjectNodes(manager_)[1], select_mode::kOnly);
  manager_.SetFocus(ObjectNodes(manager_)[2], true, false);

  RoundTrip();
  // Kinds read back as 3 for the shape nodes, 4 for the groups and 5 for the text-box node. Outer
  // and Inner keep their state bits 1 and 4 on top of the open bit 8, the root keeps 8 alone, and
  // A keeps its kState2 value of 2.
  EXPECT_EQ(Describe(*reread_.Root()),
            "4:Root/8[3:A/2 4:Outer/9[3:B/1 4:Inner/12[3:C/1 3:D/1]] 5:E/1]");
  EXPECT_FALSE(reread_.Root()->AnySelected());
  for (const TTreeObject* node = reread_.Root(); node != nullptr; node = reread_.NextInTree(node)) {
    EXPECT_FALSE(node->HasFlags(tree_flag::kSelected | tree_flag::kHighlight)) << node->Name();
  }
}

TEST_F(ManagerStreamsTest, ATextBoxNodeLaysItsTextOutWithTheCaretAtTheStart) {
  GObjectRef object = TGObject::Create(object_type::kTextBox, 100, 50, 140, 150);
  auto& box = static_cast<TPageObject&>(*object);
  TLParagraph* paragraph = box.Page().Paragraphs().First();
  // Nine 'm' characters are inserted at index 0. The fixed-advance font gives them their 10 px
  // widths in the 40 px box (100 to 140).
  paragraph->InsertSymbols('m', 9, box.CurrentFont(), box.GetEffectList(), 0, 1000);
  // The stored caret lies to the right of the box (170 is past 140). After reading, the caret sits
  // at x 100, the box's left edge, with y 58 kept, and the anchor and end equal it.
  box.caret = TextPoint{170, 58};
  auto root = Group("", tree_flag::kState1);
  root->AddChild(Node("Text", object), true);
  manager_.SetRoot(std::move(root));

  RoundTrip();
  const std::vector<TTreeGObject*> nodes = ObjectNodes(reread_);
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_TRUE(nodes[0]->IsA(classes::TTreePageObject));
  const auto& read = static_cast<const TPageObject&>(*nodes[0]->Object());
  // 9 letters of 10 px in 40 px: three lines of 4, 4 and 1.
  EXPECT_EQ(read.Page().Paragraphs().First()->Lines().Count(), 3u);
  EXPECT_EQ(read.caret, (TextPoint{100, 58}));
  EXPECT_EQ(read.anchor, read.caret);
  EXPECT_EQ(read.end, read.caret);
}

// A tree stream around the given root payload, with an object list of one
// rectangle (number 1) and one text box (number 2).
FixtureFile TreeFixture(const RecordBytes& root_payload) {
  using namespace tree_tags;
  // Each 9101 record leads with the type and then gives the number that nodes refer to: the
  // rectangle is type 2, number 1, and the text box is type 1, number 2.
  const RecordBytes rectangle = RecordBytes().Int(9102, 2).Int(9103, 1);
  const RecordBytes text_box = RecordBytes().Int(9102, 1).Int(9103, 2);
  // Besides the 8999 record ahead of the list, the unknown 4242 record between the two objects is
  // skipped as well.
  FixtureFile file;
  // A record of another kind before the list is stepped over.
  file.Put(kObjectStream, RecordBytes()
                              .Ints(8999, {1, 2, 3})
                              .Block(9000, RecordBytes()
                                               .Raw(Signature())
                                               .Block(9101, rectangle)
                                               .Int(4242, 0)
                                               .Block(9101, text_box)));
  file.Put(kTreeStream, RecordBytes().Block(kGroup, root_payload));
  return file;
}

RecordBytes ObjectNode(std::uint32_t tag, std::uint32_t number) {
  using namespace tree_tags;
  // A node record of `tag` holding the name "N", stored flags 1 and the object number that
  // ReadStreams looks up in the object list.
  return RecordBytes().Block(
      tag, RecordBytes().Text(kNodeName, "N").Int(kNodeFlags, 1).Int(kObjectNumber, number));
}

TEST_F(ManagerStreamsTest, AnObjectNodeNamingATextBoxIsAPlainNode) {
  using namespace tree_tags;
  // A plain object node may name the text box (number 2). It reads back as kind 3, not as the
  // text-box node kind 5.
  FixtureFile file = TreeFixture(ObjectNode(kObjectNode, 2));
  manager_.ReadStreams(file.Root());
  EXPECT_EQ(Describe(*manager_.Root()), "4:/8[3:N/1]");
}

TEST_F(ManagerStreamsTest, StoredFlagsKeepTheStateAndOpenBitsOnly) {
  using namespace tree_tags;
  // Group flags with all of the high 28 bits set keep only 8. Node flags of 0xFFFF keep 15, the
  // state bits and the open bit. The group records inside the second node are skipped, so that
  // node is nameless with flags 1.
  FixtureFile file = TreeFixture(
      RecordBytes()
          .Int(kGroupFlags, 0xFFFFFFF0)
          .Block(kObjectNode, RecordBytes().Int(kObjectNumber, 1).Int(kNodeFlags, 0xFFFF))
          // Group records inside a node are not the node's.
          .Block(kObjectNode,
                 RecordBytes().Text(kGroupName, "X").Int(kGroupFlags, 2).Int(kObjectNumber, 1)));
  manager_.ReadStreams(file.Root());
  EXPECT_EQ(Describe(*manager_.Root()), "4:/8[3:/15 3:/1]");
}

TEST_F(ManagerStreamsTest, AnUnterminatedNameOf256BytesIsCut) {
  using namespace tree_tags;
  // A 256-byte name with no zero keeps its first 255 bytes. The NameOf257 row shows that 257 bytes
  // fail instead.
  FixtureFile file = TreeFixture(RecordBytes()
                                     .Block(kGroupName, RecordBytes().Raw(std::string(256, 'n')))
                                     .Raw(ObjectNode(kObjectNode, 1)));
  manager_.ReadStreams(file.Root());
  EXPECT_EQ(manager_.Root()->Name(), std::string(255, 'n'));
}

TEST_F(ManagerStreamsTest, AnObjectNoNodeTakesIsFreed) {
  using namespace tree_tags;
  const LiveItems before = LiveItems::Count();
  // The list reads both objects, but only number 1 is named by a node. The unnamed text box is
  // released during the read, leaving one more live object and no item still counted as indexed.
  FixtureFile file = TreeFixture(ObjectNode(kObjectNode, 1));
  manager_.ReadStreams(file.Root());
  EXPECT_EQ(LiveItems::Count().objects, before.objects + 1);
  EXPECT_EQ(LiveItems::Count().indexed, 0u);
}

struct BadStreamsCase {
  const char* name;
  // `file` is a factory, so each generated test builds and owns its own compound file.
  std::function<FixtureFile()> file;
};

// Lets gtest print a row by its name instead of dumping the function object.
void PrintTo(const BadStreamsCase& bad, std::ostream* out) {
  *out << bad.name;
}

class BadManagerStreamsTest : public ManagerStreamsTest,
                              public ::testing::WithParamInterface<BadStreamsCase> {};

TEST_P(BadManagerStreamsTest, FailAndKeepTheTreeAndNothingElse) {
  // The manager holds a tree named "Kept" before the read. Every bad file must fail with kFail,
  // leave "Kept" as the root, and allocate nothing that outlives the call.
  FixtureFile file = GetParam().file();
  manager_.SetRoot(Group("Kept", tree_flag::kState1));
  const LiveItems before = LiveItems::Count();
  EXPECT_EQ(FormatFailureOf([&] { manager_.ReadStreams(file.Root()); }), hr::kFail);
  EXPECT_EQ(manager_.Root()->Name(), "Kept");
  EXPECT_EQ(LiveItems::Count(), before);
}

FixtureFile WithObjectList(const RecordBytes& list) {
  using namespace tree_tags;
  FixtureFile file;
  file.Put(kObjectStream, list);
  file.Put(kTreeStream, RecordBytes().Block(kGroup, RecordBytes()));
  return file;
}

FixtureFile WithTreeStream(const RecordBytes& tree) {
  // Starts from the valid TreeFixture list and puts `tree` in the tree stream, so that only the
  // tree can make the read fail.
  FixtureFile file = TreeFixture(RecordBytes());
  file.Put(kTreeStream, tree);
  return file;
}

// Groups nested `depth` deep below the root, the last holding a node.
RecordBytes Nested(int depth) {
  using namespace tree_tags;
  // Wraps from the inside out: a depth of 2 gives group(group(node)), under the root group that
  // TreeFixture adds.
  RecordBytes payload = ObjectNode(kObjectNode, 1);
  for (int i = 0; i < depth; ++i) {
    payload = RecordBytes().Block(kGroup, payload);
  }
  return payload;
}

std::vector<BadStreamsCase> BadStreamsCases() {
  using namespace tree_tags;
  // The rows cover two kinds of fault. In the list: a signature in another case, no signature, no
  // 9000 list, and an object record without its leading type. In the tree: an empty stream, a top
  // record that is not a group, object numbers 0 or not in the list, a node without a number, a
  // text-box node naming a rectangle, an empty or 257-byte name, 2-byte flags, and nesting as deep
  // as kMaxTreeDepth.
  return {
      BadStreamsCase{"SignatureInOtherCase",
                     [] {
                       return WithObjectList(RecordBytes().Block(
                           9000,
                           RecordBytes().Block(
                               9001, RecordBytes().Raw("Object list (c) Firm Marvont").Byte(0))));
                     }},
      BadStreamsCase{"NoSignature",
                     [] {
                       // The list's first record is an object rather than the signature.
                       return WithObjectList(
                           RecordBytes().Block(9000, RecordBytes().Block(9101, RecordBytes())));
                     }},
      BadStreamsCase{"NoList", [] { return WithObjectList(RecordBytes().Int(1234, 0)); }},
      BadStreamsCase{"BadObjectRecord",
                     [] {
                       // The signature is right, but the object record starts with its number and
                       // has no type record.
                       return WithObjectList(RecordBytes().Block(
                           9000,
                           RecordBytes().Raw(Signature()).Block(9101, RecordBytes().Int(9103, 1))));
                     }},
      BadStreamsCase{"EmptyTreeStream", [] { return WithTreeStream(RecordBytes()); }},
      BadStreamsCase{"TreeNotAGroup", [] { return WithTreeStream(ObjectNode(kObjectNode, 1)); }},
      BadStreamsCase{"NumberZero", [] { return TreeFixture(ObjectNode(kObjectNode, 0)); }},
      BadStreamsCase{"NumberNone", [] { return TreeFixture(ObjectNode(kObjectNode, 3)); }},
      BadStreamsCase{"NoNumber",
                     [] {
                       return TreeFixture(
                           RecordBytes().Block(kObjectNode, RecordBytes().Text(kNodeName, "N")));
                     }},
      BadStreamsCase{"TextBoxNodeOfARectangle",
                     [] { return TreeFixture(ObjectNode(kTextBoxNode, 1)); }},
      BadStreamsCase{"EmptyName", [] { return TreeFixture(RecordBytes().Header(kGroupName, 0)); }},
      BadStreamsCase{"NameOf257",
                     [] {
                       // One byte longer than the unterminated 256-byte name that
                       // AnUnterminatedNameOf256BytesIsCut still accepts.
                       return TreeFixture(RecordBytes().Block(
                           kGroupName, RecordBytes().Raw(std::string(257, 'n'))));
                     }},
      BadStreamsCase{"FlagsOf2",
                     [] { return TreeFixture(RecordBytes().Header(kGroupFlags, 2).U16(1)); }},
      BadStreamsCase{"TooDeep", [] { return TreeFixture(Nested(kMaxTreeDepth)); }}};
}

INSTANTIATE_TEST_SUITE_P(Table, BadManagerStreamsTest, ::testing::ValuesIn(BadStreamsCases()),
                         testing::CaseNameField());

TEST_F(ManagerStreamsTest, TheDeepestTreeReadBackIsTheDeepestWritten) {
  // kMaxTreeDepth - 1 nested groups under the root is the deepest tree that reads. It must also
  // write and read back describing the same.
  FixtureFile deepest = TreeFixture(Nested(kMaxTreeDepth - 1));
  manager_.ReadStreams(deepest.Root());
  RoundTrip();
  EXPECT_EQ(Describe(*reread_.Root()), Describe(*manager_.Root()));

  // One group further down and the tree is refused before anything is
  // written.
  TTreeObject* node = manager_.Root();
  // Follows first children down to the innermost group, whose first child is the object node.
  while (AsGroup(node)->FirstChild()->IsA(classes::TTreeGGroup)) {
    node = AsGroup(node)->FirstChild();
  }
  auto deeper = Group("Deeper", tree_flag::kState1);
  deeper->AddChild(Node("Leaf", Shape(object_type::kRectangle, 0)), true);
  AsGroup(node)->AddChild(std::move(deeper), true);
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  // Writing fails with kFail, and the object stream does not exist afterwards, so the depth is
  // checked before any stream is created.
  EXPECT_EQ(FormatFailureOf([&] { manager_.WriteStreams(root.get()); }), hr::kFail);
  std::unique_ptr<Stream> stream;
  EXPECT_EQ(root->OpenStream(kObjectStream, stream), hr::kFileNotFound);
}

}  // namespace
}  // namespace captrix
