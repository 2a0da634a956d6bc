// The collection frame offscreen inside the main window: saving, Save As
// and closing with their questions, a write that fails, the menus that
// come with the frame, and a collection file opened, edited, saved and
// opened again.
#include "shell/collection/collection_frame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDialog>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>

#include "document/files/collection/collection_file.h"
#include "document/text/page_object.h"
#include "engine/core/class_records.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/collection/clip_sample.h"
#include "shell/collection/clip_window.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/mdi/main_screen.h"
#include "tests/shell/support/fake_active_region.h"
#include "tests/shell/support/fake_documents.h"
#include "tests/shell/support/first_shown_place.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/shell/support/style_samples.h"
#include "tests/support/application_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/menu_texts.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// The fixture: two styles (a bold "A" of DejaVu Sans filled red, an oval
// with a glow over a transparent background) in Full Info, not sorting.
void WriteFixture(const std::string& path) {
  // Builds the collection in memory and saves it to path; a failed QVERIFY returns from this
  // helper and fails the running test.
  ClipCollection collection;
  collection.SetCaption("two styles");
  // The frame rectangle 10, 20, 510, 370 is read back later as a place 500 wide and 350 high at
  // (10, 20).
  collection.SetFrameRect(Rect{10, 20, 510, 370});
  collection.SetIconType(view_mode::kFullInfo);
  collection.SetAutoSort(false);
  const EffectListRef fill = testing::EffectList({{effect_kind::kFillColor, 0x00FF0000}});
  GObjectRef text = testing::TextBox("A", testing::Font("DejaVu Sans", -40, 700), fill.get());
  collection.InsertClip(MakeClipStyle(*text, 0x00FFFFFF, "Red letter"), 0);
  const EffectListRef glow = testing::EffectList(
      {{effect_kind::kFillColor, 0x0000C000}, {effect_kind::kGlow, 0x00FFFF00, 8 * 32}});
  GObjectRef oval = testing::Shape(object_type::kOval, 90, 50, glow.get());
  // The second style's background has top byte 0xFF, the fully clear case.
  collection.InsertClip(MakeClipStyle(*oval, 0xFF000000, "Green oval"), 1);
  QVERIFY(SaveCollectionFile(collection, path).Succeeded());
}

