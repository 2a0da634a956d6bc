/*
 * Tests TTreeManager on small trees built from text by TreeText. In that text, parentheses mark an
 * open group, square brackets a closed one, and a trailing "*" marks a selected node. The fixture
 * builds a tree, wraps it in TestTreeManager bound to box_, and reads results back through Shown
 * (display order) and Tree (structure with marks). The tests cover display order and indexing,
 * focus and anchor upkeep, selection modes, drops, removals, repaint notifications, state
 * summaries, undo slots and rubber-band selection. Most tests call Make first, since every helper
 * reads manager_.
 */
#include "document/tree/tree_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "document/tree/band_selection.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "tests/document/tree/tree_text.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_undo_list_dialogs.h"
#include "tests/support/recording_tree_box.h"

namespace captrix {
namespace {

using testing::RecordingTreeBox;
using testing::TreeText;

// Inherits the manager's constructors and answers GetWindow with no window, so the manager can be
// built with nothing on screen.
class TestTreeManager final : public TTreeManager {
 public:
  using TTreeManager::TTreeManager;
  WindowHandle GetWindow() override { return nullptr; }
};

// An undo store whose snapshots hold nothing but their action code.
class KindStore final : public TUndo {
 protected:
  // Keeps only the kind it is given, which is all the undo tests read back through
  // Slot(n)->Kind().
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override {
    return std::make_unique<TUndoScript>(kind);
  }
};

class TreeManagerTest : public ::testing::Test {
 protected:
  // Each call builds a fresh tree and manager and assigns it over manager_, so tests that loop
  // over cases start clean every pass.
  void Make(std::string_view text) {
    manager_ = std::make_unique<TestTreeManager>(&box_, TreeText::Build(text));
  }
  TTreeObject* N(std::string_view name) const { return TreeText::Find(manager_->Root(), name); }
  std::string Tree() const { return TreeText::Describe(*manager_->Root()); }
  // The names in display order.
  std::string Shown() const {
    std::string names;
    for (const TTreeObject* node = manager_->Root(); node != nullptr;
         node = manager_->NextVisible(node)) {
      names += names.empty() ? "" : " ";
      names += node->Name();
    }
    return names;
  }
  // Adds in kAdd mode, so earlier selections are kept.
  void SelectEach(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      manager_->Select(N(name), select_mode::kAdd);
    }
  }

