/*
 * Builds the Multiple Objects Resize dialog from the shared choice table: two columns of radio
 * choices, each column with its own value edit. Radio clicks and edit changes update a
 * MultiSizeChoice as they happen. Choose rewrites one nibble of the mode and then re-enables the
 * edits, so each edit is live only while its column's value choice holds.
 */
#include "editor/dialogs/size/multi_size_dialog.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/choice_columns/choice_columns.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {

namespace md = multi_size_dialog;

namespace {

// The titles of the two groups of choices.
constexpr const char* kWidthGroup = "Width";
constexpr const char* kHeightGroup = "Height";

ChoiceColumns SizeColumns() {
  return ChoiceColumns::Of(kWidthGroup, kHeightGroup, SizeModeChoices(), &SizeModeChoice::OfWidth);
}

}  // namespace

std::vector<std::string_view> TMultiSizeDialog::ControlTexts() {
  return SizeColumns().Texts();
}

TMultiSizeDialog::TMultiSizeDialog(QWidget* parent) : TEDialog(parent, md::kTemplateId) {
  setWindowTitle(QStringLiteral("Multiple Objects Resize"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  // Each radio click reaches Choose with its control id; the two columns come back so that each
  // edit can be added under its own group.
  const auto [width_column, height_column] =
      SizeColumns().Build(*this, *layout, [this](int id) { Choose(id); });
  width_edit_ = new TIntEdit(width_column.group, md::kWidthEditId, md::kMinSize, md::kMaxSize);
  height_edit_ = new TIntEdit(height_column.group, md::kHeightEditId, md::kMinSize, md::kMaxSize);
  width_column.lines->addWidget(width_edit_);
  height_column.lines->addWidget(height_edit_);
  // Edit changes land in choice_ at once, whatever the mode; RequestedWidth and RequestedHeight
  // ignore them unless the value choice holds.
  OnValueChanged(md::kWidthEditId, [this] { choice_.width = width_edit_->GetValue(); });
  OnValueChanged(md::kHeightEditId, [this] { choice_.height = height_edit_->GetValue(); });
  layout->addWidget(MakeButtonBox());
}

void TMultiSizeDialog::SetupWindow() {
  width_edit_->SetValue(choice_.width, true);
  height_edit_->SetValue(choice_.height, true);
  // No change is checked on both sides to match the default mode 0x11, so EnableEdits then
  // disables both edits.
  static_cast<QRadioButton*>(Control(md::kWidthNoChange))->setChecked(true);
  static_cast<QRadioButton*>(Control(md::kHeightNoChange))->setChecked(true);
  EnableEdits();
}

void TMultiSizeDialog::Choose(int id) {
  choice_.mode = ChooseSizeMode(choice_.mode, id);
  EnableEdits();
  // Picking a value choice moves focus to the edit that was just enabled.
  if (id == md::kWidthGiven) {
    width_edit_->setFocus();
  } else if (id == md::kHeightGiven) {
    height_edit_->setFocus();
  }
}

void TMultiSizeDialog::EnableEdits() {
  width_edit_->setEnabled(WidthGiven(choice_.mode));
  height_edit_->setEnabled(HeightGiven(choice_.mode));
}

}  // namespace captrix
