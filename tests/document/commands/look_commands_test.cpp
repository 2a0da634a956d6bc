/*
 * Tests the object manager's look commands (effect list, font, paragraph format) and its text
 * commands (key routing, cut, copy, paste, delete, export, import) on regions built by
 * ObjectManagerTest from a string of names. Each test queues dialog answers in dialogs_ first,
 * then calls a manager command, then checks the boxes' symbols, the undo steps, the modified flag,
 * and the beeps and message boxes recorded in ui_. DefaultTextFontSettings() is shared, assignable
 * state that the font command writes, so a test that depends on its starting value restores it
 * first. Region files and text files go to the gtest temp directory and are removed after use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/undo/undo_action_text.h"
#include "engine/effects/effect_kind_registry.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/recording_clipboard.h"

namespace captrix {
namespace {

using testing::kLocked;
using testing::kVisible;
using testing::ObjectManagerTest;

// A text box node that records the keys and characters routed to it.
class KeyRecordingTextBox final : public TTreePageObject {
 public:
  // The base gets the name "K", the given box, a null third argument and kVisible; keys_ only
  // refers to the caller's vector, which must outlive this node.
  KeyRecordingTextBox(GObjectRef box, std::vector<std::uint32_t>& keys)
      : TTreePageObject("K", std::move(box), nullptr, kVisible), keys_(keys) {}
  void KeyDown(std::uint32_t key, std::uint32_t /*repeat*/) override { keys_.push_back(key); }
  // Characters are stored as code + 1000 so keys and characters can be told apart in one list:
  // Char(65) records 1065.
  void Char(std::uint32_t code) override { keys_.push_back(code + 1000); }

 private:
  std::vector<std::uint32_t>& keys_;
};

// Adds helpers that reach into text boxes; they assume the named node's object really is a
// TPageObject.
class LookCommandsTest : public ObjectManagerTest {
 protected:
  // A static_cast with no check, so naming a shape here is undefined behaviour.
  TPageObject& BoxOf(std::string_view name) const {
    return static_cast<TPageObject&>(*Object(name)->Object());
  }
  // The effect list of every character of a text box.
  std::vector<const TLNEffectList*> ListsOf(std::string_view name) const {
    // Only the first paragraph is read; an empty box gives an empty vector.
    std::vector<const TLNEffectList*> lists;
    const TLParagraph* paragraph = BoxOf(name).Page().Paragraphs().First();
    for (std::int32_t i = 0; i < paragraph->SymbolCount(); ++i) {
      lists.push_back(paragraph->SymbolAtIndex(i)->Effects());
    }
    return lists;
  }
  // Reads symbol 0 of the first paragraph, so the box must hold at least one character.
  std::string FaceOf(std::string_view name) const {
    return BoxOf(name)
        .Page()
        .Paragraphs()
        .First()
        ->SymbolAtIndex(0)
        ->Font()
        ->LogicalFont()
        .lfFaceName;
  }
  // Selects characters `from` to `to` of the first paragraph.
  void SelectCharacters(std::string_view name, std::int32_t from, std::int32_t to) {
    // Sets the points directly; from == to leaves only a caret, and from > to makes a backwards
    // selection with the caret at `to`.
    TPageObject& box = BoxOf(name);
    box.anchor = PointAt(box, 0, from);
    box.end = PointAt(box, 0, to);
    box.caret = box.end;
  }
  // A list with one effect of kind kFillColor and value 0xFF0000, built fresh on each call.
  EffectListRef Red() { return List(effect_kind::kFillColor, 0xFF0000); }
};

