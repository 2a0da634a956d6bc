/*
 * Tests tree items and groups: their default flags, cloning, inserting and unlinking members, the
 * Any/All member scans, and how opening, closing, selecting and state changes move flags between a
 * group and its members. Most tests build a tree from text with TreeText::Build, find nodes by
 * name and compare the TreeText::Describe output. In that output "(...)" is an open graphic group,
 * "[...]" a closed one and "*" follows a selected node. Nodes directly below the built root sit at
 * depth 1, and their members sit at depth 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "document/tree/tree_group.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::TreeText;

// Every state bit and every per-node mark at once, so a test can see which bits a constructor, a
// copy or a scan keeps or ignores.
constexpr std::uint32_t kAllMarks = tree_flag::kStateMask | tree_flag::kHighlight |
                                    tree_flag::kSelected | tree_flag::kShown | tree_flag::kFocus;

// Default nodes start with state 1 only; a group also gets the open bit.
TEST(TreeNodesTest, ConstructorsSetKindFlagsAndName) {
  const TLTreeItem item;
  EXPECT_EQ(item.Kind(), tree_kind::kItem);
  EXPECT_EQ(item.Flags(), tree_flag::kState1);
  EXPECT_EQ(item.Name(), "");

  const TTreeGroup group;
  EXPECT_EQ(group.Kind(), tree_kind::kGroup);
  EXPECT_EQ(group.Flags(), tree_flag::kState1 | tree_flag::kOpen);

  // Named: the flags as given (a group also open).
  EXPECT_EQ(TLTreeItem("a", tree_flag::kState4).Flags(), tree_flag::kState4);
  EXPECT_EQ(TTreeGroup("g", 0).Flags(), tree_flag::kOpen);

  // A null source gives the default node.
  const TLTreeItem from_null(static_cast<const TLTreeItem*>(nullptr));
  EXPECT_EQ(from_null.Flags(), tree_flag::kState1);
  EXPECT_EQ(from_null.Name(), "");
}

TEST(TreeNodesTest, CopiesDropTheFocusAndHighlightMarksOnly) {
  const TLTreeItem item("a", kAllMarks);
  const std::unique_ptr<TTreeObject> clone = item.Clone();
  // A clone keeps the selected, shown and state bits; only focus and highlight are dropped.
  EXPECT_EQ(clone->Flags(), kAllMarks & ~(tree_flag::kFocus | tree_flag::kHighlight));
  EXPECT_EQ(clone->Name(), "a");
  EXPECT_EQ(clone->Kind(), tree_kind::kItem);

  // A closed group copies closed, with every member cloned in order and the
  // depths worked out anew.
  const auto root = TreeText::Build("G(x H[y z] w)");
  TTreeObject* g = TreeText::Find(root.get(), "G");
  // Marks on both G and the nested z show that the drop applies to the copied root and to members
  // at any depth.
  g->SetFlags(tree_flag::kFocus | tree_flag::kHighlight);
  TreeText::Find(root.get(), "z")->SetFlags(tree_flag::kFocus | tree_flag::kSelected);
  const std::unique_ptr<TTreeObject> copy = g->Clone();
  // The copy keeps the graphic group class; the assert guards the AsGroup cast below.
  ASSERT_TRUE(copy->IsA(classes::TTreeGGroup));
  EXPECT_EQ(TreeText::Describe(*AsGroup(copy.get())), "x H[y z*] w");
  EXPECT_FALSE(copy->HasFlags(tree_flag::kFocus | tree_flag::kHighlight));
  // G sat at depth 1, but its copy is a free root.
  EXPECT_EQ(copy->Depth(), 0);
  EXPECT_EQ(copy->Parent(), nullptr);
  const TTreeObject* z = TreeText::Find(copy.get(), "z");
  // Depth counts from the copy: copy 0, H 1, z 2.
  EXPECT_EQ(z->Depth(), 2);
  EXPECT_FALSE(z->HasFlags(tree_flag::kFocus));
  // The source is left as it was.
  EXPECT_EQ(TreeText::Describe(*root), "G(x H[y z*] w)");
  // G still has three children, so Clone copied them rather than moving them out.
  EXPECT_EQ(AsGroup(g)->ChildCount(), 3);
}

// One InsertChild call: the sibling to place against, the insert mode, and the Describe text of G
// afterwards.
struct InsertCase {
  const char* name;
  const char* sibling;  // in the group; "foreign" for a node of another group, "" for none
  // An insert_mode value, or an out-of-range int to test refusal.
  int mode;
  const char* expected;
};

void PrintTo(const InsertCase& c, std::ostream* os) {
  *os << c.name;
}

class InsertChildTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertChildTest, PlacesTheChildOrRefusesIt) {
  const InsertCase& c = GetParam();
  // F(f) exists only to give the foreign case a node from another group.
  const auto root = TreeText::Build("G(a b c) F(f)");
  auto* group = AsGroup(TreeText::Find(root.get(), "G"));
  TTreeObject* sibling = std::string(c.sibling) == "foreign" ? TreeText::Find(root.get(), "f")
                                                             : TreeText::Find(group, c.sibling);
  // An empty sibling name is forced to null, whatever Find returned for it.
  if (std::string(c.sibling).empty()) {
    sibling = nullptr;
  }
  std::unique_ptr<TTreeObject> child = std::make_unique<TLTreeItem>("n", tree_flag::kState1);
  // InsertChild returns the placed node, or null when it refuses.
  TTreeObject* inserted = group->InsertChild(std::move(child), sibling, c.mode);
  EXPECT_EQ(TreeText::Describe(*group), c.expected);
  if (inserted == nullptr) {
    EXPECT_NE(child, nullptr) << "a refused child stays with the caller";
    EXPECT_EQ(group->ChildCount(), 3);
  } else {
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(inserted->Parent(), group);
    // G is at depth 1 below the built root, so its new member is at depth 2.
    EXPECT_EQ(inserted->Depth(), 2);
    EXPECT_EQ(group->ChildCount(), 4);
  }
}

// Before and after need a sibling inside G, while front and end need none. A sibling from F, a
// missing sibling for before or after, and mode 4 are all refused and leave G as "a b c".
INSTANTIATE_TEST_SUITE_P(
    Modes, InsertChildTest,
    ::testing::Values(InsertCase{"before_first", "a", insert_mode::kBefore, "n a b c"},
                      InsertCase{"before_middle", "b", insert_mode::kBefore, "a n b c"},
                      InsertCase{"after_middle", "b", insert_mode::kAfter, "a b n c"},
                      InsertCase{"after_last", "c", insert_mode::kAfter, "a b c n"},
                      InsertCase{"front", "", insert_mode::kFront, "n a b c"},
                      InsertCase{"end", "", insert_mode::kEnd, "a b c n"},
                      InsertCase{"foreign_sibling", "foreign", insert_mode::kAfter, "a b c"},
                      InsertCase{"no_sibling_before", "", insert_mode::kBefore, "a b c"},
                      InsertCase{"no_sibling_after", "", insert_mode::kAfter, "a b c"},
                      InsertCase{"unknown_mode", "a", 4, "a b c"}),
    testing::CaseNameField());

TEST(TreeNodesTest, InsertingASubtreeWorksOutEveryDepth) {
  const auto root = TreeText::Build("G(a)");
  auto subtree = TreeText::Build("H(I(x))");
  // Unlink takes H out of its built root and hands back ownership, so H is a free node that
  // AddChild can take.
  std::unique_ptr<TTreeObject> h = TreeText::Find(subtree.get(), "H")->Unlink();
  auto* g = AsGroup(TreeText::Find(root.get(), "G"));
  g->AddChild(std::move(h), true);
  EXPECT_EQ(TreeText::Find(root.get(), "x")->Depth(), 4);
  EXPECT_EQ(TreeText::Find(root.get(), "H")->Depth(), 2);
}

TEST(TreeNodesTest, UnlinkingTheFirstOrOnlyChild) {
  const auto root = TreeText::Build("G(a b c) H(h)");
  auto* g = AsGroup(TreeText::Find(root.get(), "G"));
  // Removing the head must move FirstChild on and clear the new head's Prev.
  std::unique_ptr<TTreeObject> a = g->FirstChild()->Unlink();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(g->FirstChild()->Name(), "b");
  EXPECT_EQ(g->FirstChild()->Prev(), nullptr);
  EXPECT_EQ(g->ChildCount(), 2);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->Next(), nullptr);
  // An unlinked node is reset to a free root with no parent, no next node and depth 0.
  EXPECT_EQ(a->Depth(), 0);
  // Unlinking a node no group holds hands nothing back.
  EXPECT_EQ(a->Unlink(), nullptr);

  auto* h = AsGroup(TreeText::Find(root.get(), "H"));
  const std::unique_ptr<TTreeObject> only = h->FirstChild()->Unlink();
  EXPECT_EQ(h->FirstChild(), nullptr);
  EXPECT_EQ(h->ChildCount(), 0);
  EXPECT_FALSE(h->HasChildren());
  EXPECT_EQ(h->LastChild(), nullptr);
}

// One pair of member scans and the flag bit it reads.
struct ScanCase {
  const char* name;
  std::uint32_t bit;
  // The scans are held as member function pointers and called as (node.*any)(), so one test body
  // covers every pair.
  bool (TTreeObject::*any)() const;
  bool (TTreeObject::*all)() const;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name;
}

class MemberScanTest : public ::testing::TestWithParam<ScanCase> {};

// An empty group has no member with the bit and none without it, so Any is false and All is true.
// A leaf has no members and answers false to both, even with every bit set on itself.
TEST_P(MemberScanTest, EmptyGroupsAnswerFalseAndTrue) {
  const ScanCase& c = GetParam();
  const TTreeGroup empty("e", kAllMarks);
  EXPECT_FALSE((empty.*c.any)());
  EXPECT_TRUE((empty.*c.all)());
  const TLTreeItem leaf("l", kAllMarks);
  EXPECT_FALSE((leaf.*c.any)());
  EXPECT_FALSE((leaf.*c.all)());
}

TEST_P(MemberScanTest, MembersDecideAndMemberGroupsAnswerForThemselves) {
  const ScanCase& c = GetParam();
  auto root = TreeText::Build("a b G(c)");
  // Build gives every node state 1, so it is cleared first: each node then starts with none of the
  // scanned bits, which matters for the state1 case.
  for (const char* name : {"a", "b", "G", "c"}) {
    TreeText::Find(root.get(), name)->ClearFlags(tree_flag::kState1);
  }
  EXPECT_FALSE((root.get()->*c.any)());
  TreeText::Find(root.get(), "c")->SetFlags(c.bit);
  EXPECT_TRUE((root.get()->*c.any)()) << "found in a member group";
  EXPECT_FALSE((root.get()->*c.all)());
  TreeText::Find(root.get(), "a")->SetFlags(c.bit);
  TreeText::Find(root.get(), "b")->SetFlags(c.bit);
  // a, b and c now carry the bit, so All holds even though G itself lacks it.
  EXPECT_TRUE((root.get()->*c.all)());
  // The member group's own bit does not count for All: its member does.
  TTreeObject* g = TreeText::Find(root.get(), "G");
  g->SetFlags(c.bit);
  TreeText::Find(root.get(), "c")->ClearFlags(c.bit);
  EXPECT_FALSE((root.get()->*c.all)());
}

// Each row pairs a flag bit with its Any and All scans.
INSTANTIATE_TEST_SUITE_P(
    Bits, MemberScanTest,
    ::testing::Values(
        ScanCase{"selected", tree_flag::kSelected, &TTreeObject::AnySelected,
                 &TTreeObject::AllSelected},
        ScanCase{"state1", tree_flag::kState1, &TTreeObject::AnyState1, &TTreeObject::AllState1},
        ScanCase{"state2", tree_flag::kState2, &TTreeObject::AnyState2, &TTreeObject::AllState2},
        ScanCase{"state4", tree_flag::kState4, &TTreeObject::AnyState4, &TTreeObject::AllState4}),
    testing::CaseNameField());

TEST(TreeNodesTest, SelectingInsideClosedGroupsOpensEveryOneAbove) {
  const auto root = TreeText::Build("A[B[x y]] z");
  // Selecting x inside two closed groups opens both B and A; the members that come into view, such
  // as y, become shown too.
  TreeText::Find(root.get(), "x")->Select();
  EXPECT_EQ(TreeText::Describe(*root), "A(B(x* y)) z");
  EXPECT_TRUE(TreeText::Find(root.get(), "y")->HasFlags(tree_flag::kShown));
}

TEST(TreeNodesTest, ClosingAGroupSumsUpItsMembers) {
  auto root = TreeText::Build("G(a b H(c))");
  TTreeObject* g = TreeText::Find(root.get(), "G");
  TreeText::Find(root.get(), "a")->SetFlags(tree_flag::kState4);
  TreeText::Find(root.get(), "c")->SetFlags(tree_flag::kState2);
  // Closing G sums its members' states. a has states 1 and 4, c has 1 and 2, and Build gave every
  // node state 1, so G gets all three bits, which is kStateMask.
  AsGroup(g)->SetOpen(false);
  // Nothing selected: the group stays unselected; member groups close too.
  EXPECT_EQ(TreeText::Describe(*root), "G[a b H[c]]");
  EXPECT_EQ(g->GetState(), tree_flag::kStateMask);
  EXPECT_FALSE(TreeText::Find(root.get(), "a")->HasFlags(tree_flag::kShown));

  // Opening hands the state back to the members; one selected member then
  // selects the whole group on closing.
  AsGroup(g)->SetOpen(true);
  // Opening clears the group's own state back to 0.
  EXPECT_EQ(g->GetState(), 0u);
  EXPECT_TRUE(TreeText::Find(root.get(), "a")->HasFlags(tree_flag::kShown));
  TreeText::Find(root.get(), "c")->SetFlags(tree_flag::kSelected);
  // With c selected, closing G selects G and every member, including the nested H.
  AsGroup(g)->SetOpen(false);
  EXPECT_EQ(TreeText::Describe(*root), "G*[a* b* H*[c*]]");
}

TEST(TreeNodesTest, DeselectingInsideASelectedClosedGroupOpensIt) {
  const auto root = TreeText::Build("G[a b]");
  // Selecting a closed group selects it and all its members.
  TreeText::Find(root.get(), "G")->Select();
  EXPECT_EQ(TreeText::Describe(*root), "G*[a* b*]");
  TreeText::Find(root.get(), "a")->Deselect();
  // Deselecting one member opens G and clears G's selection, while b stays selected.
  EXPECT_EQ(TreeText::Describe(*root), "G(a b*)");
  TreeText::Find(root.get(), "G")->Deselect();
  // Deselecting the open group clears its remaining selected member too.
  EXPECT_EQ(TreeText::Describe(*root), "G(a b)");
}

TEST(TreeNodesTest, StateChangesOpenAClosedGroupWhoseSummaryTheyBreak) {
  const auto root = TreeText::Build("G[a b]");
  TTreeObject* g = TreeText::Find(root.get(), "G");
  TTreeObject* a = TreeText::Find(root.get(), "a");
  // Every member is visible: setting that again keeps the group closed.
  a->SetState(tree_flag::kState1);
  EXPECT_FALSE(g->HasFlags(tree_flag::kOpen));
  a->SetState(tree_flag::kState2);
  EXPECT_TRUE(g->HasFlags(tree_flag::kOpen));

  AsGroup(g)->SetOpen(false);
  // Closing again sums a and b into states 1 and 2.
  EXPECT_EQ(g->GetState(), tree_flag::kState1 | tree_flag::kState2);
  // A closed group takes a state for all its members.
  g->ClearState(tree_flag::kState2);
  EXPECT_FALSE(g->HasFlags(tree_flag::kOpen));
  EXPECT_EQ(g->GetState(), tree_flag::kState1);
  EXPECT_EQ(a->GetState(), tree_flag::kState1);
  g->SetState(tree_flag::kState4);
  // b had state 1 and now also has 4, so SetState on a closed group adds the bit to each member's
  // state.
  EXPECT_EQ(TreeText::Find(root.get(), "b")->GetState(), tree_flag::kState1 | tree_flag::kState4);
  TreeText::Find(root.get(), "b")->ClearState(tree_flag::kState4);
  // Clearing 4 on b alone breaks the summary G holds, so G opens.
  EXPECT_TRUE(g->HasFlags(tree_flag::kOpen));
}

TEST(TreeNodesTest, NamesAreCutSafely) {
  TLTreeItem item;
  // 300 characters are cut to kMaxNodeNameLength.
  item.SetName(std::string(300, 'n'));
  EXPECT_EQ(item.Name(), std::string(kMaxNodeNameLength, 'n'));
  // The view holds five bytes with a NUL after "ab"; only the part before the NUL is kept.
  item.SetName(std::string_view("ab\0cd", 5));
  EXPECT_EQ(item.Name(), "ab");
  // The constructor cuts names the same way SetName does.
  EXPECT_EQ(TLTreeItem(std::string(400, 'x'), 0).Name().size(), kMaxNodeNameLength);
}

// IsInside is true for a parent, a grandparent or the root. It is false for the node itself, an
// unrelated node, null, or a descendant.
TEST(TreeNodesTest, IsInsideAnswersForStrictAncestorsOnly) {
  const auto root = TreeText::Build("G(H(x)) y");
  TTreeObject* x = TreeText::Find(root.get(), "x");
  EXPECT_TRUE(x->IsInside(TreeText::Find(root.get(), "G")));
  EXPECT_TRUE(x->IsInside(root.get()));
  EXPECT_FALSE(x->IsInside(x));
  EXPECT_FALSE(x->IsInside(TreeText::Find(root.get(), "y")));
  EXPECT_FALSE(x->IsInside(nullptr));
  EXPECT_FALSE(root->IsInside(x));
}

}  // namespace
}  // namespace captrix
