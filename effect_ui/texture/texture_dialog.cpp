/*
 * The texture tool window: a name field and a Browse button pick a texture file, two radio groups
 * pick its placement, and a preview control loads and draws it. Every setting lives in the one
 * TextureParams returned by RememberedTexture, which outlives the window. The dialog writes it and
 * posts a texture-changed notice to its clients, which read it back through GetTextureParams or
 * GetTextureFileName. A new file goes to the preview's worker first. The remembered name changes
 * only when the posted kWmTextureLoaded report reaches LoadReported with a zero result. The free
 * functions at the end reach the window through g_texture_window.
 */
#include "effect_ui/texture/texture_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/files/images/image_filters.h"
#include "effect_ui/texture/texture_drawer.h"
#include "effect_ui/texture/texture_radios.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/tool_dialogs/single_tool_window.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_dialogs/tool_show_rules.h"

namespace captrix {
namespace {

// The window that OpenTextureDialog, ForgetTextureDialog, ShowTextureDialog, RemoveTextureClient
// and GetTextureParams reach through Get, Forget, Show and RemoveClient.
SingleToolWindow<TTextureDialog> g_texture_window;

// The remembered settings; zeros at start, kept for the process.
TextureParams& RememberedTexture() {
  // A function-local static, so it exists from the first call and survives the dialog;
  // GetTextureFileName reads it even when no window is open.
  static TextureParams params;
  return params;
}

// Width and height in pixels of the preview control; TTextureDrawer passes them on to its worker
// as the picture size.
constexpr QSize kTexturePreviewSize{240, 160};

struct RadioText {
  int id;
  const char* text;
};
// These ids equal those of kHorizontalRadios and kVerticalRadios, so the button added under an id
// maps to that id's flags. The order here is the display order, so Tile (flags 5) comes before
// Scale (flags 4).
constexpr std::array<RadioText, 5> kHorizontalTexts = {{{6905, "Horizontal &Left"},
                                                        {6906, "&Horizontal Center"},
                                                        {6907, "Horizontal &Right"},
                                                        {6908, "Horizontal &Tile"},
                                                        {6909, "Horizontal &Scale"}}};
constexpr std::array<RadioText, 5> kVerticalTexts = {{{6910, "V&ertical Top"},
                                                      {6911, "&Vertical Center"},
                                                      {6912, "Vertical &Bottom"},
                                                      {6913, "Vertic&al Tile"},
                                                      {6914, "Verti&cal Scale"}}};

// The words on the other controls.
constexpr const char* kTextureBrowseText = "&Browse...";
constexpr const char* kTextureAcrossGroup = "Horizontal";
constexpr const char* kTextureDownGroup = "Vertical";

// Returns an owned copy, so callers keep the name even after the remembered settings change.
std::string NameOf(const TextureParams& params) {
  return std::string(
      TextureName(std::string_view(params.file_name.data(), params.file_name.size())));
}

void SetName(TextureParams& params, std::string_view name) {
  name = TextureName(name);
  // Zero-filling first clears the bytes a longer earlier name left behind.
  params.file_name.fill(0);
  std::memcpy(params.file_name.data(), name.data(), name.size());
  params.terminator = 0;
}

}  // namespace

TTextureDialog::TTextureDialog(QWidget* parent, QWidget* client, const TextureParams& params)
    : TStdToolDialog(parent, kTextureDialogResource, &kTextureDialogSettings, kToolWindowFlags) {
  setWindowTitle(QStringLiteral("Texture"));
  // The settings passed replace the remembered ones before any control exists; SetupWindow shows
  // them later.
  RememberedTexture() = params;
  RememberedTexture().terminator = 0;
  AddClient(client);
  BuildControls();
}

// Gives 14 entries in build order: Browse, then each group title followed by its five radios, then
// Apply. The name field has no words of its own.
std::vector<std::string_view> TTextureDialog::ControlTexts() {
  std::vector<std::string_view> texts = {kTextureBrowseText, kTextureAcrossGroup};
  for (const RadioText& radio : kHorizontalTexts) {
    texts.emplace_back(radio.text);
  }
  texts.emplace_back(kTextureDownGroup);
  for (const RadioText& radio : kVerticalTexts) {
    texts.emplace_back(radio.text);
  }
  texts.emplace_back(kApplyText);
  return texts;
}

TTextureDialog::~TTextureDialog() {
  ForgetTextureDialog(this);
}

void TTextureDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  auto* file_row = new QHBoxLayout;      // owned by the dialog's layout
  layout->addLayout(file_row);
  name_ = new QLineEdit(this);  // owned by this dialog
  name_->setMaxLength(static_cast<int>(kMaxTextureNameLength) - 1);
  // The name shown is the texture loaded; a new one is typed (Enter takes
  // it) or comes through Browse.
  name_->installEventFilter(this);
  name_->setMinimumWidth(260);
  AddControl(kTextureNameId, name_);
  file_row->addWidget(name_);
  auto* browse =
      new QPushButton(QString::fromLatin1(kTextureBrowseText), this);  // owned by this dialog
  AddControl(kTextureBrowseId, browse);
  // Browse runs as the command of kTextureBrowseId, and the button's click goes through
  // ControlCommand, so it takes the dialog's ordinary command path.
  Commands().On(kTextureBrowseId, [this] { Browse(); });
  connect(browse, &QPushButton::clicked, this, [this] { ControlCommand(kTextureBrowseId); });
  file_row->addWidget(browse);

