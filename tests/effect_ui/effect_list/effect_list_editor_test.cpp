/*
 * Checks EffectListEditor against lists built from outline effects, where each line shows a pass
 * letter and a name. The tests cover several behaviours: moving or adding an effect pulls its pass
 * into its neighbours' bounds, priority letters clamp to a range, and removal returns the next
 * selection. The editor works on its own list and leaves the caller's slot alone until Commit.
 * Commit may then swap the slot for an existing equal list, while cancelling through
 * CloseDialogs(false) leaves the slot as it was.
 */
#include "effect_ui/effect_list/effect_list_editor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/effects/effect_kind.h"
#include "engine/support/settings.h"
#include "platform/fonts/code_page.h"
#include "tests/support/fake_effect_dialogs.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// A list of outlines with the given passes, named by their letters.
EffectListRef ListOfPasses(const std::vector<int>& passes) {
  // Each effect is named by the letter of its pass (0 gives 'A', 2 gives 'C'), and the lines come
  // out in the order of `passes`, as the other tests rely on.
  EffectChain chain;
  for (const int pass : passes) {
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind::kOutline);
    effect->SetPassNumber(pass);
    effect->SetName(std::string(1, static_cast<char>('A' + pass)));
    chain.InsertAfter(std::move(effect), nullptr);
  }
  return MakeRef<TLNEffectList>(std::move(chain));
}

std::vector<std::string> Lines(const EffectListEditor& editor) {
  std::vector<std::string> lines;
  // One string per line from 0 to Count() - 1, so comparisons cover every line and nothing past
  // it.
  for (int line = 0; line < editor.Count(); ++line) {
    lines.push_back(editor.LineText(line));
  }
  return lines;
}

class EffectListEditorTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseSettingsSection(); }
  testing::MemorySettingsStore store_;
};

TEST_F(EffectListEditorTest, AnEmptyListTakesItsFirstEffectAtLineZero) {
  for (const bool above : {true, false}) {
    EffectListRef slot = ListOfPasses({});
    EffectListEditor editor(&slot);
    EXPECT_EQ(editor.Count(), 0);
    // Nothing to act on: every command refuses.
    EXPECT_FALSE(editor.MoveUp(0));
    EXPECT_FALSE(editor.MoveDown(-1));
    EXPECT_FALSE(editor.Remove(0));
    EXPECT_FALSE(editor.Rename(0, "x"));
    EXPECT_FALSE(editor.SetPriority(0, 'C'));
    EXPECT_FALSE(editor.OpenDialog(0, nullptr, nullptr));
    EXPECT_EQ(editor.Add(-1, above, effect_kind::kGlow), 0);
    EXPECT_EQ(editor.Count(), 1);
    // With no neighbours to bound it, the only effect may take any letter from A to Z.
    EXPECT_EQ(editor.RangeAt(0), (EffectListEditor::LetterRange{'A', 'Z'}));
    EXPECT_EQ(GetEffectKind(editor.EffectAt(0)), effect_kind::kGlow);
    // An unknown kind adds nothing, as the unchanged count of 1 confirms.
    EXPECT_FALSE(editor.Add(0, true, 4321)) << "no such kind";
    EXPECT_EQ(editor.Count(), 1);
  }
}

TEST_F(EffectListEditorTest, ALineShowsItsLetterAndName) {
  EffectListRef slot = ListOfPasses({2});
  EffectListEditor editor(&slot);
  editor.EffectAt(0)->SetName("Glow");
  // Pass 2 shows as 'C', then a space and the name; a line past the end gives empty text.
  EXPECT_EQ(editor.LineText(0), "C Glow");
  EXPECT_EQ(editor.LineText(1), "");
}