TEST_F(LookCommandsTest, ThreeShapesShareOneListUnderOneLabel) {
  Build("A B C D");
  SelectOnly({"A", "B", "C"});
  const EffectListRef red = Red();
  // Each queued entry is one dialog answer, {accepted, list}, used by the next effect dialog.
  dialogs_.effects.push_back({true, red});
  manager_->EditEffectList(N("A"));
  EXPECT_EQ(dialogs_.calls, (std::vector<std::string>{"shape effects"}));
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(Object(name)->Object()->GetEffectList(), red.get()) << name;
  }
  EXPECT_NE(Object("D")->Object()->GetEffectList(), red.get());
  // Three shapes make one undo step with a plural label, not one step per shape.
  ASSERT_EQ(UndoKinds().size(), 1u);
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change effect list for selected objects");

  SelectOnly({"D"});
  dialogs_.effects.push_back({true, red});
  manager_->EditEffectList(N("D"));
  // After the second edit UndoKinds()[0] is the newer step, so the list runs newest first.
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change effects of rectangle");

  dialogs_.effects.push_back({false, nullptr});
  manager_->EditEffectList(N("D"));
  // Still two steps: a cancelled dialog adds none.
  EXPECT_EQ(UndoKinds().size(), 2u) << "Cancel records nothing";
}

TEST_F(LookCommandsTest, OnlyTheSelectedCharactersOfTheFocusedTextBoxChange) {
  texts_["T"] = "abcd";
  rects_["T"] = Rect{0, 100, 200, 200};
  Build("S T");
  SelectOnly({"S", "T"});
  manager_->SetFocus(N("T"), true, false);
  SelectCharacters("T", 1, 3);
  const TLNEffectList* before = ListsOf("T")[0];
  const TLNEffectList* shape_before = Object("S")->Object()->GetEffectList();
  const EffectListRef red = Red();
  dialogs_.effects.push_back({true, red});

  manager_->EditEffectList(N("T"));
  // The recorded call carries the selected text: characters 1 to 3 of "abcd" give "bc".
  EXPECT_EQ(dialogs_.calls, (std::vector<std::string>{"text effects bc"}));
  // Selection 1..3 over "abcd": positions 1 and 2 take red, while 0 and 3 keep the list character
  // 0 had before.
  EXPECT_EQ(ListsOf("T"),
            (std::vector<const TLNEffectList*>{before, red.get(), red.get(), before}));
  EXPECT_EQ(Object("S")->Object()->GetEffectList(), shape_before) << "even though selected";
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kChangeSelectedEffects}));
}

TEST_F(LookCommandsTest, ATextBoxWithoutTheFocusTakesTheListOverAllItsText) {
  texts_["T"] = "abcd";
  rects_["T"] = Rect{0, 100, 200, 200};
  Build("S T");
  SelectOnly({"S", "T"});
  // Focus goes to the shape S, so T is handled as a whole object even though it has a character
  // selection.
  manager_->SetFocus(N("S"), true, false);
  SelectCharacters("T", 1, 3);
  const TextPoint anchor = BoxOf("T").anchor;
  const TextPoint end = BoxOf("T").end;
  const EffectListRef red = Red();
  dialogs_.effects.push_back({true, red});

  manager_->EditEffectList(N("S"));
  EXPECT_EQ(ListsOf("T"), (std::vector<const TLNEffectList*>(4, red.get())));
  EXPECT_EQ(Object("S")->Object()->GetEffectList(), red.get());
  // The list is applied to all four characters without moving T's selection.
  EXPECT_EQ(BoxOf("T").anchor, anchor) << "the selection is kept";
  EXPECT_EQ(BoxOf("T").end, end);
}

TEST_F(LookCommandsTest, LockedEffectsKeepTheListAndTheFont) {
  texts_["T"] = "ab";
  texts_["U"] = "cd";
  rects_["U"] = Rect{0, 100, 100, 200};
  Build("A B T U");
  // A and T are locked; B and U stay editable, and all four are selected.
  N("A")->SetState(kLocked);
  N("T")->SetState(kLocked);
  SelectOnly({"A", "B", "T", "U"});
  const TLNEffectList* locked_list = Object("A")->Object()->GetEffectList();
  const EffectListRef red = Red();
  dialogs_.effects.push_back({true, red});
  manager_->SetFocus(N("A"), true, false);
  manager_->EditEffectList(N("A"));
  EXPECT_EQ(Object("A")->Object()->GetEffectList(), locked_list);
  EXPECT_EQ(Object("B")->Object()->GetEffectList(), red.get());
  // Locked T keeps its own list even though the focused shape's command reaches it.
  EXPECT_NE(ListsOf("T")[0], red.get());
  EXPECT_EQ(ListsOf("U")[0], red.get());

  DefaultTextFont chosen = DefaultTextFontSettings();
  std::strcpy(chosen.font.lfFaceName, "Chosen Face");
  dialogs_.fonts.push_back(chosen);
  // The focus moves to the locked text box; the font command still reaches the unlocked U and uses
  // the plural label.
  manager_->SetFocus(N("T"), true, false);
  manager_->EditFont();
  // "Fixed Advance Test" is the face the fixture builds text with, so T was left alone.
  EXPECT_EQ(FaceOf("T"), "Fixed Advance Test");
  EXPECT_EQ(FaceOf("U"), "Chosen Face");
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change font for selected objects");
}

