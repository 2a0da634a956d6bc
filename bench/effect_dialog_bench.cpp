// Changing a parameter in an effect's dialog on the title of the title
// benchmark (a 720 x 576 region window at 1:1): the outline's width and
// the glow's size of the text, the bevel's depth of the band. From the
// edit's change to the repainted region and the repainted preview the
// dialog refreshes, with the masks built. Goal: under 16 ms a change, one
// thread.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/offscreen_app.h"
#include "bench/title_canvas.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "effect_ui/drawers/gradient_masks.h"
#include "effect_ui/effect_dialogs/effect_dialog_factory.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/commands/posted_message.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix::bench {
namespace {

// The refresh window of the dialog: paints the edited effect around a disc,
// as the effect list's preview does.
class EffectPreview final : public QWidget {
 public:
  explicit EffectPreview(const TLBaseEffect& effect) : effect_(effect) {
    resize(96, 96);
    mask_ = RadialSampleMask(size(), 24);
  }
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    ++paints;
    const Rect frame{0, 0, width(), height()};
    PixelBuffer32 buffer(frame, kTransparentPixel);
    const ReferenceRects rects{frame, frame, frame, frame};
    effect_.Draw(buffer.Pixels(), frame, frame, rects, 0, 0, mask_);
    CompositeOverBackground(buffer.Pixels(), frame);
    const QImage image(reinterpret_cast<const uchar*>(buffer.Pixels().data()), width(), height(),
                       QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image.mirrored());
  }

 private:
  const TLBaseEffect& effect_;
  MaskInfo mask_;
};

TLBaseEffect* FindEffect(const TLNEffectList* list, std::uint32_t kind) {
  for (TLBaseEffect* effect = list != nullptr ? list->Effects().First() : nullptr;
       effect != nullptr; effect = effect->Next()) {
    if (GetEffectKind(effect) == kind) {
      return effect;
    }
  }
  return nullptr;
}

const TLNEffectList* TextEffects(const TitleScene& scene) {
  const TLParagraph* paragraph = scene.Text().Page().Paragraphs().First();
  const TLString* line = paragraph->Lines().First();
  return line->Symbols().First()->Effects();
}

TLStdEffectDialog* DialogOf(const TLBaseEffect& effect) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = dynamic_cast<TLStdEffectDialog*>(widget);
    if (dialog != nullptr && &dialog->Effect() == &effect) {
      return dialog;
    }
  }
  return nullptr;
}

// range(0): 0 the outline's width, 1 the glow's size, 2 the bevel's depth.
void BM_EffectParameterChange(benchmark::State& state) {
  OffscreenApp();
  RegisterClassRecords();
  const EffectDialogs factory;
  const TitleScene scene(true);
  const auto host = TTreeRegionWindow::CreateInHost("Title", 720, 576);
  TTreeRegionWindow& canvas = *host->RegionCanvas();
  AddTitleScene(canvas.ObjectManager(), scene);
  const QRect area = QRect(0, 0, 720, 576).intersected(canvas.rect());
  QImage target(area.size(), QImage::Format_RGB32);

  const std::uint32_t kinds[] = {effect_kind::kOutline, effect_kind::kGlow, effect_kind::kBevel};
  const std::uint32_t kind = kinds[state.range(0)];
  const TLNEffectList* list =
      kind == effect_kind::kBevel ? scene.Band()->GetEffectList() : TextEffects(scene);
  TLBaseEffect* effect = FindEffect(list, kind);
  if (effect == nullptr) {
    state.SkipWithError("the title has no such effect");
    return;
  }
  EffectPreview preview(*effect);
  preview.show();
  QCoreApplication::processEvents();
  effect->OpenDialog(nullptr, HandleOf(&preview), 0);
  TLStdEffectDialog* dialog = DialogOf(*effect);
  auto* size = dialog->findChild<TPixelIntEdit*>(QStringLiteral("2105"));
  canvas.RenderWhole(&target, area);  // warm: masks built
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 8;
    size->SetValue((3 + step) * 32, true);
    PostMessageTo(dialog, kWmValueChanged, 2105);
    QCoreApplication::sendPostedEvents();
    canvas.RenderWhole(&target, area);
    // The preview's repaint the dialog asked for.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["preview_paints"] = preview.paints;
  effect->CloseDialog(false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_EffectParameterChange)
    ->ArgName("parameter")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
