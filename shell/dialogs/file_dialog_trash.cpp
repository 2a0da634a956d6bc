#include "shell/dialogs/file_dialog_trash.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QShortcut>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "engine/support/messages.h"
#include "shell/application/qt_ui_hooks.h"

namespace captrix {
namespace {

// The files and folders selected in the dialog's file list.
QStringList SelectedItems(const QFileDialog& dialog) {
  QStringList paths;
  const auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (list == nullptr || list->selectionModel() == nullptr) {
    return paths;
  }
  for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
    const QString path = index.data(QFileSystemModel::FilePathRole).toString();
    if (!path.isEmpty() && !paths.contains(path)) {
      paths << path;
    }
  }
  return paths;
}

// Asks about each selected item in turn and moves those agreed to to the
// trash; one that cannot go there stays where it is, and the person is
// told.
void TrashSelected(QFileDialog& dialog) {
  for (const QString& path : SelectedItems(dialog)) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    const std::string caption = dialog.windowTitle().toStdString();
    if (MessageBoxFmt(HandleOf(&dialog), caption, mb::kYesNo | mb::kIconQuestion,
                      "Move '%s' to the trash?", shown) != mb::kIdYes) {
      continue;
    }
    // The trash in the user's data folder is made where that folder is
    // missing (Qt would otherwise make it in the current folder).
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!QFile::moveToTrash(path)) {
      MessageBoxFmt(HandleOf(&dialog), caption, mb::kOk | mb::kIconExclamation,
                    "'%s' could not be moved to the trash. Nothing was deleted.", shown);
    }
  }
}

constexpr const char* kName = "captrix_trash_in_place_of_delete";

// Puts the trash in place of the dialog's delete once its widgets exist.
class TrashInPlaceOfDelete final : public QObject {
 public:
  explicit TrashInPlaceOfDelete(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    setObjectName(QString::fromLatin1(kName));
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show && !placed_) {
      placed_ = true;
      Place();
    }
    return false;
  }

 private:
  void Place() {
    const auto trash = [this] { TrashSelected(dialog_); };
    if (auto* action = dialog_.findChild<QAction*>(QStringLiteral("qt_delete_action"))) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setText(QFileDialog::tr("Move to &Trash"));
      QObject::connect(action, &QAction::triggered, this, trash);
    }
    for (QShortcut* shortcut : dialog_.findChildren<QShortcut*>()) {
      const QList<QKeySequence> keys = shortcut->keys();
      if (std::ranges::find(keys, QKeySequence(QKeySequence::Delete)) != keys.end()) {
        QObject::disconnect(shortcut, &QShortcut::activated, nullptr, nullptr);
        QObject::connect(shortcut, &QShortcut::activated, this, trash);
      }
    }
  }

  QFileDialog& dialog_;
  bool placed_ = false;
};

}  // namespace

void MoveDeletedToTrash(QFileDialog& dialog) {
  if (dialog.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly) ==
      nullptr) {
    new TrashInPlaceOfDelete(dialog);
  }
}

}  // namespace captrix
