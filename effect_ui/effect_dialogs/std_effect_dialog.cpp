/*
 * Builds the modeless edit window of one effect and routes every edit straight into the effect.
 * The constructor lays out, top to bottom, the parameter box row, the field form, the group
 * column, the common offset group and the buttons. The parts added afterwards fill the first three
 * through AddBox, AddField and AddGroup. SetupWindow loads the common values, records the effect's
 * state as the point Cancel returns to, places the window and then sets up the parts. Posted
 * messages are offered to the kind's part first, then to the add-ons in order. Destroy runs once,
 * whether the window is closed or deleted.
 */
#include "effect_ui/effect_dialogs/std_effect_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "effect_ui/effect_dialogs/dialog_placement.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "engine/effects/effect.h"
#include "shell/commands/posted_message.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/support/window_frame.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;
namespace texts = effect_dialog_texts;

// Created without a settings section; shown and placed by the dialog.
constexpr std::uint32_t kEffectDialogFlags = 3;
// The size of a parameter box.
constexpr int kBoxWidth = 112;
constexpr int kBoxHeight = 64;

// The numeric id travels in the object name so it can be read back with objectName().toInt(), as
// the button loop below does. Auto-default is off so that only OK, made default later, answers
// Enter.
QPushButton* Button(QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);  // owned by `parent`
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TLStdEffectDialog::TLStdEffectDialog(QWidget* parent, int resource_id, const QString& caption,
                                     QWidget* refresh, TLBaseEffect& effect, int index)
    : TToolDialog(parent, resource_id, nullptr, kEffectDialogFlags),
      effect_(effect),
      refresh_(refresh),
      index_(index) {
  setObjectName(QString::number(resource_id));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  boxes_ = new QHBoxLayout;              // owned by the dialog's layout
  fields_ = new QFormLayout;             // owned by the dialog's layout
  groups_ = new QVBoxLayout;             // owned by the dialog's layout
  boxes_->setAlignment(Qt::AlignLeft);
  layout->addLayout(boxes_);
  layout->addLayout(fields_);
  layout->addLayout(groups_);

  auto* common = new QGroupBox(this);  // owned by this dialog
  auto* common_fields = new QFormLayout(common);
  // The shift edits take -100 to 100 and the offset edit -3200 to 3200. Each edit takes its
  // control id at construction.
  x_edit_ = new TIntEdit(common, dialog_ids::kXOffsetEdit, -100, 100);
  y_edit_ = new TIntEdit(common, dialog_ids::kYOffsetEdit, -100, 100);
  offset_edit_ = new TPixelIntEdit(common, dialog_ids::kOffsetEdit, -3200, 3200);
  cell_check_ = new QCheckBox(QString::fromLatin1(texts::kWidthToCell), common);
  x_edit_->setObjectName(QString::number(dialog_ids::kXOffsetEdit));
  y_edit_->setObjectName(QString::number(dialog_ids::kYOffsetEdit));
  offset_edit_->setObjectName(QString::number(dialog_ids::kOffsetEdit));
  cell_check_->setObjectName(QString::number(dialog_ids::kCellCheck));
  AddControl(dialog_ids::kCellCheck, cell_check_);
  common_fields->addRow(QString::fromLatin1(texts::kXOffset), x_edit_);
  common_fields->addRow(QString::fromLatin1(texts::kYOffset), y_edit_);
  common_fields->addRow(QString::fromLatin1(texts::kOffset), offset_edit_);
  common_fields->addRow(cell_check_);
  layout->addWidget(common);
  // clicked fires on a click, not on setChecked, so loading the box in SetupWindow writes nothing
  // back. A click stores 1 or 0 in the effect at once and repaints.
  connect(cell_check_, &QCheckBox::clicked, this, [this] {
    effect_.SetWidthToCell(cell_check_->isChecked() ? 1 : 0);
    Refresh();
  });

  auto* buttons = new QHBoxLayout;  // owned by the dialog's layout
  auto* ok = Button(this, kIdOkButton, QStringLiteral("OK"));
  auto* cancel = Button(this, kIdCancelButton, QStringLiteral("Cancel"));
  apply_ = Button(this, kIdApplyButton, QString::fromLatin1(texts::kApply));
  auto* set_default =
      Button(this, dialog_ids::kSetAsDefault, QString::fromLatin1(texts::kSetAsDefault));
  auto* help = Button(this, kIdHelpButton, QStringLiteral("Help"));
  for (QPushButton* button : {ok, cancel, apply_, set_default, help}) {
    buttons->addWidget(button);
    AddControl(button->objectName().toInt(), button);
  }
  ok->setDefault(true);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelChanges(); });
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyChanges(); });
  connect(set_default, &QPushButton::clicked, this, [this] { SaveAsDefault(); });
  connect(help, &QPushButton::clicked, this, [this] { CmHelp(); });
}

// Destroy's torn_down_ flag makes this do nothing when the window was already torn down on
// closing.
TLStdEffectDialog::~TLStdEffectDialog() {
  // A window deleted without closing still lets its tool windows and its
  // effect go.
  Destroy(0);
}

void TLStdEffectDialog::AddAddon(std::unique_ptr<EffectAddon> addon) {
  addons_.push_back(std::move(addon));
}

void TLStdEffectDialog::SetKindPart(std::unique_ptr<EffectAddon> part) {
  kind_part_ = std::move(part);
}

void TLStdEffectDialog::AddBox(QWidget* box) {
  // Every box gets the same fixed 112 by 64 size and lines up from the left of the box row.
  box->setFixedSize(kBoxWidth, kBoxHeight);
  boxes_->addWidget(box);
}

