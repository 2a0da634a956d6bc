// The designer's walk: the main window the program builds, offscreen,
// driven with the mouse and the keys only, from a new region to a saved and
// reopened title. The saved file is read with the document layer after the
// walk to check what it holds.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/program/captrix_program.h"
#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/kt550/kt550_driver_library.h"
#include "board/playback/playback_dialog.h"
#include "board/startup/velmora_output.h"
#include "document/export/export_bands.h"
#include "document/files/region/region_document.h"
#include "document/files/region/region_file.h"
#include "document/files/session/session_file.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_list.h"
#include "editor/dialogs/align/align_dialog.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/background/background_choice.h"
#include "editor/dialogs/background/load_background_dialog.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/dialogs/size/size_dialog.h"
#include "editor/dialogs/size/size_percent.h"
#include "editor/dialogs/undo/undo_dialog.h"
#include "editor/dialogs/warning/change_tree_ask_dialog.h"
#include "editor/editing/cursor_modes.h"
#include "editor/export/region_image_export.h"
#include "editor/objtree/object_box.h"
#include "editor/objtree/status_list.h"
#include "editor/objtree/tree_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "effect_ui/chooser/effect_select_control.h"
#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/colour_dialog/colour_layouts.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "effect_ui/effect_list/effect_list_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_module.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/lighting/sun_tool_module.h"
#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "effect_ui/linear_gradient_window/linear_gradient_module.h"
#include "effect_ui/parameter_boxes/sample_boxes.h"
#include "effect_ui/previews/effect_list_example.h"
#include "effect_ui/texture/texture_dialog.h"
#include "effect_ui/texture/texture_drawer.h"
#include "effect_ui/texture/texture_tool_module.h"
#include "engine/core/class_records.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect_kind.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/storage/compound_storage.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/collection/clip_window.h"
#include "shell/collection/collection_frame.h"
#include "shell/commands/command_actions.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/fonts/font_dialog.h"
#include "shell/fonts/font_example.h"
#include "shell/frame/main_frame.h"
#include "shell/help/help_placement.h"
#include "shell/help/help_topic_ids.h"
#include "shell/help/help_window.h"
#include "shell/mdi/mdi_children_shown.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/options/property_sheet.h"
#include "shell/startup/startup_files.h"
#include "shell/support/qt_rect.h"
#include "shell/support/window_places.h"
#include "shell/widgets/list_box_keys.h"
#include "shell/widgets/undo_list_box.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/shell/support/shown_help.h"
#include "tests/support/file_contents.h"
#include "tests/support/golden_image.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/typed_letters.h"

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

// The letters of a text box, each read in its font's code page,
// paragraphs separated by "|".
QString LettersOf(const TPageObject& box) {
  QString letters;
  const TLPage& page = box.Page();
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    letters += p == page.Paragraphs().First() ? "" : "|";
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        const char32_t letter = CodeToUnicode(s->Font()->CodePage(), s->Code()).value_or(U'?');
        letters += QString::fromUcs4(&letter, 1);
      }
    }
  }
  return letters;
}

// The font of the first letter of a text box's node; null for another
// node or an empty box.
const TLFont* FirstFontOf(const TTreeObject& node) {
  const auto* box = node.IsA(classes::TTreePageObject)
                        ? static_cast<const TTreePageObject&>(node).Box()
                        : nullptr;
  const TLParagraph* paragraph = box != nullptr ? box->Page().Paragraphs().First() : nullptr;
  const TLSymbol* letter = paragraph != nullptr ? paragraph->SymbolAtIndex(0) : nullptr;
  return letter != nullptr ? letter->Font() : nullptr;
}

// The letters of a text box's node, each read in its own font.
QString LettersOf(const TTreeObject& node) {
  const auto* box = node.IsA(classes::TTreePageObject)
                        ? static_cast<const TTreePageObject&>(node).Box()
                        : nullptr;
  std::u32string letters;
  for (const TLParagraph* p = box != nullptr ? box->Page().Paragraphs().First() : nullptr;
       p != nullptr; p = p->Next()) {
    for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
      const TLSymbol* s = p->SymbolAtIndex(i);
      letters += s->IsSpace() ? U' ' : s->Font()->LetterOf(s->Code()).value_or(U'#');
    }
  }
  return QString::fromStdU32String(letters);
}

// Types `text` as a keyboard of its language would: each letter a key
// press carrying it (QTest's key clicks take ASCII only).
void TypeLetters(QWidget* widget, const QString& text) {
  for (const QChar letter : text) {
    QKeyEvent press(QEvent::KeyPress, letter == u' ' ? Qt::Key_Space : 0, Qt::NoModifier,
                    QString(letter));
    QKeyEvent release(QEvent::KeyRelease, letter == u' ' ? Qt::Key_Space : 0, Qt::NoModifier,
                      QString(letter));
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
  }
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

// Records the help id of every dialog and option page that shows, so
// that the walk can check each has its help topic.
class DialogTemplatesSeen final : public QObject {
 public:
  DialogTemplatesSeen() { qApp->installEventFilter(this); }
  ~DialogTemplatesSeen() override { qApp->removeEventFilter(this); }
  DialogTemplatesSeen(const DialogTemplatesSeen&) = delete;
  DialogTemplatesSeen& operator=(const DialogTemplatesSeen&) = delete;

  const std::set<int>& Ids() const { return ids_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (const auto* dialog = dynamic_cast<const TEDialog*>(watched)) {
        ids_.insert(dialog->HelpId());
      } else if (const auto* page = dynamic_cast<const TEPropertyPage*>(watched)) {
        ids_.insert(page->HelpId());
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::set<int> ids_;
};

// Counts the paints a widget receives while it lives.
class PaintsSeen final : public QObject {
 public:
  explicit PaintsSeen(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintsSeen() override { widget_->removeEventFilter(this); }
  PaintsSeen(const PaintsSeen&) = delete;
  PaintsSeen& operator=(const PaintsSeen&) = delete;

  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    count_ += watched == widget_ && event->type() == QEvent::Paint ? 1 : 0;
    return false;
  }

 private:
  QWidget* widget_;
  int count_ = 0;
};

// Whether `window` covers none of the menu titles of `main_window`'s menu
// bar, which then stay clickable.
bool ClearOfTheMenuTitles(const QWidget& window, QMainWindow& main_window) {
  const QMenuBar* bar = main_window.menuBar();
  for (QAction* title : bar->actions()) {
    const QRect shown = bar->actionGeometry(title);
    if (title->isVisible() &&
        window.frameGeometry().intersects(QRect(bar->mapToGlobal(shown.topLeft()), shown.size()))) {
      return false;
    }
  }
  return true;
}

// The help window, when it shows.
HelpWindow* ShownHelpWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* help = dynamic_cast<HelpWindow*>(widget); help != nullptr && help->isVisible()) {
      return help;
    }
  }
  return nullptr;
}

// The object name a dialog gives its control `id`.
QString ControlName(int id) {
  return QString::number(id);
}

// The background placed at the centre across and down, as the background
// image dialog writes its placement word.
constexpr std::uint32_t kCentredBothWays =
    (2u << background_word::kHorizontalShift) | (2u << background_word::kVerticalShift);

}  // namespace

class DesignerWalkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    StartupFiles().clear();

    // The help collection the build made; the help window's own copy of it
    // goes into the walk's folder.
    ProgramDirectory() = CAPTRIX_HELP_DIR;
    qputenv("XDG_CACHE_HOME", folder_->path().toLocal8Bit());
    dialogs_seen_ = std::make_unique<DialogTemplatesSeen>();
    program_ = std::make_unique<CaptrixProgram>();
    ShellServices services = program_->Services();
    // The system's file dialogs and message boxes stand in; the start
    // dialog is not part of this walk.
    services.ui = &ui_;
    services.file_dialogs = &file_dialogs_;
    services.screen.run_start_dialog = nullptr;
    services.recent_files_profile = folder_->filePath("CAPTRIX.INI");
    // The walk is started with a file that is not there.
    StartupFiles() = {folder_->filePath("missing.rgn").toStdString()};
    // The older board and the playback library, as their stand-ins.
    qputenv(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    qputenv(kKt550LibraryVariable, "/nonexistent/libkt550driver.so");
    qputenv(kVaskelLibraryVariable, CAPTRIX_VASKEL_STAND_IN);
    services.start_board = [] { return StartBoardOutput(); };
    app_ = std::make_unique<CaptrixApp>(std::move(services));
    app_->InitMainWindow();
    Frame().resize(1000, 800);
    Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::qWait(50);
  }

  // The main window closes at the end of the walk; it is closed here when
  // a step before that failed.
  void cleanupTestCase() {
    if (app_ != nullptr && app_->MainWindow() != nullptr && Frame().isVisible()) {
      Frame().close();
    }
    app_.reset();
    program_.reset();
    dialogs_seen_.reset();
    folder_.reset();
  }

  // The walk's steps, in order; each starts where the one before it left
  // the program.

  // The file named at start that is not there is reported once, with why;
  // the window goes on as a start without files.
  void aFileNamedAtStartThatCannotOpenIsReported() {
    const std::string missing = folder_->filePath("missing.rgn").toStdString();
    QTRY_COMPARE(ui_.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_.message_boxes[0].caption, std::string("Open Region"));
    QCOMPARE(ui_.message_boxes[0].text,
             "Can not open file '" + missing + "'\nThere is no such file.");
    QVERIFY(app_->Client()->subWindowList().isEmpty());
    ui_.message_boxes.clear();
  }

  // A new region through the File menu, named and sized with the keys.
  void aNewRegionFromTheFileMenu() {
    bool prompted = false;
    QTimer::singleShot(0, this, [&prompted] { AnswerNewRegionDialog(prompted); });
    ClickMenu(Frame(), "&File", "&New region");
    QVERIFY(prompted);
    TTreeRegionWindow* canvas = nullptr;
    QTRY_VERIFY((canvas = OpenCanvas()) != nullptr);
    QTRY_VERIFY(canvas->isVisible());
    canvas->setFocus();
    // The actual size, so that the walk's points are the region's.
    QTest::keyClick(canvas, Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(canvas->GetTitle()), QStringLiteral("Walk  (1:1)"));
    QCOMPARE(canvas->Region().Width(), 720);
    QCOMPARE(canvas->Region().Height(), 576);
    // The Objects Tree, open since the start, stands off the new region
    // window's title-bar buttons.
    const TLTreeWindow* tree = TreeWindowInstance();
    QVERIFY(tree != nullptr && tree->isVisible());
    const MdiChildrenShown shown = ChildrenShownIn(*app_->Client());
    QCOMPARE(shown.title_bar_buttons.size(), std::size_t{1});
    QTRY_VERIFY(!Overlaps(RectOf(tree->frameGeometry()), shown.title_bar_buttons[0]));
  }

  // The text-box tool from the region's context menu, and a drag.
  void aTextBoxIsDrawnAndTyped() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    {
      const PopupPicker picker({"New Object...", "&Text box"});
      QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(380, 280));
      QTRY_VERIFY(picker.Done());
    }
    QCOMPARE(canvas->DragInput().State(), RegionDragState::kCreate);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(canvas, QPoint(170, 65));
    QTest::mouseMove(canvas, QPoint(300, 90));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 90));
    QTest::keyClicks(canvas, "Evening news");
    // Ctrl+W repaints the region window, which stays open: no second
    // shortcut (the MDI child's Close) makes the key ambiguous.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    QCoreApplication::processEvents();  // the typing's own repaints
    const PaintsSeen paints(canvas);
    QTest::keyClick(canvas, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(paints.Count() > 0);
    QVERIFY(OpenCanvas() == canvas && canvas->isVisible());
  }

  // A word processor's title pasted over the box's text: a Cyrillic line,
  // then a Western one. Selected whole with Ctrl+A (the caret ends in the
  // Western line), it shows its Cyrillic letters in its Cyrillic font in
  // the Effects List (Ctrl+E); Escape, and undo brings the typed text back.
  void aPastedCyrillicTitleShowsItsLettersInTheEffectsList() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    const std::vector<Pixel32> typed = ExportOf(*canvas);
    auto* title = new QMimeData;  // the clipboard's
    title->setData(QStringLiteral("text/rtf"),
                   "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Arial;}}"
                   "\\f0\\fs32 \\'d2\\'c8\\'d2\\'d0\\par\\f1 Title 2026}");
    QGuiApplication::clipboard()->setMimeData(title);
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QString sample;
    int code_page = 0;
    testing::WhenShown<EffectListDialogF>(this, [&sample, &code_page](EffectListDialogF& dialog) {
      sample = testing::Find<QLineEdit>(dialog, effect_list_dialog::kSample)->text();
      code_page = static_cast<TEffectListExampleF*>(dialog.Example())->CodePage();
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(canvas, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!sample.isEmpty());
    QCOMPARE(sample, QString::fromUtf8("ТИТР"));
    QCOMPARE(code_page, 1251);
    UndoBackTo(*canvas, typed, 1);
  }

  // A UTF-8 credits file (a byte-order mark, CR LF, no final line end)
  // imported with Ctrl+I under the dialog's first filter (Rich Text) reads
  // as the plain text it is: two paragraphs of its own letters, in the
  // script of the font at the caret. Undo takes it away.
  void aCreditsFileImportedWithCtrlIKeepsItsLinesAndLetters() {
    TTreeRegionWindow* canvas = FocusedCanvas();
    QVERIFY(canvas != nullptr);
    const std::vector<Pixel32> typed = ExportOf(*canvas);
    const TTreeObject* node = canvas->ObjectManager().Root()->FirstChild();
    QVERIFY(node != nullptr && node->IsA(classes::TTreePageObject));
    // The node's box, which an edit may replace by a copy of its own.
    const auto box = [node] { return static_cast<const TTreePageObject*>(node)->Box(); };
    // Letters the script of the font at the caret holds.
    const QString lines =
        box()->CurrentFont()->CodePage() == 1251
            ? QString::fromUtf8(
                  "\u0420\u0435\u0436\u0438\u0441\u0441\u0451\u0440: "
                  "\u0418\u0432\u0430\u043D\n\u041C\u0443\u0437\u044B"
                  "\u043A\u0430: \u0401\u043B\u043A\u0438\u043D")
            : QString::fromUtf8("Director: Jos\u00E9 \u00C1lvarez\nMusic: M\u00FCller");
    const QString path = folder_->filePath(QStringLiteral("credits.txt"));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("\xEF\xBB\xBF" + QString(lines).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    }
    file_dialogs_.answers.push_back(FileDialogAnswer{{path.toStdString()}, 1});
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(LettersOf(*box()), QString(lines).replace(u'\n', u'|'));
    UndoBackTo(*canvas, typed, 1);
  }

  // Select All and Copy; a click elsewhere, and Paste; both in a band,
  // their left edges aligned from the toolbar.
  void bothBoxesCopiedPastedAndAligned() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    ClickMenu(Frame(), "&Edit", "Select &All");
    ClickToolbarButton(Frame(), cmd::kCopyObjects);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(380, 280));
    ClickToolbarButton(Frame(), cmd::kPasteObjects);
    Band(canvas, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(Frame(), cmd::kAlignLeft);
  }

  // F1 opens the index; Help in the alignment dialog opens its topic beside
  // the dialog; Shift+F1 and then Edit > Undo, or a toolbar button, opens
  // the command's topic instead of running it; Escape leaves the mode.
  void helpFromF1TheDialogsAndTheHelpMode() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    QTest::keyClick(canvas, Qt::Key_F1);
    HelpWindow* help = nullptr;
    QTRY_VERIFY((help = ShownHelpWindow()) != nullptr);
    QCOMPARE(testing::ShownHelpTab(*help), QStringLiteral("Index"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Captrix Help"));
    help->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));

    bool helped = false;
    testing::WhenShown<TAlignDialog>(this, [&helped](TAlignDialog& dialog) {
      testing::Click(dialog, kIdHelpButton);
      const HelpWindow* shown = ShownHelpWindow();
      // Wholly on the screen and kept above the dialog while it is up. The
      // offscreen screen has no room beside the dialog: the help covers the
      // least of it, and leaves its Help button free.
      const QWidget* help_button = dialog.Control(kIdHelpButton);
      const QRect buttons(help_button->mapToGlobal(QPoint(0, 0)), help_button->size());
      helped = shown != nullptr &&
               shown->CurrentPage().fileName() ==
                   QStringLiteral("dialog_%1.html").arg(align_dialog::kTemplateId) &&
               shown->windowTitle() == QStringLiteral("Alignment - Captrix Help") &&
               shown->windowHandle()->transientParent() == dialog.windowHandle() &&
               !shown->frameGeometry().intersects(buttons) &&
               shown->screen()->availableGeometry().contains(shown->frameGeometry()) &&
               shown->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      testing::Click(dialog, kIdCancelButton);
    });
    {
      const PopupPicker picker({"Objects", "&Align..."});
      QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(380, 280));
      QTRY_VERIFY(picker.Done());
    }
    QTRY_VERIFY(helped);
    // The dialog gone, the help is an ordinary window again.
    QTRY_VERIFY(ShownHelpWindow() != nullptr &&
                !ShownHelpWindow()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    ShownHelpWindow()->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));

    const std::vector<ObjectSeen> before_help = ObjectsOf(canvas->ObjectManager());
    QTest::keyClick(canvas, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(app_->Help().InMode());
    ClickMenu(Frame(), "&Edit", "&Undo");
    QVERIFY(!app_->Help().InMode());
    QTRY_VERIFY(ShownHelpWindow() != nullptr);
    QCOMPARE(ShownHelpWindow()->CurrentPage().fileName(),
             QStringLiteral("command_%1.html").arg(cmd::kUndo));
    QCOMPARE(ShownHelpWindow()->windowTitle(), QStringLiteral("Undo - Captrix Help"));
    QVERIFY(ObjectsOf(canvas->ObjectManager()) == before_help);  // nothing undone
    QTest::keyClick(canvas, Qt::Key_F1, Qt::ShiftModifier);
    ClickToolbarButton(Frame(), cmd::kCopyObjects);
    QCOMPARE(ShownHelpWindow()->CurrentPage().fileName(),
             QStringLiteral("command_%1.html").arg(cmd::kCopyObjects));
    QTest::keyClick(canvas, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Escape);
    QVERIFY(!app_->Help().InMode());
    ShownHelpWindow()->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }

  // The pasted box moved with the mouse and the arrow keys, and the other
  // sized into a square by a handle with Ctrl.
  void thePastedBoxIsMovedAndTheOtherSized() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    // The pasted one, in front, alone; moved by (30, 20) and three nudges.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(canvas, QPoint(60, 36));
    QCOMPARE(canvas->CursorMode(), cursor_mode::kMove);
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
      if (canvas->CursorMode() == hit_code::kBottomRight) {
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
      Frame().grab().save(QString::fromLocal8Bit(shot));
    }
  }

  // Both grouped; three undos and one redo.
  void bothGroupedUndoneAndRedone() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    Band(canvas, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(Frame(), cmd::kGroup);
    QCOMPARE(ObjectsOf(canvas->ObjectManager()).size(), std::size_t{1});
    for (int undo = 0; undo < 3; ++undo) {
      QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    }
    ClickToolbarButton(Frame(), cmd::kRedo);
  }

  // Edit > Region size...: 400 by 300 and OK, then 2 by 2, which the
  // objects raise to their bounds; two undos give the window its size
  // back.
  void theRegionSizeAndItsUndo() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    for (const char* size : {"400", "2"}) {
      testing::WhenShown<TRegionSizeDialog>(this, [size](TRegionSizeDialog& dialog) {
        testing::Type(dialog, size_dialog::kNewWidthId, size);
        testing::Type(dialog, size_dialog::kNewHeightId, size == std::string("400") ? "300" : size);
        testing::Click(dialog, kIdOkButton);
      });
      ClickMenu(Frame(), "&Edit", "&Region size...");
    }
    {
      const Rect bounds = canvas->ObjectManager().GraphicRoot()->GetBounds();
      QCOMPARE(canvas->Region().Width(), bounds.right);
      QCOMPARE(canvas->Region().Height(), bounds.bottom);
      QCOMPARE(canvas->size(), QSize(bounds.right, bounds.bottom));
    }
    UndoOnToolbar(Frame(), 1);
    QCOMPARE(canvas->size(), QSize(400, 300));
    UndoOnToolbar(Frame(), 1);
    QCOMPARE(canvas->Region().Width(), 720);
    QCOMPARE(canvas->Region().Height(), 576);
    QCOMPARE(canvas->size(), QSize(720, 576));
  }

  // The mouse wheel over the region at 2:1 scrolls it by the platform's
  // lines a notch of the scroll bar's line step: down and up, and with Shift
  // sideways; the zoom stays. The actual size again afterwards.
  void theWheelScrollsTheRegion() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    ClickMenu(Frame(), "&View", "Zoom &in");
    QCOMPARE(QString::fromStdString(canvas->GetTitle()), QStringLiteral("Walk  (2:1)"));
    TRScrollWindow* host = canvas->Host();
    QScrollBar* down = host->verticalScrollBar();
    QScrollBar* across = host->horizontalScrollBar();
    const int line = QApplication::wheelScrollLines() * down->singleStep();
    QCOMPARE(across->singleStep(), down->singleStep());
    QVERIFY(line > 0);
    QVERIFY(down->value() >= 3 * line && down->maximum() - down->value() >= 3 * line);
    QVERIFY(across->value() >= line && across->maximum() - across->value() >= line);
    // Over the middle of what the window shows, as the pointer turns it.
    const QPoint middle = host->viewport()->rect().center();
    const QPointF at = canvas->mapFrom(host->viewport(), QPointF(middle));
    const auto turn = [&](int notches, Qt::KeyboardModifiers keys) {
      QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                        Qt::NoButton, keys, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(canvas, &wheel);
    };
    const QPoint start(across->value(), down->value());
    const auto position = [&] { return QPoint(across->value(), down->value()); };
    for (int notch = 0; notch < 3; ++notch) {
      turn(-1, Qt::NoModifier);
    }
    QCOMPARE(position(), start + QPoint(0, 3 * line));
    turn(3, Qt::NoModifier);
    QCOMPARE(position(), start);
    turn(-1, Qt::ShiftModifier);
    QCOMPARE(position(), start + QPoint(line, 0));
    turn(1, Qt::ShiftModifier);
    QCOMPARE(position(), start);
    // Half a notch at a time, as fine wheels turn: a line step a whole one.
    QWheelEvent half(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &half);
    QCOMPARE(position(), start);
    QCoreApplication::sendEvent(canvas, &half);
    QCOMPARE(position(), start + QPoint(0, line));
    turn(1, Qt::NoModifier);
    QCOMPARE(QString::fromStdString(canvas->GetTitle()), QStringLiteral("Walk  (2:1)"));
    ClickMenu(Frame(), "&View", "&Actual size");
    QCOMPARE(QString::fromStdString(canvas->GetTitle()), QStringLiteral("Walk  (1:1)"));
  }

  // A background image chosen with Browse and centred both ways; then two
  // alignments, and Multi-undo's second line undoes both of them.
  void aBackgroundImageAndMultiUndo() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    const QString sky = folder_->filePath("sky.bmp");
    QImage sky_image(64, 48, QImage::Format_RGB32);
    sky_image.fill(Qt::darkBlue);
    QVERIFY(sky_image.save(sky));
    file_dialogs_.answers.push_back(FileDialogAnswer{{sky.toStdString()}, 1});
    testing::WhenShown<TLoadBackgroundDialog>(this, [](TLoadBackgroundDialog& dialog) {
      for (const int id : {background_dialog::kBrowseId, background_dialog::kPlaceAt,
                           background_dialog::kFirstHorizontal + 1,
                           background_dialog::kFirstVertical + 1, kIdOkButton}) {
        testing::Click(dialog, id);
      }
    });
    ClickMenu(Frame(), "&Edit", "Background &Image...");
    QCOMPARE(canvas->Region().State().placement, kCentredBothWays);
    QCOMPARE(canvas->Background().Width(), 64);
    const std::vector<ObjectSeen> before_aligning = ObjectsOf(canvas->ObjectManager());
    Band(canvas, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(Frame(), cmd::kAlignTop);
    ClickToolbarButton(Frame(), cmd::kAlignRight);
    QVERIFY(ObjectsOf(canvas->ObjectManager()) != before_aligning);
    int undo_lines = 0;
    testing::WhenShown<TMUndoDialog>(this, [&undo_lines](TMUndoDialog& dialog) {
      undo_lines = dialog.List().count();
      const QRect line = dialog.List().visualItemRect(dialog.List().item(1));
      QTest::mouseClick(dialog.List().viewport(), Qt::LeftButton, {}, line.center());
      testing::Click(dialog, kIdOkButton);
    });
    ClickMenu(Frame(), "&Edit", "&Multi-undo...");
    QVERIFY(undo_lines >= 3);
    QVERIFY(ObjectsOf(canvas->ObjectManager()) == before_aligning);
    QCOMPARE(canvas->Region().State().placement, kCentredBothWays);
  }

  // What the walk made, saved under a name, closed and opened again: the
  // file holds exactly that.
  void theTitleIsSavedClosedAndReopened() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    const std::string saved = SavedRegionPath();
    // The typed box, and its copy moved by (33, 20).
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

    // Saved under a name, closed, and opened again. The first region dialog
    // starts in the user's home folder, the next where the region was saved.
    file_dialogs_.answers.push_back(FileDialogAnswer{{saved}, 1});
    QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(std::filesystem::exists(saved));
    QCOMPARE(file_dialogs_.requests.back().folder, QDir::homePath().toStdString());
    QTest::keyClick(canvas, Qt::Key_F3, Qt::ControlModifier);
    QTRY_VERIFY(OpenCanvas() == nullptr);
    file_dialogs_.answers.push_back(FileDialogAnswer{{saved}, 1});
    QTest::keyClick(&Frame(), Qt::Key_F3);
    QTRY_VERIFY(OpenCanvas() != nullptr);
    QCOMPARE(file_dialogs_.requests.back().folder, folder_->path().toStdString());
    QVERIFY(ui_.message_boxes.empty());

    // The file holds exactly what the walk made.
    std::unique_ptr<CompoundFile> file;
    QCOMPARE(CompoundFile::Open(saved, file), hr::kOk);
    const std::unique_ptr<Storage> root = file->Root();
    RegionModel reopened(1, 1);
    QCOMPARE(LoadRegionDocument(reopened, root.get(), nullptr), hr::kOk);
    QCOMPARE(reopened.Width(), 720);
    QCOMPARE(reopened.Height(), 576);
    QVERIFY(ObjectsOf(reopened.Objects()) == made);
  }

  // The saved title opened once more from the File menu stays in its one
  // window, which comes to the front: no second window saves over it.
  void theSavedTitleOpenedAgainStaysInItsWindow() {
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    file_dialogs_.answers.push_back(FileDialogAnswer{{SavedRegionPath()}, 1});
    QTest::keyClick(&Frame(), Qt::Key_F3);
    QTRY_VERIFY(file_dialogs_.answers.empty());
    QCoreApplication::processEvents();
    QCOMPARE(RegionWindowList().size(), std::size_t{1});
    QCOMPARE(OpenCanvas(), canvas);
    QVERIFY(ui_.message_boxes.empty());
  }

  // A second region saved as the walk's file, which the walk's window
  // holds, is refused with a message naming that window, and the dialog
  // takes another name; a Save As into a folder that is not there fails
  // and leaves the window named after the file it holds. The second
  // region then closes, saved, without a question.
  void aSaveAsOntoTheOpenTitleTakesAnotherName() {
    TTreeRegionWindow* walk = OpenCanvas();
    QVERIFY(walk != nullptr);
    const std::string walk_caption =
        app_->Client()->activeSubWindow()->widget()->windowTitle().toStdString();
    QVERIFY2(walk_caption.starts_with("walk.rgn"), walk_caption.c_str());
    const std::vector<std::uint8_t> held = testing::FileBytes(SavedRegionPath());
    TTreeRegionWindow* second = nullptr;
    NewTitleBeside(walk, second);
    QVERIFY(second != nullptr);
    const QString second_caption = app_->Client()->activeSubWindow()->widget()->windowTitle();

    const std::string other = folder_->filePath("other.rgn").toStdString();
    file_dialogs_.answers.push_back(FileDialogAnswer{{SavedRegionPath()}, 1});
    file_dialogs_.answers.push_back(FileDialogAnswer{{other}, 1});
    QTest::keyClick(second, Qt::Key_F2, Qt::ShiftModifier);
    QTRY_VERIFY(std::filesystem::exists(other));
    QCOMPARE(file_dialogs_.refusals.size(), std::size_t{1});
    QVERIFY2(file_dialogs_.refusals.front().starts_with("The window of walk.rgn holds "),
             file_dialogs_.refusals.front().c_str());
    QVERIFY(testing::FileBytes(SavedRegionPath()) == held);
    QVERIFY(ui_.message_boxes.empty());
    QWidget* frame = app_->Client()->activeSubWindow()->widget();
    QVERIFY2(frame->windowTitle().startsWith("other.rgn"), qPrintable(frame->windowTitle()));
    QVERIFY(frame->windowTitle() != second_caption);

    // The Windows menu lists both windows: the walk's chosen there comes
    // forward, and the second chosen again comes back.
    ChooseFromTheWindowsMenu(QString::fromStdString(walk_caption));
    QTRY_VERIFY(app_->Client()->activeSubWindow()->isAncestorOf(walk));
    ChooseFromTheWindowsMenu(frame->windowTitle());
    QTRY_COMPARE(app_->Client()->activeSubWindow()->widget(), frame);
    second->setFocus();

    const QString saved_caption = frame->windowTitle();
    file_dialogs_.answers.push_back(
        FileDialogAnswer{{folder_->filePath("missing/lost.rgn").toStdString()}, 1});
    QTest::keyClick(second, Qt::Key_F2, Qt::ShiftModifier);
    QTRY_COMPARE(ui_.message_boxes.size(), std::size_t{1});
    QCOMPARE(frame->windowTitle(), saved_caption);
    QCOMPARE(dynamic_cast<DocumentWindow*>(frame)->FilePath(), other);
    ui_.message_boxes.clear();

    QTest::keyClick(second, Qt::Key_F3, Qt::ControlModifier);
    QTRY_COMPARE(RegionWindowList().size(), std::size_t{1});
    QCOMPARE(OpenCanvas(), walk);
    QVERIFY(ui_.message_boxes.empty());
    walk->setFocus();
  }

  // A new title typed into has no file: File > Save session asks its name
  // after the session's, naming the title by its name and first words.
  // Cancel there stops the save, and no session file is written, which the
  // person is told; the session's own name is refused there, the dialog taking
  // another, and the session then lists both titles, the new one saved with
  // its text. The new title then closes without a question.
  void aNewTitleInASavedSessionIsNeverWrittenOver() {
    TTreeRegionWindow* walk = OpenCanvas();
    QVERIFY(walk != nullptr);
    TTreeRegionWindow* late = nullptr;
    NewTitleBeside(walk, late);
    QVERIFY(late != nullptr);
    DrawTextBox(late, QPoint(40, 40), QPoint(300, 80));
    QTest::keyClicks(late, QStringLiteral("Late news"));

    const std::string session = folder_->filePath(QStringLiteral("late.cpx")).toStdString();
    const std::string saved = folder_->filePath(QStringLiteral("late.rgn")).toStdString();
    file_dialogs_.answers.push_back(FileDialogAnswer{{session}, 1});
    file_dialogs_.answers.push_back(std::nullopt);  // Cancel at the new title's name
    ChooseFromTheMenu(QStringLiteral("&File"), QStringLiteral("Sa&ve session"));
    QTRY_VERIFY(file_dialogs_.answers.empty());
    QCoreApplication::processEvents();
    QVERIFY(!std::filesystem::exists(session));
    QVERIFY(late->IsModified());
    const std::string& asked = file_dialogs_.requests.back().title;
    QVERIFY2(asked.starts_with("Save Region As - ") && asked.ends_with(": \"Late news\""),
             asked.c_str());
    QVERIFY(!ui_.message_boxes.empty());
    QCOMPARE(ui_.message_boxes.back().caption, std::string("Save Session"));
    QCOMPARE(ui_.message_boxes.back().text,
             "The session file " + session +
                 " was not written: a document of the session was not saved.");
    ui_.message_boxes.clear();

    file_dialogs_.answers.push_back(FileDialogAnswer{{session}, 1});
    file_dialogs_.answers.push_back(FileDialogAnswer{{session}, 1});
    file_dialogs_.answers.push_back(FileDialogAnswer{{saved}, 1});
    const std::size_t refused = file_dialogs_.refusals.size();
    ChooseFromTheMenu(QStringLiteral("&File"), QStringLiteral("Sa&ve session"));
    QTRY_VERIFY(std::filesystem::exists(session));
    QCOMPARE(file_dialogs_.refusals.size(), refused + 1);
    QVERIFY2(file_dialogs_.refusals.back().starts_with("The session being saved is written to "),
             file_dialogs_.refusals.back().c_str());
    const std::vector<SessionEntry> listed = {{kSessionRegionTag, "walk.rgn"},
                                              {kSessionRegionTag, "late.rgn"}};
    QVERIFY(testing::FileBytes(session) == BuildSessionFile(listed));
    RegionModel reopened(1, 1);
    QVERIFY(OpenRegionFile(reopened, nullptr, saved).Succeeded());
    const std::vector<ObjectSeen> objects = ObjectsOf(reopened.Objects());
    QCOMPARE(objects.size(), std::size_t{1});
    QCOMPARE(objects.front().text, std::string("Late news"));
    QVERIFY(!late->IsModified());
    QVERIFY(ui_.message_boxes.empty());

    FocusCanvas(late);
    QTest::keyClick(late, Qt::Key_F3, Qt::ControlModifier);
    QTRY_COMPARE(RegionWindowList().size(), std::size_t{1});
    QCOMPARE(OpenCanvas(), walk);
    QVERIFY(ui_.message_boxes.empty());
    walk->setFocus();
  }

  // A double click on the first text box opens its effect list; Outline
  // and Glow come from the chooser; after OK the export shows both, and
  // undo takes them away again.
  void effectsThroughTheEffectList() {
    TTreeRegionWindow* shown = FocusedCanvas();
    QTest::keyClick(shown, Qt::Key_Slash, Qt::ControlModifier);
    const std::vector<Pixel32> plain = ExportOf(*shown);
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { AddOutlineAndGlow(answered); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> styled = ExportOf(*shown);
    QVERIFY(styled != plain);
    const auto golden = testing::MatchesGolden("walk_outline_glow", styled, 400, 300);
    QVERIFY2(golden, golden.message());
    UndoBackTo(*shown, plain, 1);
  }

  // Outline added to the first text box, opened with Edit, given a width
  // of 6 pixels and accepted: the letters' stems, narrower than the band
  // the outline paints inside them, take the outline's colour whole; undo
  // takes it away.
  void anEffectsOwnDialog() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    bool answered = false;
    int width = 0;
    QTimer::singleShot(0, this, [&answered, &width] { AddOutlineSixPixelsWide(answered, width); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> outlined = ExportOf(*shown);
    QCOMPARE(width, 6 * 32);
    const QPoint stem = FirstStemOfFrontBox(plain);
    QVERIFY(stem.x() >= 0);
    const Pixel32 plain_stem = PixelAt(plain, stem);
    const Pixel32 outlined_stem = PixelAt(outlined, stem);
    QVERIFY(Channels(plain_stem) == (ColourSeen{1, 1, 1}));     // white letters
    QVERIFY(Channels(outlined_stem) == (ColourSeen{0, 1, 1}));  // the outline's cyan
    UndoBackTo(*shown, plain, 1);
  }

  // Help in the effect list dialog opens its page, which names the buttons
  // the dialog has; Help in a shadow's own dialog opens the shadow's page,
  // not the page of the fill colour whose layout it shares. Cancel leaves
  // the effects as they were.
  void helpOfTheEffectListAndOfAShadow() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    EffectListHelp seen;
    QTimer::singleShot(0, this, [&seen] { ReadEffectListHelp(seen); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(seen.answered);
    QCOMPARE(seen.list_title, QStringLiteral("Effects List - Captrix Help"));
    for (const char* button :
         {"move Up", "Edit", "move Down", "add Above", "add Below", "Remove", "Priority"}) {
      QVERIFY2(seen.list_page.contains(QString::fromLatin1(button)), button);
    }
    QVERIFY(!seen.list_page.contains(QStringLiteral("Add opens")));
    QCOMPARE(seen.shadow_title, QStringLiteral("Shadow - Captrix Help"));
    QVERIFY(seen.shadow_page.contains(QStringLiteral("Set as default")));
    if (HelpWindow* help = ShownHelpWindow()) {
      help->close();
    }
    QVERIFY(ExportOf(*shown) == plain);
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }

  // Help beside what it explains: F1 in an effect's dialog opened from the
  // Effects List opens the help beside that dialog; F1 in the main window
  // over its work area, its menu bar and toolbars free, in no window kept
  // above the others; F1 held down while a menu item is picked shows that
  // item's page and runs nothing, its repeats asking for nothing.
  void helpBesideWhatItExplains() {
    TTreeRegionWindow* shown = FocusedCanvas();
    CheckHelpBesideAnEffectDialog(&ReadHelpBesideAnEffectDialog);
    if (QTest::currentTestFailed()) {
      return;
    }

    QTest::keyClick(Frame().windowHandle(), Qt::Key_F1);
    HelpWindow* help = nullptr;
    QTRY_VERIFY((help = ShownHelpWindow()) != nullptr);
    const QWidget* work = Frame().centralWidget();
    const QRect work_area(work->mapToGlobal(QPoint(0, 0)), work->size());
    QVERIFY2(work_area.contains(help->frameGeometry()),
             qPrintable(QStringLiteral("the help at %1,%2 covers the menu bar or toolbars")
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())));
    QVERIFY(ClearOfTheMenuTitles(*help, Frame()));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Kept above the main window it explains, which a click into it would
    // otherwise bring over it.
    QCOMPARE(help->windowHandle()->transientParent(), Frame().windowHandle());
    // Clear of the region's window where the work area has room beside
    // it, and then larger than the least size.
    const QWidget* region = shown;
    while (region->parentWidget() != nullptr &&
           qobject_cast<const QMdiSubWindow*>(region) == nullptr) {
      region = region->parentWidget();
    }
    const QRect region_place(region->mapToGlobal(QPoint(0, 0)), region->size());
    if (work_area.right() - region_place.right() >= 2 * kHelpMinimumWidth ||
        work_area.bottom() - region_place.bottom() >= 2 * kHelpMinimumHeight) {
      QVERIFY(!help->frameGeometry().intersects(region_place));
      QVERIFY(help->frameGeometry().width() * help->frameGeometry().height() >
              2 * kHelpMinimumWidth * kHelpMinimumHeight);
    }
    QCOMPARE(testing::ShownHelpTab(*help), QStringLiteral("Index"));
    QCOMPARE(help->CurrentPage().fileName(), QStringLiteral("index.html"));
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));

    shown->setFocus();
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(120, 68));  // one box selected
    const std::size_t selected = shown->ObjectManager().SelectedCount();
    QTest::keyPress(Frame().windowHandle(), Qt::Key_F1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Frame(), &repeat);
    ClickMenu(Frame(), "&Edit", "Select &All");
    QTest::keyRelease(Frame().windowHandle(), Qt::Key_F1);
    QCOMPARE(ShownHelpWindow()->CurrentPage().fileName(),
             QStringLiteral("command_%1.html").arg(cmd::kSelectAllObjects));
    QCOMPARE(shown->ObjectManager().SelectedCount(), selected);  // nothing selected
    // A later F1 opens the index at its own page, not the item's.
    QTest::keyClick(Frame().windowHandle(), Qt::Key_F1);
    QCOMPARE(ShownHelpWindow()->CurrentPage().fileName(), QStringLiteral("index.html"));
    ShownHelpWindow()->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }

  // The help made as small as it goes by hand: the least size the
  // placement promises, the page folded in among the tabs and given the
  // room when its tab is picked.
  void helpSizedDownByHandKeepsItsPageReadable() {
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(Frame().windowHandle(), Qt::Key_F1);
    HelpWindow* help = nullptr;
    QTRY_VERIFY((help = ShownHelpWindow()) != nullptr);
    help->resize(1, 1);
    QTRY_COMPARE(help->frameGeometry().size(), QSize(kHelpMinimumWidth, kHelpMinimumHeight));
    QCOMPARE(testing::ShownHelpTab(*help), QStringLiteral("Index"));
    QTabBar* tabs = help->findChild<QTabWidget*>()->tabBar();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Page"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    const auto* page = help->findChild<QTextBrowser*>();
    QTRY_VERIFY(page->isVisible());
    QVERIFY(page->height() * 3 >= help->height() * 2);
    QVERIFY(page->width() * 5 >= help->width() * 4);
    // Back to the size it had before the walk sized it.
    help->resize(QSize(static_cast<int>(kHelpWindowWidth.default_value),
                       static_cast<int>(kHelpWindowHeight.default_value)));
    help->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }

  // F1 in a Texture effect's dialog, opened from the Effects List, its
  // texture window up: the help lies on the screen above that dialog only,
  // clear of it and of the rows of buttons of it and of the Effects List.
  void helpAboveOnlyTheDialogItExplains() {
    CheckHelpBesideAnEffectDialog(&ReadHelpBesideATextureDialog);
  }

  // The region's background set with Edit > Background Color, and an
  // outline's colour set through its dialog's link to the colour window:
  // the export shows both; two undos take them away.
  void coloursThroughTheColourWindow() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    bool background_set = false;
    QTimer::singleShot(0, this,
                       [&background_set] { AnswerColourDialog(kWalkBackground, background_set); });
    ClickMenu(Frame(), "&Edit", "&Background Color...");
    QTRY_VERIFY(background_set);
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { AddOutlineInColour(kWalkOutline, answered); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> coloured = ExportOf(*shown);
    const QPoint stem = FirstStemOfFrontBox(plain);
    QVERIFY(stem.x() >= 0);
    QVERIFY(Near(RgbOf(PixelAt(coloured, QPoint(5, 5))), kWalkBackground));
    QVERIFY(Near(RgbOf(PixelAt(coloured, stem)), kWalkOutline));
    UndoBackTo(*shown, plain, 2);
  }

  // Both boxes in a band, their effect list opened with Ctrl+E; a Texture
  // effect added through the chooser and opened with Edit; its texture box
  // links the texture window, whose Browse chooses an image: the worker
  // loads it and the export shows it in the letters; undo takes it away.
  void aTextureThroughTheTextureWindow() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    const QString tile = folder_->filePath("tile.bmp");
    QImage tile_image(16, 16, QImage::Format_RGB32);
    tile_image.fill(QColor(kWalkTexture[0], kWalkTexture[1], kWalkTexture[2]));
    QVERIFY(tile_image.save(tile));
    file_dialogs_.answers.push_back(FileDialogAnswer{{tile.toStdString()}, 1});
    Band(shown, QPoint(10, 10), QPoint(390, 290));
    bool answered = false;
    QTimer::singleShot(0, this, [&answered, tile] { AddTextureThroughWindow(tile, answered); });
    QTest::keyClick(shown, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> textured = ExportOf(*shown);
    const QPoint stem = FirstStemOfFrontBox(plain);
    QVERIFY(stem.x() >= 0);
    QVERIFY(Near(RgbOf(PixelAt(textured, stem)), kWalkTexture, 4));
    UndoBackTo(*shown, plain, 1);
    // Windows > Lighting and Windows > Texture show their windows and hide
    // them again; the texture window remembers its file.
    ShowAndHideFromTheWindowsMenu("&Lighting", [] { return OpenSunDialog(); });
    ShowAndHideFromTheWindowsMenu(
        "&Texture", [] { return OpenTextureDialog(); },
        [&tile] { QCOMPARE(GetTextureFileName(), tile.toStdString()); });
  }

  // A band (a rectangle) drawn below the text; its effect list gets a
  // vertical gradient, whose gradient box links the linear gradient
  // window; there the middle point is deleted and a third point dragged
  // out of the bar and coloured red: the export's band shows the three
  // colour stops, blue, red and blue. Two undos take the band away, and
  // the Windows menu shows and hides both gradient windows.
  void aVerticalGradientThroughTheLinearGradientWindow() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    {
      const PopupPicker picker({"New Object...", "&Rectangle"});
      QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(395, 295));
      QTest::mouseClick(shown, Qt::RightButton, {}, QPoint(395, 295));
      QTRY_VERIFY(picker.Done());
    }
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(40, 180));
    QTest::mouseMove(shown, QPoint(200, 230));
    QTest::mouseMove(shown, QPoint(360, 280));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(360, 280));
    const std::vector<ObjectSeen> with_band = ObjectsOf(shown->ObjectManager());
    QCOMPARE(with_band.size(), std::size_t{3});
    const auto band_seen =
        std::find_if(with_band.begin(), with_band.end(),
                     [](const ObjectSeen& seen) { return seen.rect.top >= 170; });
    QVERIFY(band_seen != with_band.end());
    const Rect band = band_seen->rect;
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { AddVerticalGradientWithThreeStops(answered); });
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(200, 250));
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(200, 250));
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> graded = ExportOf(*shown);
    // Down the band's middle column: blue at the top and the bottom, red
    // a quarter down, and the red rising to it and falling after it.
    const int x = (band.left + band.right) / 2;
    const int top = band.top + 2;
    const int bottom = band.bottom - 3;
    int reddest = top;
    for (int y = top; y <= bottom; ++y) {
      if (RgbOf(PixelAt(graded, QPoint(x, y)))[0] > RgbOf(PixelAt(graded, QPoint(x, reddest)))[0]) {
        reddest = y;
      }
    }
    const int quarter = band.top + band.Height() / 4;
    QVERIFY2(std::abs(reddest - quarter) <= 3, qPrintable(QString::number(reddest)));
    // The stop falls between two rows of pixels.
    const std::array<int, 3> stop = RgbOf(PixelAt(graded, QPoint(x, reddest)));
    QVERIFY(stop[0] > 200 && stop[1] < 16 && stop[2] < 40);
    for (const int y : {top, bottom}) {
      const std::array<int, 3> end = RgbOf(PixelAt(graded, QPoint(x, y)));
      QVERIFY2(end[0] < 40 && end[2] > 200, qPrintable(QString::number(y)));
    }
    for (int y = top; y < bottom; ++y) {
      const int red = RgbOf(PixelAt(graded, QPoint(x, y)))[0];
      const int next = RgbOf(PixelAt(graded, QPoint(x, y + 1)))[0];
      QVERIFY2(y < reddest ? next >= red : next <= red, qPrintable(QString::number(y)));
    }
    UndoBackTo(*shown, plain, 2);
    // Both gradient windows from the Windows menu, shown and hidden.
    ShowAndHideFromTheWindowsMenu("Linear &Gradient", [] { return OpenLinearGradientDialog(); });
    ShowAndHideFromTheWindowsMenu("4-&Point gradient", [] { return OpenFlatGradientDialog(); });
  }

  // The objects tree window: the region's objects, a drag out of a
  // group with the change-tree warning, and a state click with one undo.
  void theObjectsTreeWindow() {
    TTreeRegionWindow* shown = OpenCanvas();
    Band(shown, QPoint(10, 10), QPoint(390, 290));
    ClickToolbarButton(Frame(), cmd::kGroup);
    TLTreeWindow* tree = TreeWindowInstance();
    QVERIFY(tree != nullptr && tree->isVisible());  // open by default
    TObjectBox& box = tree->ObjectBox();
    TTreeObjectManager& objects = shown->ObjectManager();
    QCOMPARE(box.Manager(), static_cast<TTreeManager*>(&objects));
    const int row = box.RowHeight();
    const auto at_row = [row](int r, int depth) {
      return QPoint(25 * depth + 12, 3 + r * row + row / 2);
    };
    // The group's plus box opens it: the root, the group, the two boxes.
    if (!objects.Root()->FirstChild()->IsOpenGroup()) {
      QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(17, 3 + row + row / 2));
    }
    QCOMPARE(objects.VisibleCount(), 4);
    QVERIFY(objects.VisibleAt(1)->IsOpenGroup());
    for (int r : {2, 3}) {
      QVERIFY(objects.VisibleAt(r)->IsA(classes::TTreePageObject));
    }
    // The last box dragged onto the root's row leaves the group: asked.
    bool asked = false;
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at_row(3, 2));
    QTimer::singleShot(0, this, [&asked] { AnswerTreeChangeWarning(asked); });
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, at_row(3, 2));
    QTest::mouseMove(box.viewport(), at_row(2, 1));
    QTest::mouseMove(box.viewport(), QPoint(15, 3 + row - 2));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, QPoint(15, 3 + row - 2));
    QVERIFY(asked);
    QVERIFY(objects.Root()->FirstChild()->IsA(classes::TTreePageObject));
    QCOMPARE(ObjectsOf(objects).size(), std::size_t{2});
    // The first box hidden from the status list, and shown again by one
    // undo.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(395, 295));
    const QImage before = shown->GrabWhole();
    TStatusList& states = tree->StatusList();
    QTest::mouseClick(&states, Qt::LeftButton, {}, QPoint(10, 3 + row + row / 2));
    QVERIFY(!objects.Root()->FirstChild()->HasFlags(tree_flag::kState1));
    QVERIFY(shown->GrabWhole() != before);
    if (const QByteArray shot = qgetenv("CAPTRIX_TREE_SCREENSHOT"); !shot.isEmpty()) {
      tree->grab().save(QString::fromLocal8Bit(shot));
    }
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(objects.Root()->FirstChild()->HasFlags(tree_flag::kState1));
    QCOMPARE(shown->GrabWhole(), before);
    // Hidden again, and shown by Ctrl+Z pressed in the Objects Tree: the
    // main window's accelerator acts on the tree that has the focus, and
    // no second shortcut makes the key ambiguous.
    QTest::mouseClick(&states, Qt::LeftButton, {}, QPoint(10, 3 + row + row / 2));
    QVERIFY(!objects.Root()->FirstChild()->HasFlags(tree_flag::kState1));
    tree->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tree));
    box.setFocus();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(objects.Root()->FirstChild()->HasFlags(tree_flag::kState1));
    QCOMPARE(shown->GrabWhole(), before);
    // Windows > Objects tree hides the window and shows the same again.
    ClickMenu(Frame(), "&Windows", "&Objects tree");
    QVERIFY(!tree->isVisible());
    ClickMenu(Frame(), "&Windows", "&Objects tree");
    QVERIFY(TreeWindowInstance() == tree && tree->isVisible());
  }

  // The first box renamed from Properties in its Objects tree row's menu:
  // a Cyrillic name is kept and shown in the tree as its letters; a Greek
  // letter, which names (kept in the ANSI code page) cannot hold, is
  // refused at the edit with a beep and a line under it. Undo gives the
  // old name back.
  void anObjectsNameKeepsItsLettersFromPropertiesToTheTree() {
    TTreeRegionWindow* shown = OpenCanvas();
    TLTreeWindow* tree = TreeWindowInstance();
    QVERIFY(shown != nullptr && tree != nullptr && tree->isVisible());
    TObjectBox& box = tree->ObjectBox();
    TTreeObjectManager& objects = shown->ObjectManager();
    TTreeObject* first = objects.Root()->FirstChild();
    const std::string old_name = first->Name();
    const int row = box.RowHeight();
    const QPoint first_row(40, 3 + row + row / 2);
    const QString name = QString::fromUtf8("\u0422\u0438\u0442\u0440\u044B");  // Titry
    QString edited;
    QString refusal;
    bool refused_shown = false;
    testing::WhenShown<QDialog>(this, [&](QDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(ControlName(inspector::kNameEditId));
      auto* message = dialog.findChild<QLabel*>(QStringLiteral("nameRefusal"));
      if (edit != nullptr && message != nullptr) {
        edit->setFocus();
        edit->clear();
        testing::TypeLetters(edit, name + QString::fromUtf8(" \u03A9"));
        edited = edit->text();
        refused_shown = !message->text().isEmpty();
        refusal = message->text();
      }
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    {
      const PopupPicker picker({"Properties..."});
      QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, first_row);
      QTest::mouseClick(box.viewport(), Qt::RightButton, {}, first_row);
      QTRY_VERIFY(picker.Done());
    }
    QTRY_VERIFY(!edited.isEmpty());
    QCOMPARE(edited, name + u' ');
    QVERIFY(refused_shown);
    QVERIFY2(refusal.contains(QString::fromUtf8("\u03A9")), qPrintable(refusal));
    QCOMPARE(CodePageToUtf8(AnsiCodePage(), first->Name()), (name + u' ').toStdString());
    QCOMPARE(box.TextWidth(*first),
             QFontMetrics(QApplication::font("QMenu")).horizontalAdvance(name + u' '));
    // The mouse over the box on the canvas: the status-bar hint names it in
    // its letters.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(120, 68));
    QTest::mouseMove(shown, QPoint(122, 70));
    QTRY_VERIFY(!ui_.status_texts.empty());
    QCOMPARE(QString::fromStdString(ui_.status_texts.back()),
             u'\\' + name + QStringLiteral(" : Left mouse double click to change effects list"));
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);
    // Undo puts back the tree as it was, its nodes anew.
    QCOMPARE(objects.Root()->FirstChild()->Name(), old_name);
  }

  // The first box glows; a new line is typed in the same font, a styles
  // collection opened, and a double click on the first style's tile puts
  // the style on the new line: the glowing line and its glow stay as they
  // were in the export. The collection closed, undo takes the new line and
  // the glow away.
  void aGlowingLineStaysAsItWasBesideANewStyledLine() {
    static constexpr char kNewLine[] = "Evening news";
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { AddOutlineAndGlow(answered); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(answered);
    const std::vector<Pixel32> glowing = ExportOf(*shown);

    // A new line below the others, in the font they have.
    {
      const PopupPicker picker({"New Object...", "&Text box"});
      QTest::mouseClick(shown, Qt::RightButton, {}, QPoint(380, 280));
      QTRY_VERIFY(picker.Done());
    }
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(40, 200));
    QTest::mouseMove(shown, QPoint(170, 230));
    QTest::mouseMove(shown, QPoint(300, 260));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(300, 260));
    QTest::keyClicks(shown, kNewLine);
    const std::vector<Pixel32> typed = ExportOf(*shown);
    {
      const TTreeObject* new_line = shown->ObjectManager().Root()->FirstChild();
      QVERIFY(FirstFontOf(*new_line) != nullptr);
      QCOMPARE(FirstFontOf(*new_line), FirstFontOf(*new_line->Next()));
    }

    file_dialogs_.answers.push_back(FileDialogAnswer{{std::string(CAPTRIX_COLLECTION_FIXTURE)}, 1});
    ClickMenu(Frame(), "&File", "&Open collection...");
    TCollectionFrame* collection = nullptr;
    QTRY_VERIFY((collection = ChildOf<TCollectionFrame>(Frame())) != nullptr);
    QTRY_VERIFY(collection->isVisible());
    TClipWindow* tile = nullptr;
    QTRY_VERIFY((tile = ChildOf<TClipWindow>(*collection)) != nullptr);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QTest::mouseDClick(tile, Qt::LeftButton, {}, tile->rect().center());
    const std::vector<Pixel32> styled = ExportOf(*shown);
    QVERIFY2(styled != typed, "the style went onto the new line");
    // The rows of the glowing boxes and their glow, above the new line (the
    // export's rows run bottom-up).
    const auto rows = [](const std::vector<Pixel32>& pixels) {
      return std::vector<Pixel32>(pixels.end() - 400 * 170, pixels.end());
    };
    QVERIFY2(rows(styled) == rows(glowing), "the glowing line changed in the export");

    // The collection, active since its tile was clicked, closed.
    ClickMenu(Frame(), "&File", "&Close collection");
    QTRY_VERIFY(ChildOf<TCollectionFrame>(Frame()) == nullptr);
    shown = FocusedCanvas();
    // The style, each typed letter and the new box, then the glow.
    UndoBackTo(*shown, glowing, 1 + static_cast<int>(std::strlen(kNewLine)) + 1);
    UndoBackTo(*shown, plain, 1);
  }

  // "Nguyễn Thị Minh" pasted into a new box given a Western font: F5 opens
  // the Font dialog on it, whose sample holds the box's letters and whose
  // preview draws them all, each mark on its letter, as the same face's code
  // page 1258 font draws them, not "Nguy" as before. Escape leaves the box;
  // undo takes it away.
  void aWesternBoxsVietnameseNameShowsWholeInTheFontDialog() {
    const QString name = QString::fromUtf8("Nguy\u1EC5n Th\u1ECB Minh");
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    DrawTextBox(shown, QPoint(40, 120), QPoint(380, 160));
    // The empty box given the Western script: F5, "W" typed in the script
    // list, Enter.
    bool scripted = false;
    testing::WhenShown<SelectFontExDialog>(this, [&scripted](SelectFontExDialog& dialog) {
      QWidget* scripts = dialog.Control(font_dialog::kScriptListId);
      scripts->setFocus();
      QTest::keyClicks(scripts, QStringLiteral("W"));
      QTest::keyClick(&dialog, Qt::Key_Return);
      scripted = true;
    });
    QTest::keyClick(shown, Qt::Key_F5);
    QTRY_VERIFY(scripted);
    auto* text = new QMimeData;  // the clipboard's
    text->setText(name);
    QGuiApplication::clipboard()->setMimeData(text);
    FocusCanvas(shown);
    QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
    const TTreeObject* box = shown->ObjectManager().Root()->FirstChild();
    QCOMPARE(LettersOf(*box).normalized(QString::NormalizationForm_C), name);
    QCOMPARE(FirstFontOf(*box)->RequestedCharSet(), std::uint8_t{0});
    QString sample;
    std::u32string letters;
    QImage drawn;
    testing::WhenShown<SelectFontExDialog>(this, [&](SelectFontExDialog& dialog) {
      sample = qobject_cast<QLineEdit*>(dialog.Control(font_dialog::kSampleId))->text();
      letters = dialog.Preview().Letters();
      drawn = dialog.Preview().grab().toImage();
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(shown, Qt::Key_F5);
    QTRY_VERIFY(!drawn.isNull());
    QCOMPARE(sample, name);
    QCOMPARE(QString::fromStdU32String(letters), name);
    const TLFont& western = *FirstFontOf(*box);
    LOGFONTA vietnamese = western.LogicalFont();
    vietnamese.lfCharSet = 163;
    std::int32_t tilt = western.Slant();
    std::int32_t width = western.WidthScale();
    std::int32_t step = western.KerningScale();
    TFontExample same_face(nullptr, &vietnamese, &tilt, &width, &step);
    same_face.SetLetters(letters);
    QCOMPARE(drawn, same_face.grab().toImage());
    same_face.SetText("Nguy");
    QVERIFY(drawn != same_face.grab().toImage());
    // The paste, the font and the new box.
    UndoBackTo(*shown, before, 1 + 1 + 1);
  }

  // A new box's mixed-script line, a letter composed by a dead key among
  // its letters, keeps every letter through a font (F5, only the size
  // changed) and a style, in the region and in its saved file; the minus
  // sign, which no script holds, types its look-alike '-' with a beep and a
  // status line, and an emoji, like no letter, types nothing: a message
  // names it.
  void aMixedScriptLineKeepsItsLettersThroughAFontAndAStyle() {
    // Within the undo depth of 16: "Zé Жω Łğ".
    const QString line = QString::fromUtf8("Z\xC3\xA9 \xD0\x96\xCF\x89 \xC5\x81\xC4\x9F");
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    DrawTextBox(shown, QPoint(40, 120), QPoint(380, 160));
    QTest::keyClicks(shown, line.left(1));
    // A dead key and its letter arrive from the input method as one letter.
    QInputMethodEvent composed;
    composed.setCommitString(line.mid(1, 1));
    QCoreApplication::sendEvent(shown, &composed);
    TypeLetters(shown, line.mid(2));
    ui_.beeps.clear();
    ui_.status_texts.clear();
    TypeLetters(shown, QString(QChar(0x2212)));
    QCOMPARE(ui_.beeps.size(), std::size_t{1});
    QVERIFY(!ui_.status_texts.empty());
    QVERIFY2(ui_.status_texts.back().find("(U+2212)") != std::string::npos,
             ui_.status_texts.back().c_str());
    QCOMPARE(LettersOf(*shown->ObjectManager().Root()->FirstChild()), line + QLatin1Char('-'));
    QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);  // the '-' undone
    // Undo gives back the whole tree as it was: the box is a new object.
    const TTreeObject* typed = shown->ObjectManager().Root()->FirstChild();
    const std::size_t boxes = ui_.message_boxes.size();
    const char32_t face = 0x1F600;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&face, 1));
    QCoreApplication::sendEvent(shown, &press);
    QCOMPARE(ui_.message_boxes.size(), boxes + 1);  // shown before the key returns
    QVERIFY(ui_.message_boxes.back().text.find("(U+1F600)") != std::string::npos);
    QCOMPARE(LettersOf(*typed), line);

    // Ctrl+A and F5: only the size changed.
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    SizeThirtyOneFromTheFontDialog(shown);
    typed = shown->ObjectManager().Root()->FirstChild();
    QTRY_COMPARE(FirstFontOf(*typed)->LogicalFont().lfHeight, -41);
    QCOMPARE(LettersOf(*typed), line);

    file_dialogs_.answers.push_back(FileDialogAnswer{{std::string(CAPTRIX_COLLECTION_FIXTURE)}, 1});
    ClickMenu(Frame(), "&File", "&Open collection...");
    TCollectionFrame* collection = nullptr;
    QTRY_VERIFY((collection = ChildOf<TCollectionFrame>(Frame())) != nullptr);
    TClipWindow* tile = nullptr;
    QTRY_VERIFY((tile = ChildOf<TClipWindow>(*collection)) != nullptr);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QTest::mouseDClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ClickMenu(Frame(), "&File", "&Close collection");
    QTRY_VERIFY(ChildOf<TCollectionFrame>(Frame()) == nullptr);
    shown = FocusedCanvas();
    typed = shown->ObjectManager().Root()->FirstChild();
    QVERIFY(FirstFontOf(*typed)->LogicalFont().lfHeight != -41);
    QCOMPARE(LettersOf(*typed), line);

    const std::string saved = folder_->filePath(QStringLiteral("letters.rgn")).toStdString();
    QVERIFY(SaveRegionFile(shown->Region(), saved).Succeeded());
    RegionModel reopened(640, 480);
    QVERIFY(OpenRegionFile(reopened, nullptr, saved).Succeeded());
    QCOMPARE(LettersOf(*reopened.Objects().Root()->FirstChild()), line);
    // The style, the font, each typed letter and the new box.
    UndoBackTo(*shown, before, 1 + 1 + static_cast<int>(line.size()) + 1);
  }

  // Letters typed are drawn as read and said: "ữa", its tone mark on its
  // letter, spans the columns "ưa" does; Romanian's ț types its look-alike
  // ţ and a soft hyphen is left out, each named in the status line (the
  // soft hyphen, which cannot be seen, by its name) with a beep.
  void typedLettersAreDrawnAsReadAndSaid() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    // The columns the typed letters changed.
    const auto columns = [&before](const std::vector<Pixel32>& after) {
      int first = 400;
      int last = -1;
      for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
          first = std::min(first, static_cast<int>(i % 400));
          last = std::max(last, static_cast<int>(i % 400));
        }
      }
      return std::pair(first, last);
    };
    DrawTextBox(shown, QPoint(40, 120), QPoint(380, 160));
    TypeLetters(shown, QString::fromUtf8("\xE1\xBB\xAF"
                                         "a"));
    const std::vector<Pixel32> marked = ExportOf(*shown);
    UndoBackTo(*shown, before, 1 + 2);
    DrawTextBox(shown, QPoint(40, 120), QPoint(380, 160));
    TypeLetters(shown, QString::fromUtf8("\xC6\xB0"
                                         "a"));
    const std::vector<Pixel32> bare = ExportOf(*shown);
    QVERIFY(marked != bare);
    QVERIFY(columns(marked).second > columns(marked).first);
    QCOMPARE(columns(marked), columns(bare));

    ui_.beeps.clear();
    ui_.status_texts.clear();
    TypeLetters(shown, QString::fromUtf8("\xC8\x9B\xC2\xAD"));
    QCOMPARE(ui_.beeps.size(), std::size_t{2});
    std::string said;
    for (const std::string& text : ui_.status_texts) {
      said += text + '\n';
    }
    QVERIFY2(said.find("'\xC8\x9B' (U+021B) as '\xC5\xA3'") != std::string::npos, said.c_str());
    QVERIFY2(said.find("U+00AD SOFT HYPHEN") != std::string::npos, said.c_str());
    QCOMPARE(LettersOf(*shown->ObjectManager().Root()->FirstChild()),
             QString::fromUtf8("\xC6\xB0"
                               "a\xC5\xA3"));
    // The three letters and the new box; the soft hyphen made no step.
    UndoBackTo(*shown, before, 3 + 1);
  }

  // A new box, still empty: F5 with only the size changed, then a double
  // click and Outline and Glow added in the Effects List. "Test" typed next
  // takes both, in the region and in its saved file.
  void anEmptyBoxsEffectsAndFontAreWhatItsFirstLettersTake() {
    static constexpr char kTyped[] = "Test";
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    StyledEmptyBox(shown);
    QTest::keyClicks(shown, kTyped);
    first_letters_typed_ = ExportOf(*shown);

    // Each letter has both effects and the size chosen.
    const auto styled = [](const TTreeObject& node) {
      const auto& box = *static_cast<const TTreePageObject&>(node).Box();
      const TLParagraph* paragraph = box.Page().Paragraphs().First();
      QString seen;
      for (std::int32_t i = 0; i < paragraph->SymbolCount(); ++i) {
        const TLSymbol* letter = paragraph->SymbolAtIndex(i);
        seen += QStringLiteral("%1:%2:%3 ")
                    .arg(QChar(letter->Code()))
                    .arg(letter->Effects()->Effects().Count())
                    .arg(letter->Font()->LogicalFont().lfHeight);
      }
      return seen;
    };
    const QString expected = QStringLiteral("T:2:-41 e:2:-41 s:2:-41 t:2:-41 ");
    const TTreeObject* typed = shown->ObjectManager().Root()->FirstChild();
    QVERIFY(typed->IsA(classes::TTreePageObject));
    QCOMPARE(styled(*typed), expected);

    const std::string saved = folder_->filePath(QStringLiteral("first_letters.rgn")).toStdString();
    QVERIFY(SaveRegionFile(shown->Region(), saved).Succeeded());
    RegionModel reopened(640, 480);
    QVERIFY(OpenRegionFile(reopened, nullptr, saved).Succeeded());
    QCOMPARE(styled(*reopened.Objects().Root()->FirstChild()), expected);
    // Each typed letter, the font, the effects and the new box.
    UndoBackTo(*shown, before, static_cast<int>(std::strlen(kTyped)) + 1 + 1 + 1);
  }

  // RTF that names no font, size or effects ("{\rtf1\ansi Test}"), pasted
  // with Ctrl+V into an empty box given size 31, Outline and Glow, shows
  // what the same letters typed into that box showed, pixel for pixel.
  void bareRtfPastedIntoAStyledEmptyBoxShowsWhatTypingShowed() {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    QVERIFY(!first_letters_typed_.empty() && first_letters_typed_ != before);
    StyledEmptyBox(shown);
    auto* rtf = new QMimeData;  // the clipboard's
    rtf->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi Test}");
    QGuiApplication::clipboard()->setMimeData(rtf);
    FocusCanvas(shown);
    QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(ExportOf(*shown) == first_letters_typed_);
    // The paste, the effects, the font and the new box.
    UndoBackTo(*shown, before, 1 + 1 + 1 + 1);
  }

  // A new box given the symbol face from the Font dialog (F5, a click on
  // the face): the dialog offers it with the Symbol script alone, and
  // "abg Wd" typed as symbol fonts are typed is the symbols the face shows;
  // a text face then keeps those letters, in the region and in its saved
  // file.
  void aSymbolFaceFromTheFontDialogShowsItsSymbols() {
    const QString typed = QStringLiteral("abg Wd");
    const QString symbols = QString::fromUtf8("\u03B1\u03B2\u03B3 \u03A9\u03B4");
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> before = ExportOf(*shown);
    DrawTextBox(shown, QPoint(40, 120), QPoint(380, 160));
    QString scripts;
    ChooseFaceWithF5(shown, "Standard Symbols PS", scripts);
    QCOMPARE(scripts, QStringLiteral("Symbol"));
    QTest::keyClicks(shown, typed);
    const TTreeObject* box = shown->ObjectManager().Root()->FirstChild();
    QCOMPARE(LettersOf(*box), symbols);
    QCOMPARE(FirstFontOf(*box)->CodePage(), kSymbolCodePage);

    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    ChooseFaceWithF5(shown, "DejaVu Sans", scripts);
    box = shown->ObjectManager().Root()->FirstChild();
    QCOMPARE(LettersOf(*box), symbols);
    QCOMPARE(FaceNameOf(FirstFontOf(*box)->LogicalFont()), std::string_view("DejaVu Sans"));

    const std::string saved = folder_->filePath(QStringLiteral("symbols.rgn")).toStdString();
    QVERIFY(SaveRegionFile(shown->Region(), saved).Succeeded());
    RegionModel reopened(640, 480);
    QVERIFY(OpenRegionFile(reopened, nullptr, saved).Succeeded());
    QCOMPARE(LettersOf(*reopened.Objects().Root()->FirstChild()), symbols);
    // The second font, each typed letter, the first font and the new box.
    UndoBackTo(*shown, before, 1 + static_cast<int>(typed.size()) + 1 + 1);
  }

  // A copy of the styles collection opened; Auto sort turned on from a
  // style's menu (Icons... > Auto sort) is a change the file keeps: Save
  // collection is enabled, closing asks, Yes saves, and the copy opened
  // again sorts and closes without a question.
  void autoSortFromAStylesMenuIsAskedAboutAndSaved() {
    const std::string copy = folder_->filePath(QStringLiteral("sorting.efc")).toStdString();
    QVERIFY(std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, copy));
    for (const bool toggle : {true, false}) {
      file_dialogs_.answers.push_back(FileDialogAnswer{{copy}, 1});
      ClickMenu(Frame(), "&File", "&Open collection...");
      TCollectionFrame* collection = nullptr;
      QTRY_VERIFY((collection = ChildOf<TCollectionFrame>(Frame())) != nullptr);
      QTRY_VERIFY(collection->isVisible());
      QCOMPARE(collection->Document().AutoSort(), !toggle);
      ui_.message_boxes.clear();
      ui_.answers = {mb::kIdYes};
      if (toggle) {
        TClipWindow* tile = nullptr;
        QTRY_VERIFY((tile = ChildOf<TClipWindow>(*collection)) != nullptr);
        const PopupPicker picker({"Icons...", "Auto sort"});
        QTest::mouseClick(tile, Qt::RightButton, {}, tile->rect().center());
        QTRY_VERIFY(picker.Done());
        QTRY_VERIFY(collection->Document().AutoSort());
        Frame().Actions().UpdateStates();
        QVERIFY(Frame().Actions().Action(cmd::kSaveCollection)->isEnabled());
      }
      ClickMenu(Frame(), "&File", "&Close collection");
      QTRY_VERIFY(ChildOf<TCollectionFrame>(Frame()) == nullptr);
      QCOMPARE(ui_.message_boxes.size(), toggle ? std::size_t{1} : std::size_t{0});
    }
    ui_.answers.clear();
  }

  // On the board: the title previewed with F10 (the board's picture, as
  // its library's stand-in writes it, shows the title centred) and cleared
  // with F9 (an empty picture), then crawled from the main toolbar; in the
  // playback dialog paused, resumed and left frozen on air.
  // F1 in a styles collection window opens the page on collections, the
  // window's own topic; the new collection then closes without being
  // saved.
  void f1InAStylesCollectionOpensItsPage() {
    ClickMenu(Frame(), "&File", "&New collection");
    TCollectionFrame* collection = nullptr;
    QTRY_VERIFY((collection = ChildOf<TCollectionFrame>(Frame())) != nullptr);
    ClipCollectionWindow* window = nullptr;
    QTRY_VERIFY((window = ChildOf<ClipCollectionWindow>(*collection)) != nullptr);
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_VERIFY(ShownHelpWindow() != nullptr);
    QCOMPARE(ShownHelpWindow()->CurrentPage().fileName(),
             QStringLiteral("styles_collections.html"));
    QCOMPARE(ShownHelpWindow()->windowTitle(), QStringLiteral("Styles collections - Captrix Help"));
    ShownHelpWindow()->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    // A click makes the collection the active document again.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->rect().center());
    // A new collection asks whether to save it: No.
    ui_.answers.push_back(mb::kIdNo);
    ClickMenu(Frame(), "&File", "&Close collection");
    QTRY_VERIFY(ChildOf<TCollectionFrame>(Frame()) == nullptr);
    QCOMPARE(ui_.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_.message_boxes.back().text, std::string("Save this collection?"));
    ui_.message_boxes.clear();
  }

  void theTitleOnTheBoard() {
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    TTreeRegionWindow* on_board = OpenCanvas();
    on_board->setFocus();
    const QString pictures = folder_->filePath(QStringLiteral("board"));
    QVERIFY(QDir().mkpath(pictures));
    qputenv("CAPTRIX_VELMLINK_PICTURES", pictures.toLocal8Bit());
    QTest::keyClick(on_board, Qt::Key_F10);
    const testing::LoadedStandIn velmlink(CAPTRIX_VELMLINK_STAND_IN);
    QVERIFY(StandInCalled(velmlink, "velmlink", "vdc_put_video_alpha_data"));
    const QImage shown(pictures + QStringLiteral("/picture_00000.png"));
    QVERIFY2(ShowsTitleCentred(shown, *on_board), "the board's picture is the title's");
    QTest::keyClick(on_board, Qt::Key_F9);
    const QImage cleared = QImage(pictures + QStringLiteral("/picture_00001.png"))
                               .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(cleared.size(), QSize(720, 576));
    QVERIFY2(std::all_of(cleared.constBits(), cleared.constBits() + cleared.sizeInBytes(),
                         [](uchar byte) { return byte == 0; }),
             "the cleared board's picture is empty");
    qunsetenv("CAPTRIX_VELMLINK_PICTURES");
    bool played = false;
    QTimer::singleShot(0, this, [&played] { DrivePlaybackDialog(played); });
    ClickToolbarButton(Frame(), cmd::kBoardCrawl);
    QVERIFY(played);
    const testing::LoadedStandIn vaskel(CAPTRIX_VASKEL_STAND_IN);
    QVERIFY(StandInCalled(vaskel, "vaskel", "Vaskel_StopScreenPlayback", 1.0));
    QVERIFY(StandInCalled(vaskel, "vaskel", "Vaskel_ReleaseScreen"));
    QVERIFY(ui_.message_boxes.empty());
  }

  // Ctrl+Q with the title changed since it was saved: its question comes,
  // and Cancel keeps the program and the title with its changes, writing
  // nothing. No at the next Ctrl+Q ends the program, the file as saved.
  void anExitCancelledAtItsQuestionKeepsTheTitle() {
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    TTreeRegionWindow* canvas = OpenCanvas();
    QVERIFY(canvas != nullptr);
    canvas->setFocus();
    QVERIFY2(canvas->IsModified(), "the effects and the styled line changed the saved title");
    const std::filesystem::path saved = SavedRegionPath();
    const auto written = std::filesystem::last_write_time(saved);
    ui_.message_boxes.clear();

    ui_.answers = {mb::kIdCancel};
    QTest::keyClick(canvas, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ui_.message_boxes.size(), std::size_t{1});
    QVERIFY(Frame().isVisible());
    QCOMPARE(OpenCanvas(), canvas);
    QVERIFY(canvas->IsModified());
    QCOMPARE(std::filesystem::last_write_time(saved), written);

    ui_.answers = {mb::kIdNo};
    QTest::keyClick(canvas, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ui_.message_boxes.size(), std::size_t{2});
    QTRY_VERIFY(!Frame().isVisible());
    QCOMPARE(std::filesystem::last_write_time(saved), written);
  }

  // Every dialog the walk opened has its help topic.
  void everyDialogOpenedHasItsHelpTopic() {
    QHelpEngineCore topics(QStringLiteral(CAPTRIX_HELP_DIR "/Captrix.qhc"));
    QVERIFY(topics.setupData());
    QVERIFY(dialogs_seen_->Ids().contains(align_dialog::kTemplateId));
    for (const int id : dialogs_seen_->Ids()) {
      const QString identifier =
          QString::fromStdString(HelpContextIdentifier(static_cast<unsigned>(id)));
      QVERIFY2(!topics.documentsForIdentifier(identifier).isEmpty(),
               qPrintable(QStringLiteral("dialog %1 has no help topic").arg(id)));
    }
  }

 private:
  // Whether the board's picture `shown` holds the title of `canvas` (at
  // most the board's 720 x 576) centred in its frame, clear around it:
  // each pixel whose neighbours in the title are all alike (up and down
  // one, across two: the board smooths, and a pixel shares its colour
  // with its pair's smoothed one) within 3 of the title's colour and
  // opacity.
  static bool ShowsTitleCentred(const QImage& file, TTreeRegionWindow& canvas) {
    const QImage shown = file.convertToFormat(QImage::Format_ARGB32);
    const int width = canvas.Region().Width();
    const int height = canvas.Region().Height();
    if (shown.size() != QSize(720, 576) || width > 720 || height > 576) {
      return false;
    }
    std::vector<Pixel32> title(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    RenderForExport(WindowRenderer(canvas), title, Rect{0, 0, width, height});
    const int left = (720 - width) / 2 & ~3;
    const int top = (576 - height) / 2 & ~1;
    const auto at = [&title, width, height](int x, int y) {
      return testing::GoldenPixelOf(title[static_cast<std::size_t>((height - 1 - y) * width + x)]);
    };
    int compared = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        const int tx = x - left;
        const int ty = y - top;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
          if (qAlpha(pixel) != 0) {
            return false;
          }
          continue;
        }
        const QRgb expected = at(tx, ty);
        bool flat = true;
        for (int dy = -1; dy <= 1 && flat; ++dy) {
          for (int dx = -2; dx <= 2 && flat; ++dx) {
            flat = at(std::clamp(tx + dx, 0, width - 1), std::clamp(ty + dy, 0, height - 1)) ==
                   expected;
          }
        }
        if (!flat) {
          continue;
        }
        ++compared;
        for (int shift = 0; shift < 32; shift += 8) {
          if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                       static_cast<int>((expected >> shift) & 0xFF)) > 3) {
            return false;
          }
        }
      }
    }
    return compared > width * height / 2;
  }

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
    auto* pause = qobject_cast<QPushButton*>(dialog->Control(kIdPauseButton));
    auto* play = qobject_cast<QPushButton*>(dialog->Control(kIdPlayButton));
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(play->isVisible() && !pause->isVisible());
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(pause->isVisible() && !play->isVisible());
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("Pause and &Exit")) {
        played = true;
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
  }

  // Windows > `item` shows the tool window `window` finds (`while_shown`
  // then checks it), and a second click hides it again.
  void ShowAndHideFromTheWindowsMenu(
      const QString& item, const std::function<QWidget*()>& window,
      const std::function<void()>& while_shown = [] {}) {
    ClickMenu(Frame(), "&Windows", item);
    QVERIFY2(window() != nullptr && window()->isVisible(), qPrintable(item));
    QVERIFY2(ClearOfTheMenuTitles(*window(), Frame()), qPrintable(item));
    while_shown();
    ClickMenu(Frame(), "&Windows", item);
    QVERIFY2(!window()->isVisible(), qPrintable(item));
  }

  // The first child widget of `parent` that is a `Widget` (of a class
  // without Qt's meta-object, which findChild cannot tell).
  template <typename Widget>
  static Widget* ChildOf(const QWidget& parent) {
    for (QWidget* child : parent.findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<Widget*>(child)) {
        return found;
      }
    }
    return nullptr;
  }

  // The region window open, with the keyboard focus.
  static TTreeRegionWindow* FocusedCanvas() {
    TTreeRegionWindow* canvas = OpenCanvas();
    if (canvas != nullptr) {
      canvas->setFocus();
    }
    return canvas;
  }

  // F5 on the canvas, and a click on `face` in the Font dialog's face list;
  // `scripts` receives the scripts the dialog then offers.
  void ChooseFaceWithF5(TTreeRegionWindow* canvas, const char* face, QString& scripts) {
    scripts.clear();
    bool done = false;
    testing::WhenShown<SelectFontExDialog>(this, [&](SelectFontExDialog& dialog) {
      auto* faces = qobject_cast<QListWidget*>(dialog.Control(font_dialog::kFaceListId));
      auto* script = qobject_cast<QComboBox*>(dialog.Control(font_dialog::kScriptListId));
      const QList<QListWidgetItem*> found =
          faces->findItems(QString::fromUtf8(face), Qt::MatchExactly);
      if (!found.isEmpty()) {
        faces->scrollToItem(found.front());
        QTest::mouseClick(faces->viewport(), Qt::LeftButton, {},
                          faces->visualItemRect(found.front()).center());
        for (int i = 0; i < script->count(); ++i) {
          scripts += (i == 0 ? "" : ",") + script->itemText(i);
        }
      }
      QTest::keyClick(&dialog, Qt::Key_Return);
      done = true;
    });
    // The shortcut goes to the active window, which a closed dialog leaves
    // none.
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(canvas, Qt::Key_F5);
    QTRY_VERIFY(done);
  }

  // Undoes `steps` times on the toolbar; the export is then `plain` again.
  void UndoBackTo(TTreeRegionWindow& canvas, const std::vector<Pixel32>& plain, int steps) {
    UndoOnToolbar(Frame(), steps);
    QVERIFY(ExportOf(canvas) == plain);
  }

  // A text box made with the region's "New Object..." menu and a drag from
  // `from` to `to`.
  static void DrawTextBox(TTreeRegionWindow* canvas, QPoint from, QPoint to) {
    {
      const PopupPicker picker({"New Object...", "&Text box"});
      QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(380, 280));
      QTRY_VERIFY(picker.Done());
    }
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  }

  // A new empty text box at (40, 200)-(300, 260), given size 31 in the
  // Font dialog and Outline and Glow from its effect list, its caret in it.
  void StyledEmptyBox(TTreeRegionWindow* shown) {
    DrawTextBox(shown, QPoint(40, 200), QPoint(300, 260));
    SizeThirtyOneFromTheFontDialog(shown);
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { AddOutlineAndGlow(answered); });
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(120, 215));
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(120, 215));
    QTRY_VERIFY(answered);
  }

  // F5, and in the Font dialog only the size changed, to 31.
  void SizeThirtyOneFromTheFontDialog(TTreeRegionWindow* canvas) {
    bool answered = false;
    testing::WhenShown<SelectFontExDialog>(this, [&answered](SelectFontExDialog& dialog) {
      QWidget* size = dialog.Control(font_dialog::kSizeId);
      QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(size, QStringLiteral("31"));
      QCoreApplication::processEvents();
      QTest::keyClick(&dialog, Qt::Key_Return);
      answered = true;
    });
    QTest::keyClick(canvas, Qt::Key_F5);
    QTRY_VERIFY(answered);
  }

  // A double click on the first text box, which opens its effect list:
  // its first click, then the second.
  static void DoubleClickFirstBox(TTreeRegionWindow* canvas) {
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(120, 68));
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(120, 68));
  }

  // The region window open, or null (the walk opens one at a time).
  // Opens the Windows menu with a click on its title and clicks the item
  // of the window captioned `caption` in its list of documents, numbered
  // in the order the shown windows opened.
  void ChooseFromTheWindowsMenu(const QString& caption) {
    int number = 0;
    for (const QMdiSubWindow* child : app_->Client()->subWindowList(QMdiArea::CreationOrder)) {
      if (!child->isHidden()) {
        ++number;
        if (child->widget()->windowTitle() == caption) {
          break;
        }
      }
    }
    ChooseFromTheMenu(QStringLiteral("&Windows"),
                      QStringLiteral("&%1 %2").arg(number).arg(caption));
  }

  // A second title beside the walk's `walk`, made with Ctrl+N (its dialog
  // accepted), shown and focused: `made`, which stays null when none came.
  void NewTitleBeside(const TTreeRegionWindow* walk, TTreeRegionWindow*& made) {
    QTimer::singleShot(0, this, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->accept();
      }
    });
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(RegionWindowList().size(), std::size_t{2});
    TTreeRegionWindow* second = nullptr;
    for (TTreeRegionWindow* canvas : RegionWindowList()) {
      second = canvas != walk ? canvas : second;
    }
    QVERIFY(second != nullptr);
    QTRY_VERIFY(second->isVisible());
    FocusCanvas(second);
    made = second;
  }

  // The main window active and the keys in `canvas`.
  void FocusCanvas(TTreeRegionWindow* canvas) {
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    canvas->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(canvas));
  }

  // Opens the main menu titled `menu` with a click on its title and clicks
  // its item `item`.
  void ChooseFromTheMenu(const QString& menu, const QString& item) {
    PopupPicker picker({item});
    QMenuBar* bar = Frame().menuBar();
    QAction* title = nullptr;
    for (QAction* action : bar->actions()) {
      title = action->text() == menu ? action : title;
    }
    QVERIFY(title != nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QTRY_VERIFY(picker.Done());
  }

  static TTreeRegionWindow* OpenCanvas() {
    const auto& windows = RegionWindowList();
    return windows.empty() ? nullptr : *windows.begin();
  }

  // Types the region's name and size into the new-region dialog (the name,
  // the width, past the width's unit list to the height) and presses Enter.
  static void AnswerNewRegionDialog(bool& prompted) {
    auto* dialog = dynamic_cast<TNewRegionDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&prompted] { AnswerNewRegionDialog(prompted); });
      return;
    }
    prompted = true;
    for (const char* value : std::initializer_list<const char*>{"Walk", "720", nullptr, "576"}) {
      QWidget* field = QApplication::focusWidget();
      if (value != nullptr) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(field, value);
      }
      QTest::keyClick(field, Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  // The region's export image, as engine pixels.
  static std::vector<Pixel32> ExportOf(TTreeRegionWindow& canvas) {
    const Rect rect{0, 0, 400, 300};
    std::vector<Pixel32> pixels(static_cast<std::size_t>(rect.Width() * rect.Height()));
    RenderForExport(WindowRenderer(canvas), pixels, rect);
    return pixels;
  }

  // In the effect list dialog: Outline added above and Glow below, each
  // by a double click on its picture in the chooser, then OK.
  static void AddOutlineAndGlow(bool& answered) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&answered] { AddOutlineAndGlow(answered); });
      return;
    }
    // Modal: neither Minimize nor Maximize, and a size of its own.
    const Qt::WindowFlags flags = dialog->windowHandle()->flags();
    const bool fixed = dialog->minimumSize() == dialog->maximumSize();
    if ((flags & Qt::WindowMinMaxButtonsHint) != 0 || !fixed) {
      dialog->close();  // the walk fails on `answered`, not in a modal loop
      return;
    }
    for (const auto& [button, kind] :
         {std::pair{list_box_command::kAddAbove, effect_kind::kOutline},
          std::pair{list_box_command::kAddBelow, effect_kind::kGlow}}) {
      QTimer::singleShot(0, [picked = kind] { PickInChooser(picked); });
      QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::number(button)),
                        Qt::LeftButton);
    }
    answered = dialog->Editor().Count() == 2;
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // In the effect list dialog: Outline added through the chooser, its own
  // dialog opened with Edit, the width typed as 6 and OK; then OK.
  static void AddOutlineSixPixelsWide(bool& answered, int& width_set) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20,
                         [&answered, &width_set] { AddOutlineSixPixelsWide(answered, width_set); });
      return;
    }
    TLStdEffectDialog* outline = AddOutlineAndEdit(*dialog);
    auto* width = outline != nullptr
                      ? outline->findChild<IntegerEdit*>(ControlName(effect_dialog_ids::kWidthEdit))
                      : nullptr;
    if (width == nullptr) {
      dialog->close();  // the walk fails on `answered`, not in a modal loop
      return;
    }
    QTest::mouseDClick(width, Qt::LeftButton);
    QTest::keyClick(width, Qt::Key_End);
    QTest::keyClick(width, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(width, QStringLiteral("6"));
    QTest::mouseClick(outline->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    answered = dialog->Editor().Count() == 1;
    if (const auto* outline_effect =
            dynamic_cast<TLNOutlineEffect*>(dialog->Editor().EffectAt(0))) {
      width_set = outline_effect->GetWidth();
    }
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // A pixel's three colour channels, each as full (1), none (0) or
  // between (-1), whatever order they are stored in; white and cyan are
  // told apart by the channel that differs.
  using ColourSeen = std::array<int, 3>;
  static ColourSeen Channels(Pixel32 pixel) {
    ColourSeen seen{};
    for (int channel = 0; channel < 3; ++channel) {
      const int value = static_cast<int>((pixel >> (8 * channel)) & 0xFF);
      seen[static_cast<std::size_t>(channel)] = value > 224 ? 1 : value < 32 ? 0 : -1;
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  }

  // An export pixel; the export's rows run from the bottom up.
  static Pixel32 PixelAt(const std::vector<Pixel32>& image, QPoint at) {
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    return image[static_cast<std::size_t>(kHeight - 1 - at.y()) * kWidth +
                 static_cast<std::size_t>(at.x())];
  }

  // The middle of the front text box's first stem in a plain export: the
  // leftmost fully white column right of the box's left edge, below the
  // back box's text, on the middle of its white rows; (-1, -1) if none.
  static QPoint FirstStemOfFrontBox(const std::vector<Pixel32>& plain) {
    for (int x = 73; x < 100; ++x) {
      std::vector<int> rows;
      for (int y = 62; y < 110; ++y) {
        if (Channels(PixelAt(plain, QPoint(x, y))) == ColourSeen{1, 1, 1}) {
          rows.push_back(y);
        }
      }
      if (!rows.empty()) {
        return QPoint(x, rows[rows.size() / 2]);
      }
    }
    return QPoint(-1, -1);
  }

  // The colours the walk chooses, as red, green and blue.
  static constexpr std::array<int, 3> kWalkBackground{0, 96, 32};
  static constexpr std::array<int, 3> kWalkOutline{224, 0, 0};
  static constexpr std::array<int, 3> kWalkTexture{32, 160, 224};

  // A click on `widget` at `at` (its middle by default) given to its
  // window, as the window system gives a person's: a window that a modal
  // dialog blocks takes none.
  static void ClickThroughWindow(QWidget* widget, std::optional<QPoint> at = {}) {
    QWidget* top = widget->window();
    const QPoint point = widget->mapTo(top, at.value_or(widget->rect().center()));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, point);
  }

  // Keys given to the window of the focused widget of `window`, as the
  // window system gives them.
  static void TypeThroughWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers keys = {}) {
    QTest::keyClick(window.windowHandle(), key, keys);
  }

  // Types red, green and blue into the colour window's RGB layout, through
  // the window as a person does.
  static void TypeRgb(TNewColorDialog& colours, const std::array<int, 3>& rgb) {
    // The radio button's mark, which a click anywhere on the button may miss.
    QWidget* rgb_mode = colours.Control(kRgbButton);
    ClickThroughWindow(rgb_mode, QPoint(6, rgb_mode->height() / 2));
    for (std::size_t i = 0; i < rgb.size(); ++i) {
      QWidget* field = colours.Control(kComponentFieldIds[i]);
      ClickThroughWindow(field);
      TypeThroughWindow(colours, Qt::Key_End);
      TypeThroughWindow(colours, Qt::Key_Home, Qt::ShiftModifier);
      for (const QChar digit : QString::number(rgb[i])) {
        TypeThroughWindow(colours, static_cast<Qt::Key>(digit.unicode()));
      }
      // Each field's notice is taken before the next field is typed.
      QCoreApplication::sendPostedEvents();
    }
    // The window's notices, all posted by now, reach its clients.
    QCoreApplication::sendPostedEvents();
  }

  // In the modal colour window: the colour typed, then OK.
  static void AnswerColourDialog(const std::array<int, 3>& rgb, bool& answered) {
    auto* colours = dynamic_cast<TNewColorDialog*>(QApplication::activeModalWidget());
    if (colours == nullptr) {
      QTimer::singleShot(20, [&rgb, &answered] { AnswerColourDialog(rgb, answered); });
      return;
    }
    TypeRgb(*colours, rgb);
    answered = true;
    QTest::mouseClick(colours->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
  }

  // In the effect list dialog: Outline added through the chooser, its
  // dialog opened with Edit, its colour box clicked to link the colour
  // window, the colour typed there, and OK in both dialogs.
  static void AddOutlineInColour(const std::array<int, 3>& rgb, bool& answered) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&rgb, &answered] { AddOutlineInColour(rgb, answered); });
      return;
    }
    TLStdEffectDialog* outline = AddOutlineAndEdit(*dialog);
    QWidget* box = outline != nullptr
                       ? outline->findChild<QWidget*>(ControlName(effect_dialog_ids::kColorBox))
                       : nullptr;
    if (box != nullptr) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    }
    TNewColorDialog* colours = ShownWindow<TNewColorDialog>();
    if (box == nullptr || colours == nullptr) {
      dialog->close();  // the walk fails on `answered`, not in a modal loop
      return;
    }
    TypeRgb(*colours, rgb);
    // The main window and its region windows take no input meanwhile: a
    // click on the region would select nothing.
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    const std::int32_t selected = canvas != nullptr ? canvas->ObjectManager().SelectedCount() : 0;
    if (canvas != nullptr) {
      ClickThroughWindow(canvas, QPoint(2, 2));
    }
    const bool main_blocked =
        canvas != nullptr && canvas->ObjectManager().SelectedCount() == selected && selected > 0;
    QTest::mouseClick(outline->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    answered = main_blocked && dialog->Editor().Count() == 1;
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // What Help showed in the effect list dialog and in a shadow's dialog.
  struct EffectListHelp {
    bool answered = false;
    QString list_title;
    QString list_page;
    QString shadow_title;
    QString shadow_page;
  };

  // In the effect list dialog: Help, its page read; a Shadow added and
  // opened with Edit, Help in its dialog, that page read; then Cancel.
  static void ReadEffectListHelp(EffectListHelp& seen) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&seen] { ReadEffectListHelp(seen); });
      return;
    }
    testing::Click(*dialog, kIdHelpButton);
    if (const HelpWindow* help = ShownHelpWindow()) {
      seen.list_title = help->windowTitle();
      seen.list_page = testing::ShownHelpText(*help);
    }
    if (TLStdEffectDialog* shadow = AddEffectAndEdit(*dialog, effect_kind::kShadow)) {
      QTest::mouseClick(shadow->findChild<QPushButton*>(ControlName(kIdHelpButton)),
                        Qt::LeftButton);
      if (const HelpWindow* help = ShownHelpWindow()) {
        seen.shadow_title = help->windowTitle();
        seen.shadow_page = testing::ShownHelpText(*help);
      }
    }
    seen.answered = true;
    auto* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  }

  // In the effect list dialog: Outline added above through the chooser and
  // its own dialog opened with Edit; the dialog, or null if none shows.
  static TLStdEffectDialog* AddOutlineAndEdit(EffectListDialog& dialog) {
    return AddEffectAndEdit(dialog, effect_kind::kOutline);
  }

  // Where F1 in an effect's dialog placed the help.
  struct HelpBeside {
    bool answered = false;
    bool beside = false;
    QString where;
  };

  // The first box's Effects List opened, and from it an effect's dialog in
  // which `read` asks for help and reads where it came: beside the dialog,
  // and the title as it was once every window has closed.
  void CheckHelpBesideAnEffectDialog(void (*read)(HelpBeside&)) {
    TTreeRegionWindow* shown = FocusedCanvas();
    const std::vector<Pixel32> plain = ExportOf(*shown);
    HelpBeside seen;
    QTimer::singleShot(0, this, [&seen, read] { read(seen); });
    DoubleClickFirstBox(shown);
    QTRY_VERIFY(seen.answered);
    QVERIFY2(seen.beside, qPrintable(seen.where));
    QVERIFY(ExportOf(*shown) == plain);
    ShownHelpWindow()->close();
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }

  // In the effect list dialog: a 4-point gradient added and opened with
  // Edit, its dialog moved to the screen's left edge (as a person may drag
  // it), F1 pressed in it; the help's place read; then Cancel in both.
  static void ReadHelpBesideAnEffectDialog(HelpBeside& seen) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&seen] { ReadHelpBesideAnEffectDialog(seen); });
      return;
    }
    if (TLStdEffectDialog* gradient = AddEffectAndEdit(*dialog, effect_kind::kFourPointGradient)) {
      const QRect screen = gradient->screen()->availableGeometry();
      gradient->move(screen.topLeft());
      QTest::keyClick(gradient->windowHandle(), Qt::Key_F1);
      if (const HelpWindow* help = ShownHelpWindow()) {
        const QRect place = help->frameGeometry();
        seen.beside = !place.intersects(gradient->frameGeometry()) && screen.contains(place) &&
                      help->windowTitle() == QStringLiteral("Captrix Help");
        seen.where = QStringLiteral("the help at %1,%2 %3x%4, the dialog at %5,%6 %7x%8")
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height())
                         .arg(gradient->frameGeometry().x())
                         .arg(gradient->frameGeometry().y())
                         .arg(gradient->frameGeometry().width())
                         .arg(gradient->frameGeometry().height());
      }
      QTest::mouseClick(gradient->findChild<QPushButton*>(ControlName(kIdCancelButton)),
                        Qt::LeftButton);
    }
    seen.answered = true;
    auto* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  }

  // In the effect list dialog: a Texture effect added and opened with
  // Edit, its texture box clicked to show the texture window, F1 pressed in
  // the effect's dialog; the help's place and stacking read; then Cancel in
  // both.
  static void ReadHelpBesideATextureDialog(HelpBeside& seen) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&seen] { ReadHelpBesideATextureDialog(seen); });
      return;
    }
    TLStdEffectDialog* texture = AddEffectAndEdit(*dialog, effect_kind::kTexture);
    QWidget* box = texture != nullptr
                       ? texture->findChild<QWidget*>(ControlName(effect_dialog_ids::kTextureBox))
                       : nullptr;
    if (box != nullptr) {
      // The pointer over the box, as a person's is when clicking it.
      QCursor::setPos(box->mapToGlobal(QPoint(4, 4)));
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
      QTest::keyClick(texture->windowHandle(), Qt::Key_F1);
    }
    const HelpWindow* help = ShownHelpWindow();
    const TTextureDialog* tool = ShownWindow<TTextureDialog>();
    if (box != nullptr && help != nullptr && tool != nullptr) {
      const QRect place = help->frameGeometry();
      const auto button_row = [](const QRect& window) {
        return ToQRect(ButtonRowOf(RectOf(window)));
      };
      // The texture window, first opened from the box, beside the dialog:
      // never over the box nor its row of buttons, nor over the dialog
      // where the screen has room beside it.
      const QRect screen = help->screen()->availableGeometry();
      const QRect dialog_place = texture->frameGeometry();
      const QRect tool_place = tool->frameGeometry();
      const bool room = screen.right() - dialog_place.right() >= tool_place.width() ||
                        dialog_place.left() - screen.left() >= tool_place.width() ||
                        screen.bottom() - dialog_place.bottom() >= tool_place.height() ||
                        dialog_place.top() - screen.top() >= tool_place.height();
      const QRect box_place(box->mapToGlobal(QPoint(0, 0)), box->size());
      seen.beside = !tool_place.intersects(box_place) &&
                    !tool_place.intersects(button_row(dialog_place)) &&
                    (!room || !tool_place.intersects(dialog_place)) &&
                    help->screen()->availableGeometry().contains(place) &&
                    !place.intersects(texture->frameGeometry()) &&
                    !place.intersects(button_row(texture->frameGeometry())) &&
                    !place.intersects(button_row(dialog->frameGeometry())) &&
                    help->windowHandle()->transientParent() == texture->windowHandle();
      const auto text = [](const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
      };
      seen.where = QStringLiteral(
                       "the help at %1, the texture window at %2, the dialog at %3, "
                       "its box at %4, on a screen of %5")
                       .arg(text(place), text(tool_place), text(dialog_place), text(box_place),
                            text(screen));
    }
    if (texture != nullptr) {
      QTest::mouseClick(texture->findChild<QPushButton*>(ControlName(kIdCancelButton)),
                        Qt::LeftButton);
    }
    seen.answered = true;
    auto* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
  }

  // In the effect list dialog: an effect of `kind` added above through the
  // chooser and its own dialog opened with Edit; the dialog, or null.
  static TLStdEffectDialog* AddEffectAndEdit(EffectListDialog& dialog, std::uint32_t kind) {
    QTimer::singleShot(0, [kind] { PickInChooser(kind); });
    for (const int button : {list_box_command::kAddAbove, list_box_command::kEdit}) {
      QTest::mouseClick(dialog.findChild<QAbstractButton*>(QString::number(button)),
                        Qt::LeftButton);
    }
    return ShownWindow<TLStdEffectDialog>();
  }

  // ---- lighting and texture tool windows
  // In the effect list dialog: Texture added and opened with Edit, its
  // texture box clicked to link the texture window, `file` chosen there
  // with Browse and loaded by the window's worker; then OK in both dialogs.
  static void AddTextureThroughWindow(const QString& file, bool& answered) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [file, &answered] { AddTextureThroughWindow(file, answered); });
      return;
    }
    TLStdEffectDialog* texture = AddEffectAndEdit(*dialog, effect_kind::kTexture);
    QWidget* box = texture != nullptr
                       ? texture->findChild<QWidget*>(ControlName(effect_dialog_ids::kTextureBox))
                       : nullptr;
    if (box != nullptr) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    }
    TTextureDialog* window = ShownWindow<TTextureDialog>();
    if (box == nullptr || window == nullptr) {
      dialog->close();  // the walk fails on `answered`, not in a modal loop
      return;
    }
    testing::Click(*window, kTextureBrowseId);
    // The worker loads the file; the window's notice reaches the effect's
    // dialog, whose texture box then shows it.
    const std::string chosen = file.toStdString();
    auto* texture_box = dynamic_cast<TTextureBox*>(box);
    const bool loaded =
        texture_box != nullptr && QTest::qWaitFor([texture_box, &chosen] {
          const TextureParams shown = texture_box->Params();
          return std::string(shown.file_name.data(),
                             strnlen(shown.file_name.data(), shown.file_name.size())) == chosen;
        });
    QTest::mouseClick(texture->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    answered = loaded && dialog->Editor().Count() == 1 && !window->isVisible();
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }
  // ---- end of lighting and texture tool windows

  // ---- the vertical gradient's helpers
  // In the effect list dialog: every effect removed, a vertical gradient
  // added and opened with Edit; its gradient box double-clicked to take the
  // linear gradient window; there the middle point deleted from its menu, a
  // point dragged out of the bar a quarter along into the fixed row and,
  // with a double click on its marker, coloured red in the colour window;
  // then OK everywhere.
  static void AddVerticalGradientWithThreeStops(bool& answered) {
    auto* dialog = dynamic_cast<EffectListDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, [&answered] { AddVerticalGradientWithThreeStops(answered); });
      return;
    }
    for (int left = dialog->Editor().Count(); left > 0; --left) {
      QTest::mouseClick(
          dialog->findChild<QAbstractButton*>(QString::number(list_box_command::kRemove)),
          Qt::LeftButton);
    }
    TLStdEffectDialog* effect = AddEffectAndEdit(*dialog, effect_kind::kVerticalGradient);
    QWidget* box = effect != nullptr
                       ? effect->findChild<QWidget*>(ControlName(effect_dialog_ids::kGradientBox))
                       : nullptr;
    if (box != nullptr) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
      QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    }
    TLinearGradientDialog* window = ShownWindow<TLinearGradientDialog>();
    if (box == nullptr || window == nullptr || !EditThreeStops(window->Control())) {
      dialog->close();  // the walk fails on `answered`, not in a modal loop
      return;
    }
    if (const QByteArray shot = qgetenv("CAPTRIX_GRADIENT_SCREENSHOT"); !shot.isEmpty()) {
      window->grab().save(QString::fromLocal8Bit(shot));
    }
    QTest::mouseClick(window->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    QTest::mouseClick(effect->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    answered = dialog->Editor().Count() == 1 && !window->isVisible();
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // In the linear gradient window's control: the middle point deleted and a
  // red one placed a quarter along. False when the window did not follow.
  static bool EditThreeStops(TGradientControl& control) {
    const std::optional<GradientGeometry>& geometry = control.Geometry();
    if (!geometry || control.GetColorList()->Count() != 3) {
      return false;
    }
    const Rect middle = geometry->MarkerRect(0.5f, true);
    {
      const PopupPicker picker({"Delete point"});
      QTest::mouseClick(&control, Qt::RightButton, {}, QPoint(middle.left + 6, middle.top + 6));
      if (!picker.Done()) {
        return false;
      }
    }
    const Rect bar = geometry->Bar();
    const int x = bar.left + bar.Width() / 4 + 1;
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(x, bar.top + 4));
    QTest::mouseMove(&control, QPoint(x, bar.bottom + 4));
    QTest::mouseMove(&control, QPoint(x, bar.bottom + 2 * geometry->HalfHeight() - 4));
    QTest::mouseRelease(&control, Qt::LeftButton, {},
                        QPoint(x, bar.bottom + 2 * geometry->HalfHeight() - 4));
    if (control.GetColorList()->Count() != 3) {
      return false;
    }
    const Rect added = geometry->MarkerRect(control.GetColorList()->GetPointPosition(1), true);
    const QPoint marker(added.left + 6, added.top + 6);
    QTest::mouseClick(&control, Qt::LeftButton, {}, marker);
    QTest::mouseDClick(&control, Qt::LeftButton, {}, marker);
    TNewColorDialog* colours = ShownWindow<TNewColorDialog>();
    if (colours == nullptr) {
      return false;
    }
    TypeRgb(*colours, kWalkOutline);
    QTest::mouseClick(colours->findChild<QPushButton*>(ControlName(kIdOkButton)), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    return control.GetColorList()->GetPointColor(1) == 0x00E00000;
  }
  // ---- end of the vertical gradient's helpers

  // The visible top-level window of type T, or null.
  template <typename T>
  static T* ShownWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* shown = dynamic_cast<T*>(window); shown != nullptr && shown->isVisible()) {
        return shown;
      }
    }
    return nullptr;
  }

  // Whether two colours agree within the export's rounding of a colour
  // word (128 shows as 127), or within `tolerance`.
  static bool Near(const std::array<int, 3>& seen, const std::array<int, 3>& chosen,
                   int tolerance = 1) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (std::abs(seen[i] - chosen[i]) > tolerance) {
        return false;
      }
    }
    return true;
  }

  // The red, green and blue of a pixel.
  static std::array<int, 3> RgbOf(Pixel32 pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }

  static void PickInChooser(std::uint32_t kind) {
    auto* chooser = dynamic_cast<SelectEffectDialog*>(QApplication::activeModalWidget());
    if (chooser == nullptr) {
      QTimer::singleShot(20, [kind] { PickInChooser(kind); });
      return;
    }
    int row = 0;
    while (EffectKindCode(row) != kind) {
      ++row;
    }
    TEffectSelectControl& grid = chooser->Grid();
    // A kind below the view is brought into it by turning the wheel.
    for (int turn = 0; turn < 20 && !grid.viewport()->rect().contains(grid.ViewCell(row)); ++turn) {
      const QPointF at = grid.viewport()->rect().center();
      QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(grid.viewport(), &wheel);
    }
    QVERIFY(grid.viewport()->rect().contains(grid.ViewCell(row)));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.ViewCell(row).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.ViewCell(row).center());
  }

  // Answers the change-tree warning with a click on its OK button.
  static void AnswerTreeChangeWarning(bool& asked) {
    auto* warning = dynamic_cast<ChangeTreeAskDialog*>(QApplication::activeModalWidget());
    if (warning == nullptr) {
      QTimer::singleShot(20, [&asked] { AnswerTreeChangeWarning(asked); });
      return;
    }
    asked = true;
    for (QAbstractButton* button : warning->findChildren<QAbstractButton*>()) {
      if (button->text() == QStringLiteral("OK")) {
        QTest::mouseClick(button, Qt::LeftButton);
      }
    }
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

  // Clicks the toolbar button of command `id`, once the idle pass after
  // the last input has enabled it, as it has by the time a person clicks.
  static void ClickToolbarButton(TMainFrame& frame, int id) {
    QAction* action = frame.Actions().Action(id);
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
      if (auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action))) {
        QTRY_VERIFY2(button->isEnabled(), qPrintable(QString::number(id)));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    QFAIL(qPrintable(QString::number(id)));
  }

  // Brings the main window back to the front (a tool window or dialog
  // had it) and undoes `steps` times with the toolbar's Undo button.
  static void UndoOnToolbar(TMainFrame& frame, int steps) {
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    for (int i = 0; i < steps; ++i) {
      ClickToolbarButton(frame, cmd::kUndo);
    }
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

  // The walk's fixture: the program main() starts, with the system's file
  // dialogs and message boxes standing in, in a folder of its own.
  TMainFrame& Frame() const { return *app_->MainWindow(); }
  // Where the walk saves its region.
  std::string SavedRegionPath() const { return folder_->filePath("walk.rgn").toStdString(); }

  std::unique_ptr<QTemporaryDir> folder_;
  // The title with "Test" typed into an empty box of size 31 with Outline
  // and Glow, as exported.
  std::vector<Pixel32> first_letters_typed_;
  std::unique_ptr<DialogTemplatesSeen> dialogs_seen_;
  testing::RecordingUiHooks ui_;
  testing::ScriptedFileDialogs file_dialogs_;
  std::unique_ptr<CaptrixProgram> program_;
  std::unique_ptr<CaptrixApp> app_;
};

}  // namespace captrix

QTEST_MAIN(captrix::DesignerWalkTest)
#include "designer_walk_test.moc"
