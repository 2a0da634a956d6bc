// The undo of one style: renaming, recolouring and a new sample undone and
// redone, the steps through the lists, and the bounds of the undo depth.
#include "shell/collection/style_undo.h"

#include <gtest/gtest.h>

#include "document/undo/undo_store.h"
#include "tests/support/fake_undo_list_dialogs.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

class StyleUndoTest : public ::testing::Test {
 protected:
  StyleUndoTest() : level_(GetUndoLevel()) {
    SetUndoLevel(16);
    style_.SetSample(TGObject::Create(object_type::kRectangle, 0, 0, 10, 10));
    style_.SetName("Old");
    style_.SetBackgroundColor(0x00FFFFFF);
  }
  ~StyleUndoTest() override { SetUndoLevel(level_); }

  // One change of all three, recorded first.
  void Change(const char* name, std::uint32_t background) {
    undo_.Modified(undo_flag::kNow, style_undo_kind::kRename);
    style_.SetName(name);
    style_.SetBackgroundColor(background);
    style_.SetSample(TGObject::Create(object_type::kOval, 0, 0, 20, 20));
  }

  testing::RecordingUiHooks ui_;
  ClipStyle style_;
  StyleUndo undo_{style_};

 private:
  int level_;
};

TEST_F(StyleUndoTest, UndoingARenameBringsBackTheOldNameAndSampleAndRedoTheNewOnes) {
  TGObject* old_sample = style_.Sample();
  EXPECT_FALSE(undo_.CanUndo());
  Change("New", 0x000000FF);
  TGObject* new_sample = style_.Sample();
  ASSERT_TRUE(undo_.CanUndo());
  EXPECT_FALSE(undo_.CanRedo());

  ASSERT_TRUE(undo_.Undo());
  EXPECT_EQ(style_.StyleName(), "Old");
  EXPECT_EQ(style_.Sample(), old_sample);
  EXPECT_EQ(style_.BackgroundColor(), 0x00FFFFFFu);
  EXPECT_FALSE(style_.PreviewValid());
  EXPECT_TRUE(undo_.CanRedo());

  ASSERT_TRUE(undo_.Redo());
  EXPECT_EQ(style_.StyleName(), "New");
  EXPECT_EQ(style_.Sample(), new_sample);
  EXPECT_EQ(style_.BackgroundColor(), 0x000000FFu);
  EXPECT_FALSE(undo_.Redo());
  EXPECT_EQ(undo_.Store().Slot(undo_.Store().Index() + 1)->Kind(), style_undo_kind::kRename);
}

TEST_F(StyleUndoTest, TheListsStepToTheChosenStateWithinTheDepth) {
  Change("One", 1);
  Change("Two", 2);
  Change("Three", 3);
  testing::FakeUndoListDialogFactory lists;
  lists.chosen = 3;
  ASSERT_TRUE(undo_.MultiUndo(nullptr));
  EXPECT_EQ(style_.StyleName(), "Old");
  EXPECT_EQ(undo_.Store().Index(), 3);
  lists.chosen = 1;
  ASSERT_TRUE(undo_.MultiRedo(nullptr));
  EXPECT_EQ(style_.StyleName(), "Two");
  lists.chosen = 1;  // the current state: no step
  EXPECT_FALSE(undo_.MultiRedo(nullptr));
  lists.result = 2;  // cancelled
  lists.chosen = 0;
  EXPECT_FALSE(undo_.MultiRedo(nullptr));
  EXPECT_EQ(style_.StyleName(), "Two");

  // With a depth of 2 one step back is left, which the list does not
  // offer.
  SetUndoLevel(2);
  lists.result = 1;
  lists.chosen = 2;
  EXPECT_TRUE(undo_.CanUndo());
  EXPECT_FALSE(undo_.MultiUndo(nullptr));
  EXPECT_EQ(style_.StyleName(), "Two");
}

}  // namespace
}  // namespace captrix
