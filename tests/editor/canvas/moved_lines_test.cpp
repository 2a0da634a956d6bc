// Edits that move the lines below them (Enter, Backspace and Delete joining
// paragraphs, a selection typed over) in a styled text box: what the
// window shows afterwards is, pixel for pixel, the window painted afresh.
// Where only the box paints the moved lines over a plain opaque colour at
// one to one, the window moves their pixels and paints little below the
// edit; elsewhere (a transparent region, a gradient laid over the box,
// another object beside them, a zoom) it paints them again.
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/title_scene.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/rtf/plain_text_paste.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/text_caret_overlay.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/gradient_effects.h"
#include "shell/support/qt_rect.h"
#include "tests/document/render/render_scenes.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/shown_pixels.h"

namespace captrix {
namespace {

constexpr int kRegionWidth = 360;
constexpr int kRegionHeight = 320;
constexpr int kParagraphs = 10;

// Adds up the pixels of every paint the canvas is sent.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& canvas) { canvas.installEventFilter(this); }
  // The pixels painted within `area`.
  long long PaintedWithin(const QRect& area) const { return painted_.intersected(area).area(); }

 private:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
        painted_.add(rect);
      }
    }
    return false;
  }

  // Every rectangle painted, counted as often as it is painted.
  struct Painted {
    std::vector<QRect> rects;
    void add(const QRect& rect) { rects.push_back(rect); }
    Painted intersected(const QRect& clip) const {
      Painted within;
      for (const QRect& rect : rects) {
        within.add(rect.intersected(clip));
      }
      return within;
    }
    long long area() const {
      long long total = 0;
      for (const QRect& rect : rects) {
        total += static_cast<long long>(rect.width()) * rect.height();
      }
      return total;
    }
  };
  Painted painted_;
};

// A roll of kParagraphs short lines in DejaVu Sans Bold with a fill, an
// outline, a glow and a fuzzy shadow, selected and focused in a region
// whose window shows all of it.
class ShownRoll {
 public:
  explicit ShownRoll(const EffectListRef& effects)
      : host_(TTreeRegionWindow::CreateInHost("Roll", kRegionWidth, kRegionHeight)) {
    const DefaultTextFont saved = DefaultTextFontSettings();
    DefaultTextFont& defaults = DefaultTextFontSettings();
    defaults.font = LOGFONTA{};
    defaults.font.lfHeight = -16;
    defaults.font.lfWeight = 700;
    std::strcpy(defaults.font.lfFaceName, "DejaVu Sans");
    GObjectRef object = TGObject::Create(object_type::kTextBox, 20, 20, 300, 316);
    auto& box = static_cast<TPageObject&>(*object);
    std::string text;
    for (int p = 1; p <= kParagraphs; ++p) {
      text += "Line " + std::to_string(p) + " of the roll\n";
    }
    TReformatData data;
    box.BeginReformat(data);
    PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()))
        .Paste(LineFeeds::kParagraphBreaks);
    data.selection = box.GetSelection();
    box.EndReformat(data, 0, false);
    TTreeObjectManager& objects = Objects();
    objects.AddNode(
        objects.Root(),
        std::make_unique<TTreePageObject>("Roll", std::move(object), nullptr, tree_flag::kState1),
        true);
    node_ = static_cast<TTreePageObject*>(objects.Root()->LastChild());
    DefaultTextFontSettings() = saved;
    objects.ApplyEffectListToItem(node_, effects.get());
    objects.Select(node_, select_mode::kOnly);
    objects.SetFocus(node_, true, false);
    host_->resize(kRegionWidth + 40, kRegionHeight + 40);
    host_->show();
    Canvas().setFocus();
    testing::SettlePaints();
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }
  TRScrollWindow& Host() const { return *host_; }

  // The caret before character `index` of paragraph `paragraph` (from 0).
  void CaretAt(int paragraph, std::int32_t index) const {
    const Point at = PointAt(paragraph, index);
    node_->SetCaretAt(at.x, at.y);
  }
  // The caret at the end of paragraph `paragraph`.
  void CaretAtEndOf(int paragraph) const { CaretAt(paragraph, Paragraph(paragraph).SymbolCount()); }
  // The selection from the caret to character `index` of `paragraph`.
  void SelectTo(int paragraph, std::int32_t index) const {
    const Point at = PointAt(paragraph, index);
    node_->DragSelectionTo(at.x, at.y);
  }
  // The top of paragraph `paragraph`'s line, in region rows.
  int TopOf(int paragraph) const { return node_->Box()->Page().y + Paragraph(paragraph).y; }
  // Where the window shows the lines from paragraph `paragraph` down, in
  // the box's columns, as far as the host shows them.
  QRect LinesFrom(int paragraph) const {
    const TLPage& page = node_->Box()->Page();
    const TLParagraph* last = page.Paragraphs().Last();
    const Rect lines{20, TopOf(paragraph), 300, page.y + last->y + last->height};
    return ToQRect(Canvas().ToViewRect(lines)) & Canvas().visibleRegion().boundingRect();
  }

  void Key(Qt::Key key, const QString& text = {}) const {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&Canvas(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&Canvas(), &release);
  }

  // The part of the canvas the host shows, as its paints left it, and the
  // same part painted afresh.
  QImage Shown() const {
    return testing::ShownPixels(*host_, Canvas(), Canvas().visibleRegion().boundingRect());
  }
  QImage Painted() const {
    return Canvas()
        .GrabWhole()
        .convertToFormat(QImage::Format_RGB32)
        .copy(Canvas().visibleRegion().boundingRect());
  }

 private:
  TLParagraph& Paragraph(int number) const {
    TLParagraph* p = node_->Box()->Page().Paragraphs().First();
    for (int n = 0; n < number; ++n) {
      p = p->Next();
    }
    return *p;
  }
  // Region pixels of the place before character `index` of `paragraph`.
  Point PointAt(int paragraph, std::int32_t index) const {
    const TLPage& page = node_->Box()->Page();
    const TextPoint point = TLPage::PointOf(TextPosition{&Paragraph(paragraph), index});
    return Point{point.x + page.x, point.y + page.y};
  }

  testing::MemorySettingsStore settings_;
  testing::RecordingUiHooks ui_;
  std::unique_ptr<TRScrollWindow> host_;
  TTreePageObject* node_ = nullptr;
};

