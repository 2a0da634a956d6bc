// The objects tree: the tree box's mouse decisions over a tree manager, the
// object box's menus and commands, the status list and the window.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_group.h"
#include "editor/canvas/region_window.h"
#include "editor/dialogs/inspectors/inspectors.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/frame/region_frame.h"
#include "editor/objtree/object_box.h"
#include "editor/objtree/status_list.h"
#include "editor/objtree/tree_box_input.h"
#include "editor/objtree/tree_icons.h"
#include "editor/objtree/tree_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/support/qt_rect.h"
#include "shell/support/window_places.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/tool_windows/tree_window_module.h"
#include "shell/widgets/stored_name_edit.h"
#include "tests/document/tree/tree_text.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/support/ansi_code_page_scope.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/menu_texts.h"
#include "tests/support/name_samples.h"
#include "tests/support/recording_tree_box.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/table_command_dialogs.h"
#include "tests/support/typed_letters.h"

namespace captrix {
namespace {

using testing::TreeText;

class TestTreeManager final : public TTreeManager {
 public:
  using TTreeManager::TTreeManager;
  WindowHandle GetWindow() override { return nullptr; }
};

// A tree of plain items under the root, rows 18 pixels high, names 10
// pixels a letter; the manager's view only records.
class TreeUnderTest {
 public:
  explicit TreeUnderTest(std::string_view text)
      : manager(&box, TreeText::Build(text)),
        input(tree_box::RowGeometry{18, 12}, [](const TTreeObject& node) {
          return static_cast<std::int32_t>(node.Name().size()) * 10;
        }) {
    input.SetManager(&manager);
  }
  TTreeObject* N(std::string_view name) const { return TreeText::Find(manager.Root(), name); }
  std::string Tree() const { return TreeText::Describe(*manager.Root()); }

  testing::RecordingTreeBox box;
  TestTreeManager manager;
  TreeBoxInput input;
  const Rect visible{0, 0, 200, 200};
};

// A region window, offscreen, with two rectangles and a closed group of
// two more.
class RegionWithGroup {
 public:
  RegionWithGroup() {
    frame_ = std::make_unique<TTreeRegionFrame>(TTreeRegionWindow::CreateInHost("Tree", 400, 300));
    frame_->resize(500, 400);
    frame_->show();
    (void)QTest::qWaitForWindowExposed(frame_.get());
    TTreeObjectManager& o = Objects();
    r1 = o.AddObject(2, o.Root(), Rect{10, 10, 60, 60}, tree_flag::kState1, std::string("r1"));
    g1 = o.AddObject(2, r1, Rect{80, 10, 130, 60}, tree_flag::kState1, std::string("g1"));
    g2 = o.AddObject(2, g1, Rect{150, 10, 200, 60}, tree_flag::kState1, std::string("g2"));
    o.DeselectAll();
    o.Select(g1, select_mode::kAdd);
    o.Select(g2, select_mode::kAdd);
    o.GroupSelected();
    group = o.Root()->FirstChild()->Next();
    o.DeselectAll();
  }
  TTreeObjectManager& Objects() const { return frame_->RegionWindow().ObjectManager(); }

  TTreeObject* r1 = nullptr;
  TTreeObject* g1 = nullptr;
  TTreeObject* g2 = nullptr;
  TTreeObject* group = nullptr;

 private:
  std::unique_ptr<TTreeRegionFrame> frame_;
};

// An object box and its status list, 300 pixels high.
struct TreeWithStates {
  explicit TreeWithStates(TTreeObjectManager& objects)
      : box(nullptr, tree_window::kObjectBoxId, &objects),
        list(nullptr, tree_window::kStatusListId, 3) {
    list.SetTreeBox(&box);
    box.resize(200, 300);
    list.resize(66, 300);
  }
  TObjectBox box;
  TStatusList list;
};

// The parts of a widget painted, as its paint events give them.
class PaintRecorder final : public QObject {
 public:
  QRegion region;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      region += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

}  // namespace

class ObjectsTreeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  // --- The tree box's decisions -------------------------------------------------------

