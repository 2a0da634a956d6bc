#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fonts/font_types.h"

namespace captrix {

// The font dialog's preview control (id 3108): the sample text drawn by the
// engine's glyph rasteriser with the edited font, tilt, width and step,
// which it reads afresh on every paint. A tilt outside -60..60 is held
// within it and written back to the caller's value when painted.
// User-interface thread only.
class TFontExample final : public QWidget {
 public:
  static constexpr int kId = 3108;
  // The preview's size in pixels, as its template gives it.
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 64;

  // The four values are the caller's and must outlive the control.
  TFontExample(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
               std::int32_t* step);

  // Keeps at most kPreviewTextBytes bytes of `text` (bytes of CodePage(), a
  // double-byte character kept whole) and repaints.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }
  // Draws `letters` (a text box's) in place of the text, each letter in the
  // edited face's script that holds it, and repaints; at most
  // kPreviewTextBytes letters are kept, each joined with its marks where
  // Unicode has one letter for them. Another script chosen keeps them, as a
  // box keeps its letters. SetText draws bytes again.
  void SetLetters(std::u32string_view letters);
  bool DrawsLetters() const { return draws_letters_; }
  const std::u32string& Letters() const { return letters_; }
  // The code page the preview reads its text in, which follows the edited
  // font's character set.
  int CodePage() const;

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LOGFONTA* font_;
  std::int32_t* tilt_;
  std::int32_t* width_;
  std::int32_t* step_;
  std::string text_;
  std::u32string letters_;
  bool draws_letters_ = false;
};

}  // namespace captrix
