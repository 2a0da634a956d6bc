// A styles collection window offscreen, in its frame: the empty window,
// clicks and keys that select and move styles, adding from the active
// region, deleting, sorting, renaming with undo and the context menus.
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <utility>

#include "document/files/collection/collection_file.h"
#include "document/manager/object_manager.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/collection/clip_sample.h"
#include "shell/collection/clip_style_edits.h"
#include "shell/collection/clip_window.h"
#include "shell/collection/collection_frame.h"
#include "shell/scrolling/e_scroll_window.h"
#include "shell/widgets/stored_name_edit.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/shell/support/fake_active_region.h"
#include "tests/shell/support/fake_tool_modules.h"
#include "tests/shell/support/style_samples.h"
#include "tests/support/ansi_code_page_scope.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/name_samples.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/typed_letters.h"

namespace captrix {
namespace {

// Tests for a styles collection window shown in a collection frame, driven through Qt Test events
// and through the window's command table. Shown builds each frame at a fixed size in Large Icons
// with auto-sort off, so styles keep the order in which AddShapes appends them. Run and StateOf
// reach commands through the same Commands() table that carries the menus. init gives every test
// case its own settings store and recording UI hooks, so the beeps, message boxes and answers in
// ui_ belong to that one test only.
constexpr GridMetrics kMetrics{4, 4, 16, 16};

// Returns what the command table reports for the id; the tests expect true even when a message box
// answer cancels the command.
bool Run(const ClipCollectionWindow& window, int id) {
  return window.Commands().Run(id);
}

// Starts from a default CommandState and lets Enable fill it in, so a field that Enable leaves
// alone keeps its default, such as checked staying empty.
CommandState StateOf(const ClipCollectionWindow& window, int id) {
  CommandState state;
  window.Commands().Enable(id, state);
  return state;
}

// Copies the tile's name into a std::string so that QCOMPARE can set it against string literals.
std::string NameAt(const ClipCollectionWindow& window, int index) {
  return std::string(window.Tile(index)->GetName());
}

// A frame of 450 x 400 showing its collection in Large Icons: three
// columns of 134 pixels.
class Shown {
 public:
  // Auto-sort is switched off so that inserted styles keep their positions; the key, hit-test and
  // tile-identity tests depend on exact indexes.
  Shown() : frame_("Collection1") {
    frame_.resize(450, 400);
    Window().SetIconType(view_mode::kLargeIcons);
    Window().SetGridMetrics(kMetrics);
    Window().Collection().SetAutoSort(false);
    frame_.show();
  }

  ClipCollectionWindow& Window() { return frame_.Collection(); }
  TCollectionFrame& Frame() { return frame_; }
  bool Exposed() { return QTest::qWaitForWindowExposed(&frame_); }

  // Styles of rectangles named by `names`, appended.
  void AddShapes(std::initializer_list<const char*> names) {
    // Each style is a 40 x 40 rectangle with a white background; the index -1 appends it after the
    // last style.
    for (const char* name : names) {
      GObjectRef shape = testing::Shape(object_type::kRectangle, 40, 40, list_.get());
      Window().InsertClip(MakeClipStyle(*shape, 0x00FFFFFF, name), -1);
    }
    // Tiles are laid out once, after all the inserts, and only then do their positions match the
    // grid.
    Window().ArrangeClips();
  }

 private:
  // Declared before frame_, so it is built first and destroyed last: the effect list outlives the
  // tiles whose shapes point at it.
  EffectListRef list_ = testing::EffectList({});
  TCollectionFrame frame_;
};

}  // namespace

class CollectionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every test, so class records and the string table are registered for the
  // whole run.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }
  void init() {
    settings_ = std::make_unique<testing::MemorySettingsStore>();
    ui_ = std::make_unique<testing::RecordingUiHooks>();
  }
  // The hooks and settings go in the reverse of the order init made them.
  void cleanup() {
    ui_.reset();
    settings_.reset();
  }

  // With no styles, arrow keys and Shift+End have nothing to move or select, and the window takes
  // the full client size of its host.
  void anEmptyCollectionSelectsNothingAndTakesTheHost() {
    Shown shown;
    QVERIFY(shown.Exposed());
    ClipCollectionWindow& window = shown.Window();
    window.setFocus();
    QCOMPARE(window.SelectedIndex(), -1);
    QVERIFY(!window.CaretShown());
    QCOMPARE(window.HitTest(QPoint(10, 10)), -1);
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(window.SelectedIndex(), -1);
    const QSize host = window.Host().GetFullClientSize();
    QCOMPARE(window.size(), host);
    QVERIFY(window.IsModified());  // a new collection counts as changed
  }

