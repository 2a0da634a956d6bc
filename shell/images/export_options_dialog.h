#pragma once

#include <QDialog>

#include "shell/images/export_options.h"

class QSpinBox;

namespace captrix {

// The image exporter's small options dialog: the quality of the lossy
// formats. User-interface thread only.
class ExportOptionsDialog final : public QDialog {
 public:
  ExportOptionsDialog(QWidget* parent, const ExportOptionValues& values);

  // The values as the dialog shows them.
  ExportOptionValues Values() const;

 private:
  QSpinBox* quality_;
  ExportOptionValues values_;
};

}  // namespace captrix
