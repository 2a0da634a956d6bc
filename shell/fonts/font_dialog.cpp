/*
 * A font dialog that edits the caller's LOGFONTA, tilt, width and step in place through the
 * pointers it is given. The preview holds the same pointers, so each handler writes the new value
 * and then repaints. SetupWindow fills the face list from the installed catalog, adopts the
 * selected face and fills the scripts and styles. A face change refills the scripts, then the
 * styles for the script's character set, and then takes the selected style's font. List fills run
 * with signals blocked so they do not re-enter these handlers.
 */
#include "shell/fonts/font_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_points.h"
#include "platform/fonts/script_charsets.h"
#include "shell/fonts/font_choice.h"
#include "shell/fonts/font_example.h"
#include "shell/fonts/sample_field.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/widgets/type_ahead_list.h"

namespace captrix {
namespace {

namespace fd = font_dialog;

// The words on the controls.
constexpr const char* kFaceCaption = "&Font:";
// ControlTexts returns these eight captions in the same order; '&' marks each mnemonic.
constexpr const char* kStyleCaption = "St&yle:";
constexpr const char* kScriptCaption = "S&cript:";
constexpr const char* kSizeCaption = "&Size:";
constexpr const char* kTiltCaption = "&Tilt:";
constexpr const char* kWidthCaption = "&Width:";
constexpr const char* kStepCaption = "&Step:";
constexpr const char* kSampleCaption = "S&ample:";

// Fills `list` with `choice`, selecting its entry or the first one; no
// notices go out.
void Fill(QListWidget& list, const ListChoice& choice) {
  // Blocking signals keeps the clear and refill from calling FaceChanged, StyleChanged or
  // ScriptChanged halfway through.
  const QSignalBlocker quiet(list);
  list.clear();
  for (const std::string& name : choice.names) {
    // Catalog names are bytes in the ANSI code page; Bytes converts an item's text back so it can
    // be compared with catalog names.
    list.addItem(QString::fromStdString(CodePageToUtf8(AnsiCodePage(), name)));
  }
  // No selection (-1) falls back to the first row.
  list.setCurrentRow(choice.selected >= 0 ? choice.selected : 0);
}

void Fill(QComboBox& combo, const ListChoice& choice) {
  const QSignalBlocker quiet(combo);
  combo.clear();
  for (const std::string& name : choice.names) {
    combo.addItem(QString::fromStdString(CodePageToUtf8(AnsiCodePage(), name)));
  }
  combo.setCurrentIndex(choice.selected >= 0 ? choice.selected : 0);
}

std::string Bytes(const QString& text) {
  return Utf8ToCodePage(AnsiCodePage(), text.toStdString());
}

// A caption whose mnemonic leads to `buddy`.
QLabel* Caption(QWidget* dialog, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromLatin1(text), dialog);  // owned by the dialog
  label->setBuddy(buddy);
  return label;
}

}  // namespace

