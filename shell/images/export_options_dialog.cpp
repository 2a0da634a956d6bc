/*
 * Builds a form with one quality spin box limited to the option's range. Values returns the values
 * the dialog was given with only the quality replaced, so fields the dialog does not show pass
 * through unchanged.
 */
#include "shell/images/export_options_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace captrix {

ExportOptionsDialog::ExportOptionsDialog(QWidget* parent, const ExportOptionValues& values)
    : QDialog(parent), quality_(new QSpinBox(this)), values_(values) {
  setWindowTitle(tr("Export Formats"));
  quality_->setObjectName("quality");
  // The range is set before the value because the box's default maximum of 99 would otherwise
  // clamp a quality of 100.
  quality_->setRange(ExportOptionValues::kMinQuality, ExportOptionValues::kMaxQuality);
  quality_->setValue(values.quality);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("JPEG and WebP &quality:"), quality_);
  layout->addRow(buttons);
}

ExportOptionValues ExportOptionsDialog::Values() const {
  ExportOptionValues values = values_;
  values.quality = quality_->value();
  return values;
}

}  // namespace captrix
