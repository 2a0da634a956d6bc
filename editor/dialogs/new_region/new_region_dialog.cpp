/*
 * The New Region dialog is laid out as a grid with rows for the name, width, height and
 * resolution, each with a caption, a value and, where there is one, a unit list. Each side's
 * `Side` record holds the pixel count as its lasting value; edits update it as the user types. A
 * side has a pixel edit and a unit edit sharing one cell, and only the edit for its current unit
 * is shown. `SetupWindow` fills the controls and starts both sides in pixels. A change of unit
 * converts through `ReadPixels` and `ShowSide`, and `CanClose` holds both sides through
 * `HeldSide`.
 */
#include "editor/dialogs/new_region/new_region_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/numeric_edits/float_edit.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace nd = new_region_dialog;

// The words on the controls.
constexpr const char* kRegionNameCaption = "&Name";
constexpr const char* kRegionWidthCaption = "&Width";
constexpr const char* kRegionHeightCaption = "&Height";
constexpr const char* kResolutionCaption = "&Resolution";

// The grid's columns: caption, value, unit.
constexpr int kValueColumn = 1;
constexpr int kUnitColumn = 2;

// A unit list of `count` names from string `first_name`, the first chosen.
QComboBox* UnitList(TEDialog* dialog, int id, int first_name, int count) {
  // The names come from the consecutive string ids `first_name` to `first_name + count - 1`, so a
  // unit's index equals its offset from `first_name`.
  auto* list = new QComboBox(dialog);  // owned by the dialog
  for (int unit = 0; unit < count; ++unit) {
    list->addItem(QString::fromStdString(LoadResString(first_name + unit)));
  }
  list->setCurrentIndex(0);
  dialog->AddControl(id, list);
  return list;
}

}  // namespace

