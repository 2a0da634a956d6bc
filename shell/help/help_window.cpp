#include "shell/help/help_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/help/help_placement.h"
#include "shell/help/help_topic_ids.h"
#include "shell/support/qt_rect.h"
#include "shell/support/qt_text.h"
#include "shell/support/transient_for_x11.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"

namespace captrix {
namespace {

// The least width of the window's inside that holds the tabs (260) beside
// a page (300); a narrower window folds the page in among the tabs.
constexpr int kHelpSideBySideWidth = 560;

// The size the person gave the window in an earlier run, when the settings
// hold a usable one; else its own.
QSize StoredHelpSize() {
  // Anything the settings hold is taken as no more than a size a screen
  // could show.
  constexpr std::uint32_t kLargest = 16384;
  const std::uint32_t width = ReadSetting(kHelpWindowWidth);
  const std::uint32_t height = ReadSetting(kHelpWindowHeight);
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    return {static_cast<int>(kHelpWindowWidth.default_value),
            static_cast<int>(kHelpWindowHeight.default_value)};
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

// How often the window, once shown, is placed again when the window
// manager has put it partly off the screen: enough for its frame to
// settle, never a loop against it.
constexpr int kPlaceChecks = 3;

// A page browser that reads the collection's own pages from the engine.
class HelpBrowser final : public QTextBrowser {
 public:
  HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String("qthelp")) {
      return engine_.fileData(name);
    }
    return QTextBrowser::loadResource(type, name);
  }

 private:
  QHelpEngine& engine_;
};

// The dialogs shown that `explained` belongs to, the nearest first: its
// owner's and theirs in turn, or the modal dialog a tool window serves as
// its transient window.
std::vector<const QWidget*> OwnersOf(const QWidget& explained) {
  std::vector<const QWidget*> owners;
  for (const QWidget* owner = OwnerOf(explained);
       owner != nullptr && qobject_cast<const QDialog*>(owner) != nullptr && owner->isVisible() &&
       std::find(owners.begin(), owners.end(), owner) == owners.end();
       owner = OwnerOf(*owner)) {
    owners.push_back(owner);
  }
  return owners;
}

// A widget's rectangle on the screen.
Rect GlobalRectOf(const QWidget& widget) {
  return RectOf(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

// What a person works with in `window`: its title bar and every button and
// field shown, or, of a main window, its title bar, menu bar and toolbars.
void AddControlsOf(const QWidget& window, std::vector<Rect>& controls) {
  const QRect outer = OuterRectOf(window);
  const int client_top = window.mapToGlobal(QPoint(0, 0)).y();
  if (client_top > outer.top()) {
    controls.push_back(
        RectOf(QRect(outer.left(), outer.top(), outer.width(), client_top - outer.top())));
  }
  const auto add_shown = [&](const QWidget* widget) {
    if (widget != nullptr && widget->isVisible()) {
      controls.push_back(GlobalRectOf(*widget));
    }
  };
  if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
    add_shown(main->menuWidget());
    for (const QToolBar* bar : main->findChildren<const QToolBar*>()) {
      add_shown(bar);
    }
    return;
  }
  for (const QWidget* child : window.findChildren<const QWidget*>()) {
    if (qobject_cast<const QAbstractButton*>(child) != nullptr ||
        qobject_cast<const QLineEdit*>(child) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(child) != nullptr ||
        qobject_cast<const QComboBox*>(child) != nullptr ||
        qobject_cast<const QAbstractItemView*>(child) != nullptr ||
        (qobject_cast<const QAbstractSlider*>(child) != nullptr &&
         qobject_cast<const QScrollBar*>(child) == nullptr)) {
      add_shown(child);
    }
  }
}

}  // namespace

QString SearchIndexFolder(const QString& collection) {
  const QFileInfo file(collection);
  return file.absoluteDir().filePath(QLatin1Char('.') + file.completeBaseName());
}

HelpWindow::HelpWindow(const QString& collection, const QString& index_home)
    : index_home_(index_home),
      engine_(new QHelpEngine(collection, this)),  // a child of this window
      splitter_(new QSplitter(this)),              // the central widget, set below
      tabs_(new QTabWidget),                       // given to the splitter below
      index_filter_(nullptr),
      browser_(nullptr),
      index_tab_(nullptr),
      shown_tab_(nullptr),
      side_tab_(nullptr),
      search_problem_(new QLabel) {  // given to the search tab below
  setObjectName(QStringLiteral("CaptrixHelp"));
  // It stands for the system's help program: a box that comes while it is
  // the active window belongs to the window it stays above, so that it
  // never owns a window it comes to be transient for.
  OwnNoWindows(*this);
  setWindowTitle(QString::fromLatin1(kHelpWindowTitle));
  engine_->setReadOnly(true);
  // Made before the set-up, whose end starts the indexing.
  connect(engine_->searchEngine(), &QHelpSearchEngine::indexingFinished, this,
          [this] { CheckSearchIndex(); });
  readable_ = engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

  browser_ = new HelpBrowser(*engine_, splitter_);
  shown_tab_ = browser_;
  side_tab_ = engine_->contentWidget();
  index_tab_ = MakeIndexTab();
  tabs_->addTab(engine_->contentWidget(), tr("Contents"));
  tabs_->addTab(index_tab_, tr("Index"));
  tabs_->addTab(MakeSearchTab(), tr("Search"));
  tabs_->setUsesScrollButtons(true);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (!arranging_) {
      ShowTab(tabs_->currentWidget());
    }
  });
  splitter_->insertWidget(0, tabs_);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);
  splitter_->setSizes({260, 640});
  setCentralWidget(splitter_);
  HoldLeastSize(FrameMarginsOf(*this));
  wanted_size_ = StoredHelpSize().expandedTo(minimumSize());
  ArrangeFor(wanted_size_.width());
  resize(wanted_size_);
  placed_size_ = size();

  connect(engine_->contentWidget(), &QHelpContentWidget::linkActivated, this,
          [this](const QUrl& url) { Open(url); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* focused) { FocusMovedTo(focused); });
}