TEST_F(LookCommandsTest, TheFontCommandBeepsOnceWithoutATextBox) {
  Build("A B");
  SelectOnly({"A", "B"});
  manager_->EditFont();
  // Exactly one beep, and the guard returns before any dialog or undo step.
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation}));
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(LookCommandsTest, TheChosenFontIsTheStartingFontOfNewTextBoxes) {
  texts_["T"] = "ab";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  DefaultTextFont chosen = DefaultTextFontSettings();
  std::strcpy(chosen.font.lfFaceName, "Chosen Face");
  chosen.width_scale = 150;
  dialogs_.fonts.push_back(chosen);

  manager_->EditFont();
  ASSERT_EQ(dialogs_.shown_fonts.size(), 1u);
  // The dialog opens with the text's current face, not the chosen one.
  EXPECT_STREQ(dialogs_.shown_fonts[0].font.lfFaceName, "Fixed Advance Test");
  EXPECT_EQ(FaceOf("T"), "Chosen Face");
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change font of text box");
  // OK also writes the chosen font into the shared defaults.
  EXPECT_STREQ(DefaultTextFontSettings().font.lfFaceName, "Chosen Face");

  // The box "New" is created after the font edit, so its current font comes from the updated
  // defaults, width scale 150 included.
  TTreeObject* added = manager_->AddObject(object_type::kTextBox, N("T"), Rect{0, 0, 100, 50},
                                           kVisible, std::string_view("New"));
  ASSERT_NE(added, nullptr);
  const TLFont* font = BoxOf("New").CurrentFont();
  EXPECT_STREQ(font->LogicalFont().lfFaceName, "Chosen Face");
  EXPECT_EQ(font->WidthScale(), 150);
}

// The effect list dialog draws its sample in the text box's current font:
// the font its text was last given, regular after bold, also once the
// region has been saved and opened again.
TEST_F(LookCommandsTest, TheEffectsListSampleIsInTheTextsFont) {
  texts_["T"] = "ab";
  Build("T");
  SelectOnly({"T"});
  DefaultTextFont chosen = DefaultTextFontSettings();
  // Bold first, then regular; the later edit must win, so the text ends at weight 400.
  for (const std::int32_t weight : {700, 400}) {
    chosen.font.lfWeight = weight;
    dialogs_.fonts.push_back(chosen);
    manager_->EditFont();
  }
  const auto weight_of_text = [](const TPageObject& box) {
    return box.Page().Paragraphs().First()->SymbolAtIndex(0)->Font()->LogicalFont().lfWeight;
  };
  ASSERT_EQ(weight_of_text(BoxOf("T")), 400);
  // No answer is queued; the test only reads the font the dialog was given for its sample.
  manager_->EditEffectList(N("T"));
  ASSERT_EQ(dialogs_.text_effect_fonts.size(), 1u);
  EXPECT_EQ(dialogs_.text_effect_fonts[0].lfWeight, 400);
  EXPECT_STREQ(dialogs_.text_effect_fonts[0].lfFaceName, "Fixed Advance Test");

  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / "effects_list_font.rgn";
  ASSERT_TRUE(SaveRegionFile(region_, path).Succeeded());
  // New text boxes would start in bold: the reopened text keeps its own.
  DefaultTextFontSettings().font.lfWeight = 700;
  RegionModel reopened(640, 480);
  ASSERT_TRUE(OpenRegionFile(reopened, nullptr, path).Succeeded());
  std::filesystem::remove(path);
  // The reopened region's first child under the root is the one box that was saved.
  TTreeObject* box = reopened.Objects().Root()->FirstChild();
  ASSERT_NE(AsObjectNode(box), nullptr);
  reopened.Objects().Select(box, select_mode::kOnly);
  reopened.Objects().EditEffectList(box);
  ASSERT_EQ(dialogs_.text_effect_fonts.size(), 2u);
  EXPECT_EQ(dialogs_.text_effect_fonts[1].lfWeight, 400);
  EXPECT_EQ(weight_of_text(static_cast<TPageObject&>(*AsObjectNode(box)->Object())), 400);
}