  // Declared before manager_, so it is destroyed after it. The manager's destructor still reaches
  // the box, clearing box_.manager as the first test checks.
  RecordingTreeBox box_;  // outlives the manager
  std::unique_ptr<TestTreeManager> manager_;
};

// A new manager puts both focus and anchor on the root's first member, not on the root.
TEST_F(TreeManagerTest, StartsFocusedOnTheFirstMemberAndBoundToItsBox) {
  Make("a G(g1) b");
  EXPECT_EQ(manager_->Focus(), N("a"));
  EXPECT_EQ(manager_->Anchor(), N("a"));
  EXPECT_TRUE(N("a")->HasFlags(tree_flag::kFocus));
  EXPECT_EQ(box_.manager, manager_.get());
  manager_.reset();
  EXPECT_EQ(box_.manager, nullptr);
}

// Display order is root a G g1 g2 P H b, indices 0 to 7, so VisibleCount is 8 and VisibleAt(8) is
// out of range. Tree order also counts p1 after P and h1 after H, giving 10 nodes with h1 at tree
// index 8.
TEST_F(TreeManagerTest, DisplayOrderEntersOnlyOpenGraphicGroups) {
  Make("a G(g1 g2) P{p1} H[h1] b");
  EXPECT_EQ(Shown(), "root a G g1 g2 P H b");
  EXPECT_EQ(manager_->VisibleCount(), 8);
  EXPECT_EQ(manager_->TreeCount(), 10);
  EXPECT_EQ(manager_->VisibleIndexOf(N("b")), 7);
  EXPECT_EQ(manager_->VisibleIndexOf(N("h1")), -1);
  EXPECT_EQ(manager_->VisibleIndexOf(N("p1")), -1);
  EXPECT_EQ(manager_->TreeIndexOf(N("h1")), 8);
  EXPECT_EQ(manager_->TreeNodeAt(8), N("h1"));
  EXPECT_EQ(manager_->VisibleAt(3), N("g1"));
  EXPECT_EQ(manager_->VisibleAt(-1), nullptr);
  EXPECT_EQ(manager_->VisibleAt(8), nullptr);

  // Going back from b skips h1 inside the closed H in display order, but meets it in tree order.
  EXPECT_EQ(manager_->PrevVisible(N("b")), N("H"));
  EXPECT_EQ(manager_->PrevInTree(N("b")), N("h1"));
  EXPECT_EQ(manager_->PrevVisible(N("P")), N("g2"));
  EXPECT_EQ(manager_->PrevVisible(N("a")), manager_->Root());
  EXPECT_EQ(manager_->NextInTree(N("P")), N("p1"));
  // A node out of sight goes on from the top.
  EXPECT_EQ(manager_->NextVisible(N("h1")), N("a"));
  EXPECT_EQ(manager_->LastInSubtree(manager_->Root()), N("b"));
  EXPECT_EQ(manager_->LastVisibleInSubtree(AsGroup(N("G"))), N("g2"));
  // Levels count down from the root: level 0 is the root, level 1 is G, and level 2 is past g1's
  // own depth, so it gives nullptr.
  EXPECT_EQ(manager_->AncestorGroupAt(N("g1"), 1), N("G"));
  EXPECT_EQ(manager_->AncestorGroupAt(N("g1"), 0), manager_->Root());
  EXPECT_EQ(manager_->AncestorGroupAt(N("g1"), 2), nullptr);

  // Closing G drops g1 and g2 from display, so b's index falls from 7 to 5.
  manager_->OpenGroup(N("G"), false);
  EXPECT_EQ(Shown(), "root a G P H b");
  EXPECT_EQ(manager_->VisibleIndexOf(N("b")), 5);
}

// Every query on a node of another tree answers -1 or nullptr, and Select and SetFocus change
// neither its flags nor the focus.
TEST_F(TreeManagerTest, NodesOfAnotherTreeAreLeftAlone) {
  Make("a b");
  const auto other = TreeText::Build("x");
  TTreeObject* x = TreeText::Find(other.get(), "x");
  EXPECT_FALSE(manager_->Contains(x));
  EXPECT_EQ(manager_->VisibleIndexOf(x), -1);
  EXPECT_EQ(manager_->TreeIndexOf(x), -1);
  EXPECT_EQ(manager_->NextVisible(x), nullptr);
  EXPECT_EQ(manager_->PrevInTree(x), nullptr);
  EXPECT_EQ(manager_->CloneNode(x), nullptr);
  EXPECT_EQ(manager_->RemoveNode(x), nullptr);
  manager_->Select(x, select_mode::kAdd);
  manager_->SetFocus(x, true, true);
  EXPECT_FALSE(x->HasFlags(tree_flag::kSelected | tree_flag::kFocus));
  EXPECT_EQ(manager_->Focus(), N("a"));
}

// tree is the text to build, focus is the node focused before removal, and expected_focus is the
// node that must hold focus and anchor afterwards.
struct RemoveFocusCase {
  const char* name;
  const char* tree;
  const char* focus;
  const char* expected_focus;
};

// Prints only the case name, so failure messages name the case.
void PrintTo(const RemoveFocusCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoveFocusTest : public TreeManagerTest,
                        public ::testing::WithParamInterface<RemoveFocusCase> {};

// Traced: removing b after an open G lands on g2, its last shown member; after a closed G it lands
// on G itself; removing g1 lands on its group G; removing a, the first of the root, lands on the
// root.
TEST_P(RemoveFocusTest, TheFocusMovesToTheNodeShownBefore) {
  const RemoveFocusCase& c = GetParam();
  Make(c.tree);
  TTreeObject* focus = N(c.focus);
  manager_->SetFocus(focus, true, false);
  const std::unique_ptr<TTreeObject> removed = manager_->RemoveNode(focus);
  ASSERT_EQ(removed.get(), focus);
  EXPECT_EQ(manager_->Focus(), N(c.expected_focus));
  EXPECT_EQ(manager_->Anchor(), N(c.expected_focus));
  EXPECT_TRUE(N(c.expected_focus)->HasFlags(tree_flag::kFocus));
  // The removed node carries no focus flag once detached.
  EXPECT_FALSE(removed->HasFlags(tree_flag::kFocus));
  EXPECT_TRUE(box_.relayout);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveFocusTest,
    ::testing::Values(RemoveFocusCase{"first_member", "a G(g1 g2) b", "g1", "G"},
                      RemoveFocusCase{"after_open_group", "a G(g1 g2) b", "b", "g2"},
                      RemoveFocusCase{"after_closed_group", "a G[g1 g2] b", "b", "G"},
                      RemoveFocusCase{"first_of_root", "a b", "a", "root"}),
    testing::CaseNameField());

TEST_F(TreeManagerTest, RemovingASubtreeTakesEveryMarkOutOfIt) {
  Make("a G(g1 g2) b");
  manager_->Select(N("g1"), select_mode::kOnly);
  manager_->SetFocus(N("g2"), true, false);
  manager_->SetHighlight(N("g1"));
  // Scrolling so row 3 is first makes g1 the top node (root 0, a 1, G 2, g1 3).
  box_.first_shown_row = 3;
  manager_->UpdateTopNode();
  ASSERT_EQ(manager_->TopNode(), N("g1"));
  ASSERT_EQ(manager_->SingleSelected(), N("g1"));

  std::unique_ptr<TTreeObject> removed = manager_->RemoveNode(N("G"));
  EXPECT_EQ(manager_->Focus(), N("a"));
  EXPECT_EQ(manager_->Anchor(), N("a"));
  EXPECT_EQ(manager_->Highlight(), nullptr);
  EXPECT_EQ(manager_->SingleSelected(), nullptr);
  // Row 3 is gone: the top is the last row left.
  EXPECT_EQ(manager_->TopNode(), N("b"));
  // The detached subtree keeps no highlight or focus flags.
  const TTreeObject* g1 = TreeText::Find(removed.get(), "g1");
  EXPECT_FALSE(g1->HasFlags(tree_flag::kHighlight));
  EXPECT_FALSE(TreeText::Find(removed.get(), "g2")->HasFlags(tree_flag::kFocus));
  removed.reset();
  EXPECT_EQ(Shown(), "root a b");
  // Removing the root is refused with nullptr.
  EXPECT_EQ(manager_->RemoveNode(manager_->Root()), nullptr) << "the root stays";
}

TEST_F(TreeManagerTest, RangeSelectionIsTheSameInBothDirections) {
  for (const bool downwards : {true, false}) {
    SCOPED_TRACE(downwards ? "anchor above" : "anchor below");
    Make("a G(g1 g2) b c H[h1] d");
    // d is selected before the range, so the expected text shows that a range selection replaces
    // the earlier selection rather than adding to it.
    manager_->Select(N("d"), select_mode::kAdd);
    const char* anchor = downwards ? "a" : "c";
    const char* focus = downwards ? "c" : "a";
    manager_->SetFocus(N(anchor), true, false);
    manager_->Select(N(focus), select_mode::kRange);
    // The open group shows its selection through its members.
    EXPECT_EQ(Tree(), "a* G(g1* g2*) b* c* H[h1] d");
    EXPECT_EQ(manager_->Focus(), N(focus));
    EXPECT_EQ(manager_->Anchor(), N(anchor));
    EXPECT_EQ(manager_->SingleSelected(), nullptr);
  }
  // From the anchor (c) to a closed group: the group is selected whole,
  // everything outside the new range let go.
  manager_->Select(N("H"), select_mode::kRange);
  EXPECT_EQ(Tree(), "a G(g1 g2) b c* H*[h1*] d");
  // Focus and anchor on one node: that node alone.
  manager_->SetFocus(N("b"), true, false);
  manager_->Select(N("b"), select_mode::kRange);
  EXPECT_EQ(Tree(), "a G(g1 g2) b* c H[h1] d");
  EXPECT_EQ(manager_->SingleSelected(), N("b"));
}

// kOnly clears everything else, kAdd keeps it, and SingleSelected answers nullptr as soon as two
// nodes are marked.
TEST_F(TreeManagerTest, SelectModes) {
  Make("a G(g1 g2) b");
  manager_->Select(N("a"), select_mode::kOnly);
  EXPECT_EQ(manager_->SingleSelected(), N("a"));
  manager_->Select(N("b"), select_mode::kAdd);
  EXPECT_EQ(manager_->SingleSelected(), nullptr);
  EXPECT_EQ(Tree(), "a* G(g1 g2) b*");
  // An open group marks its members, not itself.
  manager_->Select(N("G"), select_mode::kOnly);
  EXPECT_EQ(Tree(), "a G(g1* g2*) b");
  EXPECT_EQ(manager_->SingleSelected(), nullptr);
  // Toggling a group with a selected member deselects it.
  manager_->Select(N("G"), select_mode::kToggle);
  EXPECT_EQ(Tree(), "a G(g1 g2) b");
  manager_->Select(N("b"), select_mode::kToggle);
  EXPECT_EQ(Tree(), "a G(g1 g2) b*");
  // Mode 9 leaves the selection as it was.
  manager_->Select(N("b"), 9);
  EXPECT_EQ(Tree(), "a G(g1 g2) b*");
}

// The range moved the focus to c; DeselectAll clears every mark and then sets the anchor to c as
// well.
TEST_F(TreeManagerTest, DeselectAllPutsTheAnchorBackOnTheFocus) {
  Make("a b c");
  manager_->SetFocus(N("a"), true, false);
  manager_->Select(N("c"), select_mode::kRange);
  manager_->DeselectAll();
  EXPECT_EQ(Tree(), "a b c");
  EXPECT_EQ(manager_->Focus(), N("c"));
  EXPECT_EQ(manager_->Anchor(), N("c"));
}

// Closing the group that holds the only selected node moves selection, focus and anchor onto the
// group. The members stay marked inside it, and the focus flag leaves g1.
TEST_F(TreeManagerTest, ClosingTheGroupOfTheOnlySelectedNode) {
  Make("a G(g1 g2) b");
  manager_->SetFocus(N("g1"), true, false);
  manager_->Select(N("g1"), select_mode::kOnly);
  ASSERT_EQ(manager_->SingleSelected(), N("g1"));

  manager_->OpenGroup(N("G"), false);
  EXPECT_EQ(Tree(), "a G*[g1* g2*] b");
  EXPECT_EQ(manager_->SingleSelected(), N("G"));
  EXPECT_EQ(manager_->Focus(), N("G"));
  EXPECT_EQ(manager_->Anchor(), N("G"));
  EXPECT_FALSE(N("g1")->HasFlags(tree_flag::kFocus));

  // Opening it again hands the focus and the anchor to its first member.
  manager_->OpenGroup(N("G"), true);
  EXPECT_EQ(Tree(), "a G(g1* g2*) b");
  EXPECT_EQ(manager_->SingleSelected(), nullptr);
  EXPECT_EQ(manager_->Focus(), N("g1"));
  EXPECT_EQ(manager_->Anchor(), N("g1"));
  // OpenGroup(root, false) leaves the root open.
  manager_->OpenGroup(manager_->Root(), false);
  EXPECT_TRUE(manager_->Root()->HasFlags(tree_flag::kOpen)) << "the root stays open";
}

// selected names are added in order before the drop, target is where they are dropped, and copy
// chooses copying over moving.
struct DropCase {
  const char* name;
  const char* tree;
  std::vector<std::string> selected;
  const char* target;
  bool copy;
  const char* expected;
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class DropTest : public TreeManagerTest, public ::testing::WithParamInterface<DropCase> {};

// Builds the tree, selects each listed name, drops onto target and compares the tree text.
TEST_P(DropTest, DropsKeepTheirOrder) {
  const DropCase& c = GetParam();
  Make(c.tree);
  SelectEach(c.selected);
  manager_->DropSelection(N(c.target), c.copy);
  EXPECT_EQ(Tree(), c.expected);
}

// Moved nodes land after the target in their old order, or at the front of an open group. A closed
// group takes nothing inside. Copies land after the target unselected while the originals stay
// selected. A selected target moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(
        DropCase{"after_target", "a b c d e", {"a", "c", "e"}, "b", false, "b a* c* e* d"},
        DropCase{"front_of_open_group",
                 "a G(g1 g2) b c",
                 {"a", "b", "c"},
                 "G",
                 false,
                 "G(a* b* c* g1 g2)"},
        DropCase{"after_closed_group", "a H[h1] b", {"a"}, "H", false, "H[h1] a* b"},
        DropCase{"member_out_of_group", "a G(g1 g2) b", {"g1"}, "b", false, "a G(g2) b g1*"},
        DropCase{"copy", "a b c", {"a", "c"}, "b", true, "a* b a c c*"},
        DropCase{"copy_of_closed_group", "a H[h1] b", {"H"}, "b", true, "a H*[h1*] b H[h1]"},
        DropCase{"selected_target", "a b c", {"a", "b"}, "b", false, "a* b* c"}),
    testing::CaseNameField());

// Moving the focused node keeps the focus on the same node at its new place.
TEST_F(TreeManagerTest, AMovedFocusKeepsTheFocus) {
  Make("a b c");
  manager_->SetFocus(N("a"), true, false);
  manager_->Select(N("a"), select_mode::kOnly);
  manager_->DropSelection(N("c"), false);
  EXPECT_EQ(Tree(), "b c a*");
  EXPECT_EQ(manager_->Focus(), N("a"));
}

// G and its member g1 are both marked, yet G moves once with g1 still inside it.
TEST_F(TreeManagerTest, AGroupSelectedWithItsMembersMovesOnce) {
  Make("a G(g1 g2) b");
  // An open group carrying its own selected bit, as a damaged tree might.
  N("G")->SetFlags(tree_flag::kSelected);
  SelectEach({"g1"});
  manager_->DropSelection(N("b"), false);
  EXPECT_EQ(Tree(), "a b G*(g1* g2)");
  // A target inside the moving group has nowhere to go.
  manager_->DropSelection(N("g2"), false);
  EXPECT_EQ(Tree(), "a b G*(g1* g2)");
}

// G, its member g1 and b are all selected; G is removed with its members and b once. The focus on
// g2 goes to a, the node shown before G.
TEST_F(TreeManagerTest, ANestedSelectionIsRemovedOnce) {
  Make("a G(g1 g2) b c");
  N("G")->SetFlags(tree_flag::kSelected);
  SelectEach({"g1", "b"});
  manager_->SetFocus(N("g2"), true, false);
  manager_->RemoveSelected();
  EXPECT_EQ(Tree(), "a c");
  EXPECT_EQ(manager_->Focus(), N("a"));

  // After the cut nothing is selected, so the following RemoveSelected leaves the tree alone.
  Make("a G[g1 g2] b");
  manager_->Select(N("G"), select_mode::kOnly);
  manager_->CutSelected();
  EXPECT_EQ(Tree(), "a b");
  manager_->RemoveSelected();
  EXPECT_EQ(Tree(), "a b");
}

TEST_F(TreeManagerTest, NotifyRepaintsTheRowsOnShow) {
  Make("a G(g1 g2) b");
  box_.ClearRecords();
  // A selection notice on the open G repaints a label rectangle for G's own row and for each
  // member's row.
  manager_->Notify(N("G"), notify::kSelection);
  EXPECT_EQ(box_.invalidated, (std::vector<Rect>{RecordingTreeBox::LabelRepaint(1, 2),
                                                 RecordingTreeBox::LabelRepaint(2, 3),
                                                 RecordingTreeBox::LabelRepaint(2, 4)}));

  // A whole row, scrolled.
  box_.ClearRecords();
  box_.first_shown_row = 1;
  // b is display row 5. With row 1 shown first it is counted as screen row 4, so the rectangle
  // runs from 4*18 to 5*18.
  manager_->Notify(N("b"), notify::kRepaint);
  EXPECT_EQ(box_.invalidated, (std::vector<Rect>{{0, 4 * 18, 300, 5 * 18}}));

  box_.ClearRecords();
  // kParents extends the update from g1 up through each ancestor to the root, in that order.
  manager_->Notify(N("g1"), notify::kUpdate | notify::kParents);
  EXPECT_EQ(box_.updated, (std::vector<std::string>{"g1", "G", "root"}));

  // Nothing for rows out of sight.
  AsGroup(N("G"))->SetOpen(false);
  manager_->MarkNumberingStale();
  box_.ClearRecords();
  manager_->Notify(N("g1"), notify::kSelection);
  EXPECT_TRUE(box_.invalidated.empty());
}

// Under G the leaves are a, b and c. kState1 is on all of them, so it is common. kState2 is only
// on a and kState4 only on c, so both are mixed.
TEST_F(TreeManagerTest, GetStateSumsUpTheLeavesBelow) {
  Make("G(a b H(c)) E()");
  N("a")->SetFlags(tree_flag::kState2);
  N("c")->SetFlags(tree_flag::kState4);
  std::uint32_t common = 0;
  std::uint32_t mixed = 0;
  manager_->GetState(N("G"), common, mixed);
  EXPECT_EQ(common, tree_flag::kState1);
  EXPECT_EQ(mixed, tree_flag::kState2 | tree_flag::kState4);
  // A leaf answers its own bits as common, with nothing mixed.
  manager_->GetState(N("a"), common, mixed);
  EXPECT_EQ(common, tree_flag::kState1 | tree_flag::kState2);
  EXPECT_EQ(mixed, 0u);
  // An empty group answers its own bits.
  manager_->GetState(N("E"), common, mixed);
  EXPECT_EQ(common, tree_flag::kState1);
  EXPECT_EQ(mixed, 0u);
}

// Only one node holds the highlight, and SetHighlight(nullptr) clears it.
TEST_F(TreeManagerTest, HighlightFollowsTheDragTarget) {
  Make("a b");
  manager_->SetHighlight(N("a"));
  EXPECT_TRUE(N("a")->HasFlags(tree_flag::kHighlight));
  manager_->SetHighlight(N("b"));
  EXPECT_FALSE(N("a")->HasFlags(tree_flag::kHighlight));
  EXPECT_EQ(manager_->Highlight(), N("b"));
  manager_->SetHighlight(nullptr);
  EXPECT_EQ(manager_->Highlight(), nullptr);
  EXPECT_FALSE(N("b")->HasFlags(tree_flag::kHighlight));
  // A selected node cannot be dragged over, while the unselected b accepts a drop.
  manager_->Select(N("a"), select_mode::kOnly);
  EXPECT_FALSE(manager_->CanDragOver(N("a")));
  EXPECT_TRUE(manager_->CanDrop(N("b"), false));
}

TEST_F(TreeManagerTest, SetRootReplacesTheTree) {
  Make("a b");
  manager_->SetHighlight(N("b"));
  // The tree already held stays as it is.
  manager_->SetRoot(std::unique_ptr<TTreeGroup>(manager_->Root()));
  EXPECT_EQ(Tree(), "a b");
  EXPECT_EQ(manager_->Highlight(), N("b"));

  box_.ClearRecords();
  // A new root resets focus and anchor to its first member, clears the highlight, puts the top on
  // the root and asks for a relayout.
  manager_->SetRoot(TreeText::Build("x G(y)"));
  EXPECT_EQ(Tree(), "x G(y)");
  EXPECT_EQ(manager_->Focus(), N("x"));
  EXPECT_EQ(manager_->Anchor(), N("x"));
  EXPECT_EQ(manager_->Highlight(), nullptr);
  EXPECT_EQ(manager_->TopNode(), manager_->Root());
  EXPECT_TRUE(box_.relayout);

  // With no root, focus, anchor and top are nullptr and nothing is shown. RemoveSelected and
  // DeselectAll are then called on the empty manager.
  manager_->SetRoot(nullptr);
  EXPECT_EQ(manager_->Focus(), nullptr);
  EXPECT_EQ(manager_->Anchor(), nullptr);
  EXPECT_EQ(manager_->TopNode(), nullptr);
  EXPECT_EQ(manager_->VisibleCount(), 0);
  manager_->RemoveSelected();
  manager_->DeselectAll();
}

TEST_F(TreeManagerTest, StructuralChangesLeaveUndoNotes) {
  Make("a G(g1) b");
  KindStore store;
  manager_->SetUndoStore(&store);
  manager_->OpenGroup(N("G"), false);
  manager_->OpenGroup(N("G"), true);
  // Selecting leaves no note, so four notes are expected for the four structural calls.
  SelectEach({"a"});
  manager_->DropSelection(N("b"), false);
  manager_->DropSelection(N("G"), true);
  std::vector<std::int32_t> kinds;
  // Slot 1 is the newest note, so the kinds come out in reverse call order: copy, move, expand,
  // collapse.
  for (int slot = 1; store.Slot(slot) != nullptr; ++slot) {
    kinds.push_back(store.Slot(slot)->Kind());
  }
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{undo_kind::kCopySelected, undo_kind::kChangeOrder,
                                              undo_kind::kExpandGroup, undo_kind::kCollapseGroup}));
}

