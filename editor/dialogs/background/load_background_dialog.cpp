/*
 * Builds the region background dialog and keeps its file name and placement word in step with the
 * controls. The constructor cuts the name to kMaxName, keeps only kKeptBits of the word, and lays
 * out a name row with Browse, three mode radios and two boxes of five placement radios. Each radio
 * click goes to RadioClicked, which folds it into placement_ through ApplyBackgroundRadio and then
 * re-enables the placement radios. CanClose turns "No background" into a zero word, and
 * GetPlacement passes the word through ResultPlacement.
 */
#include "editor/dialogs/background/load_background_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "document/files/images/image_filters.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"

namespace captrix {
namespace {

namespace bd = background_dialog;

// Pairs a radio's control id with its caption; the three tables below follow the order of
// BackgroundRadios.
struct RadioText {
  int id;
  const char* text;
};

constexpr RadioText kModeTexts[] = {
    {bd::kNoBackground, "N&o background"},
    {bd::kFitRegion, "&Fit region to background"},
    {bd::kPlaceAt, "&Place background at..."},
};
constexpr RadioText kHorizontalTexts[] = {
    {bd::kFirstHorizontal, "Horizontal &Left"},
    {bd::kFirstHorizontal + 1, "&Horizontal Center"},
    {bd::kFirstHorizontal + 2, "Horizontal &Right"},
    {bd::kFirstHorizontal + 3, "Horizontal &Tile"},
    {bd::kFirstHorizontal + 4, "Horizontal &Scale"},
};
constexpr RadioText kVerticalTexts[] = {
    {bd::kFirstVertical, "V&ertical To&p"},       {bd::kFirstVertical + 1, "&Vertical Center"},
    {bd::kFirstVertical + 2, "Vertical &Bottom"}, {bd::kFirstVertical + 3, "Vertic&al Tile"},
    {bd::kFirstVertical + 4, "Verti&cal Scale"},
};

// The words on the other controls.
constexpr const char* kFileNameCaption = "&Name";
constexpr const char* kBrowseText = "Browse...";
constexpr const char* kPlaceAcrossGroup = "Horizontal";
constexpr const char* kPlaceDownGroup = "Vertical";

// Checks radio `id` of `group` alone; 0 checks none.
void CheckOnly(QButtonGroup* group, int id) {
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // buttons are set; with id 0 this leaves every button unchecked.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) {
    button->setChecked(group->id(button) == id);
  }
  group->setExclusive(true);
}

}  // namespace

TLoadBackgroundDialog::TLoadBackgroundDialog(QWidget* parent, const std::string& file_name,
                                             std::uint32_t placement)
    : TEDialog(parent, bd::kTemplateId),
      file_name_(file_name.substr(0, bd::kMaxName)),
      placement_(placement & background_word::kKeptBits),
      name_edit_(new QLineEdit(this)),  // owned by this dialog
      modes_(new QButtonGroup(this)),   // owned by this dialog
      horizontal_(new QButtonGroup(this)),
      vertical_(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Region Background Image"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* name_row = new QHBoxLayout;      // owned by the dialog's layout
  layout->addLayout(name_row);
  auto* name_caption =
      new QLabel(QString::fromLatin1(kFileNameCaption), this);  // owned by this dialog
  name_caption->setBuddy(name_edit_);
  // The edit has the same cap as the stored name, so typed text is never cut further by the
  // textEdited handler.
  name_edit_->setMaxLength(bd::kMaxName);
  name_edit_->setMinimumWidth(300);
  AddControl(bd::kNameId, name_edit_);
  auto* browse = new QPushButton(QString::fromLatin1(kBrowseText), this);  // owned by this dialog
  // Without this, Browse would become the default button while it has focus, and Enter would press
  // it instead of OK.
  browse->setAutoDefault(false);
  AddControl(bd::kBrowseId, browse);
  name_row->addWidget(name_caption);
  name_row->addWidget(name_edit_, 1);
  name_row->addWidget(browse);
  // textEdited fires for typing only, not for setText, which is why SetupWindow and Browse set
  // file_name_ themselves.
  connect(name_edit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { file_name_ = text.toStdString().substr(0, bd::kMaxName); });
  Commands().On(bd::kBrowseId, [this] { Browse(); });
  // The click is sent on as command kBrowseId, so the handler registered with Commands().On just
  // above does the browsing.
  connect(browse, &QPushButton::clicked, this, [this] { ControlCommand(bd::kBrowseId); });

  // Each radio is parented to `owner`, added to `group` under its control id, registered as a
  // control and wired to RadioClicked with that id.
  const auto add_radios = [this](QButtonGroup* group, QLayout* lines, QWidget* owner,
                                 std::span<const RadioText> texts) {
    for (const RadioText& text : texts) {
      auto* radio = new QRadioButton(QString::fromLatin1(text.text), owner);  // owned by `owner`
      lines->addWidget(radio);
      // Group ids equal control ids, so IsChecked and CheckOnly look buttons up by the same
      // numbers the tables hold.
      group->addButton(radio, text.id);
      AddControl(text.id, radio);
      const int id = text.id;
      connect(radio, &QRadioButton::clicked, this, [this, id] { RadioClicked(id); });
    }
  };
  auto* modes = new QVBoxLayout;  // owned by the dialog's layout
  layout->addLayout(modes);
  add_radios(modes_, modes, this, kModeTexts);
  auto* placement_row = new QHBoxLayout;  // owned by the dialog's layout
  layout->addLayout(placement_row);
  auto* across =
      new QGroupBox(QString::fromLatin1(kPlaceAcrossGroup), this);         // owned by this dialog
  auto* down = new QGroupBox(QString::fromLatin1(kPlaceDownGroup), this);  // owned by this dialog
  placement_row->addWidget(across);
  placement_row->addWidget(down);
  // The placement radios are parented to their group boxes, which the dialog owns.
  add_radios(horizontal_, new QVBoxLayout(across), across, kHorizontalTexts);
  add_radios(vertical_, new QVBoxLayout(down), down, kVerticalTexts);
  layout->addWidget(MakeButtonBox());
}

