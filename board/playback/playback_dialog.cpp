/*
 * Shows and controls a running roll or crawl. A 100 ms timer drives Tick, which ends the dialog
 * once the screen is no longer played, turns a pause set by the callback into a dialog pause, and
 * updates the thermometer and rest time from the region's position. Pause and Play set the
 * region's speed scale to 0 or 1, CanClose and done stop playback, and every command does nothing
 * once playing_ is false.
 */
#include "board/playback/playback_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "board/binders/vaskel_binder.h"
#include "board/devices/sleeper.h"
#include "shell/widgets/termometer_control.h"

namespace captrix {

inline constexpr int kPollMs = 100;

namespace {

// The words on the controls.
constexpr const char* kRestTimeCaption = "Rest time:";
constexpr const char* kPauseText = "Pa&use";
constexpr const char* kPlayText = "&Play";
constexpr const char* kPauseAndExitText = "Pause and &Exit";
constexpr const char* kLiveAndExitText = "Show &Live and exit";

}  // namespace

std::vector<std::string_view> TPlaybackDialog::ControlTexts() {
  return {kRestTimeCaption, kPauseText, kPlayText, kPauseAndExitText, kLiveAndExitText};
}

std::int32_t StopWaitMs(std::int32_t working, std::int32_t current, double rate) {
  if (!std::isfinite(rate) || rate <= 0.0) {
    return 0;
  }
  // Waits for the frames between current and working to play: working 130 and current 100 at 25
  // frames a second give 1200 ms, capped at kMaxStopWaitMs. A NaN or negative wait fails the test
  // and gives 0.
  const double wait = (static_cast<double>(working) - current) * 1000.0 / rate;
  if (!(wait > 0.0)) {
    return 0;
  }
  return static_cast<std::int32_t>(std::min<double>(wait, kMaxStopWaitMs));
}

std::int32_t TravelledLength(std::int32_t sum, std::int32_t view_length, std::int32_t travel,
                             bool increasing) {
  // sum is twice the region's centre. With a 480 view, a travel of 1000 and a region from 200 to
  // 680, (880 - 480) / 2 = 200 is travelled when increasing and 800 when decreasing.
  const std::int32_t offset = std::clamp((sum - view_length) / 2, 0, std::max(travel, 0));
  return increasing ? offset : std::max(travel, 0) - offset;
}

QString RestTimeText(std::int32_t left_to_travel, double pixel_rate) {
  const double rest = pixel_rate > 0.0 ? left_to_travel / pixel_rate : 0.0;
  // Adding 0.05 before rounding to one decimal shows 1.23 s as 1.3.
  return QString::asprintf("%.1f", rest + 0.05);
}

TPlaybackDialog::TPlaybackDialog(QWidget* parent, PlaybackContext& context, Sleeper& sleeper)
    : TEDialog(parent, kPlaybackDialogId), context_(context), sleeper_(sleeper) {
  setWindowTitle(tr("Title Playback"));
  auto* layout = new QVBoxLayout(this);  // children are owned by this dialog
  thermometer_ = new TTermometerControl(this, kIdThermometer);
  // The thermometer spans the region's travel, which is the strip length less the view length.
  thermometer_->SetTotal(context.strip_length - context.view_length);
  thermometer_->setMinimumSize(200, 20);
  layout->addWidget(thermometer_);
  auto* rest_row = new QHBoxLayout;
  rest_row->addWidget(new QLabel(tr(kRestTimeCaption), this));
  // Placeholder text until the first Tick writes the rest time.
  rest_ = new QLabel(QStringLiteral("999"), this);
  rest_->setObjectName(QStringLiteral("rest"));
  rest_row->addWidget(rest_);
  rest_row->addWidget(new QLabel(tr("sec"), this));
  rest_row->addStretch();
  pause_button_ = new QPushButton(tr(kPauseText), this);
  play_button_ = new QPushButton(tr(kPlayText), this);
  rest_row->addWidget(pause_button_);
  rest_row->addWidget(play_button_);
  AddControl(kIdRestTime, rest_);
  AddControl(kIdPauseButton, pause_button_);
  AddControl(kIdPlayButton, play_button_);
  layout->addLayout(rest_row);
  QDialogButtonBox* box = MakeButtonBox();
  box->button(QDialogButtonBox::Ok)->setText(tr(kPauseAndExitText));
  box->button(QDialogButtonBox::Cancel)->setText(tr(kLiveAndExitText));
  layout->addWidget(box);
  connect(pause_button_, &QPushButton::clicked, this, [this] { CmPause(); });
  connect(play_button_, &QPushButton::clicked, this, [this] { CmPlay(); });
  // The timer is only set up here; SetupWindow starts it.
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  UpdateButtons();
}

TPlaybackDialog::~TPlaybackDialog() = default;

void TPlaybackDialog::SetupWindow() {
  timer_.start();
  UpdateButtons();
}

void TPlaybackDialog::UpdateButtons() {
  QPushButton* shown = paused_ ? play_button_ : pause_button_;
  QPushButton* hidden = paused_ ? pause_button_ : play_button_;
  // Focus moves to the shown button only when the hidden one had it, so keyboard focus is not left
  // on a hidden control.
  const bool had_focus = hidden->hasFocus();
  shown->setVisible(true);
  hidden->setVisible(false);
  if (had_focus) {
    shown->setFocus();
  }
}

void TPlaybackDialog::RemoveCallback() {
  Vaskel().Vaskel_SetRegionCallback(context_.region, nullptr, nullptr);
}

void TPlaybackDialog::CmPause() {
  if (!playing_) {
    return;
  }
  RemoveCallback();
  Vaskel().Vaskel_SetRegionSpeedScale(context_.region, 0.0);
  paused_ = true;
  context_.paused.store(true);
  UpdateButtons();
}

void TPlaybackDialog::CmPlay() {
  if (!playing_) {
    return;
  }
  // Removing the callback lets a resumed title run past its pause position without being stopped
  // there again.
  RemoveCallback();
  Vaskel().Vaskel_SetRegionSpeedScale(context_.region, 1.0);
  paused_ = false;
  context_.paused.store(false);
  UpdateButtons();
}

void TPlaybackDialog::Tick() {
  if (!playing_) {
    return;
  }
  std::int32_t frame = 0;
  // Playback has ended. CanClose stops it with mode 1, so done then finds playing_ false and sends
  // no second stop.
  if (Vaskel().Vaskel_GetCurrentFrame(context_.screen, &frame) == kVaskelNotPlayed) {
    timer_.stop();
    CanClose();
    done(kIdCancelButton);
    return;
  }
  // Only a pause that the dialog has not yet taken up, with the flag set and paused_ still false,
  // is acted on, so CmPause runs once per pause.
  if (context_.paused.load() && !paused_) {
    CmPause();
  }
  VaskelRect rect{};
  std::int32_t value = 0;
  Vaskel().Vaskel_GetRegionPosition(context_.screen, context_.region, &rect, &value);
  const std::int32_t sum = context_.horizontal ? rect.left + rect.right : rect.top + rect.bottom;
  // A strip shorter than the view has no travel, so the bar stays at 0.
  const std::int32_t travel = std::max(0, context_.strip_length - context_.view_length);
  const std::int32_t done_length =
      TravelledLength(sum, context_.view_length, travel, context_.increasing);
  thermometer_->SetPosition(done_length);
  thermometer_->repaint();  // at once, while the title plays
  rest_->setText(RestTimeText(travel - done_length, context_.pixel_rate));
}

bool TPlaybackDialog::CanClose() {
  if (!playing_) {
    return true;
  }
  if (!paused_) {
    // A moving region is frozen first; the dialog then sleeps until the frames already queued,
    // working minus current, have played, and only then stops with mode 1.
    Vaskel().Vaskel_SetRegionSpeedScale(context_.region, 0.0);
    paused_ = true;
    context_.paused.store(true);
    std::int32_t working = 0;
    std::int32_t current = 0;
    Vaskel().Vaskel_GetWorkingFrame(context_.screen, &working);
    Vaskel().Vaskel_GetCurrentFrame(context_.screen, &current);
    double rate = 0.0;
    Vaskel().Vaskel_GetFrameRate(&rate);
    sleeper_.SleepFor(std::chrono::milliseconds(StopWaitMs(working, current, rate)));
  }
  Stop(1);
  return true;
}

void TPlaybackDialog::Stop(std::int32_t mode) {
  Vaskel().Vaskel_StopScreenPlayback(context_.screen, mode);
  playing_ = false;
}

void TPlaybackDialog::done(int result) {
  timer_.stop();
  if (playing_) {
    // Mode 2 is sent only when nothing has stopped playback yet.
    Stop(2);
  }
  TEDialog::done(result);
}

}  // namespace captrix