  auto* middle = new QHBoxLayout;  // owned by the dialog's layout
  layout->addLayout(middle);
  // Each radio is added to its QButtonGroup under its own control id, so checkedId() returns
  // exactly the id that FlagsOfRadios looks up. A click on any radio in either group calls
  // RadioClicked.
  const auto add_group = [this, middle](const char* title, const std::array<RadioText, 5>& texts) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);  // owned by this dialog
    auto* column = new QVBoxLayout(box);                          // owned by the box
    auto* group = new QButtonGroup(this);                         // owned by this dialog
    for (const RadioText& radio : texts) {
      auto* button = new QRadioButton(QString::fromLatin1(radio.text), box);  // owned by the box
      AddControl(radio.id, button);
      group->addButton(button, radio.id);
      column->addWidget(button);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int) { RadioClicked(); });
    middle->addWidget(box);
    return group;
  };
  horizontal_ = add_group(kTextureAcrossGroup, kHorizontalTexts);
  vertical_ = add_group(kTextureDownGroup, kVerticalTexts);
  preview_ =
      new TTextureControl(this, kTexturePreviewId, kTexturePreviewSize);  // owned by this dialog
  middle->addWidget(preview_, 0, Qt::AlignTop);
  // Apply comes from the preview's double click or its menu, and only re-posts the changed notice.
  Commands().On(kTextureApplyCommand, [this] { NotifyClients(); });

  layout->addWidget(MakeButtonBoxWithApply());
}

void TTextureDialog::SetupWindow() {
  TStdToolDialog::SetupWindow();
  // The controls are filled here, after the base setup, from the settings the constructor stored.
  name_->setText(QString::fromStdString(NameOf(RememberedTexture())));
  CheckRadios(RememberedTexture().flags);
  preview_->SetRequest(RememberedTexture());
}

// The window is forgotten as soon as it is destroyed; the destructor calls ForgetTextureDialog
// again.
void TTextureDialog::Destroy(int result) {
  ForgetTextureDialog(this);
  TStdToolDialog::Destroy(result);
}

// Flag values with no radio fall back to Left or Top, and bits outside 0-2 and 4-6 are dropped.
// Reading the flags back stores what the radios show. Example: 0x37 checks Left (7 has no radio)
// and Bottom (0x30), so the remembered flags become 0x31.
void TTextureDialog::CheckRadios(std::uint32_t flags) {
  const CheckedRadios checked = RadiosOfFlags(flags);
  horizontal_->button(checked.horizontal)->setChecked(true);
  vertical_->button(checked.vertical)->setChecked(true);
  RememberedTexture().flags = FlagsFromRadios();
}

std::uint32_t TTextureDialog::FlagsFromRadios() const {
  return FlagsOfRadios(horizontal_->checkedId(), vertical_->checkedId());
}

void TTextureDialog::RadioClicked() {
  RememberedTexture().flags = FlagsFromRadios();
  // Only the placement: the remembered name may still be the one before a
  // file the preview is loading, and the newest file stays asked for.
  preview_->SetFlags(RememberedTexture().flags);
  NotifyClients();
}

void TTextureDialog::SetParams(const TextureParams& params) {
  // When handed the remembered settings themselves, nothing is redone and the clients are not
  // told.
  if (&params == &RememberedTexture()) {
    return;
  }
  RememberedTexture() = params;
  RememberedTexture().terminator = 0;
  // The preview gets the whole settings, file name included, and loads that file. The name field
  // changes only when its report arrives.
  preview_->SetRequest(RememberedTexture());
  CheckRadios(RememberedTexture().flags);
  NotifyClients();
}

