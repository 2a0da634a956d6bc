#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "shell/dialog_base/control_host.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace captrix {

class TEPropertyPage;

// A sheet of option pages: a tab per page and the buttons OK, Cancel,
// Apply and Help. A page that reports a change enables Apply; Apply and
// OK apply every page that was shown (OK then closes), Cancel closes
// without applying. Help opens the current page's topic. User-interface
// thread only.
class TEPropertySheet final : public QDialog {
 public:
  // Opens on page `start_page` (the first when there is no such page).
  TEPropertySheet(QWidget* parent, const QString& title, int start_page);

  // Adds `page` as the next tab; the sheet owns it.
  void AddPage(TEPropertyPage* page);
  int PageCount() const;
  TEPropertyPage* Page(int index) const;
  TEPropertyPage* CurrentPage() const;
  void SetCurrentPage(int index);

  // `page` changed a value: Apply is enabled.
  void PageChanged(TEPropertyPage* page);
  // Applies every page that was shown and greys Apply again.
  void Apply();

  // Runs the sheet modally: 1 after OK, 2 after Cancel.
  int Execute();

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* ApplyButton() const;

  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
  int start_page_;
  bool started_ = false;
};

// The base of every option page, the board's included. Made with its
// sheet, its template id (also its help topic) and the cell that numbers
// the pages: the page takes the cell's value as its index and counts the
// cell on, so pages added in order are 0, 1, 2, ...; while shown it writes
// its index back into the cell, which so holds the page shown last. It
// fills its controls when first shown. User-interface thread only.
class TEPropertyPage : public QWidget, public ControlHost {
 public:
  TEPropertyPage(TEPropertySheet* sheet, int template_id, const QString& title, int* index_cell);

  int HelpId() const { return help_id_; }
  // Whether the page was shown, so that its controls hold its values.
  bool WasShown() const { return set_up_; }

  // The sheet shows the page.
  void SetActive();
  // Opens help at the page's topic.
  void Help();
  // Stores the page's values back and makes them take effect.
  virtual void Apply() {}

  QWidget* HostWidget() override { return this; }

 protected:
  // Fills the controls from the values.
  virtual void SetupWindow() {}
  // Tells the sheet that a value changed.
  void MarkChanged();

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TEPropertySheet* sheet_;
  int help_id_;
  int* index_cell_;
  int page_index_;
  bool set_up_ = false;
};

}  // namespace captrix
