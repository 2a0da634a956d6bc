#include "document/undo/undo_store.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

#include "document/objects/graphic_object.h"
#include "document/undo/undo_action_text.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

using testing::UndoLevelScope;

// A snapshot that knows which save made it.
class NumberedScript final : public TUndoScript {
 public:
  NumberedScript(std::int32_t kind, int number) : TUndoScript(kind), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

// A store whose snapshots are numbered 1, 2, ... in the order they are made.
class NumberingStore final : public TUndo {
 public:
  bool fail = false;  // no snapshot can be made

  // The slots as "index=I [a b - c]": the number in each slot from 0 up to
  // the last filled one, "-" for an empty slot.
  std::string Describe() const {
    int last = -1;
    for (int slot = 0; slot < kUndoSlotCount; ++slot) {
      if (Slot(slot) != nullptr) {
        last = slot;
      }
    }
    std::string text = "index=" + std::to_string(Index()) + " [";
    for (int slot = 0; slot <= last; ++slot) {
      text += slot > 0 ? " " : "";
      const auto* script = static_cast<const NumberedScript*>(Slot(slot));
      text += script != nullptr ? std::to_string(script->Number()) : "-";
    }
    return text + "]";
  }

  // Runs `ops`: each letter, optionally followed by a repeat count, is one
  // step. s: a shifted save; n: a save without shift; u and r: an undo or
  // redo step as the tree manager takes it (the state left saved in place,
  // then the position moved); i<n>: the position set to n; c: Clear.
  void Run(std::string_view ops) {
    for (std::size_t at = 0; at < ops.size();) {
      const char op = ops[at++];
      int count = 0;
      while (at < ops.size() && std::isdigit(static_cast<unsigned char>(ops[at])) != 0) {
        count = count * 10 + (ops[at++] - '0');
      }
      if (op == 'i') {
        SetIndex(count);
        continue;
      }
      for (int step = 0; step < std::max(count, 1); ++step) {
        Step(op);
      }
    }
  }

 protected:
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override {
    if (fail) {
      return nullptr;
    }
    return std::make_unique<NumberedScript>(kind, ++made_);
  }

 private:
  void Step(char op) {
    switch (op) {
      case 's':
        Save(undo_kind::kMoveObjects, true);
        break;
      case 'n':
        Save(undo_kind::kMoveObjects, false);
        break;
      case 'u':
        Save(undo_kind::kRedoToFirst, false);
        SetIndex(Index() + 1);
        break;
      case 'r':
        Save(undo_kind::kRedoToFirst, false);
        SetIndex(Index() - 1);
        break;
      case 'c':
        Clear();
        break;
      default:
        break;
    }
  }