HelpWindow::~HelpWindow() {
  // Help left open at the end keeps the size it had.
  if (isVisible()) {
    KeepPersonsSize();
  }
}

QWidget* HelpWindow::MakeIndexTab() {
  auto* tab = new QWidget;  // given to the tabs
  auto* layout = new QVBoxLayout(tab);
  auto* label = new QLabel(tr("&Look for:"), tab);
  index_filter_ = new QLineEdit(tab);
  label->setBuddy(index_filter_);
  QHelpIndexWidget* index = engine_->indexWidget();
  layout->addWidget(label);
  layout->addWidget(index_filter_);
  layout->addWidget(index);
  connect(index_filter_, &QLineEdit::textChanged, index,
          [index](const QString& text) { index->filterIndices(text); });
  connect(index_filter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document, const QString&) { Open(document.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty()) {
              Open(documents.front().url);
            }
          });
  return tab;
}

QWidget* HelpWindow::MakeSearchTab() {
  auto* tab = new QWidget;  // given to the tabs
  auto* layout = new QVBoxLayout(tab);
  QHelpSearchEngine* search = engine_->searchEngine();
  QHelpSearchQueryWidget* query = search->queryWidget();
  search_problem_->setObjectName(QStringLiteral("SearchProblem"));
  search_problem_->setWordWrap(true);
  search_problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  search_problem_->hide();
  layout->addWidget(search_problem_);
  layout->addWidget(query);
  layout->addWidget(search->resultWidget(), 1);
  connect(query, &QHelpSearchQueryWidget::search, search,
          [search, query] { search->search(query->searchInput()); });
  connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
          [this](const QUrl& url) { Open(url); });
  return tab;
}

void HelpWindow::CheckSearchIndex() {
  // The index is a database the indexer writes into its folder; none there
  // once it finished means it could not write one, and every search would
  // find nothing.
  const QString folder = SearchIndexFolder(engine_->collectionFile());
  if (!QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) {
    search_problem_->hide();
    return;
  }
  // The user's own folder, where the index belongs, rather than the
  // installed one, which is no one's to write.
  const QString named = index_home_.isEmpty() ? folder : index_home_;
  search_problem_->setText(tr("Search cannot find anything: its index could not be written in %1.")
                               .arg(QDir::toNativeSeparators(named)));
  search_problem_->show();
}

