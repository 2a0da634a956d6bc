/*
 * A modal Qt dialog that asks for a new region's name, width and height and returns them only when
 * OK is pressed. The side fields hold values within the region side limits, and OK is only enabled
 * while the name is not empty.
 */
#include "editor/frame/new_region_prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "document/region/region_model.h"

namespace captrix {
namespace {

QSpinBox* SideField(QWidget* parent, int value) {
  auto* field = new QSpinBox(parent);  // a child of the dialog
  // The range stops the answer from going outside the allowed region sides. QSpinBox::setValue
  // clamps a starting value that is out of range.
  field->setRange(kMinRegionSide, kMaxRegionSide);
  field->setValue(value);
  return field;
}

}  // namespace

NewRegionPrompt::NewRegionPrompt(QWidget* parent, const std::string& name, int width, int height)
    : QDialog(parent),
      name_(new QLineEdit(QString::fromStdString(name), this)),
      width_(SideField(this, width)),
      height_(SideField(this, height)) {
  setWindowTitle(QStringLiteral("New Region"));
  auto* layout = new QFormLayout(this);  // owned by the dialog
  layout->addRow(QStringLiteral("&Name:"), name_);
  layout->addRow(QStringLiteral("&Width:"), width_);
  layout->addRow(QStringLiteral("&Height:"), height_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A region needs a name: its caption and the tree's root show it.
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // The OK button's starting state follows the starting name. The slot then keeps it in step with
  // every edit, so an empty name can never be accepted.
  ok->setEnabled(!name_->text().isEmpty());
  connect(name_, &QLineEdit::textChanged, ok,
          [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
  // The button row is added last, so it sits below the three fields.
  layout->addRow(buttons);
}

NewRegionAnswer NewRegionPrompt::Answer() const {
  return NewRegionAnswer{name_->text().toStdString(), width_->value(), height_->value()};
}

std::optional<NewRegionAnswer> RunNewRegionPrompt(QWidget* parent, const std::string& name,
                                                  int width, int height) {
  // The dialog lives on the stack. Its answer is read before it is destroyed, and a rejected
  // dialog gives nothing.
  NewRegionPrompt prompt(parent, name, width, height);
  if (prompt.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return prompt.Answer();
}

}  // namespace captrix