  // Seven styles in three columns make rows 0-2, 3-5 and 6. The y of 134 + 60 = 194 falls in row
  // 1, and an x right of the third column picks that row's last style, index 5.
  void aClickRightOfTheLastColumnPicksThatRowsLastStyle() {
    Shown shown;
    shown.AddShapes({"a", "b", "c", "d", "e", "f", "g"});
    QVERIFY(shown.Exposed());
    ClipCollectionWindow& window = shown.Window();
    QCOMPARE(window.Grid().columns, 3);
    // Row 1, right of the third column.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(window.width() - 2, 134 + 60));
    QCOMPARE(window.SelectedIndex(), 5);
    // A click on a tile selects it (the tile passes the press on).
    QTest::mouseClick(window.Tile(1), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.SelectedIndex(), 1);
  }

  // Shift+End carries "b" from 1 to 4 (a c d e b), then Shift+Home carries it to 0 (b a c d e).
  // Plain keys only move the selection and stop at the edges.
  void shiftWithTheKeysMovesTheStyleAndPlainKeysClamp() {
    Shown shown;
    shown.AddShapes({"a", "b", "c", "d", "e"});
    ClipCollectionWindow& window = shown.Window();
    // The flag is cleared first so that the check which follows sees only what the move changed.
    window.Collection().SetModified(false);
    window.Select(1);
    QTest::keyClick(&window, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(window.SelectedIndex(), 4);
    QCOMPARE(NameAt(window, 4), std::string("b"));
    QVERIFY(window.IsModified());
    QTest::keyClick(&window, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(window.SelectedIndex(), 0);
    QCOMPARE(NameAt(window, 0), std::string("b"));
    QCOMPARE(NameAt(window, 1), std::string("a"));
    QCOMPARE(window.Collection().Clip(0)->StyleName(), std::string_view("b"));
    // Each key in turn, and the tile selected after it.
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Left, 0},  {Qt::Key_Up, 0},
                                             {Qt::Key_Down, 3},  {Qt::Key_Down, 4},
                                             {Qt::Key_Right, 4}, {Qt::Key_Home, 0}};
    // From 0, Left and Up stay put. Down adds a row to reach 3; a second Down would reach 6, which
    // does not exist, so it stops at the last style, 4. Right stays at 4.
    for (const auto& [key, selected] : steps) {
      QTest::keyClick(&window, key);
      QCOMPARE(window.SelectedIndex(), selected);
    }
    QCOMPARE(NameAt(window, 0), std::string("b"));  // plain keys move nothing
  }

  void addingAppendsAfterTheLastStyleAndInsertsAfterAnyOther() {
    Shown shown;
    shown.AddShapes({"a", "b", "c"});
    ClipCollectionWindow& window = shown.Window();
    testing::FakeActiveRegion region;
    // The command stays greyed until the active region has exactly one object selected.
    QVERIFY(!StateOf(window, cmd::kAddStyle).enabled);
    const EffectListRef list = testing::EffectList({});
    region.SelectOnly(region.Add(testing::Shape(object_type::kOval, 60, 30, list.get())));
    QVERIFY(StateOf(window, cmd::kAddStyle).enabled);

    // With the last style selected the new one is appended at 3; with a style before the end it
    // goes in right after it.
    window.Select(2);
    QVERIFY(Run(window, cmd::kAddStyle));
    QCOMPARE(window.Count(), 4);
    QCOMPARE(window.SelectedIndex(), 3);
    QCOMPARE(window.Tile(3)->Sample()->TypeCode(), object_type::kOval);
    QVERIFY(window.Tile(3)->IsModified());
    // The new style takes its background from the active region's state, not from the white
    // default.
    QCOMPARE(window.Tile(3)->Background(), region.Region().State().background_color);

    window.Select(1);
    // Inserted after index 1, so it lands at 2 and pushes "c" to 3.
    window.AddStyle(window.SelectedIndex());
    QCOMPARE(window.SelectedIndex(), 2);
    QCOMPARE(window.Tile(2)->Sample()->TypeCode(), object_type::kOval);
    QCOMPARE(NameAt(window, 3), std::string("c"));

    // Two items selected: a warning beep and nothing added.
    region.SelectAlso(region.Add(testing::Shape(object_type::kRectangle, 9, 9, list.get())));
    // Cleared so that only this call's beep is counted; Count stays at 3 + 1 + 1 = 5.
    ui_->beeps.clear();
    window.AddStyle(0);
    QCOMPARE(window.Count(), 5);
    QCOMPARE(ui_->beeps.size(), std::size_t{1});
  }