// The sample the Font dialog and the Effects List show is the letters of
// the text in their own script: the Font dialog reads it in the font it
// edits, so its sample is the first run in that font (the caret's, with
// nothing selected; the selection's first character's otherwise).
TEST_F(LookCommandsTest, SamplesAreTheLettersOfTheTextInTheirOwnScript) {
  // Each run gives a charset, three bytes typed in that charset, and the letters the samples must
  // show in UTF-8.
  const struct {
    const char* script;
    std::uint8_t charset;
    const char* codes;
    const char* letters;
  } runs[] = {
      {"Cyrillic", 204, "\xC6\xD9\xDF", "\u0416\u0429\u042F"},
      {"Greek", 161, "\xD9\xD3\xC4", "\u03A9\u03A3\u0394"},
      {"Western", 0, "\xC7\xE9\xFC", "\u00C7\u00E9\u00FC"},
      {"Central European", 238, "\xA3\xF3\x9F", "\u0141\u00F3\u017A"},
      {"Turkish", 162, "\xD0\xDE\xDD", "\u011E\u015E\u0130"},
      {"symbol", 2, "abg", "\uF061\uF062\uF067"},
  };
  // An empty box, wide enough to hold all six runs on one line.
  texts_["T"] = "";
  rects_["T"] = Rect{0, 0, 400, 100};
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  TPageObject& box = BoxOf("T");
  std::vector<FontRef> fonts;
  // Each run gets a font with its own charset before it is typed, so run i fills characters 3i to
  // 3i+2.
  for (const auto& run : runs) {
    fonts.push_back(Font("Script Face", -10, 400, false, run.charset));
    box.SetCurrentFont(fonts.back().get());
    Type(box, run.codes);
  }
  // Converts the last sample the font dialog received from char32 values to UTF-8 for comparison.
  const auto sample_letters = [this] {
    std::string letters;
    for (const char32_t letter : dialogs_.font_samples.back()) {
      AppendUtf8(letters, letter);
    }
    return letters;
  };
  // Strips the "text effects " prefix from the last call and decodes the rest in the code page of
  // the charset the effect dialog's font carries.
  const auto effects_sample = [this] {
    const std::string call = dialogs_.calls.back();
    const std::string text = call.substr(std::string_view("text effects ").size());
    return CodePageToUtf8(CodePageOfCharset(dialogs_.text_effect_fonts.back().lfCharSet), text);
  };
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(runs[i].script);
    // For i = 2: start is 6, the caret goes to 8, and the selection covers 6 to 9.
    const auto start = static_cast<std::int32_t>(3 * i);
    // The caret after the run's second letter, nothing selected.
    SelectCharacters("T", start + 2, start + 2);
    // SelectCharacters only assigns the points, so the caret style is refreshed by hand before the
    // font command reads it.
    box.UpdateCaretStyle();
    manager_->EditFont();
    EXPECT_EQ(sample_letters(), runs[i].letters);

    // The run selected: both dialogs show its letters.
    SelectCharacters("T", start, start + 3);
    manager_->EditFont();
    EXPECT_EQ(sample_letters(), runs[i].letters);
    // A cancel answer, so the command records no change while its sample is still captured.
    dialogs_.effects.push_back({false, nullptr});
    manager_->EditEffectList(N("T"));
    EXPECT_EQ(effects_sample(), runs[i].letters);
  }
  // With nothing selected the Effects List samples the text's first run.
  SelectCharacters("T", 4, 4);
  dialogs_.effects.push_back({false, nullptr});
  manager_->EditEffectList(N("T"));
  EXPECT_EQ(effects_sample(), runs[0].letters);
}

