/*
 * Implements the options dialog and the base class of its pages. Each page adds itself to the
 * sheet as a tab when it is built and takes its index from a shared counter cell. On its first
 * show the sheet picks the starting tab and activates it, and later tab switches activate their
 * page. A page fills its controls on its own first show, so Apply visits only the pages whose
 * WasShown is set. A page's MarkChanged enables Apply, which Apply then greys again; OK runs Apply
 * before closing.
 */
#include "shell/options/property_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdint>

#include "shell/application/captrix_app.h"
#include "shell/support/modal_frame.h"

namespace captrix {

TEPropertySheet::TEPropertySheet(QWidget* parent, const QString& title, int start_page)
    : QDialog(parent),
      tabs_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                        QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                    this)),
      start_page_(start_page) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
  // Apply stays grey until a page reports a change.
  ApplyButton()->setEnabled(false);
  connect(buttons_, &QDialogButtonBox::accepted, this, &TEPropertySheet::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &TEPropertySheet::reject);
  // OK reaches accept(), which applies the pages itself, so only the Apply button is wired to
  // Apply here.
  connect(ApplyButton(), &QPushButton::clicked, this, &TEPropertySheet::Apply);
  connect(buttons_, &QDialogButtonBox::helpRequested, this, [this] {
    if (TEPropertyPage* page = CurrentPage()) {
      page->Help();
    }
  });
  // Adding the first tab already emits currentChanged(0). The started_ check stops those early
  // signals from writing a page index into the cell before the sheet is shown.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (started_) {
      if (TEPropertyPage* page = Page(index)) {
        page->SetActive();
      }
    }
  });
}

void TEPropertySheet::AddPage(TEPropertyPage* page) {
  tabs_->addTab(page, page->windowTitle());
}

int TEPropertySheet::PageCount() const {
  return tabs_->count();
}

TEPropertyPage* TEPropertySheet::Page(int index) const {
  // Null for an index that has no tab.
  return dynamic_cast<TEPropertyPage*>(tabs_->widget(index));
}

TEPropertyPage* TEPropertySheet::CurrentPage() const {
  return Page(tabs_->currentIndex());
}

void TEPropertySheet::SetCurrentPage(int index) {
  tabs_->setCurrentIndex(index);
}

void TEPropertySheet::PageChanged(TEPropertyPage* /*page*/) {
  ApplyButton()->setEnabled(true);
}

void TEPropertySheet::Apply() {
  for (int index = 0; index < PageCount(); ++index) {
    TEPropertyPage* page = Page(index);
    // A page that was never shown was never filled, so applying its controls would store empty
    // values over the real ones.
    if (page != nullptr && page->WasShown()) {
      page->Apply();
    }
  }
  ApplyButton()->setEnabled(false);
}

int TEPropertySheet::Execute() {
  FixModalFrame(*this);
  // Maps the dialog result to 1 for OK and 2 for anything else.
  return exec() == QDialog::Accepted ? 1 : 2;
}

QPushButton* TEPropertySheet::ApplyButton() const {
  return buttons_->button(QDialogButtonBox::Apply);
}

void TEPropertySheet::accept() {
  // Values are stored before the dialog closes.
  Apply();
  QDialog::accept();
}

void TEPropertySheet::showEvent(QShowEvent* event) {
  if (!started_) {
    started_ = true;
    // A start page out of range, such as 5 with 3 pages, opens the first page instead.
    SetCurrentPage(start_page_ >= 0 && start_page_ < PageCount() ? start_page_ : 0);
    if (TEPropertyPage* page = CurrentPage()) {
      // Called directly because setting the index the tabs already show emits no currentChanged.
      page->SetActive();
    }
  }
  QDialog::showEvent(event);
}

TEPropertyPage::TEPropertyPage(TEPropertySheet* sheet, int template_id, const QString& title,
                               int* index_cell)
    : QWidget(sheet),
      sheet_(sheet),
      help_id_(template_id),
      index_cell_(index_cell),
      page_index_(*index_cell) {
  ++*index_cell_;
  setWindowTitle(title);
  // The tab widget takes the page over as a child.
  sheet_->AddPage(this);
}

void TEPropertyPage::SetActive() {
  *index_cell_ = page_index_;
}

void TEPropertyPage::Help() {
  if (CaptrixApp* application = Application()) {
    // Help context ids are 16 bits wide. Beside the settings.
    application->ShowHelpContext(static_cast<std::uint16_t>(help_id_), window());
  }
}

void TEPropertyPage::MarkChanged() {
  sheet_->PageChanged(this);
}

bool TEPropertyPage::event(QEvent* event) {
  // Events the control host handles stop here and do not reach QWidget.
  if (DeliverNotice(event)) {
    return true;
  }
  return QWidget::event(event);
}

void TEPropertyPage::showEvent(QShowEvent* event) {
  // Runs only on the first show, so controls such as combo boxes are not filled twice. It also
  // sets WasShown for Apply.
  if (!set_up_) {
    set_up_ = true;
    SetupWindow();
  }
  QWidget::showEvent(event);
}

}  // namespace captrix
