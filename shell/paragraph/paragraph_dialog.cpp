#include "shell/paragraph/paragraph_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/paragraph/paragraph_fields.h"

namespace captrix {
namespace {

namespace pd = paragraph_dialog;

// The number of alignments the list offers.
constexpr int kAlignmentCount = 4;

// Puts `label` (with its mnemonic bound to `field`), `field` and an
// optional `unit` text into row `row` of `grid`.
void AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
            const QString& unit = {}) {
  auto* caption = new QLabel(label, grid->parentWidget());  // owned by the group
  caption->setBuddy(field);
  grid->addWidget(caption, row, 0);
  grid->addWidget(field, row, 1);
  if (!unit.isEmpty()) {
    grid->addWidget(new QLabel(unit, grid->parentWidget()), row, 2);  // owned by the group
  }
}

}  // namespace

ParagraphDialog::ParagraphDialog(QWidget* parent, ParagraphFormat* paragraph)
    : TEDialog(parent, pd::kTemplateId), paragraph_(paragraph) {
  setWindowTitle(QStringLiteral("Paragraph"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog

  auto* indentation = new QGroupBox(QStringLiteral("Indentation"), this);  // owned by this dialog
  auto* indent_grid = new QGridLayout(indentation);                        // owned by the group
  left_indent_ = new TIntEdit(indentation, pd::kLeftIndentId, pd::kMinIndent, pd::kMaxIndent);
  right_indent_ = new TIntEdit(indentation, pd::kRightIndentId, pd::kMinIndent, pd::kMaxIndent);
  first_line_offset_ =
      new TIntEdit(indentation, pd::kFirstLineOffsetId, pd::kMinIndent, pd::kMaxIndent);
  AddRow(indent_grid, 0, QStringLiteral("&Left"), left_indent_);
  AddRow(indent_grid, 1, QStringLiteral("&Right"), right_indent_);
  AddRow(indent_grid, 2, QStringLiteral("&First line offset by"), first_line_offset_);
  layout->addWidget(indentation);

  auto* alignment_row = new QGridLayout;  // owned by the dialog's layout
  layout->addLayout(alignment_row);
  alignment_ = new QComboBox(this);  // owned by this dialog
  AddControl(pd::kAlignmentId, alignment_);
  auto* alignment_label = new QLabel(QStringLiteral("Ali&gnment"), this);  // owned by this dialog
  alignment_label->setBuddy(alignment_);
  alignment_row->addWidget(alignment_label, 0, 0);
  alignment_row->addWidget(alignment_, 0, 1);

  auto* spacing = new QGroupBox(QStringLiteral("Spacing"), this);  // owned by this dialog
  auto* spacing_grid = new QGridLayout(spacing);                   // owned by the group
  space_before_ = new TIntEdit(spacing, pd::kSpaceBeforeId, pd::kMinIndent, pd::kMaxIndent);
  space_after_ = new TIntEdit(spacing, pd::kSpaceAfterId, pd::kMinIndent, pd::kMaxIndent);
  line_spacing_ =
      new TIntEdit(spacing, pd::kLineSpacingId, pd::kMinLineSpacing, pd::kMaxLineSpacing);
  AddRow(spacing_grid, 0, QStringLiteral("&Before"), space_before_);
  AddRow(spacing_grid, 1, QStringLiteral("&After"), space_after_);
  AddRow(spacing_grid, 2, QStringLiteral("Line &spacing"), line_spacing_, QStringLiteral("%"));
  layout->addWidget(spacing);

  layout->addWidget(MakeButtonBox());
}

void ParagraphDialog::SetupWindow() {
  for (int item = 0; item < kAlignmentCount; ++item) {
    alignment_->addItem(QString::fromStdString(LoadResString(ids::kFirstAlignmentName + item)));
  }
  const ParagraphFields fields = FieldsOfFormat(*paragraph_);
  // An alignment outside the list selects nothing.
  alignment_->setCurrentIndex(fields.alignment < kAlignmentCount ? fields.alignment : -1);
  left_indent_->SetValue(fields.left_indent, true);
  right_indent_->SetValue(fields.right_indent, true);
  first_line_offset_->SetValue(fields.first_line_offset, true);
  space_before_->SetValue(fields.space_before, true);
  space_after_->SetValue(fields.space_after, true);
  line_spacing_->SetValue(fields.line_spacing, true);
}

bool ParagraphDialog::CanClose() {
  ParagraphFields fields;
  fields.alignment = alignment_->currentIndex();
  fields.left_indent = left_indent_->GetValue();
  fields.right_indent = right_indent_->GetValue();
  fields.first_line_offset = first_line_offset_->GetValue();
  fields.space_before = space_before_->GetValue();
  fields.space_after = space_after_->GetValue();
  fields.line_spacing = line_spacing_->GetValue();
  *paragraph_ = FormatWithFields(*paragraph_, fields);
  return true;
}

}  // namespace captrix