TEST_F(LookCommandsTest, TheParagraphCommandFormatsTheFocusedTextBox) {
  texts_["T"] = "ab\ncd";
  Build("T S");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  ParagraphFormat format;
  format.alignment = text_align::kRight;
  format.left_indent = 7;
  dialogs_.paragraphs.push_back(format);
  manager_->EditParagraph();
  // Only the first paragraph, which holds the caret, is checked for the new format.
  EXPECT_EQ(BoxOf("T").Page().Paragraphs().First()->format, format);
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Change paragraph attributes of text box");

  // Focus moves to the shape S; with no focused text box the second command must not consume a
  // queued answer.
  manager_->SetFocus(N("S"), true, false);
  manager_->EditParagraph();
  // Only the first command's dialog was shown.
  EXPECT_EQ(dialogs_.calls.size(), 1u) << "no text box, no dialog";
}

// OK on the format the paragraphs have already records no step and marks
// nothing; over a selection of paragraphs of two formats, the format shown
// (the caret's paragraph's) changes the other, and is recorded, whichever
// end of the selection the caret is at.
TEST_F(LookCommandsTest, AnUnchangedParagraphFormatRecordsNothing) {
  texts_["T"] = "ab\ncd";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  TLParagraph& first = *BoxOf("T").Page().Paragraphs().First();
  TLParagraph& second = *first.Next();
  // Both paragraphs get the same non-default format, and the flag is cleared so any marking would
  // show.
  first.format.left_indent = 4;
  second.format = first.format;
  region_.SetModified(false);
  const struct {
    const char* selection;
    std::function<void()> select;
  } unchanged[] = {
      {"the caret in the first paragraph", [] {}},
      {"both paragraphs", [this] { BoxOf("T").SelectAll(); }},
  };
  for (const auto& c : unchanged) {
    SCOPED_TRACE(c.selection);
    c.select();
    // The dialog answers with exactly the format already there.
    dialogs_.paragraphs.push_back(first.format);
    manager_->EditParagraph();
    EXPECT_TRUE(UndoKinds().empty());
    EXPECT_FALSE(region_.IsModified());
  }

  const ParagraphFormat plain = first.format;
  ParagraphFormat right = plain;
  right.alignment = text_align::kRight;
  // Both paragraphs selected; the dialog shows the caret's paragraph's
  // format. (An edit gives the node a box of its own: it is looked up again.)
  const struct {
    const char* selection;
    bool backwards;
  } changed[] = {
      {"forwards, the caret in the later paragraph", false},
      {"backwards, the caret in the first paragraph", true},
  };
  std::vector<std::int32_t> recorded;
  for (const auto& c : changed) {
    SCOPED_TRACE(c.selection);
    TPageObject& box = BoxOf("T");
    // The forward selection ends at (1, 2), putting the caret in paragraph 1; the backwards one
    // ends at (0, 0), in paragraph 0.
    const int shown = c.backwards ? 0 : 1;
    Paragraph(box, shown).format = right;
    Paragraph(box, 1 - shown).format = plain;
    const TextPoint start = PointAt(box, 0, 0);
    // Paragraph 1, offset 2: the end of "cd".
    const TextPoint end = PointAt(box, 1, 2);
    box.anchor = c.backwards ? end : start;
    box.end = c.backwards ? start : end;
    box.caret = box.end;
    // A precondition: the dialog's format comes from this paragraph.
    ASSERT_EQ(static_cast<TTreePageObject*>(N("T"))->CurrentParagraph(), &Paragraph(box, shown));
    region_.SetModified(false);
    dialogs_.paragraphs.push_back(right);
    manager_->EditParagraph();
    EXPECT_EQ(Paragraph(BoxOf("T"), 0).format, right);
    EXPECT_EQ(Paragraph(BoxOf("T"), 1).format, right);
    // The list grows by one each time: the second pass expects two steps.
    recorded.push_back(undo_kind::kChangeParagraph + 1);
    EXPECT_EQ(UndoKinds(), recorded);
    EXPECT_TRUE(region_.IsModified());
  }
}

