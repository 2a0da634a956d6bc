/*
 * Edits one effect list through an EffectListEditor, showing a list box of its lines, buttons and
 * keys that move, add, remove and open effects, and fields for the selected effect's name and
 * priority letter. Each command hands the current selection to the editor, which returns the line
 * to select afterwards or nothing. ShowChange then either refills the list and repaints the
 * example, or beeps. The two subclasses put an example above the button box: EffectListDialogF
 * shows a text sample in its font's code page, and EffectListDialogO shows a shape with the sample
 * field disabled. CanClose commits the editor's changes, while cancelling or destroying the dialog
 * first calls the editor's CloseDialogs.
 */
#include "effect_ui/effect_list/effect_list_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "effect_ui/chooser/select_effect_dialog.h"
#include "effect_ui/previews/effect_list_example.h"
#include "engine/effects/effect_kind.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/stored_names.h"
#include "platform/services/ui_hooks.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/fonts/sample_field.h"
#include "shell/numeric_edits/char_edit.h"
#include "shell/widgets/e_list_box.h"
#include "shell/widgets/list_box_keys.h"
#include "shell/widgets/stored_name_edit.h"

namespace captrix {

namespace eld = effect_list_dialog;
namespace lbc = list_box_command;

namespace {

// The words on the controls.
constexpr const char* kMoveUpText = "move &Up";
constexpr const char* kEditText = "&Edit";
constexpr const char* kMoveDownText = "move &Down";
constexpr const char* kAddAboveText = "add &Above";
constexpr const char* kAddBelowText = "add &Below";
constexpr const char* kRemoveText = "&Remove";
constexpr const char* kSampleCaption = "&Sample";
constexpr const char* kNameCaption = "&Name";
constexpr const char* kPriorityCaption = "&Priority";

// Effect names and the list's lines that show them are names: they go
// through the one names conversion.
QString FromCodePage(const std::string& text) {
  return StoredNameText(text);
}

std::string ToCodePage(const QString& text) {
  return StoredNameFromUtf8(text.toStdString(), std::string::npos);  // the editor cuts it
}

QPushButton* MakeButton(QWidget* parent, int id, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);  // owned by `parent`
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

// setMaxLength counts characters in the field. SampleChanged cuts the sample again, by bytes in
// its code page.
QLineEdit* MakeLineEdit(QWidget* parent, int id, int limit) {
  auto* edit = new QLineEdit(parent);  // owned by `parent`
  edit->setObjectName(QString::number(id));
  edit->setMaxLength(limit);
  return edit;
}

}  // namespace

// The priority edit starts at A to Z, and UpdateControls narrows it to the selected line's range.
EffectListDialog::EffectListDialog(QWidget* parent, EffectListRef* slot, std::uint32_t background)
    : TEDialog(parent, eld::kTemplateId),
      editor_(slot),
      background_(background),
      list_(new TEListBox(this, eld::kList)),  // the children below are owned by this dialog
      sample_edit_(MakeLineEdit(this, eld::kSample, eld::kSampleLimit)),
      name_edit_(MakeLineEdit(this, eld::kName, eld::kNameLimit)),
      priority_edit_(new TCharEdit(this, eld::kPriority, 'A', 'Z')),
      up_(MakeButton(this, lbc::kMoveUp, kMoveUpText)),
      down_(MakeButton(this, lbc::kMoveDown, kMoveDownText)),
      edit_(MakeButton(this, lbc::kEdit, kEditText)),
      remove_(MakeButton(this, lbc::kRemove, kRemoveText)) {
  setWindowTitle(QStringLiteral("Effects List"));
  list_->setObjectName(QString::number(eld::kList));
  priority_edit_->setObjectName(QString::number(eld::kPriority));
  // These controls are registered under the id held in their object name. The list and the
  // priority edit take their ids at construction.
  for (QWidget* control : {static_cast<QWidget*>(sample_edit_), static_cast<QWidget*>(name_edit_),
                           static_cast<QWidget*>(up_), static_cast<QWidget*>(down_),
                           static_cast<QWidget*>(edit_), static_cast<QWidget*>(remove_)}) {
    AddControl(control->objectName().toInt(), control);
  }
  QPushButton* above = MakeButton(this, lbc::kAddAbove, kAddAboveText);
  QPushButton* below = MakeButton(this, lbc::kAddBelow, kAddBelowText);
  AddControl(lbc::kAddAbove, above);
  AddControl(lbc::kAddBelow, below);

  // The buttons and the list's keys run the same commands.
  Commands().On(lbc::kMoveUp, [this] { MoveUp(); });
  Commands().On(lbc::kMoveDown, [this] { MoveDown(); });
  Commands().On(lbc::kAddAbove, [this] { Add(true); });
  Commands().On(lbc::kAddBelow, [this] { Add(false); });
  Commands().On(lbc::kRemove, [this] { Remove(); });
  Commands().On(lbc::kEdit, [this] { EditEffect(); });
  for (QPushButton* button : {up_, down_, above, below, remove_, edit_}) {
    const int id = button->objectName().toInt();
    connect(button, &QPushButton::clicked, this, [this, id] { ControlCommand(id); });
  }
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditEffect(); });
  // With no lines this does nothing. Refill blocks this signal and calls UpdateControls itself.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (editor_.Count() > 0) {
      UpdateControls();
    }
  });
  // textEdited fires on typing only, so the setText in UpdateControls does not rename the effect.
  connect(name_edit_, &QLineEdit::textEdited, this, [this](const QString& text) { Rename(text); });
  OnValueChanged(eld::kPriority, [this] { PriorityChanged(); });

  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* top = new QHBoxLayout;           // owned by the dialog's layout
  layout->addLayout(top);
  top->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;  // owned by the dialog's layout
  top->addLayout(buttons);
  for (QPushButton* button : {up_, edit_, down_, above, below, remove_}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* fields = new QGridLayout;  // owned by the dialog's layout
  layout->addLayout(fields);
  const auto label = [this](const char* text, QWidget* buddy) {
    auto* made = new QLabel(QString::fromLatin1(text), this);  // owned by this dialog
    made->setBuddy(buddy);
    return made;
  };
  fields->addWidget(label(kSampleCaption, sample_edit_), 0, 0);
  fields->addWidget(sample_edit_, 0, 1, 1, 3);
  fields->addWidget(label(kNameCaption, name_edit_), 1, 0);
  fields->addWidget(name_edit_, 1, 1);
  fields->addWidget(label(kPriorityCaption, priority_edit_), 1, 2);
  fields->addWidget(priority_edit_, 1, 3);
  // The button box stays the layout's last item, and PlaceExample inserts the example just before
  // it.
  layout->addWidget(MakeButtonBox());
}