void TLStdEffectDialog::AddField(const QString& label, QWidget* field) {
  fields_->addRow(label, field);
}

void TLStdEffectDialog::AddGroup(QWidget* group) {
  groups_->addWidget(group);
}

void TLStdEffectDialog::Refresh() {
  // refresh_ is a QPointer, so a refresh window deleted in the meantime reads as null and is
  // skipped.
  if (refresh_) {
    refresh_->update();
  }
}

void TLStdEffectDialog::MarkApply(bool pending) {
  apply_pending_ = pending;
  apply_->setProperty("pending", pending);
}

// The edits are loaded before SaveState, so Cancel restores the values seen at opening. The
// add-ons are set up in the order they were added, and the kind's part is set up last.
void TLStdEffectDialog::SetupWindow() {
  TToolDialog::SetupWindow();
  x_edit_->SetValue(effect_.ShiftX(), true);
  y_edit_->SetValue(effect_.ShiftY(), true);
  offset_edit_->SetValue(effect_.GetOffset(), true);
  cell_check_->setChecked(effect_.WidthToCell() != 0);
  effect_.SaveState();
  Place();
  for (const auto& addon : addons_) {
    addon->Setup();
  }
  if (kind_part_) {
    kind_part_->Setup();
  }
}

void TLStdEffectDialog::Place() {
  QWidget* opener = parentWidget();
  if (opener == nullptr) {
    return;
  }
  // adjustSize runs first so the size handed to the placement is that of the finished layout.
  // Without an opener or a primary screen the window stays where it is.
  adjustSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect frame = opener->window()->frameGeometry();
  EffectDialogPlacement placement;
  placement.screen = screen->geometry().size();
  // The whole window is placed, title bar included: with the client
  // height alone the button row of a dialog low on the screen fell below it.
  placement.dialog = OuterRectOf(*this).size();
  placement.parent_left = frame.left();
  placement.parent_top = frame.top();
  // Right and bottom are one past the frame, unlike QRect::right(). A frame at left 100 with width
  // 400 gives 500 here, where right() would give 499.
  placement.parent_right = frame.left() + frame.width();
  placement.parent_bottom = frame.top() + frame.height();
  placement.index = index_;
  placement.stored_x = effect_.DialogX();
  placement.stored_y = effect_.DialogY();
  // The result moves the outer frame, matching the outer size measured above.
  MoveOuterTo(*this, PlaceEffectDialog(placement));
}

// The first part to claim the id ends the search. Ids that no part claims fall through to the
// common handler.
void TLStdEffectDialog::EditChanged(int id) {
  if (kind_part_ && kind_part_->EditChanged(id)) {
    return;
  }
  for (const auto& addon : addons_) {
    if (addon->EditChanged(id)) {
      return;
    }
  }
  BaseEditChanged(id);
}

// Every id reaching here repaints and marks Apply, including ids that no case matches. Each shift
// edit keeps the other axis: changing X to 5 while Y is -3 calls SetShift(5, -3).
void TLStdEffectDialog::BaseEditChanged(int id) {
  switch (id) {
    case effect_dialog_ids::kXOffsetEdit:
      effect_.SetShift(x_edit_->GetValue(), effect_.ShiftY());
      break;
    case effect_dialog_ids::kYOffsetEdit:
      effect_.SetShift(effect_.ShiftX(), y_edit_->GetValue());
      break;
    case effect_dialog_ids::kOffsetEdit:
      effect_.SetOffset(offset_edit_->GetValue());
      break;
    default:
      break;
  }
  Refresh();
  MarkApply(true);
}

bool TLStdEffectDialog::OfferMessage(int message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (kind_part_ && kind_part_->Message(message, wparam, lparam)) {
    return true;
  }
  for (const auto& addon : addons_) {
    if (addon->Message(message, wparam, lparam)) {
      return true;
    }
  }
  return false;
}

// Value-changed messages carry the control's id in wparam and are always consumed here. Posted
// messages that no part claims, and all other events, go to the base class.
bool TLStdEffectDialog::event(QEvent* event) {
  if (const PostedMessageEvent* posted = AsPostedMessage(event)) {
    if (posted->Message() == kWmValueChanged) {
      EditChanged(static_cast<int>(posted->WParam()));
      return true;
    }
    if (OfferMessage(posted->Message(), posted->WParam(), posted->LParam())) {
      return true;
    }
  }
  return TToolDialog::event(event);
}

void TLStdEffectDialog::ApplyChanges() {
  // The Cancel point moves to the current values, and the Apply mark clears.
  effect_.SaveState();
  MarkApply(false);
}

void TLStdEffectDialog::CancelChanges() {
  reject();
}

void TLStdEffectDialog::reject() {
  // The state is restored before the base class closes the window, and the repaint makes the
  // refresh window show the restored values.
  effect_.RestoreState();
  Refresh();
  TToolDialog::reject();
}

void TLStdEffectDialog::SaveAsDefault() {
  effect_.SaveUserDefaults();
}

void TLStdEffectDialog::CloseWindow() {
  close();
}

// Each add-on is detached first. Then the outer top-left is stored for the next Place to read
// through DialogX and DialogY. The effect drops its link to this dialog before the base class
// destroys the window.
void TLStdEffectDialog::Destroy(int result) {
  if (torn_down_) {
    return;
  }
  torn_down_ = true;
  for (const auto& addon : addons_) {
    addon->Detach();
  }
  const QPoint outer = OuterRectOf(*this).topLeft();
  effect_.SetDialogPosition(outer.x(), outer.y());
  effect_.ForgetDialog();
  TToolDialog::Destroy(result);
}

}  // namespace captrix