SelectFontExDialog::SelectFontExDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt,
                                       std::int32_t* width, std::int32_t* step, const char* sample)
    : TEDialog(parent, fd::kTemplateId), font_(font), tilt_(tilt), width_(width), step_(step) {
  setWindowTitle(QStringLiteral("Font"));
  // The controls are children of this dialog.
  faces_ = new TypeAheadList(this);
  styles_ = new TypeAheadList(this);
  scripts_ = new QComboBox(this);
  size_ = new TIntEdit(this, fd::kSizeId, fd::kMinSize, fd::kMaxSize);
  tilt_edit_ = new TIntEdit(this, fd::kTiltId, fd::kMinTilt, fd::kMaxTilt);
  width_edit_ = new TIntEdit(this, fd::kWidthId, fd::kMinPercent, fd::kMaxPercent);
  step_edit_ = new TIntEdit(this, fd::kStepId, fd::kMinPercent, fd::kMaxPercent);
  sample_ = new QLineEdit(this);
  sample_->setMaxLength(fd::kSampleLimit);
  // The preview reads the same targets the edits write, so it shows each change without being
  // handed the values.
  preview_ = new TFontExample(this, font_, tilt_, width_, step_);
  // The four edits carry their ids from construction; the lists and the sample field are
  // registered by id here.
  AddControl(fd::kFaceListId, faces_);
  AddControl(fd::kStyleListId, styles_);
  AddControl(fd::kScriptListId, scripts_);
  AddControl(fd::kSampleId, sample_);
  // A null or empty sample keeps the preview's own text.
  if (sample != nullptr && *sample != '\0') {
    preview_->SetText(sample);
  }

  auto* grid = new QGridLayout;  // owned by the dialog's layout
  grid->addWidget(Caption(this, kFaceCaption, faces_), 0, 0);
  // The face list spans rows 1 to 3 of the first column, beside style and script in the second
  // column and the four edits in the third.
  grid->addWidget(faces_, 1, 0, 3, 1);
  grid->addWidget(Caption(this, kStyleCaption, styles_), 0, 1);
  grid->addWidget(styles_, 1, 1);
  grid->addWidget(Caption(this, kScriptCaption, scripts_), 2, 1);
  grid->addWidget(scripts_, 3, 1);
  struct EditRow {
    const char* label;
    TIntEdit* edit;
    const char* unit;
  };
  auto* edits = new QGridLayout;  // owned by the grid
  int row = 0;
  // Each row holds a caption, the edit and its unit mark.
  for (const EditRow& edit :
       {EditRow{kSizeCaption, size_, "p"}, EditRow{kTiltCaption, tilt_edit_, "*"},
        EditRow{kWidthCaption, width_edit_, "%"}, EditRow{kStepCaption, step_edit_, "%"}}) {
    edits->addWidget(Caption(this, edit.label, edit.edit), row, 0);
    edits->addWidget(edit.edit, row, 1);
    edits->addWidget(new QLabel(QString::fromLatin1(edit.unit), this), row, 2);  // owned here
    ++row;
  }
  grid->addLayout(edits, 1, 2, 3, 1);
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addLayout(grid);
  auto* sample_row = new QGridLayout;  // owned by the dialog's layout
  sample_row->addWidget(Caption(this, kSampleCaption, sample_), 0, 0);
  sample_row->addWidget(sample_, 0, 1);
  layout->addLayout(sample_row);
  layout->addWidget(preview_);
  layout->addWidget(MakeButtonBox());

  // These lambdas use the dialog as their context, so the connections drop when it is destroyed.
  connect(faces_, &QListWidget::currentRowChanged, this, [this] { FaceChanged(); });
  connect(styles_, &QListWidget::currentRowChanged, this, [this] { StyleChanged(); });
  connect(scripts_, &QComboBox::currentIndexChanged, this, [this] { ScriptChanged(); });
  connect(sample_, &QLineEdit::textChanged, this, [this] { SampleChanged(); });
  for (const int id : {fd::kSizeId, fd::kTiltId, fd::kWidthId, fd::kStepId}) {
    // All four edits share ValueChanged, which tells them apart by id.
    OnValueChanged(id, [this, id] { ValueChanged(id); });
  }
}

SelectFontExDialog::SelectFontExDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt,
                                       std::int32_t* width, std::int32_t* step,
                                       std::u32string_view letters)
    : SelectFontExDialog(parent, font, tilt, width, step, static_cast<const char*>(nullptr)) {
  // Empty letters leave the preview as the other constructor set it.
  if (!letters.empty()) {
    preview_->SetLetters(letters);
  }
}

std::vector<std::string_view> SelectFontExDialog::ControlTexts() {
  return {kFaceCaption, kStyleCaption, kScriptCaption, kSizeCaption,
          kTiltCaption, kWidthCaption, kStepCaption,   kSampleCaption};
}

void SelectFontExDialog::SetupWindow() {
  const FontCatalog& catalog = InstalledFontCatalog();
  const std::vector<std::string> faces = FaceChoices(catalog);
  {
    const QSignalBlocker quiet(faces_);
    faces_->clear();
    for (const std::string& face : faces) {
      faces_->addItem(QString::fromStdString(CodePageToUtf8(AnsiCodePage(), face)));
    }
    // Selects the first face that starts with the font's face name. With no match the first face
    // is selected, and an empty list selects nothing.
    faces_->setCurrentRow(FindFaceByPrefix(faces, FaceNameOf(*font_)));
  }
  // A face that is not installed gives way to the one selected.
  if (faces_->currentRow() >= 0) {
    SetFaceName(*font_, SelectedFace());
  }
  // Scripts are filled first; styles use the font's own character set.
  FillScripts();
  FillStyles(font_->lfCharSet);
  size_->SetValue(PointsOfFontHeight(font_->lfHeight), true);
  tilt_edit_->SetValue(*tilt_, true);
  width_edit_->SetValue(*width_, true);
  step_edit_->SetValue(*step_, true);
  // The sample field is filled last, once the face and code page are settled.
  ShowSample();
}

void SelectFontExDialog::ShowSample() {
  // Blocking keeps setText from reaching SampleChanged.
  const QSignalBlocker quiet(sample_);
  const int code_page = preview_->CodePage();
  // Shows the preview's letters or its text, whichever the preview draws, in the preview's code
  // page.
  sample_->setText(preview_->DrawsLetters() ? SampleFieldLetters(preview_->Letters(), code_page)
                                            : SampleFieldText(preview_->Text(), code_page));
  SetSampleFieldFace(*sample_, FaceNameOf(*font_), code_page);
}

bool SelectFontExDialog::FillScripts() {
  const ListChoice scripts =
      ScriptChoices(InstalledFontCatalog(), FaceNameOf(*font_), font_->lfCharSet);
  Fill(*scripts_, scripts);
  // True only when the font's character set is among the face's scripts.
  return scripts.selected >= 0;
}