// The same constants the controls use: the buttons in their column's order from top to bottom,
// then the three field captions.
std::vector<std::string_view> EffectListDialog::ControlTexts() {
  return {kMoveUpText, kEditText,      kMoveDownText, kAddAboveText,   kAddBelowText,
          kRemoveText, kSampleCaption, kNameCaption,  kPriorityCaption};
}

EffectListDialog::~EffectListDialog() {
  // The effect dialogs repaint the preview: they go first.
  editor_.CloseDialogs(false);
}

// Needs the QVBoxLayout made by the base constructor, so the subclasses call it from their own
// constructors. Position count() - 1 puts the example directly above the button box.
void EffectListDialog::PlaceExample(TEffectListExample* example) {
  example_ = example;
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->insertWidget(layout->count() - 1, example, 0, Qt::AlignHCenter);
}

// Rows at or past the editor's count read as no selection. With 3 lines, row 3 gives -1, as does
// having no current row.
int EffectListDialog::Selection() const {
  const int row = list_->currentRow();
  return row < editor_.Count() ? row : -1;
}

void EffectListDialog::SetupWindow() {
  if (example_ != nullptr) {
    example_->Setup();
  }
  Refill(0);
}

// Commits the editor's changes and never refuses to close.
bool EffectListDialog::CanClose() {
  editor_.Commit();
  return true;
}

// Calls CloseDialogs without committing the editor.
void EffectListDialog::reject() {
  editor_.CloseDialogs(false);
  TEDialog::reject();
}

// The dialog joins its partners once shown and leaves them before hiding, so it is their partner
// only while visible.
void EffectListDialog::showEvent(QShowEvent* event) {
  TEDialog::showEvent(event);
  partners_.Join();
}

void EffectListDialog::hideEvent(QHideEvent* event) {
  partners_.Leave();
  TEDialog::hideEvent(event);
}

void EffectListDialog::Refill(int selected) {
  // The blocker keeps clearing, refilling and selecting away from the currentRowChanged handler,
  // and UpdateControls runs once at the end. A selection past the last line selects nothing.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (int line = 0; line < editor_.Count(); ++line) {
    list_->addItem(FromCodePage(editor_.LineText(line)));
  }
  list_->setCurrentRow(selected < editor_.Count() ? selected : -1);
  UpdateControls();
}

// The priority letter is 'A' plus the pass number, so pass 2 shows as C, set within the range the
// editor gives for the line. With no effect, the name is empty and the letter is A.
void EffectListDialog::UpdateControls() {
  const int line = Selection();
  const bool selected = line >= 0;
  const TLBaseEffect* effect = editor_.EffectAt(line);
  name_edit_->setText(effect != nullptr ? FromCodePage(effect->Name()) : QString());
  name_edit_->setEnabled(selected);
  const EffectListEditor::LetterRange range = editor_.RangeAt(line);
  priority_edit_->SetRange(static_cast<std::int8_t>(range.lowest),
                           static_cast<std::int8_t>(range.highest));
  priority_edit_->SetValue(
      static_cast<std::int8_t>(effect != nullptr ? 'A' + effect->PassNumber() : 'A'), true);
  priority_edit_->setEnabled(selected);
  // The add buttons are left out of this loop, so adding stays available with nothing selected.
  for (QPushButton* button : {up_, down_, remove_, edit_}) {
    button->setEnabled(selected);
  }
}

