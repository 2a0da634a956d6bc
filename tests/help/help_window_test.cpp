// The help window over the built help collection: the contents, the index,
// the help on help and the topics of context ids open in it; search finds
// pages; a missing help file says that help is not installed.
#include "shell/help/help_window.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHelpSearchEngine>
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <QtTest>
#include <string>

#include "resources/command_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/help/help_placement.h"
#include "shell/help/qt_help_service.h"
#include "shell/support/window_owners.h"
#include "tests/shell/support/shown_help.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {

namespace {
const std::string kCollection = CAPTRIX_HELP_COLLECTION;

QString Describe(const QRect& rect) {
  return QStringLiteral("at %1,%2 %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

// Copies the built collection and its pages into `folder`, as an install
// puts them side by side.
bool CopyCollection(const QTemporaryDir& folder) {
  const QString collection = QString::fromStdString(kCollection);
  QString pages = collection;
  pages.replace(QStringLiteral(".qhc"), QStringLiteral(".qch"));
  return QFile::copy(collection, folder.filePath(QStringLiteral("Captrix.qhc"))) &&
         QFile::copy(pages, folder.filePath(QStringLiteral("Captrix.qch")));
}
}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(cache_.isValid());
    // The copy of the collection and its search index go here.
    qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
  }

  void theIndexTheContentsAndHelpOnHelpOpen() {
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, nullptr));
    HelpWindow* window = help.Window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(testing::ShownHelpTab(*window), QStringLiteral("Index"));
    QCOMPARE(window->CurrentPage().fileName(), QStringLiteral("index.html"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Captrix Help"));

    QVERIFY(help.Show(kCollection, HelpRequest::kHelpOnHelp, 0, nullptr));
    QCOMPARE(help.Window(), window);  // one window for every request
    QCOMPARE(window->CurrentPage().fileName(), QStringLiteral("using_help.html"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Using help - Captrix Help"));

    QVERIFY(help.Show(kCollection, HelpRequest::kContents, 0, nullptr));
    QCOMPARE(testing::ShownHelpTab(*window), QStringLiteral("Contents"));
    QCOMPARE(window->CurrentPage().fileName(), QStringLiteral("index.html"));
    QVERIFY(testing::ShownHelpText(*window).contains(QStringLiteral("Making a title")));

    // Quitting closes the window.
    QVERIFY(help.Show(kCollection, HelpRequest::kQuit, 0, nullptr));
    QVERIFY(help.Window() == nullptr);
  }

  void aContextIdOpensItsTopic_data() {
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("Edit > Undo") << 1141u << "command_1141.html"
                                 << "Undo - Captrix Help";
    QTest::newRow("the alignment dialog") << 6500u << "dialog_6500.html"
                                          << "Alignment - Captrix Help";
    QTest::newRow("the Transparency page") << 8200u << "dialog_8200.html"
                                           << "Transparency - Captrix Help";
    QTest::newRow("an effect dialog") << 5200u << "dialog_5200.html"
                                      << "Outline - Captrix Help";
    // An id without a topic shows the contents.
    QTest::newRow("no such topic") << 1u << "index.html"
                                   << "Captrix Help";
  }
  void aContextIdOpensItsTopic() {
    QFETCH(unsigned, id);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kContext, id, nullptr));
    QCOMPARE(help.Window()->CurrentPage().fileName(), page);
    QCOMPARE(help.Window()->windowTitle(), title);
  }

  void aMissingHelpFileSaysHelpIsNotInstalled() {
    testing::RecordingUiHooks ui;
    QtHelpService help;
    QVERIFY(!help.Show("/nonexistent/Captrix.qhc", HelpRequest::kIndex, 0, nullptr));
    QVERIFY(help.Window() == nullptr);
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].text, std::string("Help is not installed."));
    // Neither is a file that is no help collection.
    QTemporaryDir folder;
    const QString bogus = folder.filePath(QStringLiteral("Captrix.qhc"));
    QFile file(bogus);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a help collection");
    file.close();
    QVERIFY(!help.Show(bogus.toStdString(), HelpRequest::kContext, cmd::kUndo, nullptr));
    QCOMPARE(ui.message_boxes.size(), std::size_t{2});
  }

  void searchFindsThePagesOfAWord() {
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kContents, 0, nullptr));
    auto* search = help.Window()->findChild<QHelpSearchEngine*>();
    QVERIFY(search != nullptr);
    // The index is written beside the user's copy of the collection.
    QVERIFY(UserHelpCollection(QString::fromStdString(kCollection)).startsWith(cache_.path()));
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    // The first search may come while the index is still being written.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          if (searched.isEmpty() || search->searchResultCount() == 0) {
            searched.clear();
            search->search(QStringLiteral("gradient"));
            return searched.wait(2000) && search->searchResultCount() > 0;
          }
          return true;
        }(),
        30000);
    QVERIFY(search->searchResultCount() > 0);
    QVERIFY2(help.Window()->SearchProblem().isEmpty(), qPrintable(help.Window()->SearchProblem()));
  }

  // Installed, with a home folder it cannot write: the help reads the
  // installed collection, beside which no index can be written either (a
  // file stands where its folder would be made, which stops even the
  // superuser). The search tab says so, naming the user's cache folder,
  // where the index belongs, not the installed one.
  void searchSaysWhenItsIndexCannotBeWritten() {
    QTemporaryDir installed;
    const QString source = installed.filePath(QStringLiteral("Captrix.qhc"));
    QVERIFY(CopyCollection(installed));
    QFile blocker(SearchIndexFolder(source));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTemporaryDir home;
    QFile home_blocker(home.filePath(QStringLiteral("cache")));
    QVERIFY(home_blocker.open(QIODevice::WriteOnly));
    home_blocker.close();
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache/below")).toLocal8Bit());
    QCOMPARE(UserHelpCollection(source), source);  // no copy of the user's
    const QString user_folder = UserHelpFolder(source);
    QVERIFY(user_folder.startsWith(home.filePath(QStringLiteral("cache/below"))));
    QtHelpService help;
    QVERIFY(help.Show(source.toStdString(), HelpRequest::kContents, 0, nullptr));
    qputenv("XDG_CACHE_HOME", cache);
    QTRY_VERIFY_WITH_TIMEOUT(!help.Window()->SearchProblem().isEmpty(), 30000);
    QVERIFY2(help.Window()->SearchProblem().contains(user_folder),
             qPrintable(help.Window()->SearchProblem()));
    QVERIFY(!help.Window()->SearchProblem().contains(installed.path()));
    // In the search tab, where the search is.
    auto* problem = help.Window()->findChild<QLabel*>(QStringLiteral("SearchProblem"));
    QVERIFY(problem != nullptr);
    auto* tabs = help.Window()->findChild<QTabWidget*>();
    tabs->setCurrentIndex(HelpWindow::kSearchTab);
    QVERIFY(problem->isVisible());
  }

  void theUserCopyIsMadeAgainWhenTheInstalledOneIsNewer() {
    QTemporaryDir installed;
    const QString source = installed.filePath(QStringLiteral("Captrix.qhc"));
    QVERIFY(CopyCollection(installed));
    const QString copy = UserHelpCollection(source);
    QVERIFY(copy.startsWith(cache_.path()));
    QVERIFY(copy != source);
    const QDateTime first = QFileInfo(copy).lastModified();
    QCOMPARE(UserHelpCollection(source), copy);
    QCOMPARE(QFileInfo(copy).lastModified(), first);  // kept while current
    // A newer installed collection is copied again.
    QFile touched(source);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(first.addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    QCOMPARE(UserHelpCollection(source), copy);
    QVERIFY(QFileInfo(copy).lastModified() > first);
    // The copy reads the installed pages.
    HelpWindow window(copy);
    QVERIFY(window.IsReadable());
    QVERIFY(window.ShowContext(cmd::kUndo));
    QVERIFY(UserHelpCollection(installed.filePath(QStringLiteral("none.qhc"))).isEmpty());
  }

  void aModalDialogDoesNotBlockTheHelpWindow() {
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setGeometry(60, 80, 300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtHelpService help;
    // The alignment dialog's topic.
    QVERIFY(help.Show(kCollection, HelpRequest::kContext, 6500, &dialog));
    QVERIFY(help.Window()->windowHandle() != nullptr);
    // Transient for the dialog, which therefore leaves it usable.
    QCOMPARE(help.Window()->windowHandle()->transientParent(), dialog.windowHandle());
    // Beside the dialog, wholly on the screen, and kept above the dialog
    // while it is up.
    QVERIFY(!help.Window()->frameGeometry().intersects(dialog.frameGeometry()));
    QVERIFY(dialog.screen()->availableGeometry().contains(help.Window()->frameGeometry()));
    QVERIFY(help.Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.close();
    // An ordinary window again, transient for no window (the dialog is
    // there still, hidden): the main window goes above it when clicked.
    QVERIFY(!help.Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help.Window()->windowHandle()->transientParent() == nullptr);
    QVERIFY(help.Window()->isVisible());
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, nullptr));
    QVERIFY(help.Window()->windowHandle()->transientParent() == nullptr);
  }

  // Help over a modal dialog opened from another (an effect's dialog from
  // the Effects List), both owned by the main window: it stays above the
  // one it explains while that one is up, then above the window that takes
  // the focus when it closes (the outer one, then the main window), never
  // left behind them. Asked for from the main window, it stays above that
  // one, which a click would otherwise bring over it.
  void theHelpStaysAboveTheWindowItExplainsThenTheOneThatTakesOver() {
    QMainWindow main;
    main.setCentralWidget(new QWidget(&main));
    main.setGeometry(0, 0, 640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QDialog outer(&main);
    outer.setWindowModality(Qt::ApplicationModal);
    outer.setGeometry(20, 20, 200, 150);
    outer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outer));
    QDialog inner(&outer);
    inner.setWindowModality(Qt::ApplicationModal);
    inner.setGeometry(40, 200, 200, 150);
    inner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inner));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &inner));
    QCOMPARE(help.Window()->windowHandle()->transientParent(), inner.windowHandle());
    QVERIFY(help.Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    inner.hide();
    QCOMPARE(help.Window()->windowHandle()->transientParent(), outer.windowHandle());
    QVERIFY(help.Window()->isVisible());
    outer.hide();
    QCOMPARE(help.Window()->windowHandle()->transientParent(), main.windowHandle());
    QVERIFY(!help.Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help.Window()->isVisible());
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &main));
    QCOMPARE(help.Window()->windowHandle()->transientParent(), main.windowHandle());
  }

  // A closed dialog's focus goes to the window that takes over (the
  // Effects List an effect's dialog was opened from), however often the
  // window manager hands it to the help on the way (as it picks the window
  // focused last, once or, busy, after the program's own hand-over). A
  // press in the help keeps the focus there; after a press elsewhere the
  // help keeps the focus it is given.
  void aClosedDialogsFocusGoesToTheWindowThatTakesOver() {
    QMainWindow main;
    main.setCentralWidget(new QWidget(&main));
    main.setGeometry(0, 0, 640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QDialog effects(&main);
    effects.setWindowModality(Qt::ApplicationModal);
    effects.setGeometry(20, 20, 200, 150);
    effects.show();
    QVERIFY(QTest::qWaitForWindowExposed(&effects));
    QDialog effect(&effects);
    effect.setWindowModality(Qt::ApplicationModal);
    effect.setGeometry(40, 200, 200, 150);
    effect.show();
    QVERIFY(QTest::qWaitForWindowExposed(&effect));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &effect));
    QWidget& window = *help.Window();
    effect.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), effect.windowHandle());
    effect.hide();
    QTRY_COMPARE(QGuiApplication::focusWindow(), effects.windowHandle());
    // The window manager gives the help the focus, and the focus arrives
    // there (perhaps to be passed on).
    const auto focus_help = [&window] {
      QSignalSpy focus_moved(qApp, &QGuiApplication::focusWindowChanged);
      window.activateWindow();
      return QTest::qWaitFor([&] {
        for (const QList<QVariant>& moved : focus_moved) {
          if (moved.front().value<QWindow*>() == window.windowHandle()) {
            return true;
          }
        }
        return false;
      });
    };
    for (int handed = 0; handed < 2; ++handed) {
      QVERIFY(focus_help());
      QTRY_COMPARE(QGuiApplication::focusWindow(), effects.windowHandle());
    }
    // The person clicks into the help, whose focus was passed on before
    // the click arrived.
    QVERIFY(focus_help());
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
    // Handed over again, then the person works in a third window: the
    // help's next focus is its own.
    effects.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), effects.windowHandle());
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &effects));
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
    effects.hide();
    QTRY_COMPARE(QGuiApplication::focusWindow(), main.windowHandle());
    QDialog other(&main);
    other.setGeometry(300, 20, 200, 150);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(focus_help());
    QTest::qWait(0);
    QCOMPARE(QGuiApplication::focusWindow(), window.windowHandle());
  }

  // A box that comes while the help is the active window (a second start's
  // report of a file it cannot open) belongs to the window the help stays
  // above, never to the help; F1 in the box makes the help transient for
  // the box, and no window owns a window that owns it (the window system
  // searched such a loop for good at the next click). So for a pop-up the
  // help owns itself: it is explained as the help is.
  void noWindowOwnsAWindowThatOwnsIt() {
    QMainWindow main;
    main.setCentralWidget(new QWidget(&main));
    main.setGeometry(0, 0, 640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &main));
    HelpWindow& window = *help.Window();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));

    QtUiHooks hooks;
    const QWidget* box_owner = nullptr;
    const QWindow* help_owner = nullptr;
    bool loop = true;
    QTimer::singleShot(0, &main, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) {
        return;
      }
      box_owner = OwnerOf(*box);
      // F1 in the box.
      help.Show(kCollection, HelpRequest::kContext, cmd::kUndo, box);
      help_owner = window.windowHandle()->transientParent();
      loop = IsOwnedBy(*box, window) && IsOwnedBy(window, *box);
      if (loop) {
        // Undone, so that closing the box does not search it for good.
        window.windowHandle()->setTransientParent(nullptr);
      }
      box->close();
    });
    hooks.ShowMessageBox(nullptr, "notes.txt cannot be opened", "Open Region", mb::kOk);
    QCOMPARE(box_owner, static_cast<const QWidget*>(&main));
    QVERIFY(!loop);
    QVERIFY(help_owner != nullptr && help_owner != main.windowHandle());

    // A pop-up of the help's own, over it, is explained as the help is:
    // the help stays where it stands, owned by none of its windows.
    QDialog own(&window);
    own.setGeometry(window.geometry().adjusted(20, 20, -20, -20));
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    const QRect before = window.frameGeometry();
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &own));
    QVERIFY(!IsOwnedBy(window, own));
    QCOMPARE(OwnerOf(own), static_cast<QWidget*>(&window));
    QCOMPARE(window.frameGeometry(), before);
  }

  // A tool window or an effect's dialog that opens over the help where the
  // program put it (an effect's dialog opened with Edit beside the Effects
  // List the help explains) has the help move clear of it, still beside
  // the window it explains; one the person moved stays where it is.
  void theHelpMovesClearOfAToolWindowOpenedOverIt() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog explained;
    explained.setWindowModality(Qt::ApplicationModal);
    explained.setGeometry(screen.center().x() - 150, screen.y() + 100, 300, 400);
    explained.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explained));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &explained));
    HelpWindow& window = *help.Window();
    for (const bool moved_by_hand : {false, true}) {
      QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &explained));
      if (moved_by_hand) {
        window.move(window.pos() - QPoint(0, 1));
      }
      const QRect before = window.frameGeometry();
      QWidget opened(&explained, Qt::Tool);
      opened.setGeometry(before.adjusted(10, 10, -10, -10) & screen);
      opened.show();
      QVERIFY(QTest::qWaitForWindowExposed(&opened));
      opened.activateWindow();
      QTRY_COMPARE(QGuiApplication::focusWindow(), opened.windowHandle());
      const QRect after = window.frameGeometry();
      if (moved_by_hand) {
        QCOMPARE(after, before);
      } else {
        QVERIFY2(!after.intersects(opened.frameGeometry()) &&
                     !after.intersects(explained.frameGeometry()) && screen.contains(after),
                 qPrintable(Describe(after)));
      }
    }
  }

  // Help on a dialog opened from a modal one (the Select Effect chooser
  // from the Effects List), that dialog then closed: a tool window opened
  // from the modal one over the help (the effect's dialog opened with
  // Edit) has the help move clear of both.
  void theHelpOfAClosedDialogMovesClearOfAToolWindowOpenedAfter() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog owner;
    owner.setWindowModality(Qt::ApplicationModal);
    owner.setGeometry(screen.center().x() - 150, screen.y() + 100, 300, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QDialog chooser(&owner);
    chooser.setWindowModality(Qt::ApplicationModal);
    chooser.setGeometry(owner.geometry().adjusted(40, 40, -40, -40));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &chooser));
    HelpWindow& window = *help.Window();
    chooser.hide();
    QCOMPARE(window.windowHandle()->transientParent(), owner.windowHandle());
    const QRect before = window.frameGeometry();
    QWidget opened(&owner, Qt::Tool);
    opened.setGeometry(before.adjusted(10, 10, -10, -10) & screen);
    opened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opened));
    opened.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), opened.windowHandle());
    const QRect after = window.frameGeometry();
    QVERIFY2(!after.intersects(opened.frameGeometry()) &&
                 !after.intersects(owner.frameGeometry()) && screen.contains(after),
             qPrintable(Describe(after)));
  }

  // The dialog the help explains, still taking its place (centred over a
  // main window being maximised, on a busy machine after the help came),
  // comes to stand a pixel over the help: the help, where the program put
  // it, moves clear again. Sized by the person, it stays.
  void theHelpFollowsTheDialogItExplainsTakingItsPlace() {
    QDialog explained;
    explained.setWindowModality(Qt::ApplicationModal);
    explained.setGeometry(250, 300, 276, 243);
    explained.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explained));
    QtHelpService help;
    HelpWindow* window = nullptr;
    for (const bool moved_by_hand : {false, true}) {
      explained.move(250, 300);
      QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &explained));
      window = help.Window();
      const QRect placed = window->frameGeometry();
      const QRect dialog = explained.frameGeometry();
      QVERIFY2(!placed.intersects(dialog), qPrintable(Describe(placed)));
      // The dialog's move that takes it one pixel over the help, from
      // whichever side the help stands on.
      QPoint over;
      if (placed.left() > dialog.right()) {
        over = QPoint(placed.left() - dialog.right(), 0);
      } else if (placed.right() < dialog.left()) {
        over = QPoint(placed.right() - dialog.left(), 0);
      } else if (placed.top() > dialog.bottom()) {
        over = QPoint(0, placed.top() - dialog.bottom());
      } else {
        over = QPoint(0, placed.bottom() - dialog.top());
      }
      if (moved_by_hand) {
        // Made narrower or lower by the person, along the edge the dialog
        // comes over.
        window->resize(window->size() - (over.x() == 0 ? QSize(10, 0) : QSize(0, 10)));
      }
      const QRect before = window->frameGeometry();
      explained.move(explained.pos() + over);
      QVERIFY(explained.frameGeometry().intersects(before));
      if (moved_by_hand) {
        QTest::qWait(0);
        QCOMPARE(window->frameGeometry(), before);
      } else {
        QTRY_VERIFY2(!window->frameGeometry().intersects(explained.frameGeometry()),
                     qPrintable(Describe(window->frameGeometry())));
      }
    }
  }

  // A dialog opened from a modal one (an effect's dialog from the Effects
  // List): the help goes beside the dialog it explains, not beside the
  // modal one, and is usable beside both.
  void besideTheDialogItExplainsNotItsModalOwner() {
    QDialog owner;
    owner.setWindowModality(Qt::ApplicationModal);
    owner.setGeometry(20, 20, 300, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QDialog explained(&owner);
    explained.setGeometry(330, 20, 300, 400);
    explained.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explained));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &explained));
    const QRect place = help.Window()->frameGeometry();
    QVERIFY2(!place.intersects(explained.frameGeometry()), qPrintable(Describe(place)));
    QVERIFY(explained.screen()->availableGeometry().contains(place));
    QCOMPARE(help.Window()->windowHandle()->transientParent(), explained.windowHandle());
  }

  // An effect's dialog beside its Effects List, a tool window shown on its
  // other side: the help takes the free room below them, clear of all
  // three, rather than the column beside the dialog where the tool window
  // stands.
  void clearOfTheOwnerAndOfTheToolWindowsShown() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog owner;
    owner.setWindowModality(Qt::ApplicationModal);
    owner.setGeometry(screen.x(), screen.y(), 300, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QDialog explained(&owner);
    explained.setGeometry(screen.x() + 300, screen.y(), screen.width() - 600, 400);
    explained.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explained));
    QWidget tool(nullptr, Qt::Tool);
    tool.setGeometry(screen.right() + 1 - 300, screen.y(), 300, 300);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &explained));
    const QRect place = help.Window()->frameGeometry();
    for (const QWidget* window :
         {static_cast<QWidget*>(&owner), static_cast<QWidget*>(&explained), &tool}) {
      QVERIFY2(!place.intersects(window->frameGeometry()),
               qPrintable(Describe(place) + QStringLiteral(" meets ") +
                          Describe(window->frameGeometry())));
    }
    QVERIFY(screen.contains(place));
  }

  // From the main window the help covers its work area, not its menu bar
  // and toolbars, which stay clickable.
  void fromTheMainWindowTheMenuBarAndToolbarsStayFree() {
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("New"));
    main.setCentralWidget(new QWidget);  // the main window's
    main.setGeometry(main.screen()->availableGeometry());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &main));
    const QRect place = help.Window()->frameGeometry();
    const QWidget* work = main.centralWidget();
    QVERIFY2(QRect(work->mapToGlobal(QPoint(0, 0)), work->size()).contains(place),
             qPrintable(Describe(place)));
    QVERIFY(!help.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  // The main window restored from a screen-filling size: the help over
  // its work area where the program put it is placed again within the
  // smaller work area, clear of its title bar and menu bar.
  void overTheMainWindowItStaysInTheWorkAreaAsTheWindowIsRestored() {
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.setCentralWidget(new QWidget);  // the main window's
    const QRect screen = main.screen()->availableGeometry();
    main.setGeometry(screen);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &main));
    main.setGeometry(screen.adjusted(100, 80, -40, -20));
    const QWidget* work = main.centralWidget();
    QTRY_VERIFY2(QRect(work->mapToGlobal(QPoint(0, 0)), work->size())
                     .contains(help.Window()->frameGeometry()),
                 qPrintable(Describe(help.Window()->frameGeometry())));
  }

  // A size the program made the window to fit beside one window is not
  // its size beside the next; a size the person gave it is.
  void theSizeIsThePersonsNotTheLastPlacements() {
    QDialog roomy;
    roomy.setGeometry(0, 0, 300, 550);
    roomy.show();
    QDialog wide;
    wide.setGeometry(0, 0, 500, 550);
    wide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wide));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, nullptr));
    HelpWindow* window = help.Window();
    const QSize persons(400, 300);
    window->resize(persons);  // as the person sizes it
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &roomy));
    QCOMPARE(window->size(), persons);
    QCOMPARE(window->frameGeometry().left(), roomy.frameGeometry().right() + 1);
    // Narrower beside the wide one, less room on its right.
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &wide));
    QVERIFY2(window->width() < persons.width() || window->height() < persons.height(),
             qPrintable(Describe(window->frameGeometry())));
    QVERIFY(!window->frameGeometry().intersects(wide.frameGeometry()));
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &roomy));
    QCOMPARE(window->size(), persons);
  }

  // In the strips a small screen leaves the help is placed at the least
  // size the placement promises, and can be made that small by hand; the
  // page folds in among the tabs and gets the window's room.
  void atTheLeastSizeThePageGetsTheRoom_data() {
    QTest::addColumn<QSize>("free");  // the room left beside the dialog
    QTest::newRow("a column as narrow as the least size") << QSize(kHelpMinimumWidth, 0);
    QTest::newRow("a strip as low as the least size") << QSize(0, kHelpMinimumHeight);
  }
  void atTheLeastSizeThePageGetsTheRoom() {
    QFETCH(QSize, free);
    // The dialog's frame over the screen but for the room left free.
    QDialog dialog;
    const QRect screen = dialog.screen()->availableGeometry();
    const QRect outer(screen.topLeft(), screen.size() - free);
    dialog.setGeometry(outer);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    const QRect inside = dialog.geometry();
    dialog.setGeometry(outer.marginsRemoved(
        QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                 frame.right() - inside.right(), frame.bottom() - inside.bottom())));
    QTRY_COMPARE(dialog.frameGeometry(), outer);
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kContext, cmd::kUndo, &dialog));
    HelpWindow* window = help.Window();
    const QRect place = window->frameGeometry();
    QVERIFY2(!place.intersects(dialog.frameGeometry()), qPrintable(Describe(place)));
    QVERIFY(screen.contains(place));
    QCOMPARE(free.width() > 0 ? place.width() : place.height(),
             free.width() > 0 ? kHelpMinimumWidth : kHelpMinimumHeight);
    // By hand, down to the least size and no smaller.
    window->resize(1, 1);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(kHelpMinimumWidth, kHelpMinimumHeight));
    const auto* page = window->findChild<QTextBrowser*>();
    QTRY_VERIFY(page->isVisible());
    QVERIFY2(page->height() * 3 >= window->height() * 2 && page->width() * 5 >= window->width() * 4,
             qPrintable(Describe(page->geometry())));
    QCOMPARE(window->CurrentPage().fileName(), QStringLiteral("command_%1.html").arg(cmd::kUndo));
    // The index is a tab away.
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &dialog));
    QCOMPARE(testing::ShownHelpTab(*window), QStringLiteral("Index"));
    // Made wide again by hand and placed beside a small window: the page
    // beside the tabs, the index still the tab shown.
    window->resize(700, 500);
    QTRY_COMPARE(window->size(), QSize(700, 500));
    QDialog small;
    small.setGeometry(screen.x() + 20, screen.y() + 20, 100, 100);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    QVERIFY(help.Show(kCollection, HelpRequest::kContext, cmd::kUndo, &small));
    QCOMPARE(window->size(), QSize(700, 500));
    QCOMPARE(testing::ShownHelpTab(*window), QStringLiteral("Index"));
    QTRY_VERIFY(page->isVisible());
  }

  // A size the person gave the help lasts to the next start, whether the
  // help was closed or left open at the end; beside a window with less
  // room it is made smaller to fit.
  void thePersonsSizeLastsToTheNextStart_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("closed by the person") << true;
    QTest::newRow("left open at the end") << false;
  }
  void thePersonsSizeLastsToTheNextStart() {
    QFETCH(bool, closed);
    testing::MemorySettingsStore settings;
    QDialog narrow;
    narrow.setGeometry(0, 0, 200, 300);
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    const QSize persons(420, 330);
    {
      QtHelpService help;
      QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &narrow));
      help.Window()->resize(persons);  // as the person sizes it
      QTRY_COMPARE(help.Window()->size(), persons);
      if (closed) {
        help.Window()->close();
      }
    }
    {
      QtHelpService help;  // as the next start makes it
      QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &narrow));
      QCOMPARE(help.Window()->size(), persons);
    }
    QDialog wide;
    const QRect screen = wide.screen()->availableGeometry();
    wide.setGeometry(screen.adjusted(0, 0, -300, -300));
    wide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wide));
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, &wide));
    const QRect place = help.Window()->frameGeometry();
    const QSize size = help.Window()->size();
    QVERIFY2(!place.intersects(wide.frameGeometry()) && screen.contains(place) &&
                 size.width() <= persons.width() && size.height() <= persons.height() &&
                 size != persons,
             qPrintable(Describe(place)));
  }

  // The index opens at its own page, not at the topic shown last.
  void theIndexOpensAtItsOwnPage() {
    QtHelpService help;
    QVERIFY(help.Show(kCollection, HelpRequest::kContext, cmd::kUndo, nullptr));
    QCOMPARE(help.Window()->CurrentPage().fileName(),
             QStringLiteral("command_%1.html").arg(cmd::kUndo));
    QVERIFY(help.Show(kCollection, HelpRequest::kIndex, 0, nullptr));
    QCOMPARE(help.Window()->CurrentPage().fileName(), QStringLiteral("index.html"));
    QCOMPARE(testing::ShownHelpTab(*help.Window()), QStringLiteral("Index"));
  }

 private:
  QTemporaryDir cache_;
};

}  // namespace captrix

QTEST_MAIN(captrix::HelpWindowTest)
#include "help_window_test.moc"
