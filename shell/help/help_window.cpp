#include "shell/help/help_window.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdint>

#include "shell/help/help_topic_ids.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"

// The help window's pages and tabs; where it stands is in
// help_window_place.cpp and help_window_follow.cpp, what it stays above in
// help_window_stacking.cpp.

namespace captrix {
namespace {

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
  // The search's row (its label, field and button) is wider than the
  // narrowest column the help is placed in: there it scrolls sideways
  // rather than hold the whole window wider.
  auto* search_tab = new QScrollArea;  // given to the tabs
  search_tab->setWidget(MakeSearchTab());
  search_tab->setWidgetResizable(true);
  search_tab->setFrameShape(QFrame::NoFrame);
  search_tab->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabs_->addTab(search_tab, tr("Search"));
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

QUrl HelpWindow::CurrentPage() const {
  return browser_->source();
}

void HelpWindow::UpdateTitle() {
  const QString page = browser_->documentTitle();
  const QString title = QString::fromLatin1(kHelpWindowTitle);
  setWindowTitle(page.isEmpty() || page == title ? title : page + QStringLiteral(" - ") + title);
}

}  // namespace captrix