TEST_F(LookCommandsTest, TextCommandsWithoutAFocusedTextBoxBeep) {
  Build("S");
  SelectOnly({"S"});
  manager_->SetFocus(N("S"), true, false);
  manager_->TextKeyDown(65, 1);
  manager_->TextChar(65, 1);
  manager_->SelectAllText();
  manager_->SelectTextParagraph();
  manager_->DeleteText();
  manager_->PasteText();
  manager_->CopyText();
  manager_->CutText();
  // Eight commands, one beep each, with a shape focused.
  EXPECT_EQ(ui_.beeps.size(), 8u);
  manager_->ExportText();
  manager_->ImportText();
  EXPECT_EQ(ui_.beeps.size(), 8u) << "export and import stay silent";
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(LookCommandsTest, KeysReachTheFocusedTextBoxOnlyWhileItIsSelected) {
  Build("S");
  std::vector<std::uint32_t> keys;
  TTreeObject* k = manager_->AddNode(manager_->Root(),
                                     std::make_unique<KeyRecordingTextBox>(Box("x"), keys), true);
  // Focused but not yet selected: the first key must be refused with a beep.
  manager_->SetFocus(k, true, false);
  manager_->TextKeyDown(37, 1);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(ui_.beeps.size(), 1u);
  manager_->Select(k, select_mode::kOnly);
  manager_->TextKeyDown(37, 1);
  manager_->TextChar(65, 1);
  // Both are delivered once the node is selected; 37 stays 37 and Char(65) records 1065.
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{37, 1065}));
}

TEST_F(LookCommandsTest, CutIsRefusedUnderLockedEffectsButCopyWorks) {
  testing::RecordingClipboard clipboard;
  texts_["T"] = "abcd";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  // The lock is set after focus and before the selection.
  N("T")->SetState(kLocked);
  SelectCharacters("T", 1, 3);

  manager_->CutText();
  EXPECT_EQ(ui_.beeps.size(), 1u);
  EXPECT_EQ(Content(BoxOf("T")), "abcd");
  // A refused cut leaves the clipboard empty as well as the text unchanged.
  EXPECT_TRUE(clipboard.data.empty());

  manager_->CopyText();
  // Three bytes are expected, so the clipboard text includes its terminating zero.
  EXPECT_EQ(clipboard.Text(kClipboardText), std::string("bc\0", 3));

  N("T")->ClearState(kLocked);
  manager_->CutText();
  // Unlocked, the cut removes "bc" from "abcd".
  EXPECT_EQ(Content(BoxOf("T")), "ad");
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Delete text from text box");
}

TEST_F(LookCommandsTest, PasteNeedsTextOnTheClipboard) {
  testing::RecordingClipboard clipboard;
  texts_["T"] = "ab";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  // Format 2 is given data but kClipboardText is not.
  clipboard.data[2] = {1, 2, 3};  // a bitmap only
  EXPECT_FALSE(manager_->CanPasteText());
  manager_->PasteText();
  EXPECT_EQ(ui_.beeps.size(), 1u);
  EXPECT_EQ(Content(BoxOf("T")), "ab");

  clipboard.data[kClipboardText] = {'x', 'y', 0};
  ASSERT_TRUE(manager_->CanPasteText());
  // The check opens the clipboard and closes it again before returning.
  EXPECT_FALSE(clipboard.is_open) << "closed again";
  manager_->PasteText();
  // The text goes in before "ab", where the built box's caret stands.
  EXPECT_EQ(Content(BoxOf("T")), "xyab");
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Paste text into text box");
}

