/*
 * Builds the Object options page: four group boxes of radio buttons in a two-by-two grid and a
 * tree-warning check box beneath them. MakeGroup creates each group's buttons and stores them in a
 * Group array indexed by FrameChoice; the none slot stays null for the select and focus groups.
 * SetupWindow turns the stored FrameStyles into choices with TwoWayFrameChoice or
 * ThreeWayFrameChoice and checks the matching buttons. Apply reads the checked choices back into
 * the shared FrameStyles, returns the region windows to their resting frames, redraws the
 * documents and stores the tree-warning flag.
 */
#include "shell/options/region_settings_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/commands/change_tree_ask.h"
#include "shell/application/app_settings.h"
#include "shell/frame/document_repaints.h"
#include "shell/options/frame_styles.h"

namespace captrix {
namespace {

namespace rp = region_settings_page;

// The words on the controls: the four groups, the choices of each (the
// groups of the editing frames also offer none) and the warning's box.
constexpr const char* kSelectFrameGroup = "&Select";
constexpr const char* kFocusFrameGroup = "&Focus";
constexpr const char* kMoveFrameGroup = "&Move";
constexpr const char* kResizeFrameGroup = "&Resize";
constexpr const char* kThickFrameText = "Draw thick frame";
constexpr const char* kThinFrameText = "Draw thin frame";
constexpr const char* kNoFrameText = "No frame";
constexpr const char* kTreeWarningText = "Sho&w warning on object tree change";

// A button's slot in a Group is its enum value: thick 0, thin 1, none 2.
constexpr std::size_t IndexOf(FrameChoice choice) {
  return static_cast<std::size_t>(choice);
}

}  // namespace

// Each text appears once, in the order it first appears on the page.
std::vector<std::string_view> RegionSettingsDialog::ControlTexts() {
  return {kSelectFrameGroup, kThickFrameText, kThinFrameText,    kFocusFrameGroup,
          kMoveFrameGroup,   kNoFrameText,    kResizeFrameGroup, kTreeWarningText};
}

RegionSettingsDialog::RegionSettingsDialog(TEPropertySheet* sheet, int* index_cell)
    : TEPropertyPage(sheet, rp::kTemplateId, QStringLiteral("Object"), index_cell) {
  auto* layout = new QGridLayout(this);  // owned by this page
  // A none_id of 0 means the group gets no "No frame" button.
  select_ = MakeGroup(kSelectFrameGroup, rp::kSelectThickId, rp::kSelectThinId, 0);
  focus_ = MakeGroup(kFocusFrameGroup, rp::kFocusThickId, rp::kFocusThinId, 0);
  move_ = MakeGroup(kMoveFrameGroup, rp::kMoveThickId, rp::kMoveThinId, rp::kMoveNoneId);
  size_ = MakeGroup(kResizeFrameGroup, rp::kSizeThickId, rp::kSizeThinId, rp::kSizeNoneId);
  // MakeGroup returns only the buttons, so the box is reached through the thick button, which
  // every group has.
  layout->addWidget(select_.front()->parentWidget(), 0, 0);
  layout->addWidget(focus_.front()->parentWidget(), 0, 1);
  layout->addWidget(move_.front()->parentWidget(), 1, 0);
  layout->addWidget(size_.front()->parentWidget(), 1, 1);
  tree_warning_ = new QCheckBox(QString::fromLatin1(kTreeWarningText), this);
  AddControl(rp::kTreeWarningId, tree_warning_);
  connect(tree_warning_, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  layout->addWidget(tree_warning_, 2, 0, 1, 2);
  // The empty stretching row keeps the controls at the top.
  layout->setRowStretch(3, 1);
}

RegionSettingsDialog::Group RegionSettingsDialog::MakeGroup(const char* title, int thick_id,
                                                            int thin_id, int none_id) {
  auto* box = new QGroupBox(QString::fromLatin1(title), this);  // owned by this page
  auto* layout = new QVBoxLayout(box);                          // owned by the group
  Group group{};
  // The lambda captures box and layout by reference and is used only during this call.
  const auto add = [&](FrameChoice choice, int id, const char* text) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), box);  // owned by the group
    AddControl(id, radio);
    // Connected to clicked rather than toggled, so the checking done in SetupWindow does not
    // enable Apply.
    connect(radio, &QRadioButton::clicked, this, [this] { MarkChanged(); });
    layout->addWidget(radio);
    group[IndexOf(choice)] = radio;
  };
  add(FrameChoice::kThick, thick_id, kThickFrameText);
  add(FrameChoice::kThin, thin_id, kThinFrameText);
  if (none_id != 0) {
    add(FrameChoice::kNone, none_id, kNoFrameText);
  }
  return group;
}

void RegionSettingsDialog::Check(const Group& group, FrameChoice choice) {
  // Skips a slot with no button, such as none in a group of two.
  if (QRadioButton* radio = group[IndexOf(choice)]) {
    radio->setChecked(true);
  }
}

FrameChoice RegionSettingsDialog::Checked(const Group& group) {
  // Only thick and thin are tested, because the none slot may be null. When neither is checked the
  // result is kNone, whether or not a none button exists.
  for (const FrameChoice choice : {FrameChoice::kThick, FrameChoice::kThin}) {
    if (group[IndexOf(choice)]->isChecked()) {
      return choice;
    }
  }
  return FrameChoice::kNone;
}

void RegionSettingsDialog::SetupWindow() {
  const FrameStyles& styles = SelectionFrameStyles();
  Check(select_, TwoWayFrameChoice(styles.static_frame));
  Check(focus_, TwoWayFrameChoice(styles.focus_frame));
  Check(move_, ThreeWayFrameChoice(styles.move_frame));
  Check(size_, ThreeWayFrameChoice(styles.size_frame));
  tree_warning_->setChecked(ChangeTreeAsk());
}

void RegionSettingsDialog::Apply() {
  FrameStyles& styles = SelectionFrameStyles();
  // A group of two has no "none": thin unless thick is checked.
  const auto two_way = [](const Group& group) {
    return Checked(group) == FrameChoice::kThick ? kThickFrame : kThinFrame;
  };
  styles.static_frame = two_way(select_);
  styles.focus_frame = two_way(focus_);
  styles.move_frame = FrameStyleOf(Checked(move_));
  styles.size_frame = FrameStyleOf(Checked(size_));
  // The shared styles are updated first, so the reset and the redraw below use the new frames.
  SetAllRegionFrameStyle(0);
  RefreshAllDocuments();
  // The tree warning is stored on its own setter, apart from the frame styles.
  SetChangeTreeAsk(tree_warning_->isChecked());
}

}  // namespace captrix