// What a collection holds, as text to compare.
std::string Describe(const ClipCollection& collection) {
  // Writes one header line with the mode and the sort flag, then one line per style with its name,
  // background, sample type, rectangle and effect count; text samples add their first symbol's
  // code and its font height.
  std::ostringstream out;
  out << "mode " << collection.IconType() << " sort " << collection.AutoSort() << "\n";
  for (int i = 0; i < collection.ClipCount(); ++i) {
    const ClipStyle& style = *collection.Clip(i);
    const TGObject& sample = *style.Sample();
    const Rect& rect = sample.Rectangle();
    // std::dec after the background puts the later numbers back in decimal.
    out << std::string(style.StyleName()) << " bg " << std::hex << style.BackgroundColor()
        << std::dec << " type " << sample.TypeCode() << " rect " << rect.left << "," << rect.top
        << "," << rect.right << "," << rect.bottom << " effects "
        << const_cast<TGObject&>(sample).GetEffectList()->Effects().Count();
    if (sample.TypeCode() == object_type::kTextBox) {
      const auto& box = static_cast<const TPageObject&>(sample);
      // Assumes a text sample holds a first paragraph, a line and a symbol.
      const TLSymbol* symbol = box.Page().Paragraphs().First()->Lines().First()->Symbols().First();
      out << " char " << symbol->Code() << " height " << symbol->Font()->LogicalFont().lfHeight;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace

// Each slot starts a fresh application with a fake region kind and the real collection kind, and
// ends it in cleanup.
class CollectionFrameTest : public QObject, private testing::ApplicationFixture {
  Q_OBJECT

 public:
  CollectionFrameTest() : ApplicationFixture("CaptrixCollectionTest") {}

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  // The two document kinds are built before StartApplication and handed over as raw pointers, so
  // cleanup drops them only after EndApplication.
  void init() {
    QVERIFY(BeginApplication());
    regions_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kRegion);
    collections_ = std::make_unique<CollectionDocumentKind>();
    ShellServices services;
    services.documents = {regions_.get(), collections_.get()};
    StartApplication(std::move(services));
  }

  void cleanup() {
    // Answering No lets closing discard unsaved windows without saving them.
    if (app_ != nullptr && Client().subWindowList().size() > 0) {
      ui_->answer = mb::kIdNo;  // leave whatever is left unsaved
      Client().closeAllSubWindows();
    }
    EndApplication();
    collections_.reset();
    regions_.reset();
  }

  void theFixtureReadsAsItWasWritten() {
    // Setting CAPTRIX_UPDATE_GOLDENS to 1 rewrites the fixture before it is read; otherwise the
    // stored file is read as it is.
    if (qEnvironmentVariableIntValue("CAPTRIX_UPDATE_GOLDENS") == 1) {
      WriteFixture(kFixture);
    }
    TCollectionFrame* frame = Open(kFixture);
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->Document().ClipCount(), 2);
    QCOMPARE(frame->Document().Clip(0)->StyleName(), std::string_view("Red letter"));
    // Each tile's contents take the Full Info client size, the mode the fixture stores.
    QCOMPARE(frame->Collection().Tile(1)->contentsRect().size(),
             ClipClientSize(view_mode::kFullInfo));
    QVERIFY(!frame->IsModified());
    QCOMPARE(frame->FileName(), std::string(kFixture));
    // The window names its file; the file keeps the caption it stores.
    QCOMPARE(frame->windowTitle(), QString::fromStdString(std::string(PathFileName(kFixture))));
    QCOMPARE(frame->Document().Caption(), std::string("two styles"));
  }

  // The collection's window stands in the place the file keeps before it is
  // first shown.
  void theFixtureOpensInThePlaceItKeeps() {
    Frame().show();
    // FirstShownPlace records the child's geometry when it is first shown; (10, 20, 510, 370) in
    // the file becomes QRect(10, 20, 500, 350).
    const testing::FirstShownPlace shown;
    TCollectionFrame* frame = Open(kFixture);
    QVERIFY(frame != nullptr);
    const QRect place(10, 20, 500, 350);
    QCOMPARE(shown.Place(), std::optional<QRect>(place));
    QCOMPARE(frame->parentWidget()->geometry(), place);
  }

  void saveOnANeverSavedCollectionRunsSaveAsAndCancellingChangesNothing() {
    TCollectionFrame& frame = NewCollection();
    // A new collection counts as modified before it has ever been saved. No dialog answer is
    // queued, so the Save As request is cancelled: the name stays empty and the title stays
    // "Collection1".
    QVERIFY(frame.IsModified());
    QVERIFY(Dispatch(cmd::kSaveCollection));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QCOMPARE(dialogs_->requests[0].title, std::string("Save Collection As"));
    QVERIFY(frame.IsModified());
    QVERIFY(frame.FileName().empty());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Collection1"));
  }

  void afterSaveAsTheCaptionIsTheFileNameAndCloseAsksNothing() {
    TCollectionFrame& frame = NewCollection();
    const std::string path = Path("styles.efc");
    // The queued answer supplies the path the Save As dialog returns.
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    QVERIFY(Dispatch(cmd::kSaveCollectionAs));
    QVERIFY(std::filesystem::exists(path));
    QCOMPARE(frame.windowTitle(), QStringLiteral("styles.efc"));
    QCOMPARE(frame.FileName(), path);
    QVERIFY(!frame.IsModified());
    // UpdateStates refreshes the actions, so Save's enabled state reflects the collection that is
    // now saved.
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kSaveCollection)->isEnabled());
    QVERIFY(Dispatch(cmd::kCloseCollection));
    QTRY_VERIFY(Client().subWindowList().isEmpty());
    QVERIFY(ui_->message_boxes.empty());
  }

  void aCancelledQuestionOrSaveAsKeepsTheWindowOpen() {
    TCollectionFrame& frame = NewCollection();
    // Cancel refuses the close. Yes runs a save, which for a never-saved collection is a Save As;
    // no answer is queued, so it is cancelled and the close is refused again. No closes without
    // saving.
    ui_->answer = mb::kIdCancel;
    QVERIFY(!frame.CanClose());
    QCOMPARE(ui_->message_boxes.back().text, std::string("Save this collection?"));
    QCOMPARE(ui_->message_boxes.back().caption, std::string("Collection1"));
    QCOMPARE(ui_->message_boxes.back().style, mb::kYesNoCancel | mb::kIconQuestion);
    ui_->answer = mb::kIdYes;  // then Save As is cancelled
    QVERIFY(!frame.CanClose());
    QVERIFY(frame.IsModified());
    ui_->answer = mb::kIdNo;
    QVERIFY(frame.CanClose());
  }

  void writingIntoAReadOnlyFolderKeepsTheWindowAndTheOldFile() {
    TCollectionFrame& frame = NewCollection();
    const std::filesystem::path locked = Path("locked");
    std::filesystem::create_directory(locked);
    const std::string path = (locked / "kept.efc").string();
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    // The first save succeeds while the folder is still writable, and its bytes are kept to
    // compare with after the failed save.
    QVERIFY(frame.SaveAs());
    const std::vector<std::uint8_t> before = testing::FileBytes(path);
    frame.Collection().SetIconType(view_mode::kSmallIcons);
    QVERIFY(frame.IsModified());
    ::chmod(locked.c_str(), 0555);
    if (::geteuid() == 0) {
      ::chmod(path.c_str(), 0444);  // the folder alone does not stop the superuser
    }
    ui_->message_boxes.clear();
    ui_->answer = mb::kIdYes;
    // Yes asks for a save into the locked folder. The save fails, so the close is refused, the
    // collection stays modified, the old file's bytes are unchanged and an error box names the
    // file.
    QVERIFY(!frame.CanClose());
    QVERIFY(frame.IsModified());
    QCOMPARE(testing::FileBytes(path), before);
    QVERIFY(!ui_->message_boxes.empty());
    QCOMPARE(ui_->message_boxes.back().caption, std::string("Save Region"));
    QVERIFY(QString::fromStdString(ui_->message_boxes.back().text).contains("kept.efc"));
    frame.parentWidget()->close();
    QCOMPARE(Client().subWindowList().size(), 1);  // the close was refused
    ::chmod(path.c_str(), 0644);
    ::chmod(locked.c_str(), 0755);
  }

  // A dialog of the program taking the activation, as one does that a
  // command of the document's own menu runs, leaves the document current:
  // its menus, the running one among them, are not made again (deleting
  // the menu whose command runs the dialog crashed the program).
  void aDialogTakingTheActivationKeepsTheDocumentsMenus() {
    NewCollection();
    QMenuBar* bar = Frame().menuBar();
    QTRY_VERIFY(testing::VisibleMenuTitles(*bar).contains("&Edit"));
    Frame().show();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    // The QPointer turns null if the Edit menu is deleted, so the two isNull checks show the menu
    // survived, and the last check shows the bar still holds that same menu.
    const QPointer<QMenu> edit = bar->actions()[1]->menu();
    QDialog dialog(&Frame());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // As the area reports it under a window manager: no active child while
    // the dialog is the active window.
    emit Client().subWindowActivated(nullptr);
    QVERIFY(!edit.isNull());
    // The title still names the collection, so it stayed the current document while the dialog was
    // active.
    QCOMPARE(Frame().windowTitle(), QStringLiteral("Captrix - Collection1"));
    dialog.close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QVERIFY(!edit.isNull());
    QCOMPARE(bar->actions()[1]->menu(), edit.data());
  }

  void activatingTheFrameSwapsTheMenus() {
    QMenuBar* bar = Frame().menuBar();
    // The main window's own titles, without &Edit, are what the bar must return to once no
    // collection is active.
    const QStringList main_titles = testing::VisibleMenuTitles(*bar);
    QVERIFY(!main_titles.contains("&Edit"));
    TCollectionFrame& frame = NewCollection();
    QTRY_VERIFY(testing::VisibleMenuTitles(*bar).contains("&Edit"));
    QStringList merged = testing::VisibleMenuTitles(*bar);
    QCOMPARE(merged.mid(0, 3), (QStringList{"&File", "&Edit", "&View"}));
    // Only one &View shows after the merge.
    QCOMPARE(merged.count("&View"), 1);  // the main one stands aside
    QCOMPARE(Frame().windowTitle(), QStringLiteral("Captrix - Collection1"));
    QVERIFY(
        bar->actions()[1]->menu()->actions().contains(Frame().Actions().Action(cmd::kAddStyle)));

    // A region window becomes active: the collection's menus go.
    Client().CmNewRegion();  // the fake kind's dialog is cancelled: nothing made
    // The first request had no answer queued and made nothing. This answer lets the second request
    // make Region1, 100 x 100, and its activation removes the collection's menus.
    regions_->answers.push_back(NewRegionAnswer{"Region1", 100, 100});
    Client().CmNewRegion();
    QTRY_VERIFY(!testing::VisibleMenuTitles(*bar).contains("&Edit"));
    QCOMPARE(testing::VisibleMenuTitles(*bar), main_titles);
    // Activating the collection's sub-window again brings its menus back; closing every window
    // with No restores the main titles and the bare title.
    Client().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frame.parentWidget()));
    QTRY_VERIFY(testing::VisibleMenuTitles(*bar).contains("&Edit"));
    ui_->answer = mb::kIdNo;
    Client().closeAllSubWindows();
    QTRY_COMPARE(testing::VisibleMenuTitles(*bar), main_titles);
    QCOMPARE(Frame().windowTitle(), QStringLiteral("Captrix"));
  }

  // Auto sort is kept in the file: each toggle makes the collection one to
  // save, asked about at closing and saved on Yes, as the reopened file
  // shows.
  void eachAutoSortToggleIsAskedAboutAndSaved() {
    // The copy is edited so the fixture stays as stored. The fixture has sorting off, so the first
    // pass turns it on and saves; the second pass opens that saved copy and turns it off again.
    const std::string path = Path("sorting.efc");
    std::filesystem::copy_file(kFixture, path);
    for (const bool sorting : {true, false}) {
      TCollectionFrame* frame = Open(path);
      QVERIFY(frame != nullptr);
      QVERIFY(!frame->IsModified());
      QVERIFY(Dispatch(cmd::kAutoSort));
      QCOMPARE(frame->Document().AutoSort(), sorting);
      QVERIFY(frame->IsModified());
      Frame().Actions().UpdateStates();
      QVERIFY(Frame().Actions().Action(cmd::kSaveCollection)->isEnabled());
      ui_->message_boxes.clear();
      ui_->answer = mb::kIdYes;
      QVERIFY(Dispatch(cmd::kCloseCollection));
      QTRY_VERIFY(Client().subWindowList().isEmpty());
      QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
      // The question names the path, since the collection was opened from a file.
      QCOMPARE(ui_->message_boxes.back().text, "Save this collection as file '" + path + "'?");

      // Reopened and unmodified, the copy closes without a question.
      TCollectionFrame* again = Open(path);
      QVERIFY(again != nullptr);
      QCOMPARE(again->Document().AutoSort(), sorting);
      QVERIFY(Dispatch(cmd::kCloseCollection));
      QTRY_VERIFY(Client().subWindowList().isEmpty());
    }
  }

  void aFileOpenedEditedSavedAndOpenedAgainHoldsTheSameStyles() {
    TCollectionFrame* opened = Open(kFixture);
    QVERIFY(opened != nullptr);
    ClipCollectionWindow& window = opened->Collection();
    // A style added from the active region's selected text box.
    testing::FakeActiveRegion region;
    const EffectListRef list = testing::EffectList({{effect_kind::kFillColor, 0x00800080}});
    region.SelectOnly(
        region.Add(testing::TextBox("Qq", testing::Font("DejaVu Serif", -30), list.get())));
    window.Select(0);
    // Add Style takes the region's selected text box as a new style, making three styles and a
    // modified collection.
    QVERIFY(Dispatch(cmd::kAddStyle));
    QCOMPARE(window.Count(), 3);
    QVERIFY(opened->IsModified());
    // Sorted, then renamed with an undo and a redo.
    window.Select(0);
    // Sorting by name puts "Green oval" before "Red letter".
    QVERIFY(Dispatch(cmd::kSortByName));
    QCOMPARE(window.Tile(0)->GetName(), std::string_view("Green oval"));
    QCOMPARE(window.Tile(1)->GetName(), std::string_view("Red letter"));
    CollectionDialogs dialogs;
    // The name dialog is replaced by one that answers "Renamed" at once, so kStyleName runs
    // without asking anyone.
    dialogs.ask_name = [](QWidget*, const std::string&) -> std::optional<std::string> {
      return "Renamed";
    };
    window.SetDialogs(dialogs);
    window.Select(2);
    const std::string name_before(window.Tile(2)->GetName());
    QVERIFY(Dispatch(cmd::kStyleName));
    QVERIFY(Dispatch(cmd::kUndo));
    QCOMPARE(std::string(window.Tile(2)->GetName()), name_before);
    QVERIFY(Dispatch(cmd::kRedo));
    QCOMPARE(window.Tile(2)->GetName(), std::string_view("Renamed"));
    // The description is taken after the redo, so it holds "Renamed" and the sorted order; the
    // saved and reopened file must give the same text.
    const std::string expected = Describe(opened->Document());

    const std::string path = Path("edited.efc");
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    QVERIFY(Dispatch(cmd::kSaveCollectionAs));
    QVERIFY(!opened->IsModified());
    QVERIFY(Dispatch(cmd::kCloseCollection));
    QTRY_VERIFY(Client().subWindowList().isEmpty());

    TCollectionFrame* again = Open(path);
    QVERIFY(again != nullptr);
    QCOMPARE(again->Document().ClipCount(), 3);
    QCOMPARE(Describe(again->Document()), expected);
    QCOMPARE(again->windowTitle(), QStringLiteral("edited.efc"));
    QVERIFY(!again->IsModified());
  }

 private:
  // The fixture's path comes from the build as CAPTRIX_COLLECTION_FIXTURE.
  static constexpr const char* kFixture = CAPTRIX_COLLECTION_FIXTURE;

  // Refreshes the actions' states from the current windows before the command is routed, and
  // returns what the router's Dispatch reports.
  bool Dispatch(int id) {
    Frame().Actions().UpdateStates();
    return Frame().Router().Dispatch(id);
  }

  // CmNewCollection leaves the new collection as the active sub-window, and its widget is taken as
  // the frame without a null check.
  TCollectionFrame& NewCollection() {
    Client().CmNewCollection();
    return *dynamic_cast<TCollectionFrame*>(Client().activeSubWindow()->widget());
  }
  // Returns null when the file does not open as a sub-window.
  TCollectionFrame* Open(const std::string& path) {
    QMdiSubWindow* child = Client().OpenCollectionFile(path);
    return child != nullptr ? dynamic_cast<TCollectionFrame*>(child->widget()) : nullptr;
  }

  // Held for the application's whole lifetime; init and cleanup set the order in which they are
  // made and dropped.
  std::unique_ptr<testing::FakeDocumentKind> regions_;
  std::unique_ptr<CollectionDocumentKind> collections_;
};

}  // namespace captrix

QTEST_MAIN(captrix::CollectionFrameTest)
#include "collection_frame_test.moc"
