/*
 * Builds the property dialogs for groups and objects. TGInspector lays out the name edit, the
 * three state boxes and an empty body, tracks name and state bits in state_, and its click and
 * edit handlers call ModifiedChanged and StateBoxClicked, which TOInspector defines. TOInspector
 * adds the type list, four bounded number edits and, for an existing object given an apply
 * callback, an Apply button, keeping the entered values in its own fields. ObjectResult turns
 * those fields into the answer; Apply sends it through the callback and clears the modified flag.
 */
#include "editor/dialogs/inspectors/inspectors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/commands/command_dialog_ids.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {
namespace {

// A new object without a rectangle of its own is proposed here.
constexpr Rect kProposedRect{0, 0, 100, 80};
// A path holds at most 259 characters.
constexpr std::size_t kMaxPathLength = 259;

// The words on the controls besides the state boxes'.
constexpr const char* kItemNameCaption = "&Name";
constexpr const char* kTypeCaption = "T&ype";
constexpr const char* kLeftCaption = "&Left";
constexpr const char* kTopCaption = "&Top";
constexpr const char* kWidthCaption = "&Width";
constexpr const char* kHeightCaption = "&Height";
constexpr const char* kApplyText = "Apply";

// Any template other than the object properties and new object ones gets the group title.
QString TitleOf(int template_id) {
  switch (template_id) {
    case command_dialog::kObjectProperties:
      return QStringLiteral("Object Properties");
    case command_dialog::kNewObject:
      return QStringLiteral("New object");
    default:
      return QStringLiteral("Group Properties");
  }
}

// The cast relies on the constructor having registered a QCheckBox under each state box id.
QCheckBox* Box(const ControlHost& host, int id) {
  return static_cast<QCheckBox*>(host.Control(id));
}

}  // namespace

TGInspector::TGInspector(QWidget* parent, int template_id, const ItemProperties& shown,
                         bool new_object)
    : TEDialog(parent, template_id),
      state_{shown.state, shown.undetermined, false},
      name_(shown.name.substr(0, inspector::kMaxNameLength)),
      new_object_(new_object) {
  setWindowTitle(TitleOf(template_id));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* name_row = new QFormLayout;      // owned by the dialog's layout
  layout->addLayout(name_row);
  name_edit_ = new QLineEdit(this);  // owned by this dialog
  // Same cap as the constructor applies to the stored name, so a shown name fits the edit whole.
  name_edit_->setMaxLength(inspector::kMaxNameLength);
  AddControl(inspector::kNameEditId, name_edit_);
  name_row->addRow(QString::fromLatin1(kItemNameCaption), name_edit_);
  auto* refusal = new QLabel(this);  // owned by this dialog
  refusal->setObjectName(QStringLiteral("nameRefusal"));
  name_row->addRow(refusal);
  GuardStoredNameEdit(*name_edit_, *refusal);
  connect(name_edit_, &QLineEdit::textEdited, this, [this] { NameEdited(); });

  auto* boxes = new QHBoxLayout;  // owned by the dialog's layout
  layout->addLayout(boxes);
  for (const StateBox& box : StateBoxes()) {
    auto* check = new QCheckBox(QString::fromLatin1(box.text), this);  // owned by this dialog
    boxes->addWidget(check);
    AddControl(box.id, check);
    const std::uint32_t bit = box.bit;
    // Each box's lambda holds its own bit, so BoxClicked knows which box was clicked.
    connect(check, &QCheckBox::clicked, this, [this, bit] { BoxClicked(bit); });
  }
  // Left empty here; TOInspector adds its grid and Apply row to it through Body().
  body_ = new QVBoxLayout;  // owned by the dialog's layout
  layout->addLayout(body_);
  layout->addWidget(MakeButtonBox());
}

std::vector<std::string_view> TGInspector::ControlTexts(int template_id) {
  std::vector<std::string_view> texts = {kItemNameCaption};
  for (const StateBox& box : StateBoxes()) {
    texts.emplace_back(box.text);
  }
  // The group dialog has no type list, position, size or Apply button, so its list stops after the
  // state boxes.
  if (template_id == command_dialog::kGroupProperties) {
    return texts;
  }
  texts.insert(texts.end(),
               {kTypeCaption, kLeftCaption, kTopCaption, kWidthCaption, kHeightCaption});
  // An existing object's changes can be tried before OK.
  if (template_id == command_dialog::kObjectProperties) {
    texts.emplace_back(kApplyText);
  }
  return texts;
}

