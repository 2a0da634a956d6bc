/*
 * Builds the KT550 options page and moves its values between the controls and a KT550Device. The
 * constructor lays out three groups of captioned rows and hooks each control so that a user edit
 * marks the page changed. SetupWindow then fills the combos and loads the device's current values.
 * Apply writes the alignments and fade times back and then opens the chosen board index.
 */
#include "board/settings/kt550_settings_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "board/kt550/kt550_device.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace kp = kt550_page;

constexpr int kAlignmentCount = 4;

// The words on the controls.
constexpr const char* kShowImageGroup = "Show Image";
constexpr const char* kBoardIndexCaption = "&KT550 Board Index";
constexpr const char* kAlignmentGroup = "Alignment";
constexpr const char* kHorizontalCaption = "&Horizontal";
constexpr const char* kVerticalCaption = "&Vertical";
constexpr const char* kTransitionGroup = "Transition time";
constexpr const char* kShowTimeCaption = "&Show";
constexpr const char* kHideTimeCaption = "&Hide";

// The alignment combo's entries: "As scroll", then the three from `first`.
void FillAlignments(QComboBox& combo, int first) {
  // Four entries in all: index 0 is the "As scroll" string and indexes 1 to 3 are the strings at
  // first, first + 1 and first + 2, so those resource ids must be consecutive.
  combo.addItem(QString::fromStdString(LoadResString(ids::kAlignAsScroll)));
  for (int entry = 0; entry < kAlignmentCount - 1; ++entry) {
    combo.addItem(QString::fromStdString(LoadResString(first + entry)));
  }
}

int ComboIndexOf(std::uint32_t code) {
  // Codes 0 to 3 are combo indexes as they stand and 4 maps to kAlignCentre; any other code, e.g.
  // 7, falls back to index 0, "As scroll".
  if (code == 4) {
    return static_cast<int>(kAlignCentre);  // stored by older versions for the centre
  }
  return code < kAlignmentCount ? static_cast<int>(code) : 0;
}

std::uint32_t CodeOf(const QComboBox& combo) {
  // currentIndex is -1 on an empty combo; the max turns that into code 0.
  return static_cast<std::uint32_t>(std::max(0, combo.currentIndex()));
}

}  // namespace

std::vector<std::string_view> KT550SettingsDialog::ControlTexts() {
  return {kShowImageGroup,  kBoardIndexCaption, kAlignmentGroup,  kHorizontalCaption,
          kVerticalCaption, kTransitionGroup,   kShowTimeCaption, kHideTimeCaption};
}

KT550SettingsDialog::KT550SettingsDialog(TEPropertySheet* sheet, int* index_cell,
                                         KT550Device& device)
    : TEPropertyPage(sheet, kp::kTemplateId, QStringLiteral("KT550"), index_cell),
      device_(device),
      board_(new QComboBox(this)),
      horizontal_(new QComboBox(this)),
      vertical_(new QComboBox(this)),
      show_time_(new TIntEdit(this, kp::kShowTimeId, 0, 100)),
      hide_time_(new TIntEdit(this, kp::kHideTimeId, 0, 100)) {
  auto* layout = new QVBoxLayout(this);  // owned by this page
  const auto group = [&](const char* title) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    layout->addWidget(box);
    return new QFormLayout(box);  // owned by the group
  };
  const auto row = [this](QFormLayout* form, const char* label, QWidget* field, const char* unit) {
    auto* text = new QLabel(QString::fromLatin1(label), this);
    // The buddy lets the caption's & mnemonic move focus to the field.
    text->setBuddy(field);
    auto* line = new QHBoxLayout;  // owned by the form
    line->addWidget(field);
    if (unit != nullptr) {
      line->addWidget(new QLabel(QString::fromLatin1(unit), this));
    }
    form->addRow(text, line);
  };
  row(group(kShowImageGroup), kBoardIndexCaption, board_, nullptr);
  QFormLayout* alignment = group(kAlignmentGroup);
  row(alignment, kHorizontalCaption, horizontal_, nullptr);
  row(alignment, kVerticalCaption, vertical_, nullptr);
  QFormLayout* transition = group(kTransitionGroup);
  row(transition, kShowTimeCaption, show_time_, "frames");
  row(transition, kHideTimeCaption, hide_time_, "frames");
  layout->addStretch();

  AddControl(kp::kBoardIndexId, board_);
  AddControl(kp::kHorizontalId, horizontal_);
  AddControl(kp::kVerticalId, vertical_);
  for (QComboBox* combo : {board_, horizontal_, vertical_}) {
    // activated fires only on a user's choice, not on the setCurrentIndex calls in SetupWindow, so
    // loading the values does not mark the page changed.
    connect(combo, &QComboBox::activated, this, [this] { MarkChanged(); });
  }
  OnValueChanged(kp::kShowTimeId, [this] { MarkChanged(); });
  OnValueChanged(kp::kHideTimeId, [this] { MarkChanged(); });
}

void KT550SettingsDialog::SetupWindow() {
  // At least one entry, so the combo is never empty: with no boards it still offers index 0, and a
  // stored index of 5 with 3 boards is clamped to 2.
  const std::int32_t boards = std::max(1, device_.BoardCount());
  for (std::int32_t index = 0; index < boards; ++index) {
    board_->addItem(QString::number(index));
  }
  board_->setCurrentIndex(std::clamp(device_.BoardIndex(), 0, boards - 1));
  FillAlignments(*horizontal_, ids::kAlignLeft);
  FillAlignments(*vertical_, ids::kAlignTop);
  horizontal_->setCurrentIndex(ComboIndexOf(device_.HorizontalAlignment()));
  vertical_->setCurrentIndex(ComboIndexOf(device_.VerticalAlignment()));
  show_time_->SetValue(device_.ShowTime(), true);
  hide_time_->SetValue(device_.HideTime(), true);
}

void KT550SettingsDialog::Apply() {
  device_.SetHorizontalAlignment(CodeOf(*horizontal_));
  device_.SetVerticalAlignment(CodeOf(*vertical_));
  device_.SetShowTime(show_time_->GetValue());
  device_.SetHideTime(hide_time_->GetValue());
  // The board is opened last, after the new alignments and times are set; the max keeps an empty
  // combo's -1 from reaching Open.
  device_.Open(std::max(0, board_->currentIndex()));
}

}  // namespace captrix