  void sweepingTheBandBackDeselects() {
    TreeUnderTest t("a b c d");
    // Rows: root 0, a 1, b 2 ... each item from x 28.
    t.input.BeginRubberBand(Point{40, 20}, select_mode::kOnly);
    t.input.TrackRubberBand(Point{45, 60}, select_mode::kOnly);
    QCOMPARE(t.Tree(), std::string("a* b* c* d"));
    t.input.TrackRubberBand(Point{45, 40}, select_mode::kOnly);
    QCOMPARE(t.Tree(), std::string("a* b* c d"));
    t.input.EndRubberBand();
    QVERIFY(t.input.Mode() == TreeMouseMode::kIdle);
    // The root, an open group, is never taken by the band.
    QVERIFY(!t.manager.Root()->HasFlags(tree_flag::kSelected));
  }

  void sweepingBackWithCtrlTogglesBack() {
    TreeUnderTest t("a b c d");
    t.manager.Select(t.N("b"), select_mode::kAdd);
    t.input.BeginRubberBand(Point{40, 20}, select_mode::kToggle);
    t.input.TrackRubberBand(Point{45, 60}, select_mode::kToggle);
    QCOMPARE(t.Tree(), std::string("a* b c* d"));
    t.input.TrackRubberBand(Point{45, 30}, select_mode::kToggle);
    QCOMPARE(t.Tree(), std::string("a* b* c d"));
  }

  void theDropTargetIsTakenHalfARowUp() {
    TreeUnderTest t("a b c d");
    QVERIFY(t.input.LeftDown(Point{40, 25}, select_mode::kOnly) == TreePress::kItemPress);
    QCOMPARE(t.Tree(), std::string("a* b c d"));
    // Row 3 (c) spans y 57 to 75: its upper half targets b, its lower c.
    t.input.Move(Point{40, 60}, select_mode::kOnly, t.visible);
    QVERIFY(t.input.Moved());
    QCOMPARE(t.manager.Highlight(), t.N("b"));
    t.input.Move(Point{40, 70}, select_mode::kOnly, t.visible);
    QCOMPARE(t.manager.Highlight(), t.N("c"));
    QVERIFY(t.input.DropAllowed());
    // Over the dragged node itself, or outside the box: no drop.
    t.input.Move(Point{40, 34}, select_mode::kOnly, t.visible);
    QVERIFY(t.manager.Highlight() == nullptr);
    QVERIFY(!t.input.DropAllowed());
    t.input.Move(Point{40, 250}, select_mode::kOnly, t.visible);
    QVERIFY(t.manager.Highlight() == nullptr);
    t.input.Move(Point{40, 70}, select_mode::kOnly, t.visible);
    t.input.LeftUp(Point{40, 70}, select_mode::kOnly);
    QCOMPARE(t.Tree(), std::string("b c a* d"));
    QVERIFY(t.manager.Highlight() == nullptr);
  }

  void aClickInsideASelectionKeepsItUntilRelease() {
    TreeUnderTest t("a b c d");
    for (const char* name : {"a", "b", "c"}) {
      t.manager.Select(t.N(name), select_mode::kAdd);
    }
    QVERIFY(t.input.LeftDown(Point{40, 43}, select_mode::kOnly) == TreePress::kItemPress);
    QCOMPARE(t.Tree(), std::string("a* b* c* d"));
    QCOMPARE(t.manager.Focus(), t.N("b"));
    t.input.Move(Point{43, 45}, select_mode::kOnly, t.visible);
    QCOMPARE(t.Tree(), std::string("a* b* c* d"));
    t.input.LeftUp(Point{43, 45}, select_mode::kOnly);
    QCOMPARE(t.Tree(), std::string("a b* c d"));
  }

  void aCtrlPressOnAnUnselectedNodeEndsOutsideTheDeadZone() {
    TreeUnderTest t("a b c d");
    t.manager.Select(t.N("a"), select_mode::kOnly);
    QVERIFY(t.input.LeftDown(Point{40, 61}, select_mode::kToggle) == TreePress::kItemPress);
    t.input.Move(Point{44, 61}, select_mode::kToggle, t.visible);
    QVERIFY(t.input.Mode() == TreeMouseMode::kItemPress);
    t.input.Move(Point{45, 61}, select_mode::kToggle, t.visible);
    QVERIFY(t.input.Mode() == TreeMouseMode::kIdle);
    QCOMPARE(t.Tree(), std::string("a* b c d"));
  }