TEST_F(TreeManagerTest, UndoAndRedoMoveThroughTheSlots) {
  Make("a");
  // Without a store there is nothing to undo, and Undo is then called with nothing happening.
  EXPECT_FALSE(manager_->CanUndo()) << "no store";
  manager_->Undo();
  KindStore store;
  manager_->SetUndoStore(&store);
  // Two saves: the later one, 0x0200, sits in slot 1.
  store.Save(0x0100, true);
  store.Save(0x0200, true);
  ASSERT_TRUE(manager_->CanUndo());
  EXPECT_FALSE(manager_->CanRedo());

  // The state left is kept in the current slot, under "redo to first".
  manager_->Undo();
  EXPECT_EQ(store.Index(), 1);
  ASSERT_NE(store.Slot(0), nullptr);
  EXPECT_EQ(store.Slot(0)->Kind(), undo_kind::kRedoToFirst);
  ASSERT_TRUE(manager_->CanRedo());
  manager_->Redo();
  EXPECT_EQ(store.Index(), 0);
  // Redo returns to index 0 and leaves 0x0200 in slot 1.
  EXPECT_EQ(store.Slot(1)->Kind(), 0x0200);

  testing::FakeUndoListDialogFactory dialogs;
  // The dialog is asked once, with undo level 16 and position 0, and choosing slot 2 moves the
  // index there.
  dialogs.chosen = 2;
  manager_->MultiUndo();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].undo_level, 16);
  EXPECT_EQ(dialogs.requests[0].position, 0);
  EXPECT_EQ(store.Index(), 2);

  // Cancelled, or the current slot chosen: nothing moves.
  dialogs.chosen = 0;
  dialogs.result = 2;
  manager_->MultiRedo();
  EXPECT_EQ(store.Index(), 2);
  dialogs.result = 1;
  dialogs.chosen = 2;
  manager_->MultiRedo();
  EXPECT_EQ(store.Index(), 2);
  dialogs.chosen = 0;
  manager_->MultiRedo();
  EXPECT_EQ(store.Index(), 0);
  EXPECT_EQ(dialogs.requests.back().kind, "redo");
}

