/*
 * Builds the General options page as a form with two check boxes, an edge-type combo box and an
 * integer edit for the undo depth. The constructor creates and lays out the controls and connects
 * each one to MarkChanged. SetupWindow fills them when the page is first shown, from the
 * application settings, GetEdgeType and GetUndoLevel. Apply writes them back through the same
 * settings object and the matching setters.
 */
#include "shell/options/general_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "document/undo/undo_store.h"
#include "engine/effects/effect_tables.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/application/app_settings.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/options/option_values.h"

namespace captrix {

namespace gp = general_page;

namespace {

// The words on the controls.
constexpr const char* kShowWelcomeText = "&Show Welcome dialog";
constexpr const char* kEdgeTypeCaption = "&Effects edge type";
constexpr const char* kDoubleClickText = "Change tool parameters by double-click only";
constexpr const char* kUndoLevelCaption = "&Undo/redo levels";

}  // namespace

// Listed in the same order as the rows the constructor adds.
std::vector<std::string_view> GeneralDialog::ControlTexts() {
  return {kShowWelcomeText, kEdgeTypeCaption, kDoubleClickText, kUndoLevelCaption};
}

GeneralDialog::GeneralDialog(TEPropertySheet* sheet, int* index_cell, ApplicationSettings& settings)
    : TEPropertyPage(sheet, gp::kTemplateId, QStringLiteral("General"), index_cell),
      settings_(settings),
      show_start_dialog_(new QCheckBox(QString::fromLatin1(kShowWelcomeText), this)),
      edge_type_(new QComboBox(this)),
      double_click_(new QCheckBox(QString::fromLatin1(kDoubleClickText), this)),
      undo_level_(new TIntEdit(this, gp::kUndoLevelId, gp::kMinUndoLevel, gp::kMaxUndoLevel)) {
  auto* layout = new QFormLayout(this);  // owned by this page
  layout->addRow(show_start_dialog_);
  auto* edge_label = new QLabel(QString::fromLatin1(kEdgeTypeCaption), this);  // owned by it
  // The buddy lets the label's '&' mnemonic focus the combo box.
  edge_label->setBuddy(edge_type_);
  layout->addRow(edge_label, edge_type_);
  layout->addRow(double_click_);
  auto* undo_label = new QLabel(QString::fromLatin1(kUndoLevelCaption), this);  // owned by it
  undo_label->setBuddy(undo_level_);
  layout->addRow(undo_label, undo_level_);

  AddControl(gp::kShowStartDialogId, show_start_dialog_);
  AddControl(gp::kEdgeTypeId, edge_type_);
  AddControl(gp::kDoubleClickId, double_click_);
  // Only the user's changes mark the page changed, not the filling.
  connect(show_start_dialog_, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(double_click_, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(edge_type_, &QComboBox::activated, this, [this] { MarkChanged(); });
  // The undo edit reports changes through the host's value callback, keyed by its control id,
  // rather than a Qt signal.
  OnValueChanged(gp::kUndoLevelId, [this] { MarkChanged(); });
}

void GeneralDialog::SetupWindow() {
  show_start_dialog_->setChecked(settings_.show_start_dialog);
  // Two edge types, whose names are consecutive string ids starting at kFirstEdgeTypeName.
  for (int type = 0; type < 2; ++type) {
    edge_type_->addItem(QString::fromStdString(LoadResString(ids::kFirstEdgeTypeName + type)));
  }
  // Must follow the loop so that the stored type's index names an existing item. The items are
  // only added because SetupWindow runs once per page.
  edge_type_->setCurrentIndex(GetEdgeType());
  double_click_->setChecked(settings_.change_tool_state_by_dbl_clk);
  undo_level_->SetValue(GetUndoLevel(), true);
}

void GeneralDialog::Apply() {
  settings_.show_start_dialog = show_start_dialog_->isChecked();
  // The combo index is the edge type itself, the same mapping SetupWindow used.
  SetEdgeType(edge_type_->currentIndex());
  settings_.change_tool_state_by_dbl_clk = double_click_->isChecked();
  SetUndoLevel(undo_level_->GetValue());
}

}  // namespace captrix