TEST_F(LookCommandsTest, DeleteTextRemovesTheSelection) {
  texts_["T"] = "abcd";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  SelectCharacters("T", 0, 2);
  manager_->DeleteText();
  EXPECT_EQ(Content(BoxOf("T")), "cd");
  // kDeleteText + 1 is the exact kind expected, matching the +1 used for kChangeParagraph above.
  EXPECT_EQ(UndoKinds(), (std::vector<std::int32_t>{undo_kind::kDeleteText + 1}));
  EXPECT_TRUE(region_.IsModified());
  manager_->Undo();
  // Undo restores all four characters.
  EXPECT_EQ(Content(BoxOf("T")), "abcd") << "the snapshot kept the text";
}

TEST_F(LookCommandsTest, TextGoesOutToAFileAndComesBackIn) {
  texts_["T"] = "abcd";
  Build("T");
  SelectOnly({"T"});
  manager_->SetFocus(N("T"), true, false);
  SelectCharacters("T", 1, 3);
  const std::string path = ::testing::TempDir() + "exported.txt";
  // The second field is true here, as in the plain-text cases of the last test; RTF imports pass
  // false.
  dialogs_.text_files.push_back(TextFileChoice{path, true});
  manager_->ExportText();
  EXPECT_EQ(testing::FileText(path), "bc");

  SelectCharacters("T", 0, 0);
  dialogs_.text_files.push_back(TextFileChoice{path, true});
  manager_->ImportText();
  // With the caret at 0, the file's "bc" goes in front of "abcd".
  EXPECT_EQ(Content(BoxOf("T")), "bcabcd");
  EXPECT_EQ(UndoActionText(UndoKinds()[0]), "Import text into text box");

  const std::string missing = ::testing::TempDir() + "missing.txt";
  dialogs_.text_files.push_back(TextFileChoice{missing, true});
  manager_->ImportText();
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Import Text");
  // The error message quotes the full path that failed to open.
  EXPECT_EQ(ui_.message_boxes[0].text, "Can not open file '" + missing + "'");
}