  int made_ = 0;
};

struct SlotCase {
  const char* name;
  int undo_level;
  const char* ops;
  const char* expected;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

class UndoSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(UndoSlotTest, SavesShiftAndTrimTheRing) {
  const SlotCase& c = GetParam();
  const UndoLevelScope level(c.undo_level);
  NumberingStore store;
  store.Run(c.ops);
  EXPECT_EQ(store.Describe(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoSlotTest,
                         ::testing::Values(
                             // At position 0 every save moves the others one older.
                             SlotCase{"shift_at_zero", 16, "s3", "index=0 [- 3 2 1]"},
                             SlotCase{"trimmed_above_level", 16, "s20",
                                      "index=0 [- 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5]"},
                             SlotCase{"level_zero_keeps_nothing", 0, "s2", "index=0 []"},
                             SlotCase{"level_two", 2, "s5", "index=0 [- 5 4]"},
                             // Without shift the state is stored in place.
                             SlotCase{"without_shift", 16, "s2n", "index=0 [3 2 1]"},
                             SlotCase{"undo_steps", 16, "s3u2", "index=2 [4 5 2 1]"},
                             SlotCase{"redo_step", 16, "s3u2r", "index=1 [4 5 6 1]"},
                             // After two undos a new state drops the two redo states.
                             SlotCase{"new_state_drops_redo", 16, "s3u2s", "index=1 [- - 6 1]"},
                             SlotCase{"new_state_after_one_undo", 16, "s3us", "index=0 [- 5 2 1]"},
                             SlotCase{"clear", 16, "s3c", "index=0 []"}),
                         testing::CaseNameField());

TEST(UndoStoreTest, AtPositionZeroTheTwoOldestFallOff) {
  const UndoLevelScope level(100);
  NumberingStore store;
  store.Run("s99");
  EXPECT_EQ(static_cast<const NumberedScript*>(store.Slot(99))->Number(), 1);
  store.Run("i100n");  // a state in the last slot too
  store.Run("i0s");
  EXPECT_EQ(store.Index(), 0);
  EXPECT_EQ(static_cast<const NumberedScript*>(store.Slot(1))->Number(), 101);
  EXPECT_EQ(static_cast<const NumberedScript*>(store.Slot(99))->Number(), 2);
  EXPECT_EQ(store.Slot(100), nullptr);
  EXPECT_EQ(store.Slot(101), nullptr);
  EXPECT_EQ(store.Slot(-1), nullptr);
}

TEST(UndoStoreTest, ALoweredDepthBringsThePositionAndTheSlotsWithinIt) {
  const UndoLevelScope level(16);
  NumberingStore beyond;
  NumberingStore within;
  beyond.Run("s10u6");
  within.Run("s10u2");
  EXPECT_EQ(beyond.Describe(), "index=6 [11 12 13 14 15 16 5 4 3 2 1]");
  EXPECT_EQ(within.Describe(), "index=2 [11 12 9 8 7 6 5 4 3 2 1]");

  SetUndoLevel(3);
  // The live state and the redo states nearest it move down to the depth;
  // the farthest redo states and those beyond the depth go.
  EXPECT_EQ(beyond.Describe(), "index=3 [14 15 16 5]");
  EXPECT_EQ(within.Describe(), "index=2 [11 12 9 8]");
}

TEST(UndoStoreTest, ModifiedWaitsForBothHalvesOrTakesOneAtOnce) {
  NumberingStore store;
  store.Modified(undo_flag::kFirstHalf, undo_kind::kMoveEdge + object_type::kTextBox);
  EXPECT_EQ(store.Slot(1), nullptr);
  EXPECT_EQ(store.Pending(), undo_flag::kFirstHalf);
  store.Modified(undo_flag::kSecondHalf, undo_kind::kMoveEdge + object_type::kTextBox);
  ASSERT_NE(store.Slot(1), nullptr);
  EXPECT_EQ(store.Slot(1)->Kind(), undo_kind::kMoveEdge + object_type::kTextBox);
  EXPECT_EQ(store.Pending(), 0u);

  store.Modified(undo_flag::kNow, undo_kind::kMoveObjects);
  EXPECT_EQ(store.Describe(), "index=0 [- 2 1]");
  // After Clear the next change is always kept.
  store.Clear();
  EXPECT_EQ(store.Pending(), undo_flag::kNow);
  store.Modified(undo_flag::kFirstHalf, undo_kind::kMoveObjects);
  EXPECT_EQ(store.Describe(), "index=0 [- 3]");
}

TEST(UndoStoreTest, AFailedSnapshotIsReportedAndChangesNothing) {
  testing::RecordingUiHooks ui;
  NumberingStore store;
  store.Run("s2");
  store.fail = true;
  store.Modified(undo_flag::kFirstHalf, undo_kind::kMoveObjects);
  store.Modified(undo_flag::kSecondHalf, undo_kind::kMoveObjects);
  EXPECT_EQ(store.Describe(), "index=0 [- 2 1]");
  EXPECT_EQ(store.Pending(), 0u);
  ASSERT_EQ(ui.message_boxes.size(), 1u);
  EXPECT_EQ(ui.message_boxes[0].text, "Not enough memory (9 bytes)");
  EXPECT_EQ(ui.message_boxes[0].caption, "Save region for Undo");
}

TEST(UndoStoreTest, MarkAllModifiedReachesEverySlot) {
  const UndoLevelScope level(100);
  NumberingStore store;
  store.Run("s99i100ni0n");
  for (int slot = 0; slot < kUndoSlotCount; ++slot) {
    ASSERT_NE(store.Slot(slot), nullptr) << slot;
    EXPECT_FALSE(store.Slot(slot)->Modified());
  }
  store.MarkAllModified();
  for (int slot = 0; slot < kUndoSlotCount; ++slot) {
    EXPECT_TRUE(store.Slot(slot)->Modified()) << slot;
  }
}

TEST(UndoStoreTest, TheUndoLevelIsHeldWithinTheSlots) {
  const UndoLevelScope level(16);
  testing::MemorySettingsStore settings;
  LoadUndoLevel();
  EXPECT_EQ(GetUndoLevel(), 16) << "the default";
  settings.WriteDword("APPLICATION", "UndoLevel", 1000);
  LoadUndoLevel();
  EXPECT_EQ(GetUndoLevel(), kMaxUndoLevel);
  settings.WriteDword("APPLICATION", "UndoLevel", 0xFFFFFFFF);
  LoadUndoLevel();
  EXPECT_EQ(GetUndoLevel(), kMaxUndoLevel);
  SetUndoLevel(-3);
  EXPECT_EQ(GetUndoLevel(), 0);
  SetUndoLevel(40);
  SaveUndoLevel();
  EXPECT_EQ(std::get<std::uint32_t>(settings.values.at("APPLICATION/UndoLevel")), 40u);

  NumberingStore store;
  store.SetIndex(500);
  EXPECT_EQ(store.Index(), kMaxUndoLevel);
  store.SetIndex(-1);
  EXPECT_EQ(store.Index(), 0);
}

}  // namespace
}  // namespace captrix
