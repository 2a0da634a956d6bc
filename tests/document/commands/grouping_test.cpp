/*
 * Tests grouping, ungrouping, moving the selection through the stacking order, and expanding and
 * closing groups, all through the ObjectManagerTest fixture. Results are read from Tree(), where *
 * marks a selected node, [ ] a closed group and ( ) an open one, and Named puts the expected group
 * name in place of G. Beside the tree, the tests check the focus, the undo steps recorded, beeps
 * and message boxes. They also check the warning asked before an item leaves a group, whose
 * answers come from a queue in the fixture and whose on or off state is kept in a setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/commands/change_tree_ask.h"
#include "document/commands/object_names.h"
#include "document/undo/undo_action_text.h"
#include "platform/storage/compound_storage.h"
#include "tests/document/manager/object_manager_fixture.h"

namespace captrix {
namespace {

using testing::ObjectManagerTest;

// Replaces every "G" standing alone in `tree` with the group name `name`.
std::string Named(std::string tree, const std::string& name) {
  // The search resumes after each inserted name, so a G inside that name is never matched again.
  for (std::size_t at = tree.find('G'); at != std::string::npos; at = tree.find('G', at)) {
    // A G stands alone after the start, a space, ( or [, and before the end or any character that
    // is not a letter or digit, such as * or [.
    const bool alone =
        (at == 0 || tree[at - 1] == ' ' || tree[at - 1] == '(' || tree[at - 1] == '[') &&
        (at + 1 == tree.size() || !std::isalnum(static_cast<unsigned char>(tree[at + 1])));
    if (alone) {
      tree.replace(at, 1, name);
      at += name.size();
    } else {
      ++at;
    }
  }
  return tree;
}

TEST_F(ObjectManagerTest, GroupingTakesTheFirstItemsPlaceAndUngroupingGivesItBack) {
  Build("A B C D");
  SelectOnly({"B", "D"});
  // The name the new group is expected to receive.
  const std::string name = DefaultName(11);
  manager_->GroupSelected();
  // The group takes the place of B, the first selected item, and D moves in after B. The members
  // stay selected inside the selected closed group.
  EXPECT_EQ(Tree(), Named("A G*[B* D*] C", name));
  EXPECT_EQ(Frames(), name) << "one frame for the closed group";
  EXPECT_EQ(manager_->SelectedCount(), 1);

  manager_->UngroupSelected();
  EXPECT_EQ(Tree(), "A B* D* C");
  EXPECT_EQ(Frames(), "B D");
  // UndoKinds lists the newest step first.
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kUngroup, undo_kind::kGroup}));
  EXPECT_TRUE(region_.IsModified());
}

TEST_F(ObjectManagerTest, GroupsNestNoDeeperThanFilesHoldThem) {
  std::string items = "A";
  for (int i = 1; i <= kMaxTreeDepth; ++i) {
    items += " B" + std::to_string(i);
  }
  Build(items);
  SelectOnly({"A"});
  // Each group takes the last one and the next item: A goes a level down.
  for (int i = 1; i < kMaxTreeDepth; ++i) {
    manager_->Select(N("B" + std::to_string(i)), select_mode::kAdd);
    manager_->GroupSelected();
  }
  // After kMaxTreeDepth - 1 groups, A sits at the deepest allowed level, since the root's own
  // children count as depth 1.
  EXPECT_EQ(N("A")->Depth(), kMaxTreeDepth);
  EXPECT_TRUE(ui_.message_boxes.empty());
  manager_->Select(N("B" + std::to_string(kMaxTreeDepth)), select_mode::kAdd);
  const std::string before = Tree();
  const std::size_t steps = UndoKinds().size();

  // One more group would put A a level too deep, so grouping is refused with a message and leaves
  // the tree and the undo list as they were.
  manager_->GroupSelected();
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Group");
  EXPECT_EQ(ui_.message_boxes[0].text,
            "Groups can not be nested more than 32 levels deep: a region file does not hold "
            "deeper ones.");
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(UndoKinds().size(), steps) << "nothing recorded";

  // A new group beside the deepest node fits; one inside that group would
  // lie too deep.
  manager_->SetFocus(N("A"), true, false);
  dialogs_.groups.push_back(ItemProperties{"Deep", tree_flag::kState1, 0});
  // The new group goes beside the focused A at the same depth, taking its name and flags from the
  // queued dialog answer.
  manager_->NewGroup();
  ASSERT_NE(N("Deep"), nullptr);
  EXPECT_EQ(N("Deep")->Depth(), kMaxTreeDepth);
  manager_->SetFocus(N("Deep"), true, false);
  dialogs_.groups.push_back(ItemProperties{"Deeper", tree_flag::kState1, 0});
  // Inside Deep, the new group would sit one level past the limit, so a second message appears and
  // no node named Deeper is made.
  manager_->NewGroup();
  EXPECT_EQ(ui_.message_boxes.size(), 2u);
  EXPECT_EQ(N("Deeper"), nullptr);

  // What was built saves.
  const auto file = CompoundFile::Create();
  const auto root = file->Root();
  EXPECT_NO_THROW(manager_->WriteStreams(root.get()));
}

TEST_F(ObjectManagerTest, AGroupOfAFirstChildGoesFirstInItsParent) {
  Build("A B C P(X Y Z)");
  SelectOnly({"A", "C"});
  const std::string first = DefaultName(11);
  manager_->GroupSelected();
  // The group goes where A, the first selected item, stood, ahead of B.
  EXPECT_EQ(Tree(), Named("G*[A* C*] B P(X Y Z)", first));

  SelectOnly({"X", "Y"});
  const std::string second = DefaultName(11);
  manager_->GroupSelected();
  // Inside the open group P, the new group likewise takes X's place as its first child, and the
  // first group is no longer selected.
  EXPECT_EQ(Tree(), Named(first + "[A C] B P(G*[X* Y*] Z)", second));
}

TEST_F(ObjectManagerTest, TheFocusedMemberHandsTheFocusToItsNewGroup) {
  Build("A B C");
  SelectOnly({"A", "B"});
  manager_->SetFocus(N("B"), true, false);
  manager_->GroupSelected();
  // The new group is the root's first child, having taken A's place.
  const TTreeObject* group = manager_->Root()->FirstChild();
  EXPECT_EQ(manager_->Focus(), group);
  EXPECT_FALSE(group->IsOpenGroup()) << "the new group stays closed";
  EXPECT_EQ(UndoKinds().size(), 1u);

  manager_->UngroupSelected();
  // The focus does not go back to B, though B held it before grouping.
  EXPECT_EQ(manager_->Focus(), N("A")) << "the first former member";
}

TEST_F(ObjectManagerTest, GroupingOneItemOrUngroupingAnObjectBeeps) {
  Build("A B");
  SelectOnly({"A"});
  manager_->GroupSelected();
  manager_->UngroupSelected();
  EXPECT_EQ(Tree(), "A* B");
  // Each refused command beeps once with the exclamation sound and records nothing.
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation, kBeepExclamation}));
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(ObjectManagerTest, ANestedSelectionActsOnTheOutermostItems) {
  // An open group marked selected together with its members, as a file
  // may hold them: no member may be linked twice.
  Build("A P(B C) D");
  SelectOnly({"B", "D"});
  N("P")->SetFlags(tree_flag::kSelected);
  // B lies inside the selected P, so only P and D are counted.
  EXPECT_EQ(manager_->SelectedCount(), 2);

  const std::string name = DefaultName(11);
  manager_->GroupSelected();
  // P moves whole, with B inside it, into the new group and D follows, so B is not linked a second
  // time.
  EXPECT_EQ(Tree(), Named("A G*[P*[B* C*] D*]", name));

  manager_->UngroupSelected();
  N("P")->SetFlags(tree_flag::kSelected);
  manager_->CopySelection();
  manager_->DropSelection(N("A"), false);
  manager_->DeleteSelection();
  EXPECT_EQ(Tree(), "A");
}

// Whether the selection can go to the top or bottom of a group.
struct EdgeCase {
  std::string tree;
  std::vector<std::string> selected;
  std::string group;  // "" for the root
  bool top;
  bool bottom;
};

// Prints a case as its tree, its selection and its group, so a failing parameter can be told
// apart.
void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.tree << " with";
  for (const std::string& name : c.selected) {
    *out << ' ' << name;
  }
  *out << " in " << (c.group.empty() ? "root" : c.group);
}

class StackingEdgesTest : public ObjectManagerTest,
                          public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(StackingEdgesTest, TopAndBottomAreOffAtTheEdges) {
  const EdgeCase& c = GetParam();
  Build(c.tree);
  bool first = true;
  for (const std::string& name : c.selected) {
    manager_->Select(N(name), first ? select_mode::kOnly : select_mode::kAdd);
    first = false;
  }
  TTreeGroup* group = c.group.empty() ? manager_->Root() : G(c.group);
  EXPECT_EQ(manager_->CanMoveToTop(group), c.top);
  EXPECT_EQ(manager_->CanMoveToBottom(group), c.bottom);
}

// A selection already at the top or bottom of the group turns that move off, and an empty
// selection or one outside the group turns both off. C in G, tested against the root, can go
// either way by leaving G.
INSTANTIATE_TEST_SUITE_P(Cases, StackingEdgesTest,
                         ::testing::Values(EdgeCase{"A B C D", {"A", "B"}, "", false, true},
                                           EdgeCase{"A B C D", {"C", "D"}, "", true, false},
                                           EdgeCase{"A B C D", {"B"}, "", true, true},
                                           EdgeCase{"A B C D", {}, "", false, false},
                                           EdgeCase{"A G(B C) D", {"B"}, "G", false, true},
                                           EdgeCase{"A G(B C) D", {"C"}, "G", true, false},
                                           EdgeCase{"A G(B C) D", {"A"}, "G", false, false},
                                           EdgeCase{"A G(B C) D", {"C"}, "", true, true}));

TEST_F(ObjectManagerTest, TopAndBottomKeepTheSelectionsOrder) {
  Build("A B C D E");
  SelectOnly({"B", "D"});
  manager_->SetFocus(N("D"), true, false);
  manager_->MoveToTop(manager_->Root());
  // B and D move together in their existing order, and the focus stays on D.
  EXPECT_EQ(Tree(), "B* D* A C E");
  EXPECT_EQ(manager_->Focus(), N("D"));
  manager_->MoveToBottom(manager_->Root());
  EXPECT_EQ(Tree(), "A C E B* D*");
  EXPECT_EQ(manager_->Focus(), N("D"));
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>(2, undo_kind::kChangeOrder)));
  manager_->MoveToBottom(manager_->Root());
  EXPECT_EQ(ui_.beeps.size(), 1u) << "already at the bottom";
}

TEST_F(ObjectManagerTest, LeavingAGroupAsksFirstUnlessTheSettingIsOff) {
  Build("A G(B C) D");
  SelectOnly({"C"});

  // Each queued TreeChangeAnswer answers one warning: the first field agrees to the move and the
  // second asks not to be shown the warning again.
  dialogs_.warnings.push_back(TreeChangeAnswer{false, false});
  manager_->MoveToTop(manager_->Root());
  EXPECT_EQ(Tree(), "A G(B C*) D");
  EXPECT_TRUE(UndoKinds().empty()) << "a refusal records nothing";

  dialogs_.warnings.push_back(TreeChangeAnswer{true, true});
  manager_->MoveToTop(manager_->Root());
  // C leaves G and goes to the top of the root.
  EXPECT_EQ(Tree(), "C* A G(B) D");
  EXPECT_FALSE(ChangeTreeAsk()) << "do not show again";

  SelectOnly({"B"});
  manager_->MoveToBottom(manager_->Root());
  // B leaves G too, which leaves G as an empty open group, and no third warning is shown.
  EXPECT_EQ(Tree(), "C A G() D B*");
  EXPECT_EQ(dialogs_.calls, (std::vector<std::string>{"warning", "warning"}))
      << "the setting off, nothing asked";
}

TEST_F(ObjectManagerTest, TheWarningFlagIsKeptInItsSetting) {
  // 0 loads as false; after setting the flag to true, saving writes 1.
  WriteSetting(kChangeTreeAskSetting, 0);
  LoadChangeTreeAsk();
  EXPECT_FALSE(ChangeTreeAsk());
  SetChangeTreeAsk(true);
  SaveChangeTreeAsk();
  EXPECT_EQ(ReadSetting(kChangeTreeAskSetting), 1u);
}

TEST_F(ObjectManagerTest, UpLeavesAnOpenGroupAfterTheWarning) {
  Build("A G(B C) D");
  SelectOnly({"B"});
  // B is first in G, but within the root it can still move up by leaving G.
  EXPECT_FALSE(manager_->CanMoveUp(G("G"))) << "already first in its group";
  EXPECT_TRUE(manager_->CanMoveUp(manager_->Root()));

  dialogs_.warnings.push_back(TreeChangeAnswer{false, false});
  manager_->MoveUp(manager_->Root());
  EXPECT_EQ(Tree(), "A G(B* C) D");
  EXPECT_TRUE(UndoKinds().empty());

  dialogs_.warnings.push_back(TreeChangeAnswer{true, false});
  // Agreeing without turning the warning off moves B out of G to just before it.
  manager_->MoveUp(manager_->Root());
  EXPECT_EQ(Tree(), "A B* G(C) D");
  EXPECT_EQ(manager_->Focus(), N("B"));
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kChangeOrder}));

  // B now lies in the root, so moving it up past A leaves no group and asks nothing.
  manager_->MoveUp(manager_->Root());
  EXPECT_EQ(Tree(), "B* A G(C) D") << "within its group, without a question";
  EXPECT_EQ(dialogs_.calls.size(), 2u);

  manager_->MoveUp(manager_->Root());
  EXPECT_EQ(ui_.beeps.size(), 1u) << "the first item of the root";
}

TEST_F(ObjectManagerTest, UpGoesIntoAnOpenGroupAbove) {
  SetChangeTreeAsk(false);
  Build("A G(B C) D");
  SelectOnly({"D"});
  // With the warning off, D moves up into the open group G and lands between B and C.
  manager_->MoveUp(manager_->Root());
  EXPECT_EQ(Tree(), "A G(B D* C)");
}

TEST_F(ObjectManagerTest, DownGoesOverAClosedGroupAndIntoAnOpenOne) {
  SetChangeTreeAsk(false);
  Build("S H[X] A G(B C) D");
  SelectOnly({"S"});
  // The closed group H[X] is passed over in one step, as a single item.
  manager_->MoveDown(manager_->Root());
  EXPECT_EQ(Tree(), "H[X] S* A G(B C) D");
  // Two more moves take S past A and then into the open group G, after B.
  manager_->MoveDown(manager_->Root());
  manager_->MoveDown(manager_->Root());
  EXPECT_EQ(Tree(), "H[X] A G(B S* C) D");
  EXPECT_EQ(UndoKinds().size(), 3u);

  SelectOnly({"D"});
  // D is last in the root, so moving down is off and trying it beeps.
  EXPECT_FALSE(manager_->CanMoveDown(manager_->Root()));
  manager_->MoveDown(manager_->Root());
  EXPECT_EQ(ui_.beeps.size(), 1u);
}

TEST_F(ObjectManagerTest, DownMovesASelectedGroupWithItsMembers) {
  SetChangeTreeAsk(false);
  Build("A G[B C] D");
  SelectOnly({"G"});
  // Selecting the closed group selects its members too, and they move with it below D.
  manager_->MoveDown(manager_->Root());
  EXPECT_EQ(Tree(), "A D G*[B* C*]");
  EXPECT_FALSE(manager_->CanMoveDown(manager_->Root()));
}

TEST_F(ObjectManagerTest, ExpandAndCloseAGroup) {
  Build("A G[B C]");
  SelectOnly({"G"});
  manager_->SetFocus(N("A"), true, false);
  // Expanding needs the focus on the closed group itself, and closing needs an open one.
  EXPECT_FALSE(manager_->CanExpandGroup()) << "the focus is not the group";
  manager_->SetFocus(N("G"), true, false);
  ASSERT_TRUE(manager_->CanExpandGroup());
  EXPECT_FALSE(manager_->CanCloseGroup());
  // Expanding opens G and moves the focus to its first member B; closing shuts G and selects the
  // group again.
  manager_->ExpandGroup();
  EXPECT_EQ(Tree(), "A G(B* C*)");
  EXPECT_EQ(manager_->Focus(), N("B"));
  ASSERT_TRUE(manager_->CanCloseGroup());
  manager_->CloseGroup();
  EXPECT_EQ(Tree(), "A G*[B* C*]");
  EXPECT_EQ(UndoKinds(),
            (std::vector<std::int32_t>{undo_kind::kCollapseGroup, undo_kind::kExpandGroup}));
}

}  // namespace
}  // namespace captrix
