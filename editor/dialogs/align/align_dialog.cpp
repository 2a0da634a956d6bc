/*
 * Builds the alignment dialog from the shared two-column radio layout and keeps the alignment word
 * it answers. The columns come from AlignmentChoices, split by AlignmentChoice::Horizontal, and
 * each click runs Choose, which rewrites one byte of alignment_ through ChooseAlignment.
 * SetupWindow then checks every radio whose bit is set in the word and enables each one by the
 * selected item count.
 */
#include "editor/dialogs/align/align_dialog.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/choice_columns/choice_columns.h"

namespace captrix {

namespace ad = align_dialog;

namespace {

// The titles of the two groups of choices.
constexpr const char* kAcrossGroup = "Horizontal";
constexpr const char* kDownGroup = "Vertical";

// Built afresh for both the constructor and ControlTexts, so the listed texts and the laid-out
// controls come from one source and keep the same order.
ChoiceColumns AlignmentColumns() {
  return ChoiceColumns::Of(kAcrossGroup, kDownGroup, AlignmentChoices(),
                           &AlignmentChoice::Horizontal);
}

}  // namespace

std::vector<std::string_view> TAlignDialog::ControlTexts() {
  return AlignmentColumns().Texts();
}

TAlignDialog::TAlignDialog(QWidget* parent, int count)
    : TEDialog(parent, ad::kTemplateId), alignment_(ad::kNoAlignment), count_(count) {
  setWindowTitle(QStringLiteral("Alignment"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  AlignmentColumns().Build(*this, *layout, [this](int id) { Choose(id); });
  layout->addWidget(MakeButtonBox());
}

void TAlignDialog::SetupWindow() {
  for (const AlignmentChoice& choice : AlignmentChoices()) {
    // The cast relies on Build having registered a QRadioButton under each choice id.
    auto* button = static_cast<QRadioButton*>(Control(choice.id));
    // With the starting word kNoAlignment (0x0101), only the two "No change" radios start checked.
    button->setChecked((alignment_ & choice.bit) != 0);
    button->setEnabled(AlignmentChoiceEnabled(choice.id, count_));
  }
}

void TAlignDialog::Choose(int id) {
  alignment_ = ChooseAlignment(alignment_, id);
}

}  // namespace captrix