  void sortingByTypePutsTextStylesFirstAndMarksAChangedOrder() {
    Shown shown;
    ClipCollectionWindow& window = shown.Window();
    shown.AddShapes({"zeta", "alpha"});
    const EffectListRef list = testing::EffectList({{effect_kind::kFillColor, 0x000000FF}});
    GObjectRef text = testing::TextBox("Tx", testing::Font("DejaVu Sans", -40), list.get());
    window.InsertClip(MakeClipStyle(*text, 0x00FFFFFF, "text"), -1);
    // Cleared before each sort, so IsModified shows whether that sort changed the order; the final
    // SortByName finds the order already sorted and leaves the flag clear.
    window.Collection().ClearModified();
    window.Select(0);
    QVERIFY(Run(window, cmd::kSortByType));
    QCOMPARE(NameAt(window, 0), std::string("text"));
    QCOMPARE(NameAt(window, 1), std::string("alpha"));
    QCOMPARE(NameAt(window, 2), std::string("zeta"));
    QVERIFY(window.IsModified());
    window.Collection().ClearModified();
    window.SortByName();  // "text" moves behind "alpha"
    QCOMPARE(NameAt(window, 0), std::string("alpha"));
    QVERIFY(window.IsModified());
    window.Collection().ClearModified();
    window.SortByName();
    QVERIFY(!window.IsModified());
  }

  // Tiles follow their styles rather than their slots. The tiles of "a" and "b" are caught at 1
  // and 2 and found at 0 and 1 after sorting; the removed style's tile is hidden and the remaining
  // ones shift down.
  void eachStyleKeepsItsTileThroughSortsAndRemovals() {
    Shown shown;
    shown.AddShapes({"c", "a", "b"});
    ClipCollectionWindow& window = shown.Window();
    TClipWindow* const a = window.Tile(1);
    TClipWindow* const b = window.Tile(2);
    window.SortByName();
    QCOMPARE(window.Tile(0), a);
    QCOMPARE(window.Tile(1), b);
    QCOMPARE(&window.Tile(0)->Style(), window.Collection().Clip(0));
    // RemoveClip hands the style back as an owned pointer, which this scope then frees.
    const std::unique_ptr<ClipStyle> taken = window.RemoveClip(0);
    QCOMPARE(taken->StyleName(), std::string_view("a"));
    QCOMPARE(window.Count(), 2);
    QCOMPARE(window.Tile(0), b);
    QVERIFY(!a->isVisible());
  }

  void deletingTheLastStyleSelectsTheNewLast() {
    Shown shown;
    shown.AddShapes({"a", "b", "c"});
    ClipCollectionWindow& window = shown.Window();
    window.Select(2);
    // A No answer leaves all three styles, though the command still reports true.
    ui_->answer = mb::kIdNo;
    QVERIFY(Run(window, cmd::kDeleteStyle));
    QCOMPARE(window.Count(), 3);
    ui_->answer = mb::kIdYes;
    QVERIFY(Run(window, cmd::kDeleteStyle));
    QCOMPARE(window.Count(), 2);
    // Deleting index 2 of three leaves two, so the selection moves to the new last style, 1.
    QCOMPARE(window.SelectedIndex(), 1);
    QCOMPARE(ui_->message_boxes.back().text, std::string("Delete style 'c'?"));
    QCOMPARE(ui_->message_boxes.back().caption, std::string("Delete style"));
  }

  void aRenameIsUndoneAndRedoneThroughTheCommands() {
    Shown shown;
    shown.AddShapes({"old"});
    ClipCollectionWindow& window = shown.Window();
    CollectionDialogs dialogs;
    // The stub renames "old" to "new" and returns nullopt, acting as Cancel, for any other name.
    dialogs.ask_name = [](QWidget*, const std::string& name) -> std::optional<std::string> {
      return name == "old" ? std::optional<std::string>("new") : std::nullopt;
    };
    window.SetDialogs(dialogs);
    window.Select(0);
    // Undo is greyed before the rename, so the record that enables it comes from the rename
    // itself.
    QVERIFY(!StateOf(window, cmd::kUndo).enabled);
    QVERIFY(Run(window, cmd::kStyleName));
    QCOMPARE(NameAt(window, 0), std::string("new"));
    QVERIFY(StateOf(window, cmd::kUndo).enabled);
    QVERIFY(Run(window, cmd::kUndo));
    QCOMPARE(NameAt(window, 0), std::string("old"));
    QVERIFY(StateOf(window, cmd::kRedo).enabled);
    QVERIFY(Run(window, cmd::kRedo));
    QCOMPARE(NameAt(window, 0), std::string("new"));
  }