// --- The rubber band ------------------------------------------------------------------

// Display rows as bands: rows `first` to `last` (none for an empty band).
Rect Rows(std::int32_t first, std::int32_t last) {
  // The bottom is last + 1, so Rows(1, 3) covers rows 1, 2 and 3.
  return Rect{0, first, 1, last + 1};
}
constexpr Rect kNoBand{};

// selected names are marked before the change, old_band and new_band are the band before and
// after, mode is the select mode, and expected is the tree text afterwards.
struct BandCase {
  const char* name;
  const char* tree;
  std::vector<const char*> selected;
  Rect old_band;
  Rect new_band;
  int mode;
  const char* expected;
};

// Traced: growing from rows 1-2 to 1-3 crosses only row 3, so c is selected while a and b keep
// their state. Toggling from rows 1-3 to 1-1 flips b and c, the rows left behind.
TEST_F(TreeManagerTest, ABandSelectsOnlyWhatItsChangeCrosses) {
  // Row 0 is the root; each node meets a band that covers its row.
  const BandCase cases[] = {
      {"a band grows over three rows",
       "a b c d",
       {},
       kNoBand,
       Rows(1, 3),
       select_mode::kAdd,
       "a* b* c* d"},
      {"shrinking lets go of what it leaves",
       "a b c d",
       {"a", "b", "c"},
       Rows(1, 3),
       Rows(1, 2),
       select_mode::kAdd,
       "a* b* c d"},
      {"what stays under the band is left alone",
       "a b c d",
       {"a"},
       Rows(1, 2),
       Rows(1, 3),
       select_mode::kAdd,
       "a* b c* d"},
      {"toggling flips what it reaches",
       "a b c d",
       {"b"},
       kNoBand,
       Rows(1, 3),
       select_mode::kToggle,
       "a* b c* d"},
      {"toggling flips back what it leaves",
       "a b c d",
       {"a", "c"},
       Rows(1, 3),
       Rows(1, 1),
       select_mode::kToggle,
       "a* b* c d"},
      {"any other mode adds",
       "a b c d",
       {"d"},
       kNoBand,
       Rows(1, 1),
       select_mode::kOnly,
       "a* b c d*"},
      {"an open group passes to its members",
       "a G(g1 g2) b",
       {},
       kNoBand,
       Rows(2, 4),
       select_mode::kAdd,
       "a G(g1* g2*) b"},
      {"a closed group is taken whole",
       "a G[g1 g2] b",
       {},
       kNoBand,
       Rows(2, 2),
       select_mode::kAdd,
       "a G*[g1* g2*] b"},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.tree);
    for (const char* name : c.selected) {
      manager_->Select(N(name), select_mode::kAdd);
    }
    // The predicate gets each node with its display row and the band, and reports a hit when the
    // node's row overlaps the band.
    SelectByBandChange(*manager_, c.old_band, c.new_band, c.mode,
                       [](const TTreeObject&, std::int32_t row, const Rect& band) {
                         return Overlaps(Rows(row, row), band);
                       });
    EXPECT_EQ(Tree(), c.expected);
    // No case leaves the root selected.
    EXPECT_FALSE(manager_->Root()->HasFlags(tree_flag::kSelected));
  }
}

TEST_F(TreeManagerTest, ABandNeverTakesTheRoot) {
  Make("a");
  std::vector<std::int32_t> rows_asked;
  SelectByBandChange(*manager_, kNoBand, Rows(0, 5), select_mode::kAdd,
                     [&rows_asked](const TTreeObject&, std::int32_t row, const Rect& band) {
                       rows_asked.push_back(row);
                       return Overlaps(Rows(row, row), band);
                     });
  // Although the band covers row 0, only a's row 1 is ever passed, twice; the root's row never
  // reaches the predicate.
  EXPECT_EQ(rows_asked, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(Tree(), "a*");
  EXPECT_FALSE(manager_->Root()->HasFlags(tree_flag::kSelected));
}

}  // namespace
}  // namespace captrix