void TTextureDialog::NotifyClients() {
  PostToClients(kWmTextureChanged, 0, 0);
}

void TTextureDialog::Browse() {
  FileData& files = FileFamilyData(FileFamily::kTextures);
  // The file dialog opens at the current texture when one is set.
  if (const std::string name = NameOf(RememberedTexture()); !name.empty()) {
    files.file_name = name;
  }
  const std::optional<std::string> filter = GetImportFilterString();
  // With no import filter, an error is shown and no file dialog opens.
  if (!filter) {
    ShowErrorMessage(Errors::kImageImportLibraryMissing, LoadResString(ids::kTextureLoadCaption));
    return;
  }
  files.SetFilter(*filter);
  if (RunFileOpenDialog(files, this, LoadResString(ids::kLoadBackgroundImageCaption))) {
    // Only the preview is told; the remembered name waits for the load report.
    preview_->SetFileName(files.file_name);
  }
  activateWindow();
}

void TTextureDialog::TakeTypedName() {
  const std::string typed = name_->text().trimmed().toStdString();
  // An empty entry, or one equal to the current name, just restores the field and loads nothing.
  if (typed.empty() || typed == NameOf(RememberedTexture())) {
    name_->setText(QString::fromStdString(NameOf(RememberedTexture())));
    return;
  }
  // A name without a folder is taken from the folder textures last came
  // from, as Browse would start there.
  const std::string& folder = FileFamilyData(FileFamily::kTextures).folder;
  const std::filesystem::path path(typed);
  // Example: with "wood.bmp" typed and folder "/tex", the preview is asked for "/tex/wood.bmp". An
  // absolute path, or an empty folder, passes the text unchanged.
  preview_->SetFileName(path.is_absolute() || folder.empty()
                            ? typed
                            : (std::filesystem::path(folder) / path).string());
}

bool TTextureDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      TakeTypedName();  // the window stays open to show what was loaded
      // Returning true ends the key here, so it goes no further than this filter.
      return true;
    }
  }
  return TStdToolDialog::eventFilter(watched, event);
}

void TTextureDialog::LoadReported(int result) {
  // Pops the oldest name the preview queued. It pairs with this report because the preview pushes
  // one name per report it posts, in order.
  const std::string tried = preview_->TakeReportedName();
  if (result != 0) {
    // The window keeps the texture and the name it had.
    name_->setText(QString::fromStdString(NameOf(RememberedTexture())));
    InfoMessageBox(LoadResString(ids::kTextureLoadCaption), LoadResString(ids::kTextureReadError),
                   tried);
    return;
  }
  // On success the preview's loaded name, "" for the built-in texture, becomes the remembered
  // name.
  SetName(RememberedTexture(), preview_->GetTextureFileName());
  name_->setText(QString::fromStdString(NameOf(RememberedTexture())));
  NotifyClients();
}

bool TTextureDialog::event(QEvent* event) {
  // Only the preview's own report is handled: kWmTextureLoaded with wParam 1, carrying the result
  // in lParam.
  if (const PostedMessageEvent* message = AsPostedMessage(event);
      message != nullptr && message->Message() == kWmTextureLoaded && message->WParam() == 1) {
    LoadReported(static_cast<int>(message->LParam()));
    return true;
  }
  return TStdToolDialog::event(event);
}

TTextureDialog* OpenTextureDialog() {
  return g_texture_window.Get();
}

void ForgetTextureDialog(const TTextureDialog* dialog) {
  g_texture_window.Forget(dialog);
}

TTextureDialog* ShowTextureDialog(QWidget* client, int flags, const TextureParams* params) {
  // Show decides when each callback runs. A new window takes `params` when Show passes true, else
  // the remembered settings. An existing window takes `params` through SetParams.
  return g_texture_window.Show(
      client, flags, params != nullptr,
      [client, params](bool take) {
        // Deleted by Qt when its window closes for real.
        return new TTextureDialog(ToolWindowParent(), client, take ? *params : RememberedTexture());
      },
      [params](TTextureDialog& dialog) { dialog.SetParams(*params); });
}

void RemoveTextureClient(QWidget* client) {
  g_texture_window.RemoveClient(client);
}

TextureParams GetTextureParams() {
  // Zeros while no window is open, even though the remembered settings persist; GetTextureFileName
  // below ignores whether a window is open.
  return g_texture_window.Get() == nullptr ? TextureParams{} : RememberedTexture();
}

std::string GetTextureFileName() {
  return NameOf(RememberedTexture());
}

}  // namespace captrix