  // A style renamed in its Name dialog keeps its letters on its tile and
  // in the collection file; a letter the names' code page cannot hold is
  // refused at the edit, with a beep and a line that says so.
  void styleNamesKeepTheirLettersFromTheDialogToTheFile_data() { testing::AddNameSampleRows(); }
  // Each row gives a code page, the letters typed, the letters expected to be kept and the text of
  // a refusal line, empty when nothing is refused.
  void styleNamesKeepTheirLettersFromTheDialogToTheFile() {
    QFETCH(int, code_page);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    // The code page stays set until the end of the function, which covers both the dialog and the
    // file round trip.
    const testing::AnsiCodePageScope ansi(code_page);
    Shown shown;
    shown.AddShapes({"old"});
    ClipCollectionWindow& window = shown.Window();
    window.SetDialogs(DefaultCollectionDialogs());
    window.Select(0);
    // What the dialog showed, read before its OK: a check that fails
    // inside it would leave it open.
    testing::TypedName shown_name;
    // The handler runs once the input dialog appears; if it never appears, answered stays false
    // and the check below fails.
    testing::WhenShown<QInputDialog>(&window, [&](QInputDialog& dialog) {
      shown_name = testing::TypeName(dialog, dialog.findChild<QLineEdit*>(), typed);
      dialog.accept();
    });
    QVERIFY(Run(window, cmd::kStyleName));
    QVERIFY(shown_name.answered);
    QCOMPARE(shown_name.edited, kept);
    // A refusal line must appear exactly when the row expects one.
    QCOMPARE(!shown_name.refusal.isEmpty(), !refused.isEmpty());
    if (!refused.isEmpty()) {
      QVERIFY2(shown_name.refusal.contains(refused), qPrintable(shown_name.refusal));
      QVERIFY(!ui_->beeps.empty());
    }
    // The tile shows the name from what the style keeps.
    QCOMPARE(StoredNameText(window.Tile(0)->GetName()), kept);

    // The folder is removed at the end of scope, along with the saved file.
    const QTemporaryDir folder;
    const std::filesystem::path path = folder.filePath(QStringLiteral("names.efc")).toStdString();
    QVERIFY(SaveCollectionFile(window.Collection(), path).Succeeded());
    ClipCollection reopened;
    QVERIFY(OpenCollectionFile(reopened, nullptr, path).Succeeded());
    QCOMPARE(reopened.ClipCount(), 1);
    QCOMPARE(StoredNameText(reopened.Clip(0)->StyleName()), kept);
  }

  void theBackgroundColourIsChosenInTheColourWindowAndUndone() {
    // Built before the window, so the colour command finds the fake colour window in place.
    testing::FakeToolModules modules(nullptr);
    Shown shown;
    shown.AddShapes({"style"});
    ClipCollectionWindow& window = shown.Window();
    window.Select(0);
    // An empty answer acts as Cancel: the background stays white and no undo step is recorded.
    modules.color.modal_answer.reset();  // Cancel
    QVERIFY(Run(window, cmd::kBackgroundColor));
    QCOMPARE(window.Tile(0)->Background(), 0x00FFFFFFu);
    QVERIFY(!StateOf(window, cmd::kUndo).enabled);
    // The high byte is kept too, and Undo restores the white.
    modules.color.modal_answer = 0x40123456;
    QVERIFY(Run(window, cmd::kBackgroundColor));
    QCOMPARE(window.Tile(0)->Background(), 0x40123456u);
    QVERIFY(window.IsModified());
    QVERIFY(Run(window, cmd::kUndo));
    QCOMPARE(window.Tile(0)->Background(), 0x00FFFFFFu);
  }

