#pragma once

#include <QFileDialog>
#include <QString>

#include "shell/dialogs/file_dialog_service.h"

namespace captrix {

// The Qt save dialog as the program runs it: a name is taken as typed,
// double quotes included (Qt would read quotes as a list of names and save
// under the one quoted), and a name the request refuses is answered with
// its reason while the dialog stays open for another. User-interface
// thread only.
class CheckedSaveDialog final : public QFileDialog {
 public:
  explicit CheckedSaveDialog(const FileDialogRequest& request);

  // The file chosen; empty until the dialog was accepted.
  const QString& ChosenFile() const { return chosen_; }

  void accept() override;

 private:
  // The name in the file name field joined to the folder shown, with the
  // filter's extension when it has none.
  QString TypedPath() const;
  // Shows why `path` may not be taken; true when it may not.
  bool Refused(const QString& path);

  FileDialogRequest::Refusal refusal_;
  QString chosen_;
};

}  // namespace captrix
