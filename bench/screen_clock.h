#pragma once

// Times an action as the screen runs it: from its input posted to the
// event queue to the last repaint of the window handed to the window
// system, through the event loop, one band a paint message, and whatever
// timers and posted messages lie between. Beside the time to the screen:
// the processor time the user-interface thread used, the whole process's
// (the render pool's workers too), and the time the interface thread
// waited (the time to the screen less its own processor time).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace captrix::bench {

class ScreenClock final : public QObject {
 public:
  // One action's figures, in milliseconds.
  struct Figures {
    double to_screen = 0;
    double ui_processor = 0;
    double process_processor = 0;
    double Waited() const { return std::max(to_screen - ui_processor, 0.0); }
  };

  // Watches the top-level window `window` (the one whose updates reach the
  // window system).
  explicit ScreenClock(QWidget& window) : window_(window) { window_.installEventFilter(this); }
  ~ScreenClock() override { window_.removeEventFilter(this); }
  ScreenClock(const ScreenClock&) = delete;
  ScreenClock& operator=(const ScreenClock&) = delete;

  // Posts `input` (which posts its event or runs its command) to the event
  // loop and runs the loop until the window has drawn nothing for a quiet
  // spell. Nothing drawn at all gives zeros.
  Figures Time(const std::function<void()>& input) {
    Settle();
    const Stamp start = Now();
    last_ = start;
    drawn_ = false;
    QMetaObject::invokeMethod(&window_, input, Qt::QueuedConnection);
    Settle();
    if (!drawn_) {
      return {};
    }
    return Figures{Millis(last_.wall - start.wall), (last_.ui - start.ui) * 1e3,
                   (last_.process - start.process) * 1e3};
  }

  // Runs the event loop until the window has drawn nothing for a quiet
  // spell.
  void Settle() {
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(kQuiet);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet_ = &quiet;
    quiet.start();
    loop.exec();
    quiet_ = nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::UpdateRequest) {
      return QObject::eventFilter(watched, event);
    }
    // Painted and flushed first: the stamp is the moment the window system
    // has the pixels.
    static_cast<QObject&>(window_).event(event);
    last_ = Now();
    drawn_ = true;
    if (quiet_ != nullptr) {
      quiet_->start();
    }
    return true;
  }

 private:
  // Longer than any wait the program has between two bands of a repaint.
  static constexpr std::chrono::milliseconds kQuiet{80};

  struct Stamp {
    std::chrono::steady_clock::time_point wall;
    double ui = 0;
    double process = 0;
  };

  static double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
  static Stamp Now() {
    return Stamp{std::chrono::steady_clock::now(), Seconds(CLOCK_THREAD_CPUTIME_ID),
                 Seconds(CLOCK_PROCESS_CPUTIME_ID)};
  }
  static double Millis(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
  }

  QWidget& window_;
  QTimer* quiet_ = nullptr;
  Stamp last_;
  bool drawn_ = false;
};

// Gathers the figures of a benchmark's iterations and reports the time to
// the screen as the iteration time, with the medians as counters.
class ScreenFigures {
 public:
  // Times `input` with `clock` as one iteration of `state`.
  void Time(benchmark::State& state, ScreenClock& clock, const std::function<void()>& input) {
    const ScreenClock::Figures figures = clock.Time(input);
    if (figures.to_screen <= 0) {
      state.SkipWithError("the action repainted nothing");
      return;
    }
    state.SetIterationTime(figures.to_screen * 1e-3);
    taken_.push_back(figures);
  }

  void To(benchmark::State& state) {
    if (taken_.empty()) {
      return;
    }
    state.counters["screen_median_ms"] = Median(&ScreenClock::Figures::to_screen);
    state.counters["screen_slowest_ms"] =
        std::max_element(taken_.begin(), taken_.end(), [](const auto& a, const auto& b) {
          return a.to_screen < b.to_screen;
        })->to_screen;
    state.counters["ui_cpu_ms"] = Median(&ScreenClock::Figures::ui_processor);
    state.counters["all_cpu_ms"] = Median(&ScreenClock::Figures::process_processor);
    std::vector<double> waited;
    for (const ScreenClock::Figures& figures : taken_) {
      waited.push_back(figures.Waited());
    }
    state.counters["waited_ms"] = MedianOf(waited);
  }

 private:
  double Median(double ScreenClock::Figures::*field) const {
    std::vector<double> values;
    for (const ScreenClock::Figures& figures : taken_) {
      values.push_back(figures.*field);
    }
    return MedianOf(values);
  }
  static double MedianOf(std::vector<double> values) {
    std::nth_element(values.begin(),
                     values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
  }

  std::vector<ScreenClock::Figures> taken_;
};

}  // namespace captrix::bench
