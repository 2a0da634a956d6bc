/*
 * Tests for creating and changing items in a region's object tree through the fixture's manager.
 * The tests cover default names, AddObject, the new-object and group dialogs, vector symbols,
 * property edits, state toggles, clipboard copy, cut and paste, duplicating and deleting. The
 * fixture's Tree() shows the tree as text: "*" marks a selected item and "(...)" lists a group's
 * members. The dialogs_ queues answer the dialogs in order, and an empty queue behaves as Cancel.
 * UndoKinds() lists the recorded steps with the newest first, as the expected order in
 * DeleteAndDuplicate shows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document/commands/object_clipboard.h"
#include "document/commands/object_names.h"
#include "document/objects/shape_objects.h"
#include "document/undo/undo_action_text.h"
#include "engine/vector/ai_symbol.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::kAnchored;
using testing::kLocked;
using testing::kVisible;
using testing::ObjectManagerTest;

// The number in a default name: "Rectangle7" gives 7.
int Counter(const std::string& name, std::string_view base) {
  // Drops the first base.size() characters and parses the rest, so "Rectangle7" with base
  // "Rectangle" gives 7. A name shorter than its base, or with no digits after it, makes std::stoi
  // or substr throw.
  return std::stoi(name.substr(base.size()));
}

std::string WriteFile(const std::string& name, const std::string& text) {
  // TempDir() is used as a plain prefix, so `name` lands directly in the test temp folder. The
  // returned path is what the manager is given to read.
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

// A rectangle's properties as its dialog gives them back.
ObjectProperties RectangleProperties(std::string name, std::uint32_t state, Rect rect) {
  // Only the name, state, type and rectangle are filled in; every other field keeps its default
  // value.
  ObjectProperties properties;
  properties.item.name = std::move(name);
  properties.item.state = state;
  properties.type = object_type::kRectangle;
  properties.rect = rect;
  return properties;
}

TEST_F(ObjectManagerTest, DefaultNamesCountPerTypeAndANewItemFollowsItsTarget) {
  // The first counter is read before any add, so the three names below are first, first + 1 and
  // first + 2, whatever earlier tests consumed.
  Build("X Y");
  const int first = Counter(DefaultName(object_type::kRectangle), "Rectangle");
  for (int i = 0; i < 3; ++i) {
    // Each new item goes directly after the target Y, so the newest one ends up nearest to Y.
    TTreeObject* added =
        manager_->AddObject(object_type::kRectangle, N("Y"), Rect{0, 0, 20, 20}, kVisible, {});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name(), "Rectangle" + std::to_string(first + i));
    EXPECT_EQ(manager_->Focus(), added);
  }
  // name(0) is the first added, so the expected order below reads newest to oldest: name(2),
  // name(1), name(0).
  const auto name = [first](int i) { return "Rectangle" + std::to_string(first + i); };
  // Each right after the target, selected alone.
  EXPECT_EQ(Tree(), "X Y " + name(2) + "* " + name(1) + " " + name(0));
  // One undo step per AddObject, all of the same kind.
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>(3, undo_kind::kCreate + 2)));
  EXPECT_TRUE(region_.IsModified());
  // An added node is attached to the region's window, which the fixture's region_ provides.
  EXPECT_EQ(Object(name(0))->Window(), &region_);
}

TEST_F(ObjectManagerTest, ANewItemGoesFirstIntoAGroupTarget) {
  Build("A G(B)");
  // The target is a group, so the oval becomes its first member, ahead of B, instead of following
  // G.
  TTreeObject* added = manager_->AddObject(object_type::kOval, N("G"), Rect{0, 0, 20, 20},
                                           kVisible | kLocked, std::string_view("Ring"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Tree(), "A G(Ring* B)");
  EXPECT_EQ(added->GetState(), kVisible | kLocked) << "exactly the given state bits";
  EXPECT_EQ(manager_->GetItemType(added), object_type::kOval);
}

TEST_F(ObjectManagerTest, ANameFromTheDialogAdvancesOnlyTheObjectCounter) {
  Build("X");
  // Both defaults are read before the dialog runs. The "Object" counter must move while the
  // rectangle counter must not.
  const std::string object_name = DefaultName(0);
  const std::string rectangle_name = DefaultName(object_type::kRectangle);
  dialogs_.objects.push_back(RectangleProperties("Custom", kVisible, Rect{5, 5, 25, 35}));
  manager_->NewObject(N("X"), kNewObjectRect);

  ASSERT_EQ(dialogs_.shown_objects.size(), 1u);
  // The dialog is opened with the generic default name, not a rectangle name.
  EXPECT_EQ(dialogs_.calls.front(), "object 7113 " + object_name);
  EXPECT_EQ(dialogs_.shown_objects.front().rect, kNewObjectRect);
  EXPECT_EQ(Tree(), "X Custom*");
  EXPECT_EQ(RectOf("Custom"), (Rect{5, 5, 25, 35}));
  EXPECT_EQ(DefaultName(object_type::kRectangle), rectangle_name);
  // Accepting the dialog used up one "Object" number even though the dialog returned the name
  // "Custom".
  EXPECT_EQ(Counter(DefaultName(0), "Object"), Counter(object_name, "Object") + 1);

  // The objects queue is now empty, so this dialog is cancelled. The tree and the counter stay as
  // they were.
  manager_->NewObject(N("X"), kNewObjectRect);  // cancelled
  EXPECT_EQ(Tree(), "X Custom*");
  EXPECT_EQ(Counter(DefaultName(0), "Object"), Counter(object_name, "Object") + 1);
}

TEST_F(ObjectManagerTest, AVectorObjectHoldsTheOnlyReferenceToItsSymbol) {
  Build("X");
  // Four path lines that trace a 100 by 100 square; ".ai" is the symbol reader's file type.
  const std::string path = WriteFile("square.ai", "0 0 m\n100 0 l\n100 100 l\n0 100 l\n");
  TTreeObject* added = manager_->AddObject(object_type::kVectorSymbol, N("X"), Rect{0, 0, 50, 50},
                                           kVisible, {}, path);
  ASSERT_NE(added, nullptr);
  const auto& object = static_cast<const TFreeObject&>(*Object(added->Name())->Object());
  ASSERT_NE(object.Symbol(), nullptr);
  EXPECT_EQ(object.Symbol()->ReferenceCount(), 1);
  // The item reports the symbol's 100 by 100 size, not the 50 by 50 rectangle it was placed with.
  EXPECT_EQ(manager_->GetItemSize(added), (ItemSize{100, 100})) << "the symbol's own size";
}

TEST_F(ObjectManagerTest, AVectorFileThatCannotBeReadAddsNothing) {
  Build("X");
  const std::string vector_name = DefaultName(object_type::kVectorSymbol);
  // The newest symbol in the symbol list before the failed reads. Comparing against it later shows
  // that no symbol read here stays in the list.
  const AISymbol* newest = AISymbol::First();
  const std::string missing = ::testing::TempDir() + "no such file.ai";
  EXPECT_EQ(manager_->AddObject(object_type::kVectorSymbol, N("X"), Rect{0, 0, 50, 50}, kVisible,
                                {}, missing),
            nullptr);
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Import Vectors");
  EXPECT_EQ(ui_.message_boxes[0].text, "Can not open file '" + missing + "'");
  // Nor is a named pipe waited on.
  {
    const testing::ScratchFolder folder("captrix-symbol-pipe");
    // A FIFO that no writer opens: a read that waited for data would block. ReaderWaited() checks
    // that the open did not wait.
    const testing::NamedPipe pipe(folder / "pipe.ai");
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(manager_->AddObject(object_type::kVectorSymbol, N("X"), Rect{0, 0, 50, 50}, kVisible,
                                  {}, pipe.Path().string()),
              nullptr);
    EXPECT_FALSE(pipe.ReaderWaited());
    ASSERT_EQ(ui_.message_boxes.size(), 2u);
    EXPECT_EQ(ui_.message_boxes[1].text, "Can not open file '" + pipe.Path().string() + "'");
    // Removes this case's message box, so the count below measures only the empty-file case.
    ui_.message_boxes.pop_back();
  }

  const std::string empty = WriteFile("empty.ai", "% no paths here\n");
  // The file opens but holds no paths. That is its own failure, and it adds a second message box.
  EXPECT_EQ(manager_->AddObject(object_type::kVectorSymbol, N("X"), Rect{0, 0, 50, 50}, kVisible,
                                {}, empty),
            nullptr);
  EXPECT_EQ(ui_.message_boxes.size(), 2u);
  EXPECT_EQ(AISymbol::First(), newest) << "the symbol read is let go";
  EXPECT_EQ(Tree(), "X");
  EXPECT_TRUE(UndoKinds().empty());
  // None of the three failures used up a vector-symbol number.
  EXPECT_EQ(DefaultName(object_type::kVectorSymbol), vector_name);
}

TEST_F(ObjectManagerTest, ANewGroupGoesAtTheFocusWithTheDialogsNameAndState) {
  Build("A B");
  // The focus is the insertion point: the new group goes right after A.
  manager_->SetFocus(N("A"), true, false);
  // The counter read here is checked against the "Group" prefix, both as the name the dialog is
  // shown and as the number that is used up.
  const std::string group_name = DefaultName(11);
  dialogs_.groups.push_back(ItemProperties{"Titles", kVisible | kAnchored, 0});
  // The group gets the name and state the dialog returns, not the default name it was shown.
  manager_->NewGroup();
  EXPECT_EQ(dialogs_.shown_items.front().name, group_name);
  EXPECT_EQ(Tree(), "A Titles() B");
  EXPECT_EQ(N("Titles")->GetState(), kVisible | kAnchored);
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kNewGroup}));
  EXPECT_EQ(Counter(DefaultName(11), "Group"), Counter(group_name, "Group") + 1);

  // The groups queue is empty, so this dialog is cancelled and adds nothing.
  manager_->NewGroup();  // cancelled
  EXPECT_EQ(Tree(), "A Titles() B");
}

TEST_F(ObjectManagerTest, AnUndeterminedCheckBoxLeavesEveryMembersBit) {
  Build("G(A B)");
  // Makes both bits mixed across the members: visible is on for A and off for B, and anchored is
  // on for A only.
  N("B")->ClearState(kVisible);
  N("A")->SetState(kAnchored);
  G("G")->SetOpen(false);
  manager_->SetFocus(N("G"), true, false);

  // The returned state keeps visible undetermined, so each member keeps its own visible bit.
  // Anchored is determined and off, so it is cleared from A. Locked is set on both members.
  dialogs_.groups.push_back(ItemProperties{"Renamed", kLocked, kVisible});
  // Editing a group shows the item dialog. Bits that differ among members come back in
  // `undetermined`, and such a bit reads as off in `state`.
  manager_->EditProperties(view_.Handle());
  ASSERT_EQ(dialogs_.shown_items.size(), 1u);
  EXPECT_EQ(dialogs_.shown_items[0].state & kVisible, 0u);
  EXPECT_EQ(dialogs_.shown_items[0].undetermined, kVisible | kAnchored);

  EXPECT_EQ(N("G"), nullptr);
  EXPECT_NE(N("Renamed"), nullptr);
  EXPECT_EQ(N("A")->GetState(), kVisible | kLocked) << "anchored cleared, visible kept";
  EXPECT_EQ(N("B")->GetState(), kLocked);
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kProperties + 11}));
  // A whole group edit is one undo step, and no snapshot is left pending afterwards.
  EXPECT_EQ(manager_->UndoStore()->Pending(), 0u);
}

TEST_F(ObjectManagerTest, ObjectPropertiesMoveAndResizeAndCancelRecordsNothing) {
  rects_["A"] = Rect{10, 10, 20, 20};
  Build("A");
  manager_->SetFocus(N("A"), true, false);
  // The objects queue is empty, so the dialog is cancelled. The snapshot taken before showing it
  // must be dropped, not left pending.
  manager_->EditProperties(view_.Handle());  // cancelled
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_EQ(manager_->UndoStore()->Pending(), 0u) << "the armed snapshot is disarmed";
  ASSERT_EQ(dialogs_.shown_objects.size(), 1u);
  // The call shows the dialog id and the item's current name. The dialog is filled with A's
  // rectangle and type.
  EXPECT_EQ(dialogs_.calls.front(), "object 7105 A");
  EXPECT_EQ(dialogs_.shown_objects[0].rect, (Rect{10, 10, 20, 20}));
  EXPECT_EQ(dialogs_.shown_objects[0].type, object_type::kRectangle);

  dialogs_.objects.push_back(RectangleProperties("A", kVisible, Rect{30, 40, 80, 60}));
  manager_->EditProperties(view_.Handle());
  EXPECT_EQ(RectOf("A"), (Rect{30, 40, 80, 60}));
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kProperties + 2}));

  // Without a window handle no dialog is shown at all, so the count stays at 2.
  manager_->EditProperties(nullptr);
  EXPECT_EQ(dialogs_.shown_objects.size(), 2u) << "no window, no dialog";
}

TEST_F(ObjectManagerTest, ApplyWithUnchangedGeometryOnlyRenamesAndOkAfterItRecordsNothingMore) {
  rects_["A"] = Rect{10, 10, 20, 20};
  Build("A");
  manager_->SetFocus(N("A"), true, false);
  const ObjectProperties renamed =
      RectangleProperties("Renamed", kVisible | kLocked, Rect{10, 10, 20, 20});
  // Apply and then OK with the same values. Apply records the rename, and OK finds nothing new to
  // record.
  dialogs_.applies.push_back(renamed);
  dialogs_.objects.push_back(renamed);
  manager_->EditProperties(view_.Handle());
  EXPECT_NE(N("Renamed"), nullptr);
  EXPECT_EQ(RectOf("Renamed"), (Rect{10, 10, 20, 20}));
  EXPECT_EQ(N("Renamed")->GetState(), kVisible | kLocked);
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kProperties + 2}));

  // Apply, then a change before OK: each records its own step.
  dialogs_.applies.push_back(RectangleProperties("Moved", kVisible, Rect{30, 10, 40, 20}));
  dialogs_.objects.push_back(RectangleProperties("Moved", kVisible, Rect{30, 10, 50, 30}));
  manager_->EditProperties(view_.Handle());
  EXPECT_EQ(RectOf("Moved"), (Rect{30, 10, 50, 30}));
  EXPECT_EQ(UndoKinds().size(), 3u);
  EXPECT_EQ(manager_->UndoStore()->Pending(), 0u);
}

TEST_F(ObjectManagerTest, ToggleStateFlipsOneBitButNotOnAnOpenGroup) {
  Build("A G(B)");
  const std::uint32_t group_flags = N("G")->Flags();
  // Rows: root 0, A 1, G 2, B 3.
  manager_->ToggleStateAt(2, 0);
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_EQ(N("G")->Flags(), group_flags);

  // In these calls bit 0 toggles kVisible, so A goes from visible to 0, and bit 2 toggles kLocked
  // on B.
  manager_->ToggleStateAt(1, 0);
  EXPECT_EQ(N("A")->GetState(), 0u);
  manager_->ToggleStateAt(3, 2);
  EXPECT_EQ(N("B")->GetState(), kVisible | kLocked);
  EXPECT_EQ(UndoKinds(),
            (std::vector<std::int32_t>{undo_kind::kStatus + 2, undo_kind::kStatus + 2}));
  // Bit 5 is not a state bit here, so nothing changes and nothing is recorded.
  manager_->ToggleStateAt(1, 5);
  EXPECT_EQ(UndoKinds().size(), 2u) << "no such bit";
}

TEST_F(ObjectManagerTest, PasteInsertsCopiesInOrderAfterTheTargetAsTheSelection) {
  Build("A B C X Y");
  SelectOnly({"A", "B", "C"});
  // Copying records no undo step. The clipboard keeps detached, unselected copies with no window.
  manager_->CopySelection();
  EXPECT_TRUE(UndoKinds().empty());
  ASSERT_EQ(ObjectClipboardItems().size(), 3u);
  EXPECT_EQ(AsObjectNode(ObjectClipboardItems()[0].get())->Window(), nullptr);
  EXPECT_FALSE(ObjectClipboardItems()[0]->HasFlags(tree_flag::kSelected));

  // The pasted copies keep their clipboard order, go directly after X, become the only selection,
  // and the first of them takes the focus.
  manager_->PasteAt(N("X"));
  EXPECT_EQ(Tree(), "A B C X A* B* C* Y");
  const TTreeObject* pasted_a = N("X")->Next();
  EXPECT_EQ(manager_->Focus(), pasted_a);
  EXPECT_EQ(AsObjectNode(pasted_a)->Window(), &region_);
  EXPECT_EQ(Frames(), "A B C") << "the pasted ones";

  // A second paste also lands right after X, ahead of the first set, and the first set is no
  // longer selected.
  manager_->PasteAt(N("X"));
  EXPECT_EQ(Tree(), "A B C X A* B* C* A B C Y");
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>(2, undo_kind::kPasteObjects)));

  // The sets are independent: moving one copy moves no other.
  manager_->MoveItemBy(N("X")->Next(), 50, 0);
  EXPECT_EQ(RectOf("A"), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(manager_->GetItemRect(N("X")->Next()), (Rect{50, 0, 60, 10}));
  EXPECT_EQ(manager_->GetItemRect(N("X")->Next()->Next()->Next()->Next()), (Rect{0, 0, 10, 10}));
}

TEST_F(ObjectManagerTest, PasteGoesFirstIntoAnOpenGroupAndNeedsACopy) {
  Build("A G(B)");
  // An empty clipboard makes CanPaste false, and so does a node from another tree.
  EXPECT_FALSE(manager_->CanPaste(N("G")));
  SelectOnly({"A"});
  manager_->CopySelection();
  EXPECT_TRUE(manager_->CanPaste(N("G")));
  const auto stranger = testing::TreeText::Build("X");
  EXPECT_FALSE(manager_->CanPaste(stranger->FirstChild()));
  // The target is an open group, so the copy goes in as its first member.
  manager_->PasteAt(N("G"));
  EXPECT_EQ(Tree(), "A G(A* B)");
}

TEST_F(ObjectManagerTest, ACopiedClosedGroupTakesItsMembers) {
  // "G[B C]" is the closed group from this test's name. Cutting G takes B and C with it.
  Build("A G[B C] D");
  SelectOnly({"G"});
  manager_->CutSelection();
  EXPECT_EQ(Tree(), "A D");
  ASSERT_EQ(ObjectClipboardItems().size(), 1u);
  EXPECT_EQ(testing::TreeText::Describe(*AsGroup(ObjectClipboardItems()[0].get())), "B C");
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kCutObjects}));
  manager_->PasteAt(N("D"));
  // The pasted group and its members all come in selected.
  EXPECT_EQ(Tree(), "A D G*[B* C*]");
}

TEST_F(ObjectManagerTest, DeleteAndDuplicate) {
  Build("A B C");
  SelectOnly({"A", "C"});
  manager_->SetFocus(N("B"), true, false);
  // The copy of B goes right after B. It is not selected, and the focus stays on the original,
  // which is A's next node.
  manager_->DuplicateFocused();
  EXPECT_EQ(Tree(), "A* B B C*") << "the copy is neither selected nor focused";
  EXPECT_EQ(manager_->Focus(), N("A")->Next());
  manager_->DeleteSelection();
  EXPECT_EQ(Tree(), "B B");
  EXPECT_EQ(UndoKinds(),
            (std::vector<std::int32_t>{undo_kind::kDeleteObjects, undo_kind::kDuplicate + 2}));
  // Nothing is selected any more, so this call records no step.
  manager_->DeleteSelection();
  EXPECT_EQ(UndoKinds().size(), 2u) << "nothing selected, nothing recorded";
}

}  // namespace
}  // namespace captrix