  void aCtrlClickTogglesOnRelease() {
    TreeUnderTest t("a b c d");
    t.manager.Select(t.N("a"), select_mode::kOnly);
    t.input.LeftDown(Point{40, 61}, select_mode::kToggle);
    t.input.LeftUp(Point{40, 61}, select_mode::kToggle);
    QCOMPARE(t.Tree(), std::string("a* b c* d"));
  }

  void theExpandBoxTogglesAGroupAlone() {
    TreeUnderTest t("a G[g1 g2] b");
    // G at depth 1, row 2: its box spans x 13 to 22, y 44 to 53.
    QVERIFY(t.input.LeftDown(Point{17, 48}, select_mode::kOnly) == TreePress::kGroupToggled);
    QVERIFY(t.N("G")->IsOpenGroup());
    QVERIFY(t.input.Mode() == TreeMouseMode::kIdle);
    QCOMPARE(t.Tree(), std::string("a G(g1 g2) b"));
    // Below the last row a press starts a band.
    QVERIFY(t.input.LeftDown(Point{40, 150}, select_mode::kOnly) == TreePress::kBand);
  }

  void theBoxDrawsTheRootAndMovesTheFocusWithTheKeys() {
    TestTreeManager manager(nullptr, TreeText::Build("a b c d e"));
    TTreeBox box(nullptr, tree_window::kObjectBoxId, &manager);
    box.resize(200, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The root's icon at x 5: the black edge of its page one pixel in.
    const QImage image = box.viewport()->grab().toImage();
    const int icon_top = 3 + (box.RowHeight() - 16) / 2;
    QCOMPARE(image.pixel(6, icon_top + 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(4, icon_top + 1), box.palette().color(QPalette::Base).rgb());

    QTest::keyClick(&box, Qt::Key_End);
    QCOMPARE(manager.Focus()->Name(), std::string("e"));
    QCOMPARE(TreeText::Describe(*manager.Root()), std::string("a b c d e*"));
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(manager.Focus()->Name(), std::string("d"));
    QCOMPARE(TreeText::Describe(*manager.Root()), std::string("a b c d* e"));
    // Home reaches the root, an open group: focused, never selected.
    QTest::keyClick(&box, Qt::Key_Home);
    QCOMPARE(manager.Focus(), static_cast<TTreeObject*>(manager.Root()));
    QCOMPARE(TreeText::Describe(*manager.Root()), std::string("a b c d e"));
  }

  // --- The object box ---------------------------------------------------------------

  void menusFollowTheNodeKind() {
    RegionWithGroup region;
    TObjectBox box(nullptr, tree_window::kObjectBoxId, &region.Objects());
    const QStringList object = testing::MenuItemTexts(*box.GetPopupMenu(region.r1));
    QCOMPARE(object.front(), QStringLiteral("Effects List..."));
    QCOMPARE(object.back(), QStringLiteral("Properties..."));
    QCOMPARE(object.size(), 15);
    const QStringList closed = testing::MenuItemTexts(*box.GetPopupMenu(region.group));
    QVERIFY(!closed.contains(QStringLiteral("Effects List...")) &&
            !closed.contains(QStringLiteral("New")));
    QCOMPARE(closed.size(), 13);
    region.Objects().OpenGroup(region.group, true);
    const std::unique_ptr<QMenu> open_menu = box.GetPopupMenu(region.group);
    const QStringList open = testing::MenuItemTexts(*open_menu);
    QVERIFY(open.contains(QStringLiteral("New")) &&
            !open.contains(QStringLiteral("Effects List...")));
    for (const QAction* action : open_menu->actions()) {
      if (action->text() == QStringLiteral("New")) {
        QCOMPARE(testing::MenuItemTexts(*action->menu()), (QStringList{"Group...", "Object..."}));
      }
    }
    region.Objects().SetHighlight(region.r1);
    QCOMPARE(testing::MenuItemTexts(*box.GetPopupMenu(region.r1)),
             (QStringList{"Move here", "Copy here", "-", "Cancel"}));
    QVERIFY(box.GetPopupMenu(nullptr) == nullptr);
  }

  void theEffectListNeedsAnObjectFocused() {
    RegionWithGroup region;
    TObjectBox box(nullptr, tree_window::kObjectBoxId, &region.Objects());
    region.Objects().Select(region.group, select_mode::kOnly);
    region.Objects().SetFocus(region.group, true, false);
    QVERIFY(region.Objects().HasSelection());
    QVERIFY(!box.Router().StateOf(cmd::kEffectsList).enabled);
    region.Objects().Select(region.r1, select_mode::kOnly);
    region.Objects().SetFocus(region.r1, true, false);
    QVERIFY(box.Router().StateOf(cmd::kEffectsList).enabled);
    QVERIFY(box.Router().StateOf(cmd::kDeleteObjects).enabled);
    region.Objects().DeselectAll();
    QVERIFY(!box.Router().StateOf(cmd::kDeleteObjects).enabled);
    // Without a manager everything is off.
    box.SetManager(nullptr);
    for (int id : {cmd::kUndo, cmd::kDeleteObjects, cmd::kPasteObjects, cmd::kEffectsList,
                   cmd::kSelectAllObjects}) {
      QVERIFY2(!box.Router().StateOf(id).enabled, qPrintable(QString::number(id)));
    }
  }

  // --- The status list --------------------------------------------------------------

  void aPartlyVisibleGroupShowsTheMixedIcon() {
    RegionWithGroup region;
    TreeWithStates shown(region.Objects());
    TObjectBox& box = shown.box;
    TStatusList& list = shown.list;
    region.Objects().OpenGroup(region.group, true);
    region.g2->ClearState(tree_flag::kState1);
    region.Objects().OpenGroup(region.group, false);
    QCOMPARE(list.IconOf(*region.group, 0), 9917);
    QCOMPARE(list.IconOf(*region.group, 1), 9921);
    QCOMPARE(list.IconOf(*region.r1, 0), 9912);
    // Rows: root 0, r1 1, the group 2.
    const int row = box.RowHeight();
    const std::optional<TStatusList::Tip> tip = list.TipAt(QPoint(10, 2 * row + 10));
    QVERIFY(tip.has_value());
    QCOMPARE(LoadResString(tip->string_id), std::string("Make item invisible"));
    QCOMPARE(tip->cell, (Rect{3, 2 * row + 3, 23, 3 * row + 3}));
    const std::optional<TStatusList::Tip> anchor = list.TipAt(QPoint(30, 2 * row + 10));
    QCOMPARE(LoadResString(anchor->string_id), std::string("Disable size and placement changing"));
    // The root, an open group, shows nothing; nor does a row below the
    // last.
    QVERIFY(!list.TipAt(QPoint(10, 10)).has_value());
    QVERIFY(!list.TipAt(QPoint(10, 5 * row + 10)).has_value());
  }

  void aClickTogglesTheBitWithOneUndoStep() {
    RegionWithGroup region;
    TreeWithStates shown(region.Objects());
    TObjectBox& box = shown.box;
    TStatusList& list = shown.list;
    const int row = box.RowHeight();
    const auto first = [&region] { return region.Objects().Root()->FirstChild(); };
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, row + 10));
    QVERIFY(!first()->HasFlags(tree_flag::kState1));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(30, row + 10));
    QVERIFY(first()->HasFlags(tree_flag::kState2));
    // Each click is one step back.
    region.Objects().Undo();
    QVERIFY(!first()->HasFlags(tree_flag::kState2));
    QVERIFY(!first()->HasFlags(tree_flag::kState1));
    region.Objects().Undo();
    QVERIFY(first()->HasFlags(tree_flag::kState1));
    QCOMPARE(first()->Name(), std::string("r1"));
    // Below the last row a click changes nothing.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, 8 * row + 10));
    QVERIFY(first()->HasFlags(tree_flag::kState1));
  }

