/*
 * Builds the Transparency page. It edits copies of the grid's two colours and its cell size, which
 * are read from the engine when the page is built. The size radios, the colour swatches and the
 * preset list change these copies and the preview. Apply alone writes them back to the engine and
 * repaints every document. Swatch presses arrive as posted messages carrying the swatch's control
 * id. The preset names and the checked radio are filled in by SetupWindow, not by the constructor.
 */
#include "shell/options/transparency_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "engine/raster/pixel_buffer.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/commands/posted_message.h"
#include "shell/frame/document_repaints.h"
#include "shell/options/grid_color_dialog.h"
#include "shell/options/option_values.h"
#include "shell/options/transparency_example_box.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

namespace tp = transparency_page;

// Keeps the low 24 colour bits. The top byte is dropped when the colours are read and again when
// they are applied.
constexpr std::uint32_t kColourBits = 0xFFFFFF;
constexpr const char* kGridSizeNames[] = {"&None", "&Small", "&Medium", "&Large"};
constexpr const char* kGridSizeGroup = "Grid Size";
constexpr const char* kGridColorsGroup = "&Colors";

}  // namespace

// The order matches the constructor's: the size group's title, the four radio names, then the
// colours group's title.
std::vector<std::string_view> TranspSettingsDialog::ControlTexts() {
  std::vector<std::string_view> texts = {kGridSizeGroup};
  texts.insert(texts.end(), std::begin(kGridSizeNames), std::end(kGridSizeNames));
  texts.emplace_back(kGridColorsGroup);
  return texts;
}

TranspSettingsDialog::TranspSettingsDialog(TEPropertySheet* sheet, int* index_cell)
    : TEPropertyPage(sheet, tp::kTemplateId, QStringLiteral("Transparency"), index_cell),
      first_(GetFirstGridColor() & kColourBits),
      second_(GetSecondGridColor() & kColourBits),
      cell_size_(GetCheckerSize()) {
  auto* layout = new QHBoxLayout(this);  // owned by this page

  auto* sizes = new QGroupBox(QString::fromLatin1(kGridSizeGroup), this);  // owned by this page
  auto* sizes_layout = new QVBoxLayout(sizes);                             // owned by the group
  // The radios get consecutive ids from kFirstGridSizeId. Radio `index` stands for
  // kGridSizes[index] in GridChosen.
  for (std::size_t index = 0; index < grid_sizes_.size(); ++index) {
    auto* radio = new QRadioButton(QString::fromLatin1(kGridSizeNames[index]), sizes);  // owned
    const int id = tp::kFirstGridSizeId + static_cast<int>(index);
    AddControl(id, radio);
    // `index` is captured by value, so each radio reports its own position.
    connect(radio, &QRadioButton::clicked, this,
            [this, index] { GridChosen(static_cast<int>(index)); });
    sizes_layout->addWidget(radio);
    grid_sizes_[index] = radio;
  }
  sizes_layout->addStretch();
  layout->addWidget(sizes, 0, Qt::AlignTop);

  auto* colours = new QGroupBox(QString::fromLatin1(kGridColorsGroup), this);  // owned by this page
  auto* colours_layout = new QGridLayout(colours);                             // owned by the group
  // The box is given the address of first_. ShowColors only calls update() on it after first_
  // changes.
  first_box_ = new TColorBox(colours, tp::kFirstColorId, &first_);             // owned by the group
  second_box_ = new TColorBox(colours, tp::kSecondColorId, &second_);
  first_box_->setFixedSize(32, 20);
  second_box_->setFixedSize(32, 20);
  presets_ = new QComboBox(colours);  // owned by the group
  AddControl(tp::kPresetId, presets_);
  connect(presets_, &QComboBox::activated, this, [this](int index) { PresetChosen(index); });
  // The preview starts from the values read above. Later changes reach it only through SetColors
  // and SetGridSize.
  example_ = new TTranspExampleBox(colours, tp::kExampleId, first_, second_, cell_size_);
  colours_layout->addWidget(first_box_, 0, 0);
  colours_layout->addWidget(second_box_, 0, 1);
  colours_layout->addWidget(presets_, 1, 0, 1, 2);
  colours_layout->addWidget(example_, 2, 0, 1, 2, Qt::AlignHCenter);
  // Fixed at the preview's own 96 by 64 size.
  example_->setFixedSize(example_->sizeHint());
  layout->addWidget(colours, 0, Qt::AlignTop);
}

void TranspSettingsDialog::SetupWindow() {
  // The size is read again here, replacing the value the constructor read.
  cell_size_ = GetCheckerSize();
  grid_sizes_[static_cast<std::size_t>(GridSizeRadio(cell_size_))]->setChecked(true);
  for (int index = 0; index < kGridPresetCount; ++index) {
    // Preset names come from consecutive string ids starting at kFirstGridPresetName. The list
    // stays empty until this runs.
    presets_->addItem(QString::fromStdString(LoadResString(ids::kFirstGridPresetName + index)));
  }
  // PickColor also returns the list to item 0 each time a swatch is pressed.
  presets_->setCurrentIndex(0);
}

bool TranspSettingsDialog::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event)) {
    // WParam carries the pressed swatch's control id. The message is consumed here; any other
    // event goes to the base page.
    if (message->Message() == kWmColorBoxClicked) {
      PickColor(static_cast<int>(message->WParam()));
      return true;
    }
  }
  return TEPropertyPage::event(event);
}

void TranspSettingsDialog::GridChosen(int index) {
  QRadioButton* radio = grid_sizes_[static_cast<std::size_t>(index)];
  // For a radio that is not checked after the click, focus goes back to the checked radio and
  // nothing changes.
  if (!radio->isChecked()) {
    for (QRadioButton* checked : grid_sizes_) {
      if (checked->isChecked()) {
        checked->setFocus();
      }
    }
    return;
  }
  // For example, the third radio (index 2) sets the size to kGridSizes[2] and passes it on to the
  // preview.
  cell_size_ = kGridSizes[static_cast<std::size_t>(index)];
  example_->SetGridSize(cell_size_);
  MarkChanged();
}

void TranspSettingsDialog::PickColor(int id) {
  // Any id other than the two swatches' ids is ignored.
  if (id != tp::kFirstColorId && id != tp::kSecondColorId) {
    return;
  }
  presets_->setCurrentIndex(0);
  // A reference to the chosen member lets one path serve both swatches.
  std::uint32_t& colour = id == tp::kFirstColorId ? first_ : second_;
  // The dialog starts from the current colour. An empty result means it was cancelled, and then
  // neither the colour nor the page's changed state is touched.
  const std::optional<std::uint32_t> chosen = RunGridColorDialog(this, colour);
  if (!chosen) {
    return;
  }
  colour = *chosen;
  ShowColors();
  MarkChanged();
}

void TranspSettingsDialog::PresetChosen(int index) {
  // An index with no preset gives no colours, and nothing changes.
  const std::optional<GridPreset> preset = GridPresetColors(index);
  if (!preset) {
    return;  // "Custom" holds no colours
  }
  first_ = preset->first;
  second_ = preset->second;
  ShowColors();
  MarkChanged();
}

void TranspSettingsDialog::ShowColors() {
  first_box_->update();
  second_box_->update();
  example_->SetColors(first_, second_);
}

// The colours are masked again, since the picker and the presets store their words here unmasked.
// The engine takes the colours and size before documents are repainted with them.
void TranspSettingsDialog::Apply() {
  SetGridColors(first_ & kColourBits, second_ & kColourBits);
  SetCheckerSize(cell_size_);
  RepaintAllDocuments();
}

}  // namespace captrix
