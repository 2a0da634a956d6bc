// The main of the benchmarks that paint widgets. Their Qt application lives
// here, offscreen, so that it goes before the process's static objects do:
// one made on first use was destroyed among them, after the Qt data its
// input devices still needed, and the program crashed at exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
