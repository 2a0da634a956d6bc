// The lighting and texture tool windows' workers. Goals: a 200 by 200
// lighting preview drawn in its worker in under 30 ms; a 2048 by 2048
// texture loaded, scaled and composed in under 150 ms; and, while either
// preview draws in its worker, the user-interface thread answering within
// 16 ms (the largest gap between the ticks of a 1 ms timer on that thread
// during 100 preview requests, reported as max_gap_ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "bench/offscreen_app.h"
#include "effect_ui/lighting/sun_effect_drawer.h"
#include "effect_ui/texture/texture_drawer.h"
#include "effect_ui/workers/sun_control_thread.h"
#include "effect_ui/workers/texture_control_thread.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_tables.h"
#include "platform/services/image_importer.h"
#include "shell/images/image_import_component.h"

namespace captrix::bench {
namespace {

constexpr int kTextureSide = 2048;

// Counts the pictures a worker hands over and lets the benchmark wait for
// the next one.
class PictureWaiter {
 public:
  void Delivered() {
    {
      const std::lock_guard hold(lock_);
      ++count_;
    }
    changed_.notify_all();
  }
  int Count() {
    const std::lock_guard hold(lock_);
    return count_;
  }
  void WaitBeyond(int count) {
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this, count] { return count_ > count; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int count_ = 0;
};

// Two large textures of different content, written once as Windows Bitmap
// files and read through the program's image importer.
struct TextureFiles {
  TextureFiles() {
    RegisterClassRecords();
    InitEffectTables();
    InstallImageImporter(std::make_shared<ImageImportComponent>());
    for (int i = 0; i < 2; ++i) {
      QImage image(kTextureSide, kTextureSide, QImage::Format_RGB32);
      for (int y = 0; y < kTextureSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kTextureSide; ++x) {
          line[x] = qRgb((x + i * 64) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
        }
      }
      names[i] = folder.filePath(QStringLiteral("texture%1.bmp").arg(i)).toStdString();
      image.save(QString::fromStdString(names[i]));
    }
  }
  QTemporaryDir folder;
  std::string names[2];
};

TextureFiles& Files() {
  static TextureFiles files;
  return files;
}

void BM_LightingPreviewInWorker(benchmark::State& state) {
  RegisterClassRecords();
  InitEffectTables();
  PictureWaiter waiter;
  TSunControlThread worker([&waiter](PixelBuffer32, const SunRequest&) { waiter.Delivered(); });
  worker.Start();
  int elevation = -90;
  for (auto _ : state) {
    const int before = waiter.Count();
    worker.Request(SunRequest{{elevation, 135, 25, 100, 10}, 200, 200});
    waiter.WaitBeyond(before);
    elevation = elevation >= 90 ? -90 : elevation + 1;
  }
  worker.Stop();
}
BENCHMARK(BM_LightingPreviewInWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureLoadScaleComposeInWorker(benchmark::State& state) {
  TextureFiles& files = Files();
  PictureWaiter waiter;
  TTextureControlThread worker(
      240, 160, [](int, const std::string&) {}, [&waiter](PixelBuffer32) { waiter.Delivered(); });
  worker.Start();
  int which = 0;
  for (auto _ : state) {
    const int before = waiter.Count();
    worker.SetFileName(files.names[which]);
    waiter.WaitBeyond(before);
    which ^= 1;
  }
  worker.Stop();
}
BENCHMARK(BM_TextureLoadScaleComposeInWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the user-interface thread's event loop for `ms` milliseconds.
void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The largest gap between ticks of a 1 ms timer on the user-interface
// thread while `request(i)` asks for 100 previews, one every 5 ms; then
// until the last picture is shown.
template <typename Request>
double LargestTickGap(Request request) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 largest = 0;
  QTimer ticker;
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    largest = std::max(largest, now - last);
    last = now;
  });
  last = clock.nsecsElapsed();
  ticker.start();
  for (int i = 0; i < 100; ++i) {
    request(i);
    Spin(5);
  }
  Spin(200);
  ticker.stop();
  return static_cast<double>(largest) / 1e6;
}

void BM_UiGapWhileLightingPreviewsDraw(benchmark::State& state) {
  OffscreenApp();
  RegisterClassRecords();
  InitEffectTables();
  TSunControl preview(nullptr, 4054, {0, 135, 25, 100, 10});
  preview.resize(200, 200);
  preview.show();
  Spin(50);
  double gap = 0;
  for (auto _ : state) {
    gap = std::max(gap, LargestTickGap([&preview](int i) {
                     preview.SetLight({-90 + (i * 7) % 180, (i * 13) % 360, 25, 100, 10});
                   }));
  }
  state.counters["max_gap_ms"] = gap;
}
BENCHMARK(BM_UiGapWhileLightingPreviewsDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UiGapWhileTexturePreviewsLoad(benchmark::State& state) {
  OffscreenApp();
  TextureFiles& files = Files();
  TTextureControl preview(nullptr, 6921, QSize(240, 160));
  preview.show();
  Spin(50);
  double gap = 0;
  for (auto _ : state) {
    gap = std::max(gap, LargestTickGap([&preview, &files](int i) {
                     // Every fifth request a new file, the others a new placement.
                     if (i % 5 == 0) {
                       preview.SetFileName(files.names[(i / 5) % 2]);
                     } else {
                       TextureParams params;
                       params.flags =
                           static_cast<std::uint32_t>(1 + i % 5) | (0x10u * (1 + (i / 2) % 5));
                       const std::string& name = files.names[(i / 5) % 2];
                       std::copy(name.begin(), name.end(), params.file_name.begin());
                       preview.SetRequest(params);
                     }
                   }));
  }
  state.counters["max_gap_ms"] = gap;
}
BENCHMARK(BM_UiGapWhileTexturePreviewsLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace captrix::bench
