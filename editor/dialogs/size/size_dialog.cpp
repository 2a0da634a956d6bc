/*
 * Builds the size dialogs as grids of labels and integer edits. SizeDialog gathers each
 * direction's caller variable, base size, size edit and percent edit into a Side, so one set of
 * handlers serves both directions. Any edit change writes the caller's variable at once and
 * updates the partner edit, and with equal sides it also copies across to the other direction.
 * TRegionSizeDialog adds the objects' extents and Fit buttons below the shared rows through
 * Grid(). ScreenSizeDialog is a plain pair of edits, read back only when the dialog closes.
 */
#include "editor/dialogs/size/size_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/dialogs/size/size_percent.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace sd = size_dialog;

// The grid's columns: the row's caption, then the width and the height.
constexpr int kWidthColumn = 1;
constexpr int kHeightColumn = 2;

// Holds a size within 4 to 8192, the range of the size edits.
std::int32_t HeldSize(std::int32_t value) {
  return std::clamp(value, sd::kMinSize, sd::kMaxSize);
}

// Adds a label to the grid cell and hands it back, so callers can register it under an id or set
// its buddy.
QLabel* AddLabel(QWidget* parent, QGridLayout* grid, const QString& text, int row, int column) {
  auto* label = new QLabel(text, parent);  // owned by `parent`
  grid->addWidget(label, row, column);
  return label;
}

QLabel* AddLabel(QWidget* parent, QGridLayout* grid, const char* text, int row, int column) {
  return AddLabel(parent, grid, QString::fromLatin1(text), row, column);
}

// The words on the controls.
constexpr const char* kWidthColumnTitle = "Width";
constexpr const char* kHeightColumnTitle = "Height";
constexpr const char* kCurrentSizeCaption = "Current:";
constexpr const char* kActualSizeCaption = "Actual:";
constexpr const char* kNewSizeCaption = "&New size:";
constexpr const char* kScaleCaption = "&Scale, %:";
constexpr const char* kExtentsGroup = "Objects Extents";
constexpr const char* kExtentLeftCaption = "Left";
constexpr const char* kExtentTopCaption = "Top";
constexpr const char* kExtentRightCaption = "Right";
constexpr const char* kExtentBottomCaption = "Bottom";
constexpr const char* kFitText = "Fit";
constexpr const char* kScreenWidthCaption = "&Width";
constexpr const char* kScreenHeightCaption = "&Height";

}  // namespace

