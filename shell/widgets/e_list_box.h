#pragma once

#include <QListWidget>

namespace captrix {

// A list box of a dialog whose keys drive the dialog's list commands
// (ListBoxKeyCommand): each such key posts its command to the dialog
// instead of acting on the list. User-interface thread only.
class TEListBox : public QListWidget {
 public:
  TEListBox(QWidget* parent, int id);

  int Id() const { return id_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int id_;
};

}  // namespace captrix