TEST_F(EffectListEditorTest, AMovedEffectTakesItsNewNeighboursPass) {
  EffectListRef slot = ListOfPasses({1, 3});
  EffectListEditor editor(&slot);
  EXPECT_FALSE(editor.MoveUp(0));
  EXPECT_FALSE(editor.MoveDown(1));
  // Moving the pass-3 effect above the pass-1 effect gives it pass 1, so both lines now read 'B'.
  EXPECT_EQ(editor.MoveUp(1), 0);  // D above B becomes B
  EXPECT_EQ(Lines(editor), (std::vector<std::string>{"B D", "B B"}));
  // Moving it back below an equal pass needs no change, so it stays 'B'.
  EXPECT_EQ(editor.MoveDown(0), 1);  // back below: B stays B
  EXPECT_EQ(Lines(editor), (std::vector<std::string>{"B B", "B D"}));
  EffectListRef other = ListOfPasses({1, 3});
  EffectListEditor second(&other);
  // Moving in the other direction raises the pass-1 effect to its new upper neighbour's 3.
  EXPECT_EQ(second.MoveDown(0), 1);  // B below D becomes D
  EXPECT_EQ(Lines(second), (std::vector<std::string>{"D D", "D B"}));
  // The moves act on the editor's list, so the slot still holds two effects and its first still
  // has pass 1.
  EXPECT_EQ(slot->Effects().Count(), 2u) << "the caller's list is not touched";
  EXPECT_EQ(slot->Effects().First()->PassNumber(), 1);
}

TEST_F(EffectListEditorTest, AnAddedEffectsPassLiesBetweenItsNeighbours) {
  struct Case {
    int selected;
    bool above;
    int line;
    int pass;
  };
  // Lines of C and E; a new outline starts at pass 0.
  for (const Case& c :
       {Case{0, true, 0, 0}, Case{0, false, 1, 2}, Case{1, true, 1, 2}, Case{1, false, 2, 4}}) {
    EffectListRef slot = ListOfPasses({2, 4});
    EffectListEditor editor(&slot);
    EXPECT_EQ(editor.Add(c.selected, c.above, effect_kind::kOutline), c.line);
    EXPECT_EQ(editor.EffectAt(c.line)->PassNumber(), c.pass) << c.selected << c.above;
    EXPECT_EQ(editor.Count(), 3);
  }
}

TEST_F(EffectListEditorTest, ThePriorityStaysWithinTheNeighbours) {
  EffectListRef slot = ListOfPasses({1, 3, 5});
  EffectListEditor editor(&slot);
  // A middle line ranges between its neighbours' letters. The first line starts at A and the last
  // ends at Z.
  EXPECT_EQ(editor.RangeAt(1), (EffectListEditor::LetterRange{'B', 'F'}));
  EXPECT_EQ(editor.RangeAt(0), (EffectListEditor::LetterRange{'A', 'D'}));
  EXPECT_EQ(editor.RangeAt(2), (EffectListEditor::LetterRange{'D', 'Z'}));
  // 'E' lies inside B..F and is stored as pass 4, so the line reads "E D".
  EXPECT_TRUE(editor.SetPriority(1, 'E'));
  EXPECT_EQ(editor.LineText(1), "E D");
  // 'Z' is clamped to the top of the range, 'F' (pass 5), and 'A' to the bottom, 'B' (pass 1).
  EXPECT_TRUE(editor.SetPriority(1, 'Z'));
  EXPECT_EQ(editor.EffectAt(1)->PassNumber(), 5);
  EXPECT_TRUE(editor.SetPriority(1, 'A'));
  EXPECT_EQ(editor.EffectAt(1)->PassNumber(), 1);
}

