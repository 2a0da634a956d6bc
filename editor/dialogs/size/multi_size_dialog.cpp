#include "editor/dialogs/size/multi_size_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/size/multi_size_mode.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {

namespace md = multi_size_dialog;

namespace {

// The titles of the two groups of choices.
constexpr const char* kWidthGroup = "Width";
constexpr const char* kHeightGroup = "Height";

}  // namespace

std::vector<std::string_view> TMultiSizeDialog::ControlTexts() {
  std::vector<std::string_view> texts = {kWidthGroup};
  for (const SizeModeChoice& choice : SizeModeChoices()) {
    if (choice.OfWidth()) {
      texts.emplace_back(choice.text);
    }
  }
  texts.emplace_back(kHeightGroup);
  for (const SizeModeChoice& choice : SizeModeChoices()) {
    if (!choice.OfWidth()) {
      texts.emplace_back(choice.text);
    }
  }
  return texts;
}

TMultiSizeDialog::TMultiSizeDialog(QWidget* parent) : TEDialog(parent, md::kTemplateId) {
  setWindowTitle(QStringLiteral("Multiple Objects Resize"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* columns = new QHBoxLayout;       // owned by the dialog's layout
  layout->addLayout(columns);
  auto* width_group =
      new QGroupBox(QString::fromLatin1(kWidthGroup), this);  // owned by this dialog
  auto* height_group =
      new QGroupBox(QString::fromLatin1(kHeightGroup), this);  // owned by this dialog
  auto* width_lines = new QVBoxLayout(width_group);            // owned by its group
  auto* height_lines = new QVBoxLayout(height_group);          // owned by its group
  columns->addWidget(width_group);
  columns->addWidget(height_group);
  for (const SizeModeChoice& choice : SizeModeChoices()) {
    const bool across = choice.OfWidth();
    QGroupBox* group = across ? width_group : height_group;
    auto* button = new QRadioButton(QString::fromLatin1(choice.text), group);  // owned by its group
    (across ? width_lines : height_lines)->addWidget(button);
    AddControl(choice.id, button);
    const int id = choice.id;
    connect(button, &QRadioButton::clicked, this, [this, id] { Choose(id); });
  }
  width_edit_ = new TIntEdit(width_group, md::kWidthEditId, md::kMinSize, md::kMaxSize);
  height_edit_ = new TIntEdit(height_group, md::kHeightEditId, md::kMinSize, md::kMaxSize);
  width_lines->addWidget(width_edit_);
  height_lines->addWidget(height_edit_);
  OnValueChanged(md::kWidthEditId, [this] { choice_.width = width_edit_->GetValue(); });
  OnValueChanged(md::kHeightEditId, [this] { choice_.height = height_edit_->GetValue(); });
  layout->addWidget(MakeButtonBox());
}

void TMultiSizeDialog::SetupWindow() {
  width_edit_->SetValue(choice_.width, true);
  height_edit_->SetValue(choice_.height, true);
  static_cast<QRadioButton*>(Control(md::kWidthNoChange))->setChecked(true);
  static_cast<QRadioButton*>(Control(md::kHeightNoChange))->setChecked(true);
  EnableEdits();
}

void TMultiSizeDialog::Choose(int id) {
  choice_.mode = ChooseSizeMode(choice_.mode, id);
  EnableEdits();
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
