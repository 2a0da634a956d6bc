// The designer's walk: the main window the program builds, offscreen,
// driven with the mouse and the keys only, from a new region to a saved and
// reopened title. The saved file is read with the document layer after the
// walk to check what it holds.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/kt550/kt550_driver_library.h"
#include "board/playback/playback_dialog.h"
#include "board/startup/velmora_output.h"
#include "document/files/region/region_document.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_list.h"
#include "editor/frame/new_region_prompt.h"
#include "editor/program/program_parts.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/storage/compound_storage.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_actions.h"
#include "shell/frame/main_frame.h"
#include "shell/startup/startup_files.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// What the walk checks of one object: its name, rectangle and text.
struct ObjectSeen {
  std::string name;
  Rect rect;
  std::string text;
  bool operator==(const ObjectSeen&) const = default;
};

std::string TextOf(const TTreeObject& node) {
  const auto* box = node.IsA(classes::TTreePageObject)
                        ? static_cast<const TTreePageObject&>(node).Box()
                        : nullptr;
  std::string text;
  if (box == nullptr) {
    return text;
  }
  const TLPage& page = box->Page();
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    text += p == page.Paragraphs().First() ? "" : "|";
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        text += static_cast<char>(s->Code() & 0xFF);
      }
    }
  }
  return text;
}

// The root's members, in order.
std::vector<ObjectSeen> ObjectsOf(const TTreeObjectManager& objects) {
  std::vector<ObjectSeen> seen;
  for (const TTreeObject* node = objects.Root()->FirstChild(); node != nullptr;
       node = node->Next()) {
    seen.push_back({node->Name(), objects.GetItemRect(node), TextOf(*node)});
  }
  return seen;
}

// Polls for a pop-up menu and clicks its items by text, one level a pick.
class PopupPicker final : public QObject {
 public:
  explicit PopupPicker(std::vector<QString> texts) : texts_(std::move(texts)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(20);
  }
  bool Done() const { return texts_.empty(); }

 private:
  void Poll() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || texts_.empty()) {
      return;
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == texts_.front() && action->isEnabled()) {
        texts_.erase(texts_.begin());
        if (texts_.empty()) {
          timer_.stop();
        }
        QTest::mouseMove(menu, menu->actionGeometry(action).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
    }
  }

  std::vector<QString> texts_;
  QTimer timer_;
};

}  // namespace

class DesignerWalkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  void aTitleIsMadeSavedAndReopened() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    StartupFiles().clear();
    const std::string saved = folder.filePath("walk.rgn").toStdString();

    ProgramParts parts;
    ShellServices services = parts.Services();
    testing::RecordingUiHooks ui;
    testing::ScriptedFileDialogs file_dialogs;
    // The system's file dialogs and message boxes stand in; the start
    // dialog is not part of this walk.
    services.ui = &ui;
    services.file_dialogs = &file_dialogs;
    services.screen.run_start_dialog = nullptr;
    services.recent_files_profile = folder.filePath("CAPTRIX.INI");
    // The older board and the playback library, as their stand-ins.
    qputenv(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    qputenv(kKt550LibraryVariable, "/nonexistent/libkt550driver.so");
    qputenv(kVaskelLibraryVariable, CAPTRIX_VASKEL_STAND_IN);
    services.start_board = [] { return StartBoardOutput(); };
    CaptrixApp app(std::move(services));
    app.InitMainWindow();
    TMainFrame& frame = *app.MainWindow();
    frame.resize(1000, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::qWait(50);

    // A new region through the File menu, named and sized with the keys.
    bool prompted = false;
    QTimer::singleShot(0, this, [&prompted] { AnswerNewRegionPrompt(prompted); });
    ClickMenu(frame, "&File", "&New region");
    QVERIFY(prompted);
    TTreeRegionWindow* canvas = nullptr;
    QTRY_VERIFY((canvas = OpenCanvas()) != nullptr);
    QTRY_VERIFY(canvas->isVisible());
    canvas->setFocus();
    // The actual size, so that the walk's points are the region's.
    QTest::keyClick(canvas, Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(canvas->GetTitle()), QStringLiteral("Walk  (1:1)"));

    // The text-box tool from the region's context menu, and a drag.
    {
      const PopupPicker picker({"New Object...", "&Text box"});
      QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(380, 280));
      QTRY_VERIFY(picker.Done());
    }
    QCOMPARE(canvas->DragState(), drag_state::kCreate);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(canvas, QPoint(170, 65));
    QTest::mouseMove(canvas, QPoint(300, 90));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 90));
    QTest::keyClicks(canvas, "Evening news");

    // Select All and Copy; a click elsewhere, and Paste.
    ClickMenu(frame, "&Edit", "Select &All");
    ClickToolbarButton(frame, cmd::kCopyObjects);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(380, 280));
    ClickToolbarButton(frame, cmd::kPasteObjects);

    // Both in a band, their left edges aligned from the toolbar.
    Band(canvas, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(frame, cmd::kAlignLeft);

    // The pasted one, in front, alone; moved by (30, 20) and three nudges.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(canvas, QPoint(60, 36));
    QCOMPARE(canvas->CursorMode(), 6);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 36));
    QTest::mouseMove(canvas, QPoint(75, 46));
    QTest::mouseMove(canvas, QPoint(90, 56));
    for (int nudge = 0; nudge < 3; ++nudge) {
      QTest::keyClick(canvas, Qt::Key_Right);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(93, 56));

    // The other one, where the first does not cover it, sized by its
    // bottom-right handle with Ctrl: the pointer goes down the handles'
    // column until the cursor says it is on the handle.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 45));
    QPoint handle;
    for (int y = 40; y < 290 && handle.isNull(); ++y) {
      QTest::mouseMove(canvas, QPoint(304, y));
      if (canvas->CursorMode() == 20) {
        handle = QPoint(304, y);
      }
    }
    QVERIFY(!handle.isNull());
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, handle);
    CtrlDrag(canvas, handle + QPoint(20, 40));
    CtrlDrag(canvas, handle + QPoint(40, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, handle + QPoint(40, 60));
    {
      // The sized box is a square now.
      const std::vector<ObjectSeen> now = ObjectsOf(canvas->ObjectManager());
      QCOMPARE(now.size(), std::size_t{2});
      QCOMPARE(now[1].rect.Width(), now[1].rect.Height());
    }
    if (const QByteArray shot = qgetenv("CAPTRIX_WALK_SCREENSHOT"); !shot.isEmpty()) {
      Band(canvas, QPoint(10, 10), QPoint(390, 290));
      frame.grab().save(QString::fromLocal8Bit(shot));
    }

    // Both grouped; three undos and one redo.
    Band(canvas, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(frame, cmd::kGroup);
    QCOMPARE(ObjectsOf(canvas->ObjectManager()).size(), std::size_t{1});
    for (int undo = 0; undo < 3; ++undo) {
      QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    }
    ClickToolbarButton(frame, cmd::kRedo);

    // What the walk made: the typed box, and its copy moved by (33, 20).
    const std::vector<ObjectSeen> made = ObjectsOf(canvas->ObjectManager());
    QCOMPARE(made.size(), std::size_t{2});
    const ObjectSeen& moved = made[0];
    const ObjectSeen& typed = made[1];
    QCOMPARE(typed.text, std::string("Evening news"));
    QCOMPARE(moved.text, std::string("Evening news"));
    QCOMPARE(typed.rect.left, 40);
    QCOMPARE(typed.rect.top, 40);
    QCOMPARE(typed.rect.right, 300);
    QCOMPARE(moved.rect, Offset(typed.rect, 33, 20));
    QVERIFY(!typed.name.empty());

    // Saved under a name, closed, and opened again.
    file_dialogs.answers.push_back(FileDialogAnswer{{saved}, 1});
    QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(std::filesystem::exists(saved));
    QTest::keyClick(canvas, Qt::Key_F3, Qt::ControlModifier);
    QTRY_VERIFY(OpenCanvas() == nullptr);
    file_dialogs.answers.push_back(FileDialogAnswer{{saved}, 1});
    QTest::keyClick(&frame, Qt::Key_F3);
    QTRY_VERIFY(OpenCanvas() != nullptr);
    QVERIFY(ui.message_boxes.empty());

    // The file holds exactly what the walk made.
    std::unique_ptr<CompoundFile> file;
    QCOMPARE(CompoundFile::Open(saved, file), hr::kOk);
    const std::unique_ptr<Storage> root = file->Root();
    RegionModel reopened(1, 1);
    QCOMPARE(LoadRegionDocument(reopened, root.get(), nullptr), hr::kOk);
    QCOMPARE(reopened.Width(), 400);
    QCOMPARE(reopened.Height(), 300);
    QVERIFY(ObjectsOf(reopened.Objects()) == made);

    // On the board: the title previewed with F10, then crawled from the
    // main toolbar; in the playback dialog paused, resumed and left frozen
    // on air.
    TTreeRegionWindow* on_board = OpenCanvas();
    on_board->setFocus();
    QTest::keyClick(on_board, Qt::Key_F10);
    const testing::LoadedStandIn velmlink(CAPTRIX_VELMLINK_STAND_IN);
    QVERIFY(StandInCalled(velmlink, "velmlink", "vdc_put_video_alpha_data"));
    bool played = false;
    QTimer::singleShot(0, this, [&played] { DrivePlaybackDialog(played); });
    ClickToolbarButton(frame, cmd::kBoardCrawl);
    QVERIFY(played);
    const testing::LoadedStandIn vaskel(CAPTRIX_VASKEL_STAND_IN);
    QVERIFY(StandInCalled(vaskel, "vaskel", "Vaskel_StopScreenPlayback", 1.0));
    QVERIFY(StandInCalled(vaskel, "vaskel", "Vaskel_ReleaseScreen"));
    QVERIFY(ui.message_boxes.empty());
    frame.close();
  }

 private:
  // Whether the stand-in `prefix` recorded a call of `name` (whose second
  // argument is `second`, when given).
  static bool StandInCalled(const testing::LoadedStandIn& library, const std::string& prefix,
                            const std::string& name, std::optional<double> second = {}) {
    const auto count = library.Get<std::size_t (*)()>((prefix + "_standin_call_count").c_str());
    const auto call_name =
        library.Get<const char* (*)(std::size_t)>((prefix + "_standin_call_name").c_str());
    if (count == nullptr || call_name == nullptr) {
      return false;
    }
    for (std::size_t call = 0; call < count(); ++call) {
      if (call_name(call) != name) {
        continue;
      }
      if (!second) {
        return true;
      }
      const auto argument =
          library.Get<double (*)(std::size_t, int)>((prefix + "_standin_call_argument").c_str());
      if (argument(call, 1) == *second) {
        return true;
      }
    }
    return false;
  }

  // Clicks Pause, Play and "Pause and Exit" of the playback dialog once it
  // is up.
  static void DrivePlaybackDialog(bool& played) {
    auto* dialog = dynamic_cast<TPlaybackDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      QTimer::singleShot(20, [&played] { DrivePlaybackDialog(played); });
      return;
    }
    QTest::mouseClick(const_cast<QPushButton*>(&dialog->PauseButton()), Qt::LeftButton);
    QVERIFY(dialog->IsPaused());
    QVERIFY(dialog->PlayButton().isVisible());
    QTest::mouseClick(const_cast<QPushButton*>(&dialog->PlayButton()), Qt::LeftButton);
    QVERIFY(!dialog->IsPaused());
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("Pause and &Exit")) {
        played = true;
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
  }

  // The region window open, or null (the walk opens one at a time).
  static TTreeRegionWindow* OpenCanvas() {
    const auto& windows = RegionWindowList();
    return windows.empty() ? nullptr : *windows.begin();
  }

  // Types the region's name and size into the new-region prompt and
  // presses Enter.
  static void AnswerNewRegionPrompt(bool& prompted) {
    auto* prompt = dynamic_cast<NewRegionPrompt*>(QApplication::activeModalWidget());
    if (prompt == nullptr) {
      QTimer::singleShot(20, [&prompted] { AnswerNewRegionPrompt(prompted); });
      return;
    }
    prompted = true;
    for (const char* value : {"Walk", "400", "300"}) {
      QWidget* field = QApplication::focusWidget();
      QTest::keyClick(field, Qt::Key_End);
      QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
      QTest::keyClicks(field, value);
      QTest::keyClick(field, Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  // Clicks `title` in the menu bar, then `item` in the menu it opens.
  static void ClickMenu(TMainFrame& frame, const QString& title, const QString& item) {
    QMenuBar* bar = frame.menuBar();
    QAction* menu_action = nullptr;
    for (QAction* action : bar->actions()) {
      if (action->text() == title && action->isVisible()) {
        menu_action = action;
      }
    }
    QVERIFY2(menu_action != nullptr, qPrintable(title));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu_action).center());
    QMenu* menu = menu_action->menu();
    QTRY_VERIFY(menu->isVisible());
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0) == item) {
        QVERIFY2(action->isEnabled(), qPrintable(item));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // The offscreen platform leaves the closed menu active; a window
        // manager gives the activation back to the main window.
        QTRY_VERIFY(!menu->isVisible());
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        return;
      }
    }
    QFAIL(qPrintable(item));
  }

  // Clicks the toolbar button of command `id`.
  static void ClickToolbarButton(TMainFrame& frame, int id) {
    QAction* action = frame.Actions().Action(id);
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
      if (auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action))) {
        QVERIFY2(button->isEnabled(), qPrintable(QString::number(id)));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    QFAIL(qPrintable(QString::number(id)));
  }

  static void Band(QWidget* canvas, QPoint from, QPoint to) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  }

  // A move with the left button and Ctrl held.
  static void CtrlDrag(QWidget* canvas, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(canvas->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(canvas, &move);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::DesignerWalkTest)
#include "designer_walk_test.moc"
