/*
 * Builds the paragraph dialog from two groups of labelled integer edits with an alignment list
 * between them, plus the base dialog's buttons. MakeEditGroup creates each edit and stores it
 * straight into the dialog's member through a pointer in its row. SetupWindow fills the alignment
 * list, then loads every control from the caller's format through FieldsOfFormat. CanClose reads
 * every control back, merges the values into that format with FormatWithFields, and always lets
 * the dialog close.
 */
#include "shell/paragraph/paragraph_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>

#include "document/commands/command_dialog_ids.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/paragraph/paragraph_fields.h"

namespace captrix {
namespace {

namespace pd = paragraph_dialog;

// The number of alignments the list offers.
constexpr int kAlignmentCount = 4;

// The words on the controls.
constexpr const char* kIndentationGroup = "Indentation";
// These caption strings are shared by the constructor and ControlTexts, so the help list stays the
// same as the shown words.
constexpr const char* kLeftIndentCaption = "&Left";
constexpr const char* kRightIndentCaption = "&Right";
constexpr const char* kFirstLineCaption = "&First line offset by";
constexpr const char* kAlignmentCaption = "Ali&gnment";
constexpr const char* kSpacingGroup = "Spacing";
constexpr const char* kSpaceBeforeCaption = "&Before";
constexpr const char* kSpaceAfterCaption = "&After";
constexpr const char* kLineSpacingCaption = "Line &spacing";

// One edit of a group: its id, label, range and unit text, and where the
// dialog keeps it.
struct EditRow {
  int id;
  const char* label;
  std::int32_t min;
  std::int32_t max;
  const char* unit;
  // Where MakeEditGroup stores the edit it creates. This is how the dialog's edit members are
  // filled during construction.
  TIntEdit** edit;
};

// A group box titled `title` holding one labelled edit per row, each
// label's mnemonic bound to its edit.
QGroupBox* MakeEditGroup(QWidget* dialog, const char* title, std::initializer_list<EditRow> rows) {
  // Rows are placed on consecutive grid lines in list order: the label in column 0, the edit in
  // column 1 and an optional unit in column 2.
  auto* group = new QGroupBox(QString::fromLatin1(title), dialog);  // owned by the dialog
  auto* grid = new QGridLayout(group);                              // owned by the group
  int line = 0;
  for (const EditRow& row : rows) {
    *row.edit = new TIntEdit(group, row.id, row.min, row.max);          // owned by the group
    auto* caption = new QLabel(QString::fromLatin1(row.label), group);  // owned by the group
    // The label's mnemonic moves focus to its edit.
    caption->setBuddy(*row.edit);
    grid->addWidget(caption, line, 0);
    grid->addWidget(*row.edit, line, 1);
    // A unit label is added only when the row names one; here only line spacing has one ("%").
    if (row.unit != nullptr) {
      auto* unit = new QLabel(QString::fromLatin1(row.unit), group);  // owned by the group
      grid->addWidget(unit, line, 2);
    }
    ++line;
  }
  return group;
}

}  // namespace

ParagraphDialog::ParagraphDialog(QWidget* parent, ParagraphFormat* paragraph)
    : TEDialog(parent, command_dialog::kParagraph), paragraph_(paragraph) {
  setWindowTitle(QStringLiteral("Paragraph"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog

  // All three indentation edits, including the first-line offset, take the indent range of -999 to
  // 999.
  layout->addWidget(MakeEditGroup(this, kIndentationGroup,
                                  {{pd::kLeftIndentId, kLeftIndentCaption, pd::kMinIndent,
                                    pd::kMaxIndent, nullptr, &left_indent_},
                                   {pd::kRightIndentId, kRightIndentCaption, pd::kMinIndent,
                                    pd::kMaxIndent, nullptr, &right_indent_},
                                   {pd::kFirstLineOffsetId, kFirstLineCaption, pd::kMinIndent,
                                    pd::kMaxIndent, nullptr, &first_line_offset_}}));

  // The row layout is added to the dialog's layout, which takes ownership of it, before its
  // widgets are placed.
  auto* alignment_row = new QGridLayout;  // owned by the dialog's layout
  layout->addLayout(alignment_row);
  alignment_ = new QComboBox(this);  // owned by this dialog
  // The list is registered under its control id, as the edits are in their constructor.
  AddControl(pd::kAlignmentId, alignment_);
  auto* alignment_label =
      new QLabel(QString::fromLatin1(kAlignmentCaption), this);  // owned by this dialog
  alignment_label->setBuddy(alignment_);
  alignment_row->addWidget(alignment_label, 0, 0);
  alignment_row->addWidget(alignment_, 0, 1);

  // The spaces before and after use the indent range. Line spacing runs from 10 to 999 percent.
  layout->addWidget(MakeEditGroup(this, kSpacingGroup,
                                  {{pd::kSpaceBeforeId, kSpaceBeforeCaption, pd::kMinIndent,
                                    pd::kMaxIndent, nullptr, &space_before_},
                                   {pd::kSpaceAfterId, kSpaceAfterCaption, pd::kMinIndent,
                                    pd::kMaxIndent, nullptr, &space_after_},
                                   {pd::kLineSpacingId, kLineSpacingCaption, pd::kMinLineSpacing,
                                    pd::kMaxLineSpacing, "%", &line_spacing_}}));

  // The button row comes from the base dialog and goes last, below the groups.
  layout->addWidget(MakeButtonBox());
}

// The order matches the constructor's layout from top to bottom.
std::vector<std::string_view> ParagraphDialog::ControlTexts() {
  return {kIndentationGroup,   kLeftIndentCaption, kRightIndentCaption,
          kFirstLineCaption,   kAlignmentCaption,  kSpacingGroup,
          kSpaceBeforeCaption, kSpaceAfterCaption, kLineSpacingCaption};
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
  // This is -1 when nothing is selected, and FormatWithFields then keeps the format's own
  // alignment.
  fields.alignment = alignment_->currentIndex();
  fields.left_indent = left_indent_->GetValue();
  fields.right_indent = right_indent_->GetValue();
  fields.first_line_offset = first_line_offset_->GetValue();
  fields.space_before = space_before_->GetValue();
  fields.space_after = space_after_->GetValue();
  fields.line_spacing = line_spacing_->GetValue();
  *paragraph_ = FormatWithFields(*paragraph_, fields);
  // Nothing is checked here, so OK always closes the dialog.
  return true;
}

}  // namespace captrix