std::vector<std::string_view> TLoadBackgroundDialog::ControlTexts() {
  // Same order as the layout: name caption and Browse, the modes, then each group's title before
  // its radios.
  std::vector<std::string_view> texts = {kFileNameCaption, kBrowseText};
  for (const RadioText& radio : kModeTexts) {
    texts.emplace_back(radio.text);
  }
  texts.emplace_back(kPlaceAcrossGroup);
  for (const RadioText& radio : kHorizontalTexts) {
    texts.emplace_back(radio.text);
  }
  texts.emplace_back(kPlaceDownGroup);
  for (const RadioText& radio : kVerticalTexts) {
    texts.emplace_back(radio.text);
  }
  return texts;
}

void TLoadBackgroundDialog::SetupWindow() {
  name_edit_->setText(QString::fromStdString(file_name_));
  // Checking before enabling matters: EnablePlacementRadios reads whether "Place background at..."
  // is checked.
  CheckFromPlacement();
  EnablePlacementRadios();
}

std::string TLoadBackgroundDialog::GetFileName(std::size_t size) const {
  // Example: size 10 gives at most 9 characters, and size 0 gives an empty name; the default size
  // gives the whole stored name.
  const std::size_t length = size == 0 ? 0 : std::min<std::size_t>(size - 1, bd::kMaxName);
  return file_name_.substr(0, length);
}

std::uint32_t TLoadBackgroundDialog::GetPlacement() const {
  return ResultPlacement(placement_);
}

bool TLoadBackgroundDialog::CanClose() {
  if (IsChecked(bd::kNoBackground)) {
    // Only the word is cleared; the file name is kept.
    placement_ = background_word::kNone;
  }
  return true;
}

void TLoadBackgroundDialog::RadioClicked(int id) {
  // True when the word holds no placement codes, only fit bits or nothing. Only then does a click
  // on "Place background at..." bring in kLeftTop, which the across and down radios have to be
  // made to show; otherwise they already show the codes.
  const bool was_empty = (placement_ & ~background_word::kFitBits) == 0;
  placement_ = ApplyBackgroundRadio(placement_, id);
  if (id == bd::kPlaceAt && was_empty) {
    CheckFromPlacement();
  }
  // Runs after every click, so the placement radios follow whether "Place background at..." is now
  // checked.
  EnablePlacementRadios();
}

void TLoadBackgroundDialog::CheckFromPlacement() {
  const CheckedRadios checked = RadiosOfPlacement(placement_);
  CheckOnly(modes_, checked.mode);
  // The placement radios keep what they show unless the word says where.
  if (checked.mode == bd::kPlaceAt) {
    CheckOnly(horizontal_, checked.horizontal);
    CheckOnly(vertical_, checked.vertical);
  }
}

void TLoadBackgroundDialog::EnablePlacementRadios() {
  const bool place = IsChecked(bd::kPlaceAt);
  for (QButtonGroup* group : {horizontal_, vertical_}) {
    for (QAbstractButton* button : group->buttons()) {
      button->setEnabled(place);
    }
  }
}

bool TLoadBackgroundDialog::IsChecked(int id) const {
  // An id outside the mode group has no button and counts as unchecked.
  const QAbstractButton* button = modes_->button(id);
  return button != nullptr && button->isChecked();
}

void TLoadBackgroundDialog::Browse() {
  // A non-empty name is written into the background family's file data first, so the open dialog
  // starts from it; an empty name leaves whatever that data holds.
  FileData& files = FileFamilyData(FileFamily::kBackgrounds);
  if (!file_name_.empty()) {
    files.file_name = file_name_;
  }
  if (const std::optional<std::string> filter = GetImportFilterString()) {
    files.SetFilter(*filter);
  }
  // The name is replaced only when the open dialog succeeds, cut to kMaxName like a typed name.
  if (RunFileOpenDialog(files, this, LoadResString(ids::kLoadBackgroundImageCaption))) {
    file_name_ = files.file_name.substr(0, bd::kMaxName);
    name_edit_->setText(QString::fromStdString(file_name_));
  }
  // Brings the dialog back to the front with the name edit focused once the file dialog has
  // closed.
  activateWindow();
  name_edit_->setFocus();
}

}  // namespace captrix
