#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/options/property_sheet.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace captrix {

class OldVelmoraDevice;
class TFloatEdit;
class TIntEdit;

namespace roll_page {
inline constexpr int kTemplateId = 8300;
inline constexpr int kFirstBankId = 8301;  // 8301..8304, show types 0..3
inline constexpr int kRollTypeId = 8311;
inline constexpr int kRollDurationId = 8312;
inline constexpr int kRollCenterId = 8313;
inline constexpr int kSkipUpId = 8314;
inline constexpr int kSkipDownId = 8315;
inline constexpr int kPauseRollId = 8316;
inline constexpr int kPauseRollPosId = 8333;
inline constexpr int kCrawlTypeId = 8321;
inline constexpr int kCrawlDurationId = 8322;
inline constexpr int kCrawlCenterId = 8323;
inline constexpr int kSkipLeftId = 8324;
inline constexpr int kSkipRightId = 8325;
inline constexpr int kPauseCrawlId = 8326;
inline constexpr int kPauseCrawlPosId = 8334;
}  // namespace roll_page

// The radio button of a stored show type (any unknown type: bank B if not
// used), and the show type of a checked button index.
int BankButtonOf(std::int32_t title_show_type);

// The older board's "Roll/Crawl" page of the options sheet: the bank the
// titles play in, and each direction's motion, window and pause.
// User-interface thread only.
class RollSettingsDialog final : public TEPropertyPage {
 public:
  RollSettingsDialog(TEPropertySheet* sheet, int* index_cell, OldVelmoraDevice& device);

  // The words on the page's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  void Apply() override;

 protected:
  void SetupWindow() override;

 private:
  // The controls of one direction.
  struct Motion {
    QComboBox* type = nullptr;
    TFloatEdit* duration = nullptr;
    TIntEdit* centre = nullptr;
    TIntEdit* skip1 = nullptr;
    TIntEdit* skip2 = nullptr;
    QCheckBox* pause = nullptr;
    TIntEdit* pause_position = nullptr;
  };

  QWidget* MakeMotion(Motion& motion, const char* title, const int (&ids)[7],
                      const char* const (&labels)[6]);
  TIntEdit* MakePercent(int id);

  OldVelmoraDevice& device_;
  std::array<QRadioButton*, 4> banks_{};
  Motion roll_;
  Motion crawl_;
};

}  // namespace captrix