  // --- The window -------------------------------------------------------------------

  // Properties renames the focused object, with OK or with Apply: the box
  // paints the item's whole line again at once, measured for the new name.
  void propertiesRedrawTheItemsLine() {
    const RegionWithGroup region;
    TTreeObjectManager& objects = region.Objects();
    TreeWithStates tree(objects);
    tree.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.box));
    objects.Select(region.r1, select_mode::kOnly);
    objects.SetFocus(region.r1, true, false);
    QCoreApplication::processEvents();
    QCOMPARE(tree.box.horizontalScrollBar()->maximum(), 0);
    PaintRecorder painted;
    tree.box.viewport()->installEventFilter(&painted);
    const std::int32_t row = objects.VisibleIndexOf(region.r1);
    const auto label_painted = [&tree, &painted, &region, row] {
      const Rect label = tree.box.LabelRect(*region.r1, row);
      const QRect shown =
          QRect(label.left, label.top, label.Width(), label.Height()) & tree.box.viewport()->rect();
      return QRegion(shown).subtracted(painted.region).isEmpty();
    };
    testing::TableCommandDialogs dialogs;
    ObjectProperties band;
    band.item = ItemProperties{"Band with a much longer name than before", tree_flag::kState1, 0};
    band.type = object_type::kRectangle;
    band.rect = Rect{10, 10, 60, 60};
    dialogs.objects.push_back(band);
    objects.EditProperties(objects.View()->Handle());
    QCOMPARE(region.r1->Name(), band.item.name);
    QTRY_VERIFY(label_painted());
    // The box scrolls to the end of the longer line.
    QVERIFY(tree.box.horizontalScrollBar()->maximum() > 0);

    // Apply while the dialog stays open does the same.
    painted.region = QRegion();
    ObjectProperties applied = band;
    applied.item.name = "Short";
    dialogs.applies.push_back(applied);
    dialogs.objects.push_back(applied);
    objects.EditProperties(objects.View()->Handle());
    QCOMPARE(region.r1->Name(), std::string("Short"));
    QTRY_VERIFY(label_painted());
    QTRY_COMPARE(tree.box.horizontalScrollBar()->maximum(), 0);

    // A shorter name where no scroll bar comes or goes: nothing of the
    // longer name is left beside it.
    for (const char* name : {"Twelve chars", "T"}) {
      const Rect before = tree.box.LabelRect(*region.r1, row);
      const QRect old_label = QRect(before.left, before.top, before.Width(), before.Height()) &
                              tree.box.viewport()->rect();
      painted.region = QRegion();
      ObjectProperties renamed = band;
      renamed.item.name = name;
      dialogs.objects.push_back(renamed);
      objects.EditProperties(objects.View()->Handle());
      QCOMPARE(region.r1->Name(), std::string(name));
      QTRY_VERIFY(label_painted());
      QTRY_VERIFY(QRegion(old_label).subtracted(painted.region).isEmpty());
      QCOMPARE(tree.box.horizontalScrollBar()->maximum(), 0);
    }
  }

  // A name typed in Object Properties keeps its letters in the tree and in
  // the region file; a letter the names' code page cannot hold is refused
  // at the edit, with a beep and a line that says so.
  void namesKeepTheirLettersFromTheDialogToTheTreeAndTheFile_data() {
    testing::AddNameSampleRows();
  }
  void namesKeepTheirLettersFromTheDialogToTheTreeAndTheFile() {
    QFETCH(int, code_page);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    const testing::AnsiCodePageScope ansi(code_page);
    testing::RecordingUiHooks ui;
    const RegionWithGroup region;
    TTreeObjectManager& objects = region.Objects();
    TreeWithStates tree(objects);
    tree.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.box));
    objects.Select(region.r1, select_mode::kOnly);
    objects.SetFocus(region.r1, true, false);

    const EditorDialogs dialogs;
    // What the dialog showed, read before its OK: a check that fails
    // inside it would leave it open.
    testing::TypedName shown_name;
    testing::WhenShown<TOInspector>(&tree.box, [&](TOInspector& dialog) {
      shown_name = testing::TypeName(
          dialog, testing::Find<QLineEdit>(dialog, inspector::kNameEditId), typed);
      testing::Click(dialog, kIdOkButton);
    });
    objects.EditProperties(objects.View()->Handle());
    QVERIFY(shown_name.answered);
    QCOMPARE(shown_name.edited, kept);
    QCOMPARE(!shown_name.refusal.isEmpty(), !refused.isEmpty());
    if (!refused.isEmpty()) {
      QVERIFY2(shown_name.refusal.contains(refused), qPrintable(shown_name.refusal));
      QVERIFY(!ui.beeps.empty());
    }
    QCOMPARE(StoredNameText(region.r1->Name()), kept);
    // The tree measures (and draws) the letters themselves.
    QCOMPARE(tree.box.TextWidth(*region.r1),
             QFontMetrics(QApplication::font("QMenu")).horizontalAdvance(kept));

    const QTemporaryDir folder;
    const std::filesystem::path path = folder.filePath(QStringLiteral("names.rgn")).toStdString();
    QVERIFY(SaveRegionFile(objects.Region(), path).Succeeded());
    RegionModel reopened(400, 300);
    QVERIFY(OpenRegionFile(reopened, nullptr, path).Succeeded());
    const TTreeObject* first = reopened.Objects().Root()->FirstChild();
    QVERIFY(first != nullptr);
    QCOMPARE(StoredNameText(first->Name()), kept);
  }

  void aSavedPlaceIsPulledBackOntoTheScreen() {
    QCOMPARE(tree_window::ClampToScreen(5000, 200, 1024), 824);
    QCOMPARE(tree_window::ClampToScreen(-40, 200, 1024), 0);
    QCOMPARE(tree_window::ClampToScreen(100, 2000, 1024), 0);
    QCOMPARE(tree_window::ClampToScreen(400, 200, 1024), 400);
  }

  // With no stored place the window opens in the main window's work area,
  // clear of its menu bar and toolbars; a stored place is kept as it is.
  void theFirstPlaceIsInTheMainWindowsWorkArea_data() {
    QTest::addColumn<bool>("stored");
    QTest::newRow("nothing stored") << false;
    QTest::newRow("a stored place") << true;
  }
  void theFirstPlaceIsInTheMainWindowsWorkArea() {
    QFETCH(bool, stored);
    testing::MemorySettingsStore settings;
    if (stored) {
      WriteSignedSetting(tree_window::kLeft, 120);
      WriteSignedSetting(tree_window::kTop, 5);
    }
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Undo"));
    main.setCentralWidget(new QWidget);  // the main window's
    main.setGeometry(main.screen()->availableGeometry());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TLTreeWindow window(&main, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QWidget* work = main.centralWidget();
    const QRect area(work->mapToGlobal(QPoint(0, 0)), work->size());
    if (stored) {
      QCOMPARE(window.frameGeometry(), QRect(120, 5, 200, 300));
    } else {
      QCOMPARE(window.frameGeometry(), QRect(area.topLeft() + QPoint(400, 10), QSize(200, 300)));
    }
  }

  // A place over the main window's menu titles (the first place taken
  // while the main window was maximised, once it is not, or such a place
  // stored) gives way to the first place in the work area as the main
  // window stands: a tool window never hides the menus. Elsewhere the
  // window stays where it is.
  void aPlaceOverTheMenuTitlesGivesWayAsTheMainWindowChanges_data() {
    QTest::addColumn<bool>("over_the_titles");
    QTest::newRow("over the menu titles") << true;
    QTest::newRow("clear of them") << false;
  }
  void aPlaceOverTheMenuTitlesGivesWayAsTheMainWindowChanges() {
    QFETCH(bool, over_the_titles);
    testing::MemorySettingsStore settings;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow main;
    for (const char* title : {"&File", "&Edit", "&View", "&Options", "&Windows", "&Help"}) {
      main.menuBar()->addMenu(QString::fromLatin1(title));
    }
    main.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Undo"));
    main.setCentralWidget(new QWidget);  // the main window's
    main.setGeometry(screen);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TLTreeWindow window(&main, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The main window brought back from maximised, lower and to the right.
    const QRect normal = screen.adjusted(screen.width() / 6, screen.height() / 6, 0, 0);
    QMenuBar* menus = main.menuBar();
    const QRect last_title = menus->actionGeometry(menus->actions().back());
    const QPoint titles_then(normal.x() + last_title.right() / 2, normal.y() + menus->height() / 2);
    const QPoint place =
        over_the_titles ? titles_then - QPoint(0, 10) : normal.bottomRight() - QPoint(250, 350);
    window.move(place);
    main.setGeometry(normal);
    const QWidget* work = main.centralWidget();
    const QRect area(work->mapToGlobal(QPoint(0, 0)), work->size());
    if (over_the_titles) {
      QTRY_COMPARE(window.frameGeometry(),
                   ToQRect(tree_window::FirstPlace(200, 300, RectOf(area), RectOf(screen))));
    } else {
      QTest::qWait(0);
      QCOMPARE(window.frameGeometry().topLeft(), place);
    }
  }

  // The first place on the screens people use, the main window maximised
  // (its title bar, menu bar and toolbar above the work area, a toolbar and
  // the status bar below) and a new region of the default size, 640 by
  // 480, in the work area's corner: where the work area has room beside
  // the region window the tree stands there, clear of its frame; where it
  // has none, off the window's title-bar buttons and over as little of the
  // region as a window at the work area's right edge below them.
  void theFirstPlaceKeepsClearOfTheRegionWindow_data() {
    QTest::addColumn<QSize>("screen_size");
    QTest::addColumn<bool>("room");
    QTest::newRow("800x600") << QSize(800, 600) << false;
    QTest::newRow("1024x768") << QSize(1024, 768) << true;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << true;
    QTest::newRow("1366x768") << QSize(1366, 768) << true;
  }
  void theFirstPlaceKeepsClearOfTheRegionWindow() {
    QFETCH(QSize, screen_size);
    QFETCH(bool, room);
    constexpr int kAbove = 85;  // title bar, menu bar and toolbar
    constexpr int kBelow = 68;  // a toolbar and the status bar
    constexpr int kTitleBar = 22;
    constexpr int kBorder = 4;
    constexpr int kButtons = 64;  // minimise, maximise, close
    const Rect screen{0, 0, screen_size.width(), screen_size.height()};
    const Rect work{0, kAbove, screen.right, screen.bottom - kBelow};
    // The region window fitted to its region, at most the work area less 2.
    const Rect frame{work.left, work.top,
                     work.left + std::min(640 + 2 + 2 * kBorder, work.Width() - 2),
                     work.top + std::min(480 + 2 + kTitleBar + kBorder, work.Height() - 2)};
    const Rect buttons{frame.right - kButtons, frame.top, frame.right, frame.top + kTitleBar};
    const Rect region{frame.left + kBorder, buttons.bottom, frame.right - kBorder,
                      frame.bottom - kBorder};
    const std::vector<std::vector<Rect>> windows{{buttons}, {region}, {frame}};
    const Rect place = tree_window::FirstPlace(200, 300, work, screen, windows);
    QCOMPARE(Intersect(place, work), place);
    const std::vector<std::int64_t> covered = tree_window::CoveredOfEach(place, windows);
    QCOMPARE(covered[0], std::int64_t{0});
    if (room) {
      QCOMPARE(covered, (std::vector<std::int64_t>{0, 0, 0}));
      // Beside the region window, level with the default corner.
      QCOMPARE(place, (Rect{frame.right, work.top + 10, frame.right + 200, work.top + 310}));
    } else {
      const Rect right_edge{work.right - 200, buttons.bottom, work.right, buttons.bottom + 300};
      QVERIFY(covered[1] <= CoveredArea(right_edge, windows[1]));
    }
  }

  // A region window in the main window's work area and the tree at its
  // first place: where there is room beside the region window the tree
  // stands there, whether the region window was there when the tree first
  // showed or came after it (the tree then moves off it). A stored place,
  // and one the person moved the window to, stay where they are.
  void aRegionWindowUnderTheFirstPlaceMovesTheTree_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("moves");
    QTest::newRow("shown after the region window") << "after" << true;
    QTest::newRow("at its first place") << "first" << true;
    QTest::newRow("at a stored place") << "stored" << false;
    QTest::newRow("moved by the person") << "moved" << false;
  }
  void aRegionWindowUnderTheFirstPlaceMovesTheTree() {
    QFETCH(QString, tree);
    QFETCH(bool, moves);
    testing::MemorySettingsStore settings;
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Undo"));
    auto* area = new QMdiArea;
    main.setCentralWidget(area);  // the main window's
    main.setGeometry(main.screen()->availableGeometry());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    if (tree == QLatin1String("stored")) {
      WriteSignedSetting(tree_window::kLeft, work.x() + 400);
      WriteSignedSetting(tree_window::kTop, work.y() + 10);
    }
    // A region window as wide as the default corner's place is far, with
    // room on its right.
    QMdiSubWindow* region = area->addSubWindow(new QWidget);
    region->setGeometry(0, 0, work.width() - 250, work.height() / 2);
    std::optional<TLTreeWindow> window;
    if (tree == QLatin1String("after")) {
      region->show();
      window.emplace(&main, nullptr);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(&*window));
    } else {
      window.emplace(&main, nullptr);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(&*window));
      if (tree == QLatin1String("moved")) {
        window->move(work.topLeft() + QPoint(300, 20));
      }
      region->show();
      window->KeepClearOfTheWorkAreaWindows();
    }
    const QRect frame(region->mapToGlobal(QPoint(0, 0)), region->size());
    QCOMPARE(!window->frameGeometry().intersects(frame), moves);
    if (moves) {
      QVERIFY(work.contains(window->frameGeometry()));
    }
  }

  void theWindowFollowsTheManagerAndKeepsItsPlace() {
    testing::MemorySettingsStore settings;
    const TreeWindowInstaller installer;
    testing::RecordingTreeBox unused;
    TestTreeManager first(nullptr, TreeText::Build("a b"));
    TestTreeManager second(nullptr, TreeText::Build("c"));
    QVERIFY(IsToolWindowRegistered(cmd::kObjectsTree));

    TLTreeWindow* window = ShowTreeWindow(&first);
    QVERIFY(window != nullptr);
    // The stored rectangle is the outer one, frame included.
    QCOMPARE(window->frameGeometry(), QRect(400, 10, 200, 300));
    QCOMPARE(window->windowTitle(), QStringLiteral("Objects Tree"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->ObjectBox().Manager(), &first);
    QCOMPARE(first.Box(), static_cast<TreeBoxView*>(&window->ObjectBox()));
    QCOMPARE(window->StatusList().width(), 66);

    // The close box hides it; showing it again gives the same window.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!IsToolWindowVisible(cmd::kObjectsTree));
    QCOMPARE(ShowTreeWindow(&first), window);
    QVERIFY(window->isVisible());

    // Another region's manager takes the place of the first.
    FollowActiveRegion(&second);
    QCOMPARE(window->ObjectBox().Manager(), &second);
    QVERIFY(first.Box() == nullptr);
    QCOMPARE(TreeWindowInstance(), window);

    // Closed for good: its place and visibility are written.
    window->move(120, 80);  // the frame's corner
    CloseToolWindows();
    QVERIFY(TreeWindowInstance() == nullptr);
    QVERIFY(second.Box() == nullptr);
    QCOMPARE(ReadSetting(kTreeWindowVisible), 1u);
    QCOMPARE(ReadSetting(tree_window::kLeft), 120u);
    QCOMPARE(ReadSetting(tree_window::kTop), 80u);
    QCOMPARE(ReadSetting(tree_window::kWidth), 200u);
    QCOMPARE(ReadSetting(tree_window::kHeight), 300u);
  }

  void aManagerThatGoesDetachesItself() {
    testing::MemorySettingsStore settings;
    const TreeWindowInstaller installer;
    auto manager = std::make_unique<TestTreeManager>(nullptr, TreeText::Build("a"));
    TLTreeWindow* window = ShowTreeWindow(manager.get());
    manager.reset();
    QVERIFY(window->ObjectBox().Manager() == nullptr);
    window->grab();  // paints empty
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::ObjectsTreeTest)
#include "objects_tree_test.moc"