SizeDialog::SizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height,
                       std::int32_t base_width, std::int32_t base_height, int template_id,
                       bool equal_sides)
    : TEDialog(parent, template_id), equal_sides_(equal_sides) {
  // Equalising happens before the Side records are built, so a base of 0 also picks up the smaller
  // value: 300 by 200 becomes 200 by 200, with bases 200 and 200.
  if (equal_sides_) {
    *width = *height = std::min(*width, *height);
  }
  setWindowTitle(template_id == sd::kResizeRegionId ? QStringLiteral("Resize Region")
                                                    : QStringLiteral("Resize Object"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  grid_ = new QGridLayout;               // owned by the dialog's layout
  layout->addLayout(grid_);
  AddLabel(this, grid_, kWidthColumnTitle, 0, kWidthColumn);
  AddLabel(this, grid_, kHeightColumnTitle, 0, kHeightColumn);
  // Row 0 holds the column titles and row 1 the base size as plain labels, registered under their
  // ids so SetupWindow can fill them by id.
  AddLabel(this, grid_,
           template_id == sd::kResizeRegionId ? kCurrentSizeCaption : kActualSizeCaption, 1, 0);
  AddControl(sd::kBaseWidthId, AddLabel(this, grid_, QString(), 1, kWidthColumn));
  AddControl(sd::kBaseHeightId, AddLabel(this, grid_, QString(), 1, kHeightColumn));

  // Row 2 holds the size edits and row 3 the percent edits; each caption's buddy is the width
  // edit, so its mnemonic focuses the width column.
  auto* size_caption = AddLabel(this, grid_, kNewSizeCaption, 2, 0);
  auto* percent_caption = AddLabel(this, grid_, kScaleCaption, 3, 0);
  // A base of 0 falls back to the variable's current value, so the percentages start at 100.
  width_ = Side{width, base_width != 0 ? base_width : *width,
                new TIntEdit(this, sd::kNewWidthId, sd::kMinSize, sd::kMaxSize),
                new TIntEdit(this, sd::kWidthPercentId, sd::kMinPercent, sd::kMaxPercent)};
  height_ = Side{height, base_height != 0 ? base_height : *height,
                 new TIntEdit(this, sd::kNewHeightId, sd::kMinSize, sd::kMaxSize),
                 new TIntEdit(this, sd::kHeightPercentId, sd::kMinPercent, sd::kMaxPercent)};
  size_caption->setBuddy(width_.size_edit);
  percent_caption->setBuddy(width_.percent_edit);
  grid_->addWidget(width_.size_edit, 2, kWidthColumn);
  grid_->addWidget(height_.size_edit, 2, kHeightColumn);
  grid_->addWidget(width_.percent_edit, 3, kWidthColumn);
  grid_->addWidget(height_.percent_edit, 3, kHeightColumn);

  // Each handler gets its own side first and the other side second, so the same code serves both
  // directions.
  OnValueChanged(sd::kNewWidthId, [this] { SizeChanged(width_, height_); });
  OnValueChanged(sd::kNewHeightId, [this] { SizeChanged(height_, width_); });
  OnValueChanged(sd::kWidthPercentId, [this] { PercentChanged(width_, height_); });
  OnValueChanged(sd::kHeightPercentId, [this] { PercentChanged(height_, width_); });
  layout->addWidget(MakeButtonBox());
}

// The region's list adds Fit and the extents captions; Fit is listed once even though that dialog
// has two Fit buttons.
std::vector<std::string_view> SizeDialog::ControlTexts(int template_id) {
  if (template_id != sd::kResizeRegionId) {
    return {kWidthColumnTitle, kHeightColumnTitle, kActualSizeCaption, kNewSizeCaption,
            kScaleCaption};
  }
  return {kWidthColumnTitle,   kHeightColumnTitle,  kCurrentSizeCaption,
          kNewSizeCaption,     kScaleCaption,       kFitText,
          kExtentsGroup,       kExtentLeftCaption,  kExtentTopCaption,
          kExtentRightCaption, kExtentBottomCaption};
}

// Fills the base labels, then seeds both edits of each side from the caller's variable, with the
// percent computed: size 300 on base 200 shows 150.
void SizeDialog::SetupWindow() {
  SetItemText(sd::kBaseWidthId, QString::number(width_.base));
  SetItemText(sd::kBaseHeightId, QString::number(height_.base));
  for (Side* side : {&width_, &height_}) {
    side->size_edit->SetValue(*side->size, true);
    side->percent_edit->SetValue(PercentOfSize(*side->size, side->base), true);
  }
}

// Used by the Fit buttons. The value is held before it is written, so a right edge of 10000
// becomes 8192 in both the variable and the edit.
void SizeDialog::TakeWidth(std::int32_t value) {
  *width_.size = HeldSize(value);
  width_.size_edit->SetValue(*width_.size);
  ShowPercent(width_);
}

void SizeDialog::TakeHeight(std::int32_t value) {
  *height_.size = HeldSize(value);
  height_.size_edit->SetValue(*height_.size);
  ShowPercent(height_);
}

// The size edit's value goes to the caller's variable without HeldSize, then the percent is
// recomputed from it: size 300 on base 200 gives 150.499, shown as 150.
void SizeDialog::SizeChanged(Side& side, Side& other) {
  *side.size = side.size_edit->GetValue();
  ShowPercent(side);
  if (equal_sides_) {
    CopyToOther(side, other);
  }
}

// Turns the percent edit's value back into a size on this side's base. For example, 150 percent of
// 200 gives 300.499, truncated to 300, while 1 percent of 200 gives 2, raised to 4.
void SizeDialog::PercentChanged(Side& side, Side& other) {
  // Held to the size edit's range: the caller is promised a size it can use.
  *side.size = HeldSize(SizeOfPercent(side.percent_edit->GetValue(), side.base));
  side.size_edit->SetValue(*side.size);
  if (equal_sides_) {
    CopyToOther(side, other);
  }
}

// The percentage is of the side's own base.
void SizeDialog::ShowPercent(Side& side) {
  side.percent_edit->SetValue(PercentOfSize(*side.size, side.base));
}

// The other side takes this side's size and the very percentage shown, not one recomputed from its
// own base.
void SizeDialog::CopyToOther(const Side& side, Side& other) {
  *other.size = *side.size;
  other.size_edit->SetValue(*other.size);
  other.percent_edit->SetValue(side.percent_edit->GetValue());
}

// Passes the current size as the base, so Current shows it and the percents start at 100; the two
// sides stay independent.
TRegionSizeDialog::TRegionSizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height,
                                     const Rect& extents)
    : SizeDialog(parent, width, height, *width, *height, sd::kResizeRegionId, false),
      extents_(extents) {
  // The group has its own grid: Left and Top with their values in columns 0 and 1, Right and
  // Bottom in columns 2 and 3.
  auto* group = new QGroupBox(QString::fromLatin1(kExtentsGroup), this);  // owned by this dialog
  auto* grid = new QGridLayout(group);                                    // owned by its group
  struct ExtentField {
    int id;
    const char* caption;
    int row;
    int column;
  };
  for (const ExtentField& field : {ExtentField{sd::kExtentLeftId, kExtentLeftCaption, 0, 0},
                                   ExtentField{sd::kExtentTopId, kExtentTopCaption, 1, 0},
                                   ExtentField{sd::kExtentRightId, kExtentRightCaption, 0, 2},
                                   ExtentField{sd::kExtentBottomId, kExtentBottomCaption, 1, 2}}) {
    AddLabel(group, grid, field.caption, field.row, field.column);
    // Each value label is registered under its id so SetupWindow can fill it as text.
    AddControl(field.id, AddLabel(group, grid, QString(), field.row, field.column + 1));
  }
  auto* fit_width = new QPushButton(QString::fromLatin1(kFitText), this);   // owned by this dialog
  auto* fit_height = new QPushButton(QString::fromLatin1(kFitText), this);  // owned by this dialog
  // Without auto-default, a focused Fit button does not take the Enter key from the dialog's
  // default button.
  fit_width->setAutoDefault(false);
  fit_height->setAutoDefault(false);
  AddControl(sd::kFitWidthId, fit_width);
  AddControl(sd::kFitHeightId, fit_height);
  // Fit takes the objects' right or bottom edge as the new width or height, so the region just
  // reaches its furthest object; the left and top edges play no part.
  Commands().On(sd::kFitWidthId, [this] { TakeWidth(extents_.right); });
  Commands().On(sd::kFitHeightId, [this] { TakeHeight(extents_.bottom); });
  // Clicks are passed on as the command ids registered just above, rather than calling TakeWidth
  // or TakeHeight directly.
  connect(fit_width, &QPushButton::clicked, this, [this] { ControlCommand(sd::kFitWidthId); });
  connect(fit_height, &QPushButton::clicked, this, [this] { ControlCommand(sd::kFitHeightId); });
  // Row 4 holds the Fit buttons under their columns, and row 5 holds the extents group spanning
  // the caption column and both value columns.
  Grid()->addWidget(fit_width, 4, kWidthColumn);
  Grid()->addWidget(fit_height, 4, kHeightColumn);
  Grid()->addWidget(group, 5, 0, 1, 3);
}

// The base class fills the size rows first; the extents are only shown as text and are never
// edited.
void TRegionSizeDialog::SetupWindow() {
  SizeDialog::SetupWindow();
  SetItemText(sd::kExtentLeftId, QString::number(extents_.left));
  SetItemText(sd::kExtentTopId, QString::number(extents_.top));
  SetItemText(sd::kExtentRightId, QString::number(extents_.right));
  SetItemText(sd::kExtentBottomId, QString::number(extents_.bottom));
}

// Unlike SizeDialog, nothing is written to the caller's variables until CanClose.
ScreenSizeDialog::ScreenSizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height)
    : TEDialog(parent, sd::kScreenSizesId), width_(width), height_(height) {
  setWindowTitle(QStringLiteral("Screen Sizes"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* grid = new QGridLayout;          // owned by the dialog's layout
  layout->addLayout(grid);
  // These edits reuse the ids that the size dialogs give their base size labels, with their own
  // range of 1 to 1024.
  width_edit_ = new TIntEdit(this, sd::kScreenWidthId, sd::kMinScreenSize, sd::kMaxScreenSize);
  height_edit_ = new TIntEdit(this, sd::kScreenHeightId, sd::kMinScreenSize, sd::kMaxScreenSize);
  AddLabel(this, grid, kScreenWidthCaption, 0, 0)->setBuddy(width_edit_);
  AddLabel(this, grid, kScreenHeightCaption, 1, 0)->setBuddy(height_edit_);
  grid->addWidget(width_edit_, 0, 1);
  grid->addWidget(height_edit_, 1, 1);
  layout->addWidget(MakeButtonBox());
}

std::vector<std::string_view> ScreenSizeDialog::ControlTexts() {
  return {kScreenWidthCaption, kScreenHeightCaption};
}

void ScreenSizeDialog::SetupWindow() {
  width_edit_->SetValue(*width_, true);
  height_edit_->SetValue(*height_, true);
}

// Copies both edits back into the caller's variables and always lets the dialog close.
bool ScreenSizeDialog::CanClose() {
  *width_ = width_edit_->GetValue();
  *height_ = height_edit_->GetValue();
  return true;
}

}  // namespace captrix