QString HelpWindow::SearchProblem() const {
  return search_problem_->isHidden() ? QString() : search_problem_->text();
}

QUrl HelpWindow::PageUrl(std::string_view page) const {
  return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                  .arg(ToQString(kHelpNamespace), ToQString(kHelpVirtualFolder), ToQString(page)));
}

void HelpWindow::Open(const QUrl& url) {
  ShowTab(browser_);
  browser_->setSource(url);
  if (const QModelIndex entry = engine_->contentWidget()->indexOf(url); entry.isValid()) {
    engine_->contentWidget()->setCurrentIndex(entry);
  }
}

void HelpWindow::ShowPage(std::string_view page) {
  Open(PageUrl(page));
}

void HelpWindow::ShowContents() {
  ShowPage(kHelpContentsPage);
  ShowTab(engine_->contentWidget());
}

void HelpWindow::ShowIndex() {
  // The index's own page, not the topic asked for last.
  ShowPage(kHelpContentsPage);
  ShowTab(index_tab_);
  index_filter_->setFocus();
  index_filter_->selectAll();
}

bool HelpWindow::ShowContext(unsigned id) {
  const QList<QHelpLink> topics =
      engine_->documentsForIdentifier(QString::fromStdString(HelpContextIdentifier(id)));
  if (topics.isEmpty()) {
    ShowContents();
    return false;
  }
  Open(topics.front().url);
  return true;
}

void HelpWindow::Present(const QWidget* explained) {
  if (isMinimized()) {
    showNormal();
  }
  KeepPersonsSize();
  // A window of the help's own (a pop-up of it) is explained as the help
  // is: the help cannot stay above a window it owns.
  if (explained != nullptr && IsOwnedBy(*explained, *this)) {
    explained = this;
  }
  // Placed before its native window is made, which then appears where it
  // was placed.
  if (explained != nullptr && explained != this) {
    explained_ = explained;
    PlaceBeside(*explained);
    // Above the explained window, the main window too: a click into it
    // would otherwise hide the help behind it.
    BeTransientFor(explained->window());
  } else {
    BeTransientFor(ModalDialog());
  }
  KeepAboveTheModalDialog();
  place_checks_ = kPlaceChecks;
  show();
  TellTheWindowManagerItsOwner();
  raise();
  activateWindow();
}

QWidget* HelpWindow::WindowAfter(const QWidget& closed) const {
  for (QWidget* owner = closed.parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
    owner = owner->window();
    if (owner != this && owner->isVisible()) {
      return owner;
    }
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window != &closed && window->isVisible() &&
        qobject_cast<QMainWindow*>(window) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

QWidget* HelpWindow::ModalDialog() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != this ? modal : nullptr;
}

void HelpWindow::BeTransientFor(QWidget* wanted) {
  // Never transient for a window it owns: that would be a loop of owners.
  QWidget* window = OwnerWithoutLoop(*this, wanted);
  if (transient_for_ != nullptr && transient_for_ != window) {
    transient_for_->removeEventFilter(this);
    if (QWindow* old = transient_for_->windowHandle()) {
      old->removeEventFilter(this);
    }
  }
  transient_for_ = window;
  if (window != nullptr) {
    window->installEventFilter(this);
    // Its native window sees every click into it, whichever child takes it.
    if (QWindow* native = window->windowHandle()) {
      native->installEventFilter(this);
    }
  }
  // A modal dialog blocks every window that is not its own; the help
  // window, made transient for the dialog or a window of it, stays usable
  // beside it. The window manager keeps it above that window, and above
  // no other.
  winId();  // the native window, whose transient parent is set here
  if (QWindow* handle = windowHandle()) {
    QWindow* parent = window != nullptr ? window->windowHandle() : nullptr;
    if (handle->transientParent() != parent) {
      handle->setTransientParent(parent);
    }
  }
  TellTheWindowManagerItsOwner();
}

void HelpWindow::TellTheWindowManagerItsOwner() {
  // Qt tells the window manager of the transient parent of a dialog or a
  // tool window only, not of a main window's such as the help. Told, it
  // keeps the help above that window however the window is raised: by a
  // click on the main window's title bar, which the program does not see,
  // or with a dialog opened over it (the Select Effect chooser over the
  // Effects List raised the Effects List and the main window over the
  // help).
  QWindow* handle = windowHandle();
  if (handle == nullptr || !isVisible()) {
    return;
  }
  TellTransientFor(*handle, transient_for_ != nullptr ? transient_for_->windowHandle() : nullptr);
}

void HelpWindow::KeepAboveTheModalDialog() {
  // The window manager raises a modal dialog above its own transient
  // windows when its blocked owner is clicked: the help explaining it is
  // kept above while it is the modal dialog up and has the focus. The
  // native window's own state, not the widget's flags, whose change would
  // hide and show the window again.
  winId();
  QWindow* handle = windowHandle();
  if (handle == nullptr) {
    return;
  }
  const bool above =
      transient_for_ != nullptr && transient_for_ == ModalDialog() &&
      (QGuiApplication::focusWindow() == nullptr || QGuiApplication::focusWindow() == handle ||
       QGuiApplication::focusWindow() == transient_for_->windowHandle());
  if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != above) {
    handle->setFlag(Qt::WindowStaysOnTopHint, above);
  }
}