TNewRegionDialog::TNewRegionDialog(QWidget* parent, const std::string& name, std::int32_t width,
                                   std::int32_t height, float resolution, int template_id,
                                   bool clamp_size)
    : TEDialog(parent, template_id),
      name_(name.substr(0, nd::kMaxName)),
      resolution_(resolution),
      clamp_size_(clamp_size) {
  // Only the pixel values are stored here; the edits are filled in `SetupWindow`.
  width_.pixels = width;
  height_.pixels = height;
  setWindowTitle(QStringLiteral("New Region"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* grid = new QGridLayout;          // owned by the dialog's layout
  layout->addLayout(grid);

  name_edit_ = new QLineEdit(this);  // owned by this dialog
  name_edit_->setMaxLength(nd::kMaxName);
  AddControl(nd::kNameId, name_edit_);
  auto* name_caption =
      new QLabel(QString::fromLatin1(kRegionNameCaption), this);  // owned by this dialog
  name_caption->setBuddy(name_edit_);
  grid->addWidget(name_caption, 0, 0);
  grid->addWidget(name_edit_, 0, kValueColumn, 1, 2);
  connect(name_edit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { name_ = text.toStdString().substr(0, nd::kMaxName); });

  AddSide(grid, width_, 1, QString::fromLatin1(kRegionWidthCaption), nd::kWidthPixelsId,
          nd::kWidthUnitValueId, nd::kWidthUnitId);
  AddSide(grid, height_, 2, QString::fromLatin1(kRegionHeightCaption), nd::kHeightPixelsId,
          nd::kHeightUnitValueId, nd::kHeightUnitId);

  resolution_edit_ =
      new TFloatEdit(this, nd::kResolutionId, nd::kMinResolution, nd::kMaxResolution, 1.0F);
  // There are two resolution units: index 1 is per centimetre and any other index is per inch.
  resolution_units_ = UnitList(this, nd::kResolutionUnitId, ids::kFirstResolutionUnitName, 2);
  auto* resolution_caption =
      new QLabel(QString::fromLatin1(kResolutionCaption), this);  // owned by this dialog
  resolution_caption->setBuddy(resolution_edit_);
  grid->addWidget(resolution_caption, 3, 0);
  grid->addWidget(resolution_edit_, 3, kValueColumn);
  grid->addWidget(resolution_units_, 3, kUnitColumn);
  OnValueChanged(nd::kResolutionId, [this] { ResolutionChanged(); });
  connect(resolution_units_, &QComboBox::currentIndexChanged, this,
          [this](int index) { ResolutionUnitChanged(index); });
  layout->addWidget(MakeButtonBox());
}

std::vector<std::string_view> TNewRegionDialog::ControlTexts() {
  return {kRegionNameCaption, kRegionWidthCaption, kRegionHeightCaption, kResolutionCaption};
}

void TNewRegionDialog::AddSide(QGridLayout* grid, Side& side, int row, const QString& caption,
                               int pixel_id, int unit_id, int units_id) {
  side.pixel_edit = new TIntEdit(this, pixel_id, nd::kMinSide, nd::kMaxSide);
  side.unit_edit = new TFloatEdit(this, unit_id, nd::kMinUnitValue, nd::kMaxUnitValue, 1.0F);
  side.units = UnitList(this, units_id, ids::kFirstLengthUnitName, 3);
  side.caption = new QLabel(caption, this);  // owned by this dialog
  side.caption->setBuddy(side.pixel_edit);
  grid->addWidget(side.caption, row, 0);
  // Both edits share the cell: only the one of the side's unit shows.
  grid->addWidget(side.pixel_edit, row, kValueColumn);
  grid->addWidget(side.unit_edit, row, kValueColumn);
  grid->addWidget(side.units, row, kUnitColumn);
  // The lambdas capture a pointer to the member `Side`, so they update the same record for as long
  // as the dialog lives.
  Side* changed = &side;
  // The pixel edit writes straight into `pixels`, whatever unit is shown.
  OnValueChanged(pixel_id, [changed] { changed->pixels = changed->pixel_edit->GetValue(); });
  OnValueChanged(unit_id, [this, changed] { UnitValueChanged(*changed); });
  connect(side.units, &QComboBox::currentIndexChanged, this,
          [this, changed](int index) { UnitChanged(*changed, index); });
}

void TNewRegionDialog::SetupWindow() {
  name_edit_->setText(QString::fromStdString(name_));
  for (Side* side : {&width_, &height_}) {
    side->unit = LengthUnit::kPixels;
    side->pixel_edit->SetValue(side->pixels, true);
    // The hidden unit edit is preloaded with pixels divided by the resolution; for example, 800
    // pixels at 100 gives 8.0. `ShowSide` rewrites it when the unit changes.
    side->unit_edit->SetValue(static_cast<float>(side->pixels / resolution_), true);
    side->unit_edit->setVisible(false);
  }
  resolution_edit_->SetValue(resolution_, true);
  // The resolution is given by the caller; only its unit can change here.
  resolution_edit_->setEnabled(false);
}

std::string TNewRegionDialog::GetName(std::size_t size) const {
  // A size of 0 gives an empty name and a size of 10 gives at most 9 characters; the default gives
  // up to `kMaxName`.
  const std::size_t length = size == 0 ? 0 : std::min<std::size_t>(size - 1, nd::kMaxName);
  return name_.substr(0, length);
}

bool TNewRegionDialog::CanClose() {
  // A side entered as a tiny length converts to no pixels at all.
  for (Side* side : {&width_, &height_}) {
    // The sides are held here whether or not `clamp_size_` is set, since that flag governs only
    // changes of unit.
    side->pixels = HeldSide(ReadPixels(*side));
  }
  return true;
}

std::int32_t TNewRegionDialog::ReadPixels(const Side& side) const {
  // In pixels the integer edit is read as it is; any other unit's value is converted with the
  // current resolution.
  if (side.unit == LengthUnit::kPixels) {
    return side.pixel_edit->GetValue();
  }
  return ToPixels(static_cast<double>(side.unit_edit->GetValue()), side.unit,
                  static_cast<double>(resolution_));
}

void TNewRegionDialog::UnitValueChanged(Side& side) {
  // In pixels, the pixel edit's own handler keeps `pixels`, so the hidden unit edit must not
  // overwrite it.
  if (side.unit != LengthUnit::kPixels) {
    side.pixels = ReadPixels(side);
  }
}

void TNewRegionDialog::UnitChanged(Side& side, int index) {
  // The value is read in the old unit before `unit` changes; read afterwards, it would come from
  // the other edit.
  std::int32_t pixels = ReadPixels(side);
  if (clamp_size_) {
    pixels = HeldSide(pixels);
  }
  side.pixels = pixels;
  // The index is clamped to 0..2 so that any index, including -1 for an empty list, maps to one of
  // the three units.
  side.unit = static_cast<LengthUnit>(std::clamp(index, 0, 2));
  ShowSide(side);
  side.units->setFocus();
}

void TNewRegionDialog::ShowSide(Side& side) {
  const bool in_pixels = side.unit == LengthUnit::kPixels;
  if (in_pixels) {
    side.pixel_edit->SetValue(side.pixels, true);
  } else {
    side.unit_edit->SetValue(
        static_cast<float>(FromPixels(side.pixels, side.unit, static_cast<double>(resolution_))),
        true);
  }
  side.pixel_edit->setVisible(in_pixels);
  side.unit_edit->setVisible(!in_pixels);
  // The caption's mnemonic goes to the edit on show.
  side.caption->setBuddy(in_pixels ? static_cast<QWidget*>(side.pixel_edit) : side.unit_edit);
}

void TNewRegionDialog::ResolutionChanged() {
  // The shown value is converted back from the current display unit, and each side not shown in
  // pixels is then recounted at the new resolution.
  resolution_ = static_cast<float>(
      ResolutionFromShown(static_cast<double>(resolution_edit_->GetValue()), resolution_unit_));
  for (Side* side : {&width_, &height_}) {
    UnitValueChanged(*side);
  }
}

void TNewRegionDialog::ResolutionUnitChanged(int index) {
  // Any index but 1, including -1, gives per inch.
  resolution_unit_ = index == 1 ? ResolutionUnit::kPerCentimetre : ResolutionUnit::kPerInch;
  // Only the display changes: `resolution_` and the sides' pixels stay as they were.
  resolution_edit_->SetValue(
      static_cast<float>(ShownResolution(static_cast<double>(resolution_), resolution_unit_)),
      true);
  resolution_units_->setFocus();
}

}  // namespace captrix
