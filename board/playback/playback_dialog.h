#pragma once

#include <QTimer>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/playback/playback_context.h"
#include "shell/dialog_base/e_dialog.h"

class QLabel;
class QPushButton;

namespace captrix {

class Sleeper;
class TTermometerControl;

// Dialog 9020 and its controls.
inline constexpr int kPlaybackDialogId = 9020;
inline constexpr int kIdRestTime = 9021;
inline constexpr int kIdThermometer = 9022;
inline constexpr int kIdPauseButton = 9023;
inline constexpr int kIdPlayButton = 9024;

// The longest wait for the prepared frames to reach the air before a stop.
inline constexpr std::int32_t kMaxStopWaitMs = 2000;

// (working - current) x 1000 / rate milliseconds, clamped to 0..2000; 0
// for a rate that is not finite or not above 0.
std::int32_t StopWaitMs(std::int32_t working, std::int32_t current, double rate);
// How far the title has travelled along a strip whose travel (strip length
// - view length) is `travel`, from the window's position: `sum` is left +
// right of a crawl's window or top + bottom of a roll's. The window runs
// from 0 up to the travel, or back from it to 0 when the title moves
// towards smaller positions (`increasing` false); either way the result
// runs forward from 0 to the travel.
std::int32_t TravelledLength(std::int32_t sum, std::int32_t view_length, std::int32_t travel,
                             bool increasing);
// The rest time as shown: "%.1f" of rest + 0.05, rest in seconds for the
// length still to travel at `pixel_rate` (0 when the rate is not above 0).
QString RestTimeText(std::int32_t left_to_travel, double pixel_rate);

// The modal dialog that runs while a roll or crawl plays: the progress, the
// seconds to go, pause and resume, and the two ways out: the title frozen on
// air (OK, and the end of the playback) or live video (Cancel). Polls the
// playback every 100 ms. User-interface thread only.
class TPlaybackDialog final : public TEDialog {
 public:
  TPlaybackDialog(QWidget* parent, PlaybackContext& context, Sleeper& sleeper);

  // The words on the dialog's controls, in the order it shows them (Pause
  // and Play take turns in one place); its help page lists them.
  static std::vector<std::string_view> ControlTexts();
  ~TPlaybackDialog() override;

  void CmPause();
  void CmPlay();
  // One poll of the playback.
  void Tick();

  void done(int result) override;

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void UpdateButtons();
  void RemoveCallback();
  void Stop(std::int32_t mode);

  PlaybackContext& context_;
  Sleeper& sleeper_;
  QTimer timer_;
  TTermometerControl* thermometer_ = nullptr;
  QLabel* rest_ = nullptr;
  QPushButton* pause_button_ = nullptr;
  QPushButton* play_button_ = nullptr;
  bool playing_ = true;
  bool paused_ = false;
};

}  // namespace captrix