void HelpWindow::FocusMovedTo(QWindow* focused) {
  const QWindow* handle = windowHandle();
  if (focused == nullptr || handle == nullptr) {
    return;
  }
  // The focus a closed explained window had, handed here by the window
  // manager, goes on to the window that took over.
  if (!isVisible() || hand_over_.PassOn(focused) || focused == handle) {
    return;
  }
  KeepAboveTheModalDialog();
  // One of the program's dialogs or tool windows that took the focus
  // (opened, or handed it by a closed one), other than the one explained,
  // comes above the help, which the window manager may have restacked as
  // it left the top. The window the help stays above, raised as it took
  // the focus, has the help raised above it again.
  if (focused != handle->transientParent() &&
      (focused->type() == Qt::Dialog || focused->type() == Qt::Tool)) {
    focused->raise();
  } else if (focused == handle->transientParent()) {
    raise();
  }
  // A tool window or an effect's dialog that opened over the help (an
  // effect's dialog opened with Edit beside the Effects List the help
  // explains) would hide it, and go under it at a click on the help: the
  // help, where the program put it, moves clear of it.
  if (const QWidget* opened = TopLevelOf(focused);
      opened != nullptr && focused != handle->transientParent() &&
      opened->windowType() == Qt::Tool && explained_ != nullptr && explained_->isVisible() &&
      OuterRectOf(*this) == placed_rect_ && OuterRectOf(*opened).intersects(placed_rect_)) {
    PlaceBeside(*explained_);
  }
}

void HelpWindow::CheckOnScreen() {
  if (placing_ || place_checks_ <= 0 || explained_ == nullptr || !isVisible() || !IsFramed(*this) ||
      screen() == nullptr) {
    return;
  }
  // A size the program did not give it is the person's, and so is where
  // the window now lies.
  if (size() != placed_size_ || screen()->availableGeometry().contains(OuterRectOf(*this))) {
    // Framed where it belongs; where the person moves it later is theirs.
    place_checks_ = 0;
    return;
  }
  --place_checks_;
  PlaceBeside(*explained_);
}

void HelpWindow::KeepPersonsSize() {
  // Read when asked for, not as sizes came: the window system may report a
  // size it had before the program's last one.
  if (size() == placed_size_ ||
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
    return;
  }
  wanted_size_ = size();
  placed_size_ = size();
  WriteSetting(kHelpWindowWidth, static_cast<std::uint32_t>(wanted_size_.width()));
  WriteSetting(kHelpWindowHeight, static_cast<std::uint32_t>(wanted_size_.height()));
}

