// Dragging the cross of the colour window's colour box: from one mouse move
// to the repainted box, slider, number fields and current colour, and a
// linked client that repaints on the change notice, in the "HS&L" and
// "&RGB" layouts. The box pictures are computed once before the loop, as
// a drag finds them. Goal: under 16 ms a move, one thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/colour_controls/colour_table.h"
#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/commands/posted_message.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"

namespace captrix::bench {
namespace {

// A linked client: repaints itself in the current colour when told.
class SwatchClient final : public QWidget {
 public:
  SwatchClient() { resize(64, 64); }
  bool event(QEvent* event) override {
    if (const PostedMessageEvent* message = AsPostedMessage(event);
        message != nullptr && message->Message() == kWmColorChanged) {
      ++notices;
      repaint();
      return true;
    }
    return QWidget::event(event);
  }
  int notices = 0;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter(this).fillRect(rect(), QColor::fromRgb(CurrentColorWord() | 0xFF000000U));
  }
};

void Move(QWidget* target, const QPoint& at, QEvent::Type type, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void BM_ColourTableDrag(benchmark::State& state) {
  SwatchClient client;
  client.show();
  TNewColorDialog* dialog =
      ShowColorDialog(&client, 3, 0x00336699, kColorToolResource, kToolWindowFlags, false);
  dialog->ChooseLayout(static_cast<int>(state.range(0)));
  auto* table = dynamic_cast<TColorTable*>(dialog->Control(kColorTableId));
  QCoreApplication::processEvents();
  Move(table, QPoint(10, 10), QEvent::MouseButtonPress, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the box, each move a new pixel.
    step = (step + 7) % (2 * (table->width() - 20));
    const int x = 10 + (step < table->width() - 20 ? step : 2 * (table->width() - 20) - step);
    Move(table, QPoint(x, 10 + x / 2), QEvent::MouseMove, Qt::LeftButton);
    // The repaints asked for and the client's notice.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  Move(table, QPoint(10, 10), QEvent::MouseButtonRelease, Qt::NoButton);
  state.counters["client_notices"] = client.notices;
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ColourTableDrag)
    ->ArgName("layout")
    ->Arg(kHslButton)
    ->Arg(kRgbButton)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench

// The Qt application lives in main, so that it goes before the process's
// static objects do.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  captrix::RegisterClassRecords();
  captrix::InstallStringTable(&captrix::resources::FindString);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