// An empty result means the editor changed nothing: the dialog beeps and leaves the list as it
// was.
void EffectListDialog::ShowChange(std::optional<int> selected) {
  if (!selected) {
    Beep();
    return;
  }
  Refill(*selected);
  RepaintExample();
}

void EffectListDialog::MoveUp() {
  ShowChange(editor_.MoveUp(Selection()));
}

void EffectListDialog::MoveDown() {
  ShowChange(editor_.MoveDown(Selection()));
}

void EffectListDialog::Add(bool above) {
  const int line = Selection();
  // The chooser starts at the selected effect's kind and writes the chosen kind back through the
  // pointer. The kind is added, above or below the line, only if the chooser returns OK.
  std::uint32_t kind = GetEffectKind(editor_.EffectAt(line));
  SelectEffectDialog chooser(this, &kind);
  if (chooser.Execute() == kIdOkButton) {
    ShowChange(editor_.Add(line, above, kind));
  }
}

void EffectListDialog::Remove() {
  ShowChange(editor_.Remove(Selection()));
}

void EffectListDialog::EditEffect() {
  const int line = Selection();
  if (line < 0) {
    Beep();
    return;
  }
  // The example is repainted whether or not a dialog opened.
  if (!editor_.OpenDialog(line, HandleOf(this),
                          example_ != nullptr ? HandleOf(example_) : nullptr)) {
    Beep();  // the effect has no dialog to open
  }
  RepaintExample();
}

void EffectListDialog::Rename(const QString& text) {
  const int line = Selection();
  // Only a rename the editor accepts touches the list, and the line then shows the editor's text
  // for it, not the typed text.
  if (!editor_.Rename(line, ToCodePage(text))) {
    return;
  }
  list_->item(line)->setText(FromCodePage(editor_.LineText(line)));
}

void EffectListDialog::PriorityChanged() {
  const int line = Selection();
  // The edit's value is the letter itself. The line and the example change only if the editor
  // accepts it.
  if (!editor_.SetPriority(line, static_cast<char>(priority_edit_->GetValue()))) {
    return;
  }
  list_->item(line)->setText(FromCodePage(editor_.LineText(line)));
  RepaintExample();
}

void EffectListDialog::RepaintExample() {
  if (example_ != nullptr) {
    example_->update();
  }
}

void EffectListDialog::Beep() const {
  Ui().Beep(kBeepExclamation);
}

// --- Text -------------------------------------------------------------------------

EffectListDialogF::EffectListDialogF(QWidget* parent, TLFont& font, EffectListRef* slot,
                                     std::uint32_t background, const char* sample)
    : EffectListDialog(parent, slot, background),
      text_example_(new TEffectListExampleF(this, font, Editor().List(),
                                            background)) {  // a child of this dialog
  // A null or empty sample leaves the example's own text in place.
  if (sample != nullptr && *sample != '\0') {
    text_example_->SetText(sample);
  }
  PlaceExample(text_example_);
  connect(SampleEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { SampleChanged(text); });
}

void EffectListDialogF::SetupWindow() {
  EffectListDialog::SetupWindow();
  const int code_page = text_example_->CodePage();
  // The field shows the example's text in the example's code page and face, so typed characters
  // are the ones the font draws.
  SampleEdit()->setText(SampleFieldText(text_example_->GetText(), code_page));
  SetSampleFieldFace(*SampleEdit(), FaceNameOf(text_example_->Font().LogicalFont()), code_page);
}

void EffectListDialogF::SampleChanged(const QString& text) {
  // The sample is written in its font's code page, as the text box's own
  // characters are.
  const int code_page = text_example_->CodePage();
  // Typed text becomes bytes in the example's code page, cut to kSampleLimit. It is handed to the
  // example only when it differs from the example's current text.
  const std::string all = SampleFieldBytes(text, code_page);
  const std::string bytes(CutCodePageText(all, eld::kSampleLimit, code_page));
  if (bytes != text_example_->GetText()) {
    text_example_->SetText(bytes);
  }
}

// --- Shape ------------------------------------------------------------------------

EffectListDialogO::EffectListDialogO(QWidget* parent, const TGObject& object, EffectListRef* slot,
                                     std::uint32_t background)
    : EffectListDialog(parent, slot, background) {
  PlaceExample(new TEffectListExampleO(this, object, Editor().List(),
                                       background));  // a child of this dialog
}

void EffectListDialogO::SetupWindow() {
  EffectListDialog::SetupWindow();
  // A shape has no text sample, so after the base setup the field is emptied and disabled.
  SampleEdit()->clear();
  SampleEdit()->setEnabled(false);
}

}  // namespace captrix