ItemProperties TGInspector::Properties() const {
  return ItemProperties{name_, state_.state, state_.mixed};
}

void TGInspector::SetupWindow() {
  name_edit_->setText(StoredNameText(name_));
  for (const StateBox& box : StateBoxes()) {
    QCheckBox* check = Box(*this, box.id);
    const BoxState shown = state_.Shown(box.bit);
    // A box is tristate only while its bit is mixed; a box that starts set or clear offers two
    // states only.
    check->setTristate(shown == BoxState::kMixed);
    check->setCheckState(shown == BoxState::kMixed ? Qt::PartiallyChecked
                         : shown == BoxState::kSet ? Qt::Checked
                                                   : Qt::Unchecked);
  }
}

void TGInspector::BoxClicked(std::uint32_t bit) {
  for (const StateBox& box : StateBoxes()) {
    if (box.bit == bit) {
      QCheckBox* check = Box(*this, box.id);
      // A box that showed mixed stops being tristate after its first click, and the bit is taken
      // as set only when the click left it fully checked.
      check->setTristate(false);
      state_.Click(bit, check->checkState() == Qt::Checked);
    }
  }
  ModifiedChanged();
  StateBoxClicked(bit);
}

void TGInspector::NameEdited() {
  // The name is stored through StoredNameBytes with the same 255-character cap as the edit.
  name_ = StoredNameBytes(name_edit_->text(), inspector::kMaxNameLength);
  state_.modified = true;
  ModifiedChanged();
}

TOInspector::TOInspector(QWidget* parent, int template_id, const ObjectProperties& shown,
                         bool new_object, InspectorApply apply)
    : TGInspector(parent, template_id, shown.item, new_object),
      apply_(new_object ? InspectorApply{} : std::move(apply)) {
  // A new object with an empty rectangle is proposed at kProposedRect: left 0, top 0, width 100,
  // height 80.
  const bool proposed = new_object && shown.rect.IsEmpty();
  const Rect rect = proposed ? kProposedRect : shown.rect;
  left_ = rect.left;
  top_ = rect.top;
  width_ = rect.Width();
  height_ = rect.Height();
  shape_line_ = new_object ? 0 : ShapeLineOfType(shown.type);
  shown_type_ = shown.type;

  auto* grid = new QGridLayout;  // owned by the body
  Body()->addItem(grid);
  type_list_ = new QComboBox(this);  // owned by this dialog
  AddControl(inspector::kTypeListId, type_list_);
  for (const ShapeLine& line : ShapeLines()) {
    type_list_->addItem(QString::fromLatin1(line.text));
  }
  auto* type_label = new QLabel(QString::fromLatin1(kTypeCaption), this);  // owned by this dialog
  type_label->setBuddy(type_list_);
  grid->addWidget(type_label, 0, 0);
  grid->addWidget(type_list_, 0, 1, 1, 3);

  struct NumberField {
    int id;
    const char* caption;
    std::int32_t min;
    std::int32_t max;
    std::int32_t* value;
    TIntEdit** edit;
    int row;
    int column;
  };
  // Left and top are held to -8192..8192 in rows 1 and 2 of the first column pair; width and
  // height to 4..8192 in the second pair.
  for (const NumberField& field :
       {NumberField{inspector::kLeftEditId, kLeftCaption, inspector::kMinPosition,
                    inspector::kMaxPosition, &left_, &left_edit_, 1, 0},
        NumberField{inspector::kTopEditId, kTopCaption, inspector::kMinPosition,
                    inspector::kMaxPosition, &top_, &top_edit_, 2, 0},
        NumberField{inspector::kWidthEditId, kWidthCaption, inspector::kMinSize,
                    inspector::kMaxSize, &width_, &width_edit_, 1, 2},
        NumberField{inspector::kHeightEditId, kHeightCaption, inspector::kMinSize,
                    inspector::kMaxSize, &height_, &height_edit_, 2, 2}}) {
    auto* edit = new TIntEdit(this, field.id, field.min, field.max);  // owned by this dialog
    *field.edit = edit;
    auto* label = new QLabel(QString::fromLatin1(field.caption), this);  // owned by this dialog
    label->setBuddy(edit);
    grid->addWidget(label, field.row, field.column);
    grid->addWidget(edit, field.row, field.column + 1);
    std::int32_t* value = field.value;
    // The edit writes back through `value` into left_, top_, width_ or height_; the dialog is
    // marked modified only when there is an Apply button.
    OnValueChanged(field.id, [this, edit, value] {
      *value = edit->GetValue();
      if (apply_button_ != nullptr) {
        state_.modified = true;
        ModifiedChanged();
      }
    });
  }
  // activated fires only for a user's choice, not for setCurrentIndex in SetupWindow.
  connect(type_list_, &QComboBox::activated, this, [this](int line) {
    shape_line_ = line;
    if (apply_button_ != nullptr) {
      state_.modified = true;
      ModifiedChanged();
    }
  });

  // Empty for a new object or when no callback was given; apply_button_ then stays null and every
  // check of it skips the Apply work.
  if (apply_) {
    apply_button_ = new QPushButton(QString::fromLatin1(kApplyText), this);  // owned by this dialog
    apply_button_->setAutoDefault(false);
    AddControl(kIdApplyButton, apply_button_);
    Commands().On(kIdApplyButton, [this] { Apply(); });
    connect(apply_button_, &QPushButton::clicked, this, [this] { ControlCommand(kIdApplyButton); });
    auto* row = new QHBoxLayout;  // owned by the body
    row->addStretch();
    row->addWidget(apply_button_);
    Body()->addItem(row);
  }
}