TEST_F(EffectListEditorTest, RemovingSelectsTheSameLineOrTheNewLastAndFreesTheEffect) {
  testing::FakeEffectDialogFactory dialogs;
  EffectListRef slot = ListOfPasses({0, 1, 2});
  EffectListEditor editor(&slot);
  // The dialog request records the line it was opened for as its cascade index.
  ASSERT_TRUE(editor.OpenDialog(2, nullptr, nullptr));
  EXPECT_EQ(dialogs.requests.back().cascade_index, 2);
  dialogs.events.clear();
  // Removing a line closes its open dialog before dropping it, then selects the line that is now
  // last.
  EXPECT_EQ(editor.Remove(2), 1) << "the last line: the new last";
  EXPECT_EQ(dialogs.events, (std::vector<std::string>{"close", "drop"}));
  // After the first line is removed, the same index selects the line that moved up into it.
  EXPECT_EQ(editor.Remove(0), 0);
  EXPECT_EQ(Lines(editor), (std::vector<std::string>{"B B"}));
  EXPECT_EQ(editor.Remove(0), -1) << "the only line: none left";
  EXPECT_EQ(editor.Count(), 0);
  EXPECT_TRUE(editor.List().Effects().IsEmpty());
  EXPECT_FALSE(editor.Remove(0));
}

TEST_F(EffectListEditorTest, OkAdoptsAnEqualListThatAlreadyExists) {
  EffectListRef slot = ListOfPasses({});
  EffectListRef existing = ListOfPasses({0});
  {
    EffectListEditor editor(&slot);
    ASSERT_EQ(editor.Add(-1, true, effect_kind::kOutline), 0);
    editor.EffectAt(0)->SetName("A");
    // The new list equals `existing`, which has one outline with pass 0 named "A", so Commit
    // points the slot at `existing` instead.
    editor.Commit();
  }
  EXPECT_EQ(slot.get(), existing.get());
  // Two holders, `existing` and `slot`, show that the editor kept no reference once it was gone.
  EXPECT_EQ(existing->ReferenceCount(), 2);

  // Unchanged, OK still hands back the shared equal list.
  EffectListRef own = ListOfPasses({0});  // newer than `existing`: found first
  EffectListRef held = own;
  {
    EffectListEditor editor(&held);
    editor.Commit();
  }
  EXPECT_EQ(held.get(), own.get());
  // Commit returns the list it finds first, here the one `held` already held; `own` and `held` are
  // the only references.
  EXPECT_EQ(own->ReferenceCount(), 2);
}

TEST_F(EffectListEditorTest, CancelLeavesTheCallersList) {
  testing::FakeEffectDialogFactory dialogs;
  EffectListRef slot = ListOfPasses({0});
  const TLNEffectList* before = slot.get();
  {
    EffectListEditor editor(&slot);
    ASSERT_TRUE(editor.OpenDialog(0, nullptr, nullptr));
    editor.Remove(0);
    // Closing the dialogs without accepting discards the removal.
    editor.CloseDialogs(false);
  }
  EXPECT_EQ(slot.get(), before);
  EXPECT_EQ(slot->Effects().Count(), 1u);
  // One reference only: the editor dropped its own hold on the caller's list.
  EXPECT_EQ(slot->ReferenceCount(), 1);
}

TEST_F(EffectListEditorTest, ANameIsCutToWhatItsFieldHolds) {
  EffectListRef slot = ListOfPasses({0});
  EffectListEditor editor(&slot);
  EXPECT_TRUE(editor.Rename(0, std::string(40, 'n')));
  // Forty characters are cut to the 29 the field holds.
  EXPECT_EQ(std::string(editor.EffectAt(0)->Name()), std::string(29, 'n'));
  // A double-byte character that would not fit whole is left out.
  const int code_page = AnsiCodePage();
  SetAnsiCodePage(936);
  // Twenty-eight single bytes plus a two-byte character make 30 bytes, one more than the field
  // holds. The character is dropped whole rather than split, which leaves 28.
  EXPECT_TRUE(editor.Rename(0, std::string(28, 'n') + "\xB0\xA1"));
  // The code page is restored at once, so later tests see the usual one.
  SetAnsiCodePage(code_page);
  EXPECT_EQ(std::string(editor.EffectAt(0)->Name()), std::string(28, 'n'));
}

TEST_F(EffectListEditorTest, ANullSlotIsRefused) {
  // Constructing the editor without a slot throws instead of building an editor.
  EXPECT_THROW(EffectListEditor(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace captrix