void HelpWindow::hideEvent(QHideEvent* event) {
  // Closed by the person: its size is read while it is still the one
  // shown.
  KeepPersonsSize();
  hand_over_.Stop();
  QMainWindow::hideEvent(event);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The explained window gone, the help stays above the window that takes
  // the focus then (the dialog it was opened from, or the main window), so
  // that it is not hidden behind the program.
  if (watched == transient_for_ && event->type() == QEvent::Hide) {
    const QWindow* focused = QGuiApplication::focusWindow();
    const bool had_focus = focused == nullptr || focused == transient_for_->windowHandle() ||
                           focused == windowHandle();
    QWidget* next = WindowAfter(*transient_for_);
    BeTransientFor(next);
    // Above all others no longer; the window that takes over gets the
    // focus the closed one had (the window manager may hand it to the
    // help, which that window no longer blocks), and the help then comes
    // above it (FocusMovedTo).
    if (QWindow* handle = windowHandle();
        handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint)) {
      handle->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    if (had_focus && next != nullptr) {
      hand_over_.Start(*next);
    }
  } else if (transient_for_ != nullptr && watched == transient_for_->windowHandle() &&
             event->type() == QEvent::MouseButtonPress && isVisible() && !isMinimized()) {
    // A click into that window, which the window manager raised: the help
    // comes back above it, the focus left where the click put it.
    raise();
  } else if (watched == transient_for_ &&
             (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    KeepClearOfTheExplainedWindow();
  }
  return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::KeepClearOfTheExplainedWindow() {
  // A dialog still taking its place (centred over a main window that the
  // window manager maximises meanwhile) can come to stand over the help
  // placed beside it; where the program put it, the help follows. The
  // main window's work area holds the help by design.
  if (placing_ || !isVisible() || explained_ == nullptr ||
      explained_->window() != transient_for_.data() ||
      qobject_cast<const QMainWindow*>(transient_for_.data()) != nullptr ||
      OuterRectOf(*this) != placed_rect_ ||
      !OuterRectOf(*transient_for_).intersects(placed_rect_)) {
    return;
  }
  PlaceBeside(*explained_);
}

bool HelpWindow::event(QEvent* event) {
  // Placed before the window manager framed it, with another window's
  // frame standing in for its own: placed again with its own.
  if (placed_unframed_ && explained_ != nullptr && IsFramed(*this)) {
    placed_unframed_ = false;
    PlaceBeside(*explained_);
  }
  if (event->type() == QEvent::Resize && !placing_) {
    ArrangeFor(size().width());
  }
  // Where the window manager has put it, once shown: on the screen, or
  // placed again.
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
      CheckOnScreen();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void HelpWindow::ArrangeFor(int width) {
  const bool fold = width < kHelpSideBySideWidth;
  if (fold == Folded()) {
    return;
  }
  {
    const QScopedValueRollback arranging(arranging_, true);
    if (fold) {
      tabs_->insertTab(0, browser_, tr("Page"));
    } else {
      tabs_->removeTab(tabs_->indexOf(browser_));
      splitter_->addWidget(browser_);
      browser_->show();  // hidden by the tabs while another was shown
      splitter_->setSizes({260, 640});
    }
    tabs_->setCurrentWidget(fold ? shown_tab_ : side_tab_);
  }
}

bool HelpWindow::Folded() const {
  return tabs_->indexOf(browser_) >= 0;
}

void HelpWindow::ShowTab(QWidget* tab) {
  shown_tab_ = tab;
  if (tab != browser_) {
    side_tab_ = tab;
  }
  // Beside the tabs the page is always shown, with the tab shown before.
  if (tab != browser_ || Folded()) {
    tabs_->setCurrentWidget(tab);
  }
}

void HelpWindow::HoldLeastSize(const QMargins& frame) {
  setMinimumSize(QSize(kHelpMinimumWidth, kHelpMinimumHeight).shrunkBy(frame));
}

void HelpWindow::PlaceBeside(const QWidget& explained) {
  const QScreen* screen = explained.screen();
  if (screen == nullptr) {
    return;
  }
  const QMargins frame = FrameMarginsOf(*this);
  HoldLeastSize(frame);
  HelpPlacement placement;
  placement.explained = RectOf(OuterRectOf(explained));
  // The main window's work area may be covered, its menu bar and toolbars
  // not.
  if (const auto* main = qobject_cast<const QMainWindow*>(&explained);
      main != nullptr && main->centralWidget() != nullptr) {
    const QWidget* work = main->centralWidget();
    placement.open = RectOf(QRect(work->mapToGlobal(QPoint(0, 0)), work->size()));
    // The regions' windows there are worked in beside the help; one
    // maximised fills the work area, which then has no room beside it.
    if (const auto* area = qobject_cast<const QMdiArea*>(work)) {
      for (const QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->isVisible() && !sub->isMinimized() && !sub->isMaximized()) {
          placement.in_use.push_back(GlobalRectOf(*sub));
        }
      }
    }
  }
  // The dialogs it belongs to, and then the tool windows shown, are kept
  // clear too.
  const std::vector<const QWidget*> owners = OwnersOf(explained);
  for (const QWidget* owner : owners) {
    placement.owners.push_back(RectOf(OuterRectOf(*owner)));
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::Tool && window->isVisible() && !window->isMinimized() &&
        window != this && window != &explained &&
        std::find(owners.begin(), owners.end(), window) == owners.end()) {
      placement.tools.push_back(RectOf(OuterRectOf(*window)));
    }
  }
  // What a person works with there, and the main window's menus and
  // toolbars, covered the fewest where the help must cover something.
  AddControlsOf(*explained.window(), placement.controls.explained);
  for (const QWidget* owner : owners) {
    AddControlsOf(*owner, placement.controls.owners);
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible() && !window->isMinimized() &&
        window != explained.window() &&
        std::find(owners.begin(), owners.end(), window) == owners.end() &&
        (window->windowType() == Qt::Tool || qobject_cast<const QMainWindow*>(window) != nullptr)) {
      AddControlsOf(*window, placement.controls.others);
    }
  }
  const QSize wanted = wanted_size_.grownBy(frame);
  placement.wanted = {wanted.width(), wanted.height()};
  placement.screen = RectOf(screen->availableGeometry());
  // Never less than the window can be made in the arrangement its width
  // gives it: Qt would make it more, past the screen's edge.
  const auto least_for = [&](int width) {
    ArrangeFor(width - frame.left() - frame.right());
    if (layout() != nullptr) {
      layout()->activate();
    }
    const QSize own = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    return HelpSize{std::max(own.width(), kHelpMinimumWidth),
                    std::max(own.height(), kHelpMinimumHeight)};
  };
  placement.least = least_for(kHelpMinimumWidth);
  Rect place = PlaceHelp(placement);
  const auto holds = [](const Rect& rect, HelpSize least) {
    return rect.Width() >= least.width && rect.Height() >= least.height;
  };
  if (const HelpSize least = least_for(place.Width()); !holds(place, least)) {
    // The tabs beside the page need more room than the room found: folded,
    // the page among the tabs, the window holds less and still fits there.
    HelpPlacement folded = placement;
    const int folded_width = kHelpSideBySideWidth - 1 + frame.left() + frame.right();
    folded.wanted.width = std::min(folded.wanted.width, folded_width);
    folded.least = least_for(std::min(place.Width(), folded_width));
    if (const Rect folded_place = PlaceHelp(folded); holds(folded_place, folded.least)) {
      place = folded_place;
    } else {
      placement.least = least;
      place = PlaceHelp(placement);
    }
    ArrangeFor(place.Width() - frame.left() - frame.right());
  }
  {
    const QScopedValueRollback placing(placing_, true);
    SetOuterRect(*this, ToQRect(place));
  }
  placed_rect_ = ToQRect(place);
  placed_size_ = size();
  placed_unframed_ = !IsFramed(*this);
}

QUrl HelpWindow::CurrentPage() const {
  return browser_->source();
}

void HelpWindow::UpdateTitle() {
  const QString page = browser_->documentTitle();
  const QString title = QString::fromLatin1(kHelpWindowTitle);
  setWindowTitle(page.isEmpty() || page == title ? title : page + QStringLiteral(" - ") + title);
}

}  // namespace captrix