void SelectFontExDialog::FillStyles(std::uint8_t charset) {
  Fill(*styles_, StyleChoices(InstalledFontCatalog(), FaceNameOf(*font_), charset, *font_));
}

void SelectFontExDialog::FaceChanged() {
  SetFaceName(*font_, SelectedFace());
  const bool script_matched = FillScripts();
  // When it is not, the styles are listed across every character set.
  FillStyles(script_matched ? font_->lfCharSet : kDefaultCharset);
  // The new face takes the font of the selected style and script but keeps its character set.
  TakeStyleKeepingCharset();
  // A face of symbols alone is made in the symbol set whatever set is asked
  // for, as the platform makes it: it takes that set, so that its letters
  // are the symbols it shows.
  if (!script_matched && scripts_->count() == 1 &&
      SelectedScript() == ScriptNameOf(kSymbolCharset)) {
    font_->lfCharSet = kSymbolCharset;
  }
  TakeHeightAndRepaint();
}

void SelectFontExDialog::StyleChanged() {
  TakeStyleKeepingCharset();
  TakeHeightAndRepaint();
}

void SelectFontExDialog::ScriptChanged() {
  const FontCatalog& catalog = InstalledFontCatalog();
  // FindScript gives the font the script's character set, and the styles are refilled for that
  // set. The selected style's font is then taken along with the script's character set. A failed
  // lookup leaves the font as it was.
  FindScript(catalog, *font_, SelectedScript());
  FillStyles(font_->lfCharSet);
  FindStyleAndScript(catalog, *font_, SelectedStyle(), SelectedScript());
  TakeHeightAndRepaint();
}

void SelectFontExDialog::TakeStyleKeepingCharset() {
  // FindStyleAndScript copies the catalog font's character set too; saving and restoring it keeps
  // the set chosen before.
  const std::uint8_t charset = font_->lfCharSet;
  FindStyleAndScript(InstalledFontCatalog(), *font_, SelectedStyle(), SelectedScript());
  font_->lfCharSet = charset;
}

void SelectFontExDialog::ValueChanged(int id) {
  // An unknown id returns without repainting.
  switch (id) {
    case fd::kSizeId:
      // The size is edited in points and kept in the font as a height.
      font_->lfHeight = FontHeightOfPoints(size_->GetValue());
      break;
    case fd::kTiltId:
      *tilt_ = tilt_edit_->GetValue();
      break;
    case fd::kWidthId:
      *width_ = width_edit_->GetValue();
      break;
    case fd::kStepId:
      *step_ = step_edit_->GetValue();
      break;
    default:
      return;
  }
  preview_->update();
}

void SelectFontExDialog::SampleChanged() {
  // Only typing changes the preview; a change while the field lacks focus is ignored.
  if (!sample_->hasFocus()) {
    return;
  }
  // The text is capped at kSampleLimit, the field's maximum length.
  const QString typed = sample_->text().left(fd::kSampleLimit);
  // A preview of a box's letters takes the letters typed as they are.
  if (preview_->DrawsLetters()) {
    const std::u32string letters = SampleFieldLettersOf(typed, preview_->CodePage());
    // The preview is set only when the letters differ.
    if (letters != preview_->Letters()) {
      preview_->SetLetters(letters);
    }
    return;
  }
  // The letters typed are written in the code page the preview reads.
  const std::string text = SampleFieldBytes(typed, preview_->CodePage());
  if (text != preview_->Text()) {
    preview_->SetText(text);
  }
}

void SelectFontExDialog::TakeHeightAndRepaint() {
  // FindStyleAndScript copies the catalog's height, so the size edit's points are written back
  // into the font before repainting.
  font_->lfHeight = FontHeightOfPoints(size_->GetValue());
  preview_->update();
  ShowSample();
}

std::string SelectFontExDialog::SelectedFace() const {
  const QListWidgetItem* item = faces_->currentItem();
  // No current item gives an empty name.
  return item != nullptr ? Bytes(item->text()) : std::string();
}

std::string SelectFontExDialog::SelectedStyle() const {
  const QListWidgetItem* item = styles_->currentItem();
  return item != nullptr ? Bytes(item->text()) : std::string();
}

std::string SelectFontExDialog::SelectedScript() const {
  return Bytes(scripts_->currentText());
}

bool RunFontDialog(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                   std::int32_t* step, const char* sample) {
  SelectFontExDialog dialog(parent, font, tilt, width, step, sample);
  // True only when the dialog closes with OK.
  return dialog.Execute() == kIdOkButton;
}

bool RunFontDialogOnLetters(QWidget* parent, LOGFONTA* font, std::int32_t* tilt,
                            std::int32_t* width, std::int32_t* step, std::u32string_view letters) {
  SelectFontExDialog dialog(parent, font, tilt, width, step, letters);
  // True only when the dialog closes with OK.
  return dialog.Execute() == kIdOkButton;
}

}  // namespace captrix
