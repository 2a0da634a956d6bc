// The program as a whole process, offscreen, running batch files: the
// title template of the title benchmark filled from a substitution list
// and exported as PNG (and, for comparison, as Windows Bitmap), 100 titles
// in one run and one title alone, start-up and exit included, with the
// program's render pool of 1 or 8 threads (CAPTRIX_THREADS). Goals, in
// release: 100 titles as PNG under 1 s on 8 cores and under 2.5 s on 2
// (run under `taskset -c 0,1`: the program inherits the cores); one title
// under 120 ms; the 100-title run's peak memory (peak_rss_mb) under 100 MB;
// 100 titles at least 3 times as fast with 8 threads as with 1. And against
// ImageMagick drawing one such title (the same text, font and size, with an
// outline, a glow and a soft shadow, as PNG) in the same run: 100 titles in
// at most half its time (batch_over_imagemagick at most 0.5).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/title_template.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"

extern char** environ;

namespace captrix::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own for the settings, the template, the jobs and the
// images.
struct Sandbox {
  Sandbox() {
    char pattern[] = "/tmp/captrix-batch-bench-XXXXXX";
    root = ::mkdtemp(pattern);
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(root / "config");
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RegisterClassRecords();
    ready = WriteTitleTemplate(root / "title.rgn");
  }
  ~Sandbox() {
    std::error_code error;
    fs::remove_all(root, error);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // A batch file of `titles` lines, each with its own text and image of
  // type `extension`.
  fs::path WriteJob(int titles, const std::string& extension) const {
    const fs::path job = root / ("job" + std::to_string(titles) + extension + ".txt");
    std::ofstream lines(job);
    for (int i = 0; i < titles; ++i) {
      const std::string number = std::to_string(i);
      std::ofstream(root / ("names" + number + ".txt")) << "Title News item " << number << "\n";
      lines << "title.rgn @names" << number << ".txt out" << number << extension << "\n";
    }
    return job;
  }

  fs::path root;
  bool ready = false;
};

// Runs `argv` (its program first) as a process and waits for it; its exit
// status, -1 when it could not run or did not exit.
int RunProcess(std::vector<std::string> argv, rusage* usage = nullptr) {
  std::vector<char*> pointers;
  for (std::string& argument : argv) {
    pointers.push_back(argument.data());
  }
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  rusage own{};
  if (::wait4(pid, &status, 0, usage != nullptr ? usage : &own) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// Runs the program on the batch file; its exit status, -1 when it could not
// run. `cpu_seconds` gets the user and system time the program took, which
// tells its own cost apart from a busy machine's waits; `peak_rss_mb` its
// largest resident memory.
int RunBatch(const fs::path& job, double& cpu_seconds, double& peak_rss_mb) {
  rusage usage{};
  const int status = RunProcess({CAPTRIX_EXECUTABLE, "@" + job.string()}, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
  return status;
}

// ImageMagick's `convert` drawing one title like the template's, as PNG:
// "Title News item 0" in DejaVu Sans Bold 72 px, centred on 720 x 576 over
// the dark blue, white with a black outline, a yellow glow and a soft black
// shadow moved by 6, 6.
std::vector<std::string> ImageMagickTitle(const fs::path& image) {
  const std::string text = "Title News item 0";
  const std::vector<std::string> layer = {"-size", "720x576", "xc:none", "-font",
                                          "DejaVu-Sans-Bold", "-pointsize", "72", "-gravity",
                                          "center"};
  std::vector<std::string> argv = {"convert", "-size", "720x576", "xc:rgb(80,48,32)"};
  const auto add_layer = [&](std::vector<std::string> drawing) {
    argv.push_back("(");
    argv.insert(argv.end(), layer.begin(), layer.end());
    argv.insert(argv.end(), drawing.begin(), drawing.end());
    argv.push_back(")");
    argv.push_back("-composite");
  };
  add_layer({"-fill", "black", "-annotate", "+6+6", text, "-blur", "0x3"});
  add_layer({"-stroke", "rgb(255,208,0)", "-strokewidth", "24", "-fill", "rgb(255,208,0)",
             "-annotate", "+0+0", text, "-blur", "0x4"});
  add_layer({"-stroke", "black", "-strokewidth", "8", "-fill", "white", "-annotate", "+0+0", text,
             "-stroke", "none", "-annotate", "+0+0", text});
  argv.push_back(image.string());
  return argv;
}

// Each iteration: ImageMagick's one title, then the program's batch of 100
// titles (the iteration's time), both as whole processes.
void BM_HundredTitlesAgainstOneByImageMagick(benchmark::State& state) {
  const Sandbox sandbox;
  if (!sandbox.ready) {
    state.SkipWithError("the title template could not be written");
    return;
  }
  const fs::path job = sandbox.WriteJob(100, ".png");
  ::setenv(kThreadCountVariable, std::to_string(state.range(0)).c_str(), 1);
  double imagemagick_ms = 0;
  double batch_ms = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (RunProcess(ImageMagickTitle(sandbox.root / "imagemagick.png")) != 0) {
      state.SkipWithError("ImageMagick's convert could not draw the title");
      return;
    }
    const Clock::time_point between = Clock::now();
    double cpu_seconds = 0;
    double rss_mb = 0;
    if (RunBatch(job, cpu_seconds, rss_mb) != 0) {
      state.SkipWithError("the batch run failed");
      return;
    }
    const Clock::time_point end = Clock::now();
    imagemagick_ms += std::chrono::duration<double, std::milli>(between - start).count();
    const double batch = std::chrono::duration<double>(end - between).count();
    batch_ms += 1000.0 * batch;
    state.SetIterationTime(batch);
  }
  state.counters["imagemagick_ms"] =
      benchmark::Counter(imagemagick_ms, benchmark::Counter::kAvgIterations);
  state.counters["batch_over_imagemagick"] = imagemagick_ms > 0 ? batch_ms / imagemagick_ms : 0;
}
BENCHMARK(BM_HundredTitlesAgainstOneByImageMagick)
    ->Arg(8)
    ->ArgName("threads")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BatchTitles(benchmark::State& state) {
  const Sandbox sandbox;
  if (!sandbox.ready) {
    state.SkipWithError("the title template could not be written");
    return;
  }
  const auto titles = static_cast<int>(state.range(0));
  // PNG as the goal asks; Windows Bitmap, which needs no encoding, for
  // comparison.
  const fs::path job = sandbox.WriteJob(titles, state.range(1) == 0 ? ".png" : ".bmp");
  // The program started below takes its thread count from the environment.
  ::setenv(kThreadCountVariable, std::to_string(state.range(2)).c_str(), 1);
  double total_ms = 0;
  double cpu_ms = 0;
  double peak_rss_mb = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    double cpu_seconds = 0;
    double rss_mb = 0;
    const int status = RunBatch(job, cpu_seconds, rss_mb);
    cpu_ms += 1000.0 * cpu_seconds;
    peak_rss_mb = std::max(peak_rss_mb, rss_mb);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total_ms += 1000.0 * seconds;
    if (status != 0) {
      state.SkipWithError("the batch run failed");
      return;
    }
  }
  state.counters["ms_per_title"] =
      benchmark::Counter(total_ms / titles, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms_per_title"] =
      benchmark::Counter(cpu_ms / titles, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_mb"] = peak_rss_mb;
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    state.counters["cores"] = CPU_COUNT(&cores);
  }
}
BENCHMARK(BM_BatchTitles)
    ->ArgsProduct({{1, 100}, {0, 1}, {1, 8}})
    ->ArgNames({"titles", "bmp", "threads"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