// An effect list, a font (face, size, weight) and a paragraph format
// given to a text box without text are what its first letters take,
// however they come: typed, pasted or imported, as plain text or as RTF
// that names none of them, into a new box or one whose text was all
// deleted; the region saved and opened again keeps them.
TEST_F(LookCommandsTest, AnEmptyBoxsListAndFontAreWhatItsFirstLettersTake) {
  testing::RecordingClipboard clipboard;
  const std::string file = ::testing::TempDir() + "first_letters.txt";
  { std::ofstream(file, std::ios::binary) << "ab"; }
  // RTF that names no font, colour or paragraph format.
  const std::string bare_rtf = "{\\rtf1\\ansi ab}";
  const std::string rtf_file = ::testing::TempDir() + "first_letters.rtf";
  { std::ofstream(rtf_file, std::ios::binary) << "{\\rtf1\\ansi\r\nab\r\n}\r\n"; }
  const std::string marked_rtf_file = ::testing::TempDir() + "first_letters_marked.rtf";
  { std::ofstream(marked_rtf_file, std::ios::binary) << "\xEF\xBB\xBF{\\rtf1\\ansi ab}"; }
  const struct {
    const char* way;
    // A non-empty text is deleted before the edits, so the box was emptied rather than built
    // empty.
    const char* before;  // the text deleted first
    std::function<void()> enter;
  } cases[] = {
      {"typed", "",
       [this] {
         auto* node = static_cast<TTreePageObject*>(N("T"));
         node->Char('a');
         node->Char('b');
       }},
      {"typed after deleting", "xyz",
       [this] {
         auto* node = static_cast<TTreePageObject*>(N("T"));
         node->Char('a');
         node->Char('b');
       }},
      {"pasted", "",
       [this, &clipboard] {
         clipboard.data[kClipboardText] = {'a', 'b', 0};
         manager_->PasteText();
       }},
      {"imported", "xyz",
       [this, &file] {
         dialogs_.text_files.push_back(TextFileChoice{file, true});
         manager_->ImportText();
       }},
      {"pasted as RTF", "",
       [this, &clipboard, &bare_rtf] {
         // Cleared so RTF is the only format the paste can take.
         clipboard.data.clear();  // RTF alone
         clipboard.data[clipboard.RichText()] =
             std::vector<std::uint8_t>(bare_rtf.begin(), bare_rtf.end());
         manager_->PasteText();
       }},
      {"pasted as RTF after deleting", "xyz",
       [this, &clipboard, &bare_rtf] {
         clipboard.data.clear();  // RTF alone
         clipboard.data[clipboard.RichText()] =
             std::vector<std::uint8_t>(bare_rtf.begin(), bare_rtf.end());
         manager_->PasteText();
       }},
      {"imported as RTF", "",
       [this, &rtf_file] {
         dialogs_.text_files.push_back(TextFileChoice{rtf_file, false});
         manager_->ImportText();
       }},
      {"imported as RTF with a byte-order mark", "xyz",
       [this, &marked_rtf_file] {
         dialogs_.text_files.push_back(TextFileChoice{marked_rtf_file, false});
         manager_->ImportText();
       }},
  };
  const DefaultTextFont starting = DefaultTextFontSettings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // EditFont writes the defaults, so each case restores them to avoid inheriting the previous
    // case's chosen font.
    DefaultTextFontSettings() = starting;
    texts_["T"] = c.before;
    Build("T");
    SelectOnly({"T"});
    manager_->SetFocus(N("T"), true, false);
    // Only a non-empty `before` takes the select-all and delete path.
    if (*c.before != '\0') {
      BoxOf("T").SelectAll();
      manager_->DeleteText();
      ASSERT_EQ(Content(BoxOf("T")), "");
    }
    const EffectListRef red = Red();
    dialogs_.effects.push_back({true, red});
    manager_->EditEffectList(N("T"));
    DefaultTextFont chosen = DefaultTextFontSettings();
    std::strcpy(chosen.font.lfFaceName, "Chosen Face");
    chosen.font.lfHeight = -64;
    chosen.font.lfWeight = 700;
    dialogs_.fonts.push_back(chosen);
    manager_->EditFont();
    ParagraphFormat right;
    right.alignment = text_align::kRight;
    right.space_before = 3;
    dialogs_.paragraphs.push_back(right);
    manager_->EditParagraph();
    // The three edits on an empty box already mark the region modified.
    EXPECT_TRUE(region_.IsModified());

    c.enter();
    ASSERT_EQ(Content(BoxOf("T")), "ab");
    EXPECT_EQ(ListsOf("T"), (std::vector<const TLNEffectList*>{red.get(), red.get()}));
    EXPECT_EQ(FaceOf("T"), "Chosen Face");
    const LOGFONTA& font =
        BoxOf("T").Page().Paragraphs().First()->SymbolAtIndex(1)->Font()->LogicalFont();
    EXPECT_EQ(font.lfHeight, -64);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(BoxOf("T").Page().Paragraphs().First()->format, right);
    // An empty list shows every import opened its file.
    EXPECT_TRUE(ui_.message_boxes.empty());

    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "first_letters.rgn";
    ASSERT_TRUE(SaveRegionFile(region_, path).Succeeded());
    RegionModel reopened(640, 480);
    ASSERT_TRUE(OpenRegionFile(reopened, nullptr, path).Succeeded());
    std::filesystem::remove(path);
    const auto& box = static_cast<const TPageObject&>(
        *AsObjectNode(reopened.Objects().Root()->FirstChild())->Object());
    const TLSymbol* first = box.Page().Paragraphs().First()->SymbolAtIndex(0);
    ASSERT_NE(first, nullptr);
    // Compared by content with HasEffectsOf, since this list was read back from the file into
    // another region.
    EXPECT_TRUE(first->Effects()->HasEffectsOf(*red));
    EXPECT_STREQ(first->Font()->LogicalFont().lfFaceName, "Chosen Face");
    EXPECT_EQ(first->Font()->LogicalFont().lfHeight, -64);
    EXPECT_EQ(box.Page().Paragraphs().First()->format, right);
  }
  // The input files are shared by all cases and removed only after the loop.
  std::filesystem::remove(file);
  std::filesystem::remove(rtf_file);
  std::filesystem::remove(marked_rtf_file);
}

}  // namespace
}  // namespace captrix