ObjectProperties TOInspector::ObjectResult() const {
  ObjectProperties result;
  result.item = Properties();
  // An existing object keeps its type: its list is only shown.
  result.type = NewObject() ? TypeOfShapeLine(shape_line_) : shown_type_;
  // Example: left 10, top 20, width 100, height 80 give the rectangle 10, 20, 110, 100.
  result.rect = Rect{left_, top_, left_ + width_, top_ + height_};
  // Empty unless CanClose took a vector file for a new vectorized object.
  result.symbol_file = import_file_;
  return result;
}

void TOInspector::SetupWindow() {
  TGInspector::SetupWindow();
  left_edit_->SetValue(left_);
  top_edit_->SetValue(top_);
  width_edit_->SetValue(width_);
  height_edit_->SetValue(height_);
  type_list_->setCurrentIndex(shape_line_);
  // Only a new object may pick its type.
  type_list_->setEnabled(NewObject());
  if (apply_button_ != nullptr) {
    apply_button_->setEnabled(state_.modified);
  }
  // Last, so the number edits start enabled or not by the anchored bit the boxes now show.
  EnableGeometry();
}

bool TOInspector::CanClose() {
  // The vector file is asked for on OK; cancelling the file dialog keeps this dialog open.
  if (NewObject() && shape_line_ == inspector::kVectorizedLine) {
    FileData& vectors = FileFamilyData(FileFamily::kVectorSymbols);
    if (!RunFileOpenDialog(vectors, this, LoadResString(ids::kImportVectorsCaption))) {
      return false;
    }
    // Cut to kMaxPathLength, 259 characters.
    import_file_ = vectors.file_name.substr(0, kMaxPathLength);
  }
  return true;
}

void TOInspector::ModifiedChanged() {
  if (apply_button_ != nullptr) {
    apply_button_->setEnabled(state_.modified);
  }
}

void TOInspector::StateBoxClicked(std::uint32_t bit) {
  // Only the anchored bit decides whether position and size can be edited.
  if (bit == inspector::kAnchoredBit) {
    EnableGeometry();
  }
}

void TOInspector::EnableGeometry() {
  const bool editable = state_.GeometryEditable(NewObject());
  for (TIntEdit* edit : {left_edit_, top_edit_, width_edit_, height_edit_}) {
    edit->setEnabled(editable);
  }
}

void TOInspector::Apply() {
  // The flag is cleared even without a callback, which disables the Apply button until the next
  // change.
  if (apply_) {
    apply_(ObjectResult());
  }
  state_.modified = false;
  ModifiedChanged();
}

}  // namespace captrix