  void theViewCommandsCheckTheirModeAndResizeEveryTile() {
    Shown shown;
    shown.AddShapes({"a", "b"});
    ClipCollectionWindow& window = shown.Window();
    // Only the mode just chosen is checked; every tile is resized to the client size of that mode,
    // and the mode is stored on the collection.
    QVERIFY(Run(window, cmd::kSmallInfo));
    QCOMPARE(StateOf(window, cmd::kSmallInfo).checked, std::optional<bool>(true));
    QCOMPARE(StateOf(window, cmd::kFullInfo).checked, std::optional<bool>(false));
    QCOMPARE(window.Tile(1)->contentsRect().size(), ClipClientSize(view_mode::kSmallInfo));
    QCOMPARE(window.Collection().IconType(), view_mode::kSmallInfo);
    // Starts unchecked because Shown switched auto-sort off; running the command checks it.
    QCOMPARE(StateOf(window, cmd::kAutoSort).checked, std::optional<bool>(false));
    QVERIFY(Run(window, cmd::kAutoSort));
    QCOMPARE(StateOf(window, cmd::kAutoSort).checked, std::optional<bool>(true));
  }

  void theRightButtonOpensTheStyleMenuOnAStyleAndTheOtherBeside() {
    Shown shown;
    shown.AddShapes({"a", "b"});
    QVERIFY(shown.Exposed());
    ClipCollectionWindow& window = shown.Window();
    // A right click on a tile first selects that tile, then opens the style menu.
    QTest::mouseClick(window.Tile(1), Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(window.SelectedIndex(), 1);
    // Polled until the menu shows or the wait times out.
    QTRY_VERIFY(window.StyleMenu().isVisible());
    window.StyleMenu().close();
    QCOMPARE(window.StyleMenu().actions().first()->text(), QStringLiteral("Apply effects list"));
    // Two tiles fill only the first row, so y 300 near the right edge hits no tile and opens the
    // background menu instead.
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(window.width() - 2, 300));
    QTRY_VERIFY(window.BackgroundMenu().isVisible());
    window.BackgroundMenu().close();
  }

  void applyingEffectsFontOrBothRecordsTheActionOfOneItemOrOfSeveral() {
    Shown shown;
    ClipCollectionWindow& window = shown.Window();
    const EffectListRef shape_list = testing::EffectList({{effect_kind::kFillColor, 0x000000FF}});
    GObjectRef shape = testing::Shape(object_type::kOval, 30, 30, shape_list.get());
    window.InsertClip(MakeClipStyle(*shape, 0x00FFFFFF, "shape"), -1);
    const EffectListRef text_list = testing::EffectList({{effect_kind::kFillColor, 0x00FF0000}});
    GObjectRef text = testing::TextBox("T", testing::Font("DejaVu Sans", -50), text_list.get());
    window.InsertClip(MakeClipStyle(*text, 0x00FFFFFF, "text"), -1);

    testing::FakeActiveRegion region;
    const EffectListRef plain = testing::EffectList({});
    TTreeGObject* box =
        region.Add(testing::TextBox("abc", testing::Font("DejaVu Serif", -12), plain.get()), "box");
    TTreeGObject* rect = region.Add(testing::Shape(object_type::kRectangle, 20, 20, plain.get()));
    TTreeObjectManager& objects = region.Region().Objects();
    // Reads the undo script in the slot at Index() + 1, or 0 when that slot is empty; this is how
    // each apply is seen to record, or not record, an action.
    const auto last_kind = [&objects] {
      const TUndoScript* script = objects.UndoStore()->Slot(objects.UndoStore()->Index() + 1);
      return script != nullptr ? script->Kind() : 0;
    };

    // Nothing selected: a beep and no record.
    window.Select(0);
    QVERIFY(!StateOf(window, cmd::kApplyEffects).enabled);
    window.ApplyEffects(0);
    QCOMPARE(ui_->beeps.size(), std::size_t{1});
    QCOMPARE(last_kind(), 0);

    // With one item selected each command records its single-item kind; with several it records
    // the Selected kind, as the steps below show.
    region.SelectOnly(rect);
    QVERIFY(StateOf(window, cmd::kApplyEffects).enabled);
    QVERIFY(Run(window, cmd::kApplyEffects));
    QCOMPARE(last_kind(), undo_kind::kApplyEffects);
    // The object now holds the style's own effect list pointer.
    QCOMPARE(rect->Object()->GetEffectList(), shape_list.get());
    // A shape style has no font: the commands are greyed and it beeps.
    QVERIFY(!StateOf(window, cmd::kApplyFont).enabled);
    window.ApplyFont(0);
    QCOMPARE(ui_->beeps.size(), std::size_t{2});
    QCOMPARE(last_kind(), undo_kind::kApplyEffects);

    // The text style has a font, but the command stays greyed until a text box is selected.
    window.Select(1);
    QVERIFY(!StateOf(window, cmd::kApplyFont).enabled);  // no text box selected
    region.SelectOnly(box);
    QVERIFY(StateOf(window, cmd::kApplyFont).enabled);
    QVERIFY(Run(window, cmd::kApplyFont));
    QCOMPARE(last_kind(), undo_kind::kApplyFont);
    const TLFont* sample_font = static_cast<TPageObject&>(*window.Tile(1)->Sample()).CurrentFont();
    // The box ends up with the very font object of the sample.
    QCOMPARE(static_cast<TPageObject&>(*box->Object()).CurrentFont(), sample_font);

    region.SelectAlso(rect);
    QVERIFY(Run(window, cmd::kApplyFontAndEffects));
    // With both box and rect selected, the combined command records the several-items kind and
    // gives the rect the text style's effects.
    QCOMPARE(last_kind(), undo_kind::kApplySelectedFontsAndEffects);
    QCOMPARE(rect->Object()->GetEffectList(), text_list.get());
    region.SelectOnly(rect);
    QVERIFY(Run(window, cmd::kApplyFontAndEffects));
    QCOMPARE(last_kind(), undo_kind::kApplyFontAndEffects);
    region.SelectAlso(box);
    QVERIFY(Run(window, cmd::kApplyEffects));
    QCOMPARE(last_kind(), undo_kind::kApplySelectedEffects);
    window.ApplyFont(1);
    QCOMPARE(last_kind(), undo_kind::kApplySelectedFonts);
    QVERIFY(region.Region().IsModified());
  }

