/*
 * Builds the older board's Roll/Crawl options page and copies RollCrawlSettings to and from its
 * controls. The constructor lays out a row of four bank radio buttons above two matching motion
 * groups, one for roll and one for crawl. MakeMotion builds each group into a Motion record of
 * control pointers. SetupWindow fills the direction combos and loads the device's settings into
 * both records. Apply reads them back into the same settings object, taken by reference. Every
 * control is hooked so that a user edit marks the page changed.
 */
#include "board/settings/roll_settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

#include "board/older/old_velmora_device.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/numeric_edits/float_edit.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace rp = roll_page;

// Range and step of the time-per-screen float edit, in seconds.
constexpr float kMinDuration = 0.5F;
constexpr float kMaxDuration = 5.0F;
constexpr float kDurationStep = 0.1F;

// The words on the controls: the banks' group and choices, then each
// motion's group and its fields' captions.
constexpr const char* kBanksGroup = "Show title in";
constexpr const char* kBankTexts[] = {"bank &A (if not used)", "bank &B (if not used)",
                                      "ban&k A only", "bank B onl&y"};
constexpr const char* kRollGroup = "Roll";
constexpr const char* kRollLabels[] = {"D&irection", "&Time/screen", "&Center",
                                       "skip &Up",   "skip &Down",   "&Pause at"};
constexpr const char* kCrawlGroup = "Crawl";
constexpr const char* kCrawlLabels[] = {"Directi&on", "Ti&me/screen", "Ce&nter",
                                        "skip &Left", "skip &Right",  "Pau&se at"};

// The edit holds a float; what it shows (three decimals) is what is kept.
double StoredDuration(float shown) {
  // The float is widened to double and rounded to three decimals so the stored value carries no
  // float noise: 1.1F widens to about 1.10000002, and round(1100.00002) / 1000 gives 1.1.
  return std::round(static_cast<double>(shown) * 1000.0) / 1000.0;
}

}  // namespace

int BankButtonOf(std::int32_t title_show_type) {
  // Show types 0 to 3 are button indexes as they stand; any other, e.g. -1 or 4, selects button 1,
  // the same type Apply writes when button 1 or no button is checked.
  return title_show_type >= 0 && title_show_type <= 3 ? title_show_type : 1;
}

std::vector<std::string_view> RollSettingsDialog::ControlTexts() {
  // Nineteen texts: the banks' group and its four choices, then roll's group and six labels, then
  // crawl's group and six labels.
  std::vector<std::string_view> texts = {kBanksGroup};
  texts.insert(texts.end(), std::begin(kBankTexts), std::end(kBankTexts));
  texts.emplace_back(kRollGroup);
  texts.insert(texts.end(), std::begin(kRollLabels), std::end(kRollLabels));
  texts.emplace_back(kCrawlGroup);
  texts.insert(texts.end(), std::begin(kCrawlLabels), std::end(kCrawlLabels));
  return texts;
}

RollSettingsDialog::RollSettingsDialog(TEPropertySheet* sheet, int* index_cell,
                                       OldVelmoraDevice& device)
    : TEPropertyPage(sheet, rp::kTemplateId, QStringLiteral("Roll/Crawl"), index_cell),
      device_(device) {
  auto* layout = new QGridLayout(this);  // owned by this page
  auto* banks = new QGroupBox(QString::fromLatin1(kBanksGroup), this);
  auto* bank_layout = new QHBoxLayout(banks);  // owned by the group
  // The radio buttons share one parent box, so Qt's auto-exclusivity keeps at most one checked;
  // button index i takes id kFirstBankId + i.
  for (int index = 0; index < 4; ++index) {
    auto* radio = new QRadioButton(QString::fromLatin1(kBankTexts[index]), banks);
    AddControl(rp::kFirstBankId + index, radio);
    connect(radio, &QRadioButton::clicked, this, [this] { MarkChanged(); });
    bank_layout->addWidget(radio);
    banks_[static_cast<std::size_t>(index)] = radio;
  }
  // The banks span both columns of row 0; roll and crawl sit side by side in row 1, and the
  // stretch on row 2 keeps them at the top.
  layout->addWidget(banks, 0, 0, 1, 2);
  layout->addWidget(
      MakeMotion(roll_, kRollGroup,
                 {rp::kRollTypeId, rp::kRollDurationId, rp::kRollCenterId, rp::kSkipUpId,
                  rp::kSkipDownId, rp::kPauseRollId, rp::kPauseRollPosId},
                 kRollLabels),
      1, 0);
  layout->addWidget(
      MakeMotion(crawl_, kCrawlGroup,
                 {rp::kCrawlTypeId, rp::kCrawlDurationId, rp::kCrawlCenterId, rp::kSkipLeftId,
                  rp::kSkipRightId, rp::kPauseCrawlId, rp::kPauseCrawlPosId},
                 kCrawlLabels),
      1, 1);
  layout->setRowStretch(2, 1);
}

TIntEdit* RollSettingsDialog::MakePercent(int id) {
  // Each percent field takes 0 to 100 and marks the page changed when its value changes.
  auto* edit = new TIntEdit(this, id, 0, 100);  // owned by this page
  OnValueChanged(id, [this] { MarkChanged(); });
  return edit;
}

