#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/text/text_model.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The effect list dialog's preview (control 3108): the shown list drawn on
// a sample over the background colour, rendered whole on every paint so
// that any change of the list or of an effect shows once the control is
// repainted. It is also the window every effect dialog opened from the
// list repaints. The base draws no sample. User-interface thread only.
class TEffectListExample : public QWidget {
 public:
  static constexpr int kId = 3108;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 96;

  // `shown` is the dialog's edited list; the preview holds a reference so
  // that it never draws a list that is gone.
  TEffectListExample(QWidget* parent, TLNEffectList& shown, std::uint32_t background);
  ~TEffectListExample() override;

  // Records the client size and allocates the pixel buffer, once; then the
  // sample's own set-up. Painting sets up when nobody did.
  void Setup();

  // Renders the preview into `pixels` (the client size, rows bottom-up) as
  // a paint does.
  void Render(std::span<Pixel32> pixels, const Rect& bounds, const Rect& clip);

  TLNEffectList& Shown() const { return *shown_; }
  std::uint32_t Background() const { return background_; }

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  // Draws the sample front to back into the buffer; the base draws none.
  virtual void RenderSample(std::span<Pixel32> /*pixels*/, const Rect& /*bounds*/,
                            const Rect& /*clip*/) {}
  virtual void SetupSample() {}

  void paintEvent(QPaintEvent* event) override;

 private:
  EffectListRef shown_;
  std::uint32_t background_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<Pixel32> pixels_;
  bool set_up_ = false;
};

// The preview for text: a line of sample text in a font.
class TEffectListExampleF final : public TEffectListExample {
 public:
  // The sample starts as the program's sample text.
  TEffectListExampleF(QWidget* parent, TLFont& font, TLNEffectList& shown,
                      std::uint32_t background);
  ~TEffectListExampleF() override;

  // The sample's font, and its code page, which its bytes are written in.
  const TLFont& Font() const { return *font_; }
  int CodePage() const;
  // A new sample line of `text` (bytes of CodePage()), repainted.
  void SetText(std::string_view text);
  // The sample's bytes, at most 80.
  std::string GetText() const;
  const TLString* Line() const { return line_.get(); }

 protected:
  void RenderSample(std::span<Pixel32> pixels, const Rect& bounds, const Rect& clip) override;
  // Drops the characters that would be less than half visible.
  void SetupSample() override;

 private:
  FontRef font_;
  std::unique_ptr<TLString> line_;
};

// The preview for a shape: a copy of the object of its own, drawn centred.
class TEffectListExampleO final : public TEffectListExample {
 public:
  TEffectListExampleO(QWidget* parent, const TGObject& object, TLNEffectList& shown,
                      std::uint32_t background);
  ~TEffectListExampleO() override;

  TGObject* Copy() const { return copy_.get(); }

 protected:
  void RenderSample(std::span<Pixel32> pixels, const Rect& bounds, const Rect& clip) override;

 private:
  GObjectRef copy_;
};

}  // namespace captrix
