#include "editor/dialogs/align/align_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/align/alignment_word.h"

namespace captrix {

namespace ad = align_dialog;

namespace {

// The titles of the two groups of choices.
constexpr const char* kAcrossGroup = "Horizontal";
constexpr const char* kDownGroup = "Vertical";

}  // namespace

std::vector<std::string_view> TAlignDialog::ControlTexts() {
  std::vector<std::string_view> texts = {kAcrossGroup};
  for (const AlignmentChoice& choice : AlignmentChoices()) {
    if (choice.Horizontal()) {
      texts.emplace_back(choice.text);
    }
  }
  texts.emplace_back(kDownGroup);
  for (const AlignmentChoice& choice : AlignmentChoices()) {
    if (!choice.Horizontal()) {
      texts.emplace_back(choice.text);
    }
  }
  return texts;
}

TAlignDialog::TAlignDialog(QWidget* parent, int count)
    : TEDialog(parent, ad::kTemplateId), alignment_(ad::kNoAlignment), count_(count) {
  setWindowTitle(QStringLiteral("Alignment"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* columns = new QHBoxLayout;       // owned by the dialog's layout
  layout->addLayout(columns);
  auto* horizontal =
      new QGroupBox(QString::fromLatin1(kAcrossGroup), this);             // owned by this dialog
  auto* vertical = new QGroupBox(QString::fromLatin1(kDownGroup), this);  // owned by this dialog
  auto* horizontal_lines = new QVBoxLayout(horizontal);                   // owned by its group
  auto* vertical_lines = new QVBoxLayout(vertical);                       // owned by its group
  columns->addWidget(horizontal);
  columns->addWidget(vertical);
  for (const AlignmentChoice& choice : AlignmentChoices()) {
    const bool across = choice.Horizontal();
    QGroupBox* group = across ? horizontal : vertical;
    auto* button = new QRadioButton(QString::fromLatin1(choice.text), group);  // owned by its group
    (across ? horizontal_lines : vertical_lines)->addWidget(button);
    AddControl(choice.id, button);
    const int id = choice.id;
    connect(button, &QRadioButton::clicked, this, [this, id] { Choose(id); });
  }
  layout->addWidget(MakeButtonBox());
}

void TAlignDialog::SetupWindow() {
  for (const AlignmentChoice& choice : AlignmentChoices()) {
    auto* button = static_cast<QRadioButton*>(Control(choice.id));
    button->setChecked((alignment_ & choice.bit) != 0);
    button->setEnabled(AlignmentChoiceEnabled(choice.id, count_));
  }
}

void TAlignDialog::Choose(int id) {
  alignment_ = ChooseAlignment(alignment_, id);
}

}  // namespace captrix
