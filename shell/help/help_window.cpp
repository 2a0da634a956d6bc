#include "shell/help/help_window.h"

#include <QApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "shell/help/help_topic_ids.h"
#include "shell/support/qt_text.h"

namespace captrix {
namespace {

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

HelpWindow::HelpWindow(const QString& collection)
    : engine_(new QHelpEngine(collection, this)),  // a child of this window
      tabs_(new QTabWidget),                       // given to the splitter below
      index_filter_(nullptr),
      browser_(nullptr) {
  setObjectName(QStringLiteral("CaptrixHelp"));
  setWindowTitle(QString::fromLatin1(kHelpWindowTitle));
  engine_->setReadOnly(true);
  engine_->searchEngine();  // made before the set-up, whose end starts the indexing
  readable_ = engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

  auto* splitter = new QSplitter(this);  // the central widget of this window
  browser_ = new HelpBrowser(*engine_, splitter);
  tabs_->addTab(engine_->contentWidget(), tr("Contents"));
  tabs_->addTab(MakeIndexTab(), tr("Index"));
  tabs_->addTab(MakeSearchTab(), tr("Search"));
  splitter->insertWidget(0, tabs_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 640});
  setCentralWidget(splitter);
  resize(900, 650);

  connect(engine_->contentWidget(), &QHelpContentWidget::linkActivated, this,
          [this](const QUrl& url) { Open(url); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
}

HelpWindow::~HelpWindow() = default;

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
  layout->addWidget(query);
  layout->addWidget(search->resultWidget(), 1);
  connect(query, &QHelpSearchQueryWidget::search, search,
          [search, query] { search->search(query->searchInput()); });
  connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
          [this](const QUrl& url) { Open(url); });
  return tab;
}

QUrl HelpWindow::PageUrl(std::string_view page) const {
  return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                  .arg(ToQString(kHelpNamespace), ToQString(kHelpVirtualFolder), ToQString(page)));
}

void HelpWindow::Open(const QUrl& url) {
  browser_->setSource(url);
  if (const QModelIndex entry = engine_->contentWidget()->indexOf(url); entry.isValid()) {
    engine_->contentWidget()->setCurrentIndex(entry);
  }
}

void HelpWindow::ShowPage(std::string_view page) {
  Open(PageUrl(page));
}

void HelpWindow::ShowContents() {
  tabs_->setCurrentIndex(kContentsTab);
  ShowPage(kHelpContentsPage);
}

void HelpWindow::ShowIndex() {
  tabs_->setCurrentIndex(kIndexTab);
  if (browser_->source().isEmpty()) {
    ShowPage(kHelpContentsPage);
  }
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

void HelpWindow::Present() {
  // A modal dialog blocks every window that is not its own; the help
  // window, made transient for the dialog, stays usable beside it.
  QWidget* modal = QApplication::activeModalWidget();
  winId();  // the native window, whose transient parent is set here
  if (QWindow* window = windowHandle()) {
    window->setTransientParent(modal != nullptr && modal != this ? modal->windowHandle() : nullptr);
  }
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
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