  // A plain double-click with no active region only beeps. With Shift and two items selected it
  // records the single-item combined kind, gives the rect the style's effects and gives the box
  // the sample's right alignment.
  void aDoubleClickOnATileAppliesBothAndWithShiftTheParagraph() {
    Shown shown;
    QVERIFY(shown.Exposed());
    ClipCollectionWindow& window = shown.Window();
    const EffectListRef list = testing::EffectList({{effect_kind::kFillColor, 0x00FF0000}});
    GObjectRef text = testing::TextBox("C", testing::Font("DejaVu Sans", -50), list.get());
    // The first paragraph of the sample is right-aligned, so the Shift case has a paragraph format
    // to carry over.
    static_cast<TPageObject&>(*text).Page().Paragraphs().First()->format.alignment =
        text_align::kRight;
    window.InsertClip(MakeClipStyle(*text, 0x00FFFFFF, "text"), -1);
    window.ArrangeClips();

    QTest::mouseDClick(window.Tile(0), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(ui_->beeps.size(), std::size_t{1});  // no active region

    testing::FakeActiveRegion region;
    const EffectListRef plain = testing::EffectList({});
    TTreeGObject* box =
        region.Add(testing::TextBox("abc", testing::Font("DejaVu Serif", -12), plain.get()), "box");
    TTreeGObject* rect = region.Add(testing::Shape(object_type::kRectangle, 20, 20, plain.get()));
    region.SelectOnly(box);
    region.SelectAlso(rect);
    TTreeObjectManager& objects = region.Region().Objects();
    QTest::mouseDClick(window.Tile(0), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    QCOMPARE(objects.UndoStore()->Slot(objects.UndoStore()->Index() + 1)->Kind(),
             undo_kind::kApplyFontAndEffects);
    QCOMPARE(rect->Object()->GetEffectList(), list.get());
    auto& target = static_cast<TPageObject&>(*box->Object());
    QCOMPARE(target.Page().Paragraphs().First()->format.alignment, text_align::kRight);
  }

  void theLastViewModeClosedIsTheNextOnesFirst() {
    {
      Shown shown;
      shown.Window().SetIconType(view_mode::kSmallIcons);
    }
    // Compared with the value the settings store holds once that frame has closed.
    QCOMPARE(ReadSetting(kIconTypeSetting), 3u);
    // A later frame reads that setting and opens in the same mode.
    TCollectionFrame next("Collection2");
    QCOMPARE(next.Document().IconType(), view_mode::kSmallIcons);
  }

 private:
  // Made fresh in init for each test and dropped in cleanup.
  std::unique_ptr<testing::MemorySettingsStore> settings_;
  std::unique_ptr<testing::RecordingUiHooks> ui_;
};

}  // namespace captrix

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(captrix::CollectionWindowTest)
#include "collection_window_test.moc"
