/*
 * Overrides the file dialog's accept. A name typed with double quotes is resolved here, checked
 * against the request's refusal rule and the overwrite question, and accepted directly. Any other
 * name goes through QFileDialog's own accept after the same refusal check. The chosen path is
 * recorded only when the dialog really ended accepted.
 */
#include "shell/dialogs/checked_save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "engine/support/messages.h"
#include "shell/application/qt_ui_hooks.h"

namespace captrix {

CheckedSaveDialog::CheckedSaveDialog(const FileDialogRequest& request)
    : QFileDialog(request.parent), refusal_(request.refusal) {
  ConfigureFileDialog(*this, request);
}

void CheckedSaveDialog::accept() {
  const QString typed = TypedPath();
  if (!typed.isEmpty()) {
    if (Refused(typed)) {
      return;
    }
    if (QFileInfo::exists(typed) &&
        QMessageBox::warning(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(typed).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    chosen_ = typed;
    // QDialog::accept rather than QFileDialog::accept, so Qt does not parse the typed quotes
    // again.
    QDialog::accept();
    return;
  }
  const QStringList files = selectedFiles();
  // A selected folder is not checked, since QFileDialog's accept opens it rather than closing.
  if (!files.isEmpty() && !QFileInfo(files.front()).isDir() && Refused(files.front())) {
    return;
  }
  QFileDialog::accept();
  // QFileDialog::accept may leave the dialog open, so chosen_ is set only when the result is
  // Accepted.
  if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) {
    chosen_ = selectedFiles().front();
  }
}

QString CheckedSaveDialog::TypedPath() const {
  // Only a name with double quotes is read here; the dialog reads any other.
  const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString text = field != nullptr ? field->text() : QString();
  if (!text.contains(QLatin1Char('"'))) {
    return {};
  }
  QString path = QDir(directory()).absoluteFilePath(text);
  if (QFileInfo(path).suffix().isEmpty() && !defaultSuffix().isEmpty()) {
    path += QLatin1Char('.') + defaultSuffix();
  }
  return QDir::cleanPath(path);
}

bool CheckedSaveDialog::Refused(const QString& path) {
  if (!refusal_) {
    return false;
  }
  const std::string reason = refusal_(path.toStdString());
  // An empty reason lets the name through.
  if (reason.empty()) {
    return false;
  }
  MessageBoxFmt(HandleOf(this), windowTitle().toStdString(), mb::kOk | mb::kIconExclamation, "%s",
                reason);
  return true;
}

}  // namespace captrix