EffectListRef RollEffects() {
  return bench::StyledTextEffects(2, 5, 3, 3);
}

// The roll's effects with a gradient laid over the rectangle `placement`
// chooses (low nibble across, high nibble down).
EffectListRef WithGradient(std::int32_t placement) {
  auto gradient = std::make_unique<TLNFlatGradientEffect>();
  gradient->SetPlacement(static_cast<std::uint8_t>(placement));
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  effects.push_back(std::move(gradient));
  effects.push_back(testing::Kind(effect_kind::kGlow));
  return testing::ListOf(std::move(effects));
}

struct MoveCase {
  const char* name;
  std::function<EffectListRef()> effects;
  std::function<void(ShownRoll&)> scene;  // before the edit
  std::function<void(ShownRoll&)> edit;
  bool moved;  // the window moves the lines' pixels
};

}  // namespace

class MovedLinesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    TextCaretOverlay::SetBlinking(false);
  }

  void theWindowShowsWhatAFreshPaintShows() {
    const auto none = [](ShownRoll&) {};
    const auto enter = [](ShownRoll& roll) {
      roll.CaretAt(4, 3);
      roll.Key(Qt::Key_Return, QStringLiteral("\r"));
    };
    const MoveCase cases[] = {
        {"Enter", RollEffects, none, enter, true},
        {"Backspace joining two paragraphs", RollEffects, none,
         [](ShownRoll& roll) {
           roll.CaretAt(5, 0);
           roll.Key(Qt::Key_Backspace);
         },
         true},
        {"Delete joining two paragraphs", RollEffects, none,
         [](ShownRoll& roll) {
           roll.CaretAtEndOf(4);
           roll.Key(Qt::Key_Delete);
         },
         true},
        {"a selection over two lines typed over", RollEffects, none,
         [](ShownRoll& roll) {
           roll.CaretAt(3, 2);
           roll.SelectTo(4, 6);
           roll.Key(Qt::Key_Y, QStringLiteral("y"));
         },
         true},
        {"Enter, the window showing part of the region", RollEffects,
         [](ShownRoll& roll) {
           roll.Host().resize(kRegionWidth + 40, 200);
           testing::SettlePaints();
         },
         enter, true},
        {"Enter under a gradient laid over each line", [] { return WithGradient(0x44); }, none,
         enter, true},
        {"Enter under a gradient laid over the box", [] { return WithGradient(0x22); }, none, enter,
         false},
        {"Enter under a gradient laid over the region", [] { return WithGradient(0x14); }, none,
         enter, false},
        {"Enter over a transparent region", RollEffects,
         [](ShownRoll& roll) {
           roll.Canvas().Region().SetBackgroundColor(0xFF000000);
           roll.Canvas().update();
           testing::SettlePaints();
         },
         enter, false},
        {"Enter beside another object", RollEffects,
         [](ShownRoll& roll) {
           TTreeObjectManager& objects = roll.Objects();
           objects.AddNode(
               objects.Root(),
               std::make_unique<TTreeGObject>(
                   "Beside",
                   testing::SceneShape(object_type::kOval, Rect{200, 200, 260, 260}, RollEffects()),
                   nullptr, tree_flag::kState1),
               false);
           roll.Canvas().update();
           testing::SettlePaints();
         },
         enter, false},
        {"Enter zoomed in", RollEffects,
         [](ShownRoll& roll) {
           roll.Canvas().SetZoom(2, true, Point{0, 0}, false);
           testing::SettlePaints();
         },
         enter, false},
    };
    for (const MoveCase& move : cases) {
      ShownRoll roll(move.effects());
      move.scene(roll);
      const QRect below = roll.LinesFrom(6);
      QVERIFY2(!below.isEmpty(), move.name);
      PaintCounter counter(roll.Canvas());
      move.edit(roll);
      testing::SettlePaints();
      // Below the edit, a window that moved the lines paints little more
      // than the thin frames drawn over them; one that did not paints
      // them all.
      const long long painted = counter.PaintedWithin(below);
      const long long lines = static_cast<long long>(below.width()) * below.height();
      QVERIFY2(roll.Shown() == roll.Painted(), move.name);
      if (move.moved) {
        QVERIFY2(painted < lines / 3, move.name);
      } else {
        QVERIFY2(painted >= lines * 3 / 4, move.name);
      }
    }
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::MovedLinesTest)
#include "moved_lines_test.moc"