QWidget* RollSettingsDialog::MakeMotion(Motion& motion, const char* title, const int (&ids)[7],
                                        const char* const (&labels)[6]) {
  auto* box = new QGroupBox(QString::fromLatin1(title), this);  // owned by this page
  auto* form = new QFormLayout(box);                            // owned by the group
  // The ids must follow the order type, duration, centre, skip1, skip2, pause, pause position, and
  // the labels give the first six captions in the same order. The pause check box carries
  // labels[5] itself and stands as its own row's caption.
  motion.type = new QComboBox(box);
  AddControl(ids[0], motion.type);
  connect(motion.type, &QComboBox::activated, this, [this] { MarkChanged(); });
  motion.duration = new TFloatEdit(this, ids[1], kMinDuration, kMaxDuration, kDurationStep);
  OnValueChanged(ids[1], [this] { MarkChanged(); });
  motion.centre = MakePercent(ids[2]);
  motion.skip1 = MakePercent(ids[3]);
  motion.skip2 = MakePercent(ids[4]);
  motion.pause = new QCheckBox(QString::fromLatin1(labels[5]), box);
  AddControl(ids[5], motion.pause);
  connect(motion.pause, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  motion.pause_position = MakePercent(ids[6]);
  // The buddy sends the caption's mnemonic to the field, and a unit label follows the field when
  // one is given.
  const auto row = [&](const char* label, QWidget* field, const char* unit) {
    auto* text = new QLabel(QString::fromLatin1(label), box);
    text->setBuddy(field);
    auto* line = new QHBoxLayout;  // owned by the form
    line->addWidget(field);
    if (unit != nullptr) {
      line->addWidget(new QLabel(QString::fromLatin1(unit), box));
    }
    form->addRow(text, line);
  };
  row(labels[0], motion.type, nullptr);
  row(labels[1], motion.duration, "sec");
  row(labels[2], motion.centre, "%");
  row(labels[3], motion.skip1, "%");
  row(labels[4], motion.skip2, "%");
  auto* pause_line = new QHBoxLayout;  // owned by the form
  pause_line->addWidget(motion.pause_position);
  pause_line->addWidget(new QLabel(QStringLiteral("%"), box));
  form->addRow(motion.pause, pause_line);
  return box;
}

void RollSettingsDialog::SetupWindow() {
  const RollCrawlSettings& settings = device_.Settings();
  banks_[static_cast<std::size_t>(BankButtonOf(settings.TitleShowType))]->setChecked(true);
  const auto fill = [](Motion& motion, int first_string, std::int32_t type, double duration,
                       std::int32_t centre, std::int32_t skip1, std::int32_t skip2, bool pause,
                       std::int32_t pause_position) {
    // Two direction entries from consecutive string ids; a stored type of 1 picks the second and
    // any other value the first, which Apply writes back as 1 or 0.
    for (int entry = 0; entry < 2; ++entry) {
      motion.type->addItem(QString::fromStdString(LoadResString(first_string + entry)));
    }
    motion.type->setCurrentIndex(type == 1 ? 1 : 0);
    // The stored double goes into the float edit as a float; Apply rounds it back through
    // StoredDuration.
    motion.duration->SetValue(static_cast<float>(duration), true);
    motion.centre->SetValue(centre, true);
    motion.skip1->SetValue(skip1, true);
    motion.skip2->SetValue(skip2, true);
    motion.pause->setChecked(pause);
    motion.pause_position->SetValue(pause_position, true);
  };
  fill(roll_, ids::kRollDirections, settings.RollType, settings.RollDuration, settings.RollCenter,
       settings.SkipUp, settings.SkipSown, settings.PauseRoll, settings.PauseRollPos);
  fill(crawl_, ids::kCrawlDirections, settings.CrawlType, settings.CrawlDuration,
       settings.CrawlCenter, settings.SkipLeft, settings.SkipRight, settings.PauseCrawl,
       settings.PauseCrawlPos);
}

void RollSettingsDialog::Apply() {
  RollCrawlSettings& settings = device_.Settings();
  // Button 1 is the default, so it wins whenever none of 0, 2 or 3 is checked, matching
  // BankButtonOf's fallback.
  settings.TitleShowType = 1;
  for (const int type : {0, 2, 3}) {
    if (banks_[static_cast<std::size_t>(type)]->isChecked()) {
      settings.TitleShowType = type;
      break;
    }
  }
  settings.RollType = roll_.type->currentIndex() == 1 ? 1 : 0;
  settings.RollDuration = StoredDuration(roll_.duration->GetValue());
  settings.RollCenter = roll_.centre->GetValue();
  settings.SkipUp = roll_.skip1->GetValue();
  settings.SkipSown = roll_.skip2->GetValue();
  settings.PauseRoll = roll_.pause->isChecked();
  settings.PauseRollPos = roll_.pause_position->GetValue();
  settings.CrawlType = crawl_.type->currentIndex() == 1 ? 1 : 0;
  settings.CrawlDuration = StoredDuration(crawl_.duration->GetValue());
  settings.CrawlCenter = crawl_.centre->GetValue();
  settings.SkipLeft = crawl_.skip1->GetValue();
  settings.SkipRight = crawl_.skip2->GetValue();
  settings.PauseCrawl = crawl_.pause->isChecked();
  settings.PauseCrawlPos = crawl_.pause_position->GetValue();
}

}  // namespace captrix
