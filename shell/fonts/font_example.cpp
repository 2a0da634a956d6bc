/*
 * Shows the font dialog's sample as an engine-drawn image. The control holds either code-page text
 * or composed letters; SetText and SetLetters switch between the two, and each schedules a
 * repaint. Every paint reads the caller's font, tilt, width and step afresh and passes them to
 * RenderFontPreview. It then copies the resulting image onto the widget.
 */
#include "shell/fonts/font_example.h"

#include <QPainter>
#include <algorithm>
#include <new>

#include "engine/masks/font.h"
#include "engine/raster/pixel_display.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/qt/qt_device_context.h"
#include "resources/string_ids.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/fonts/font_preview.h"

namespace captrix {

TFontExample::TFontExample(QWidget* parent, LOGFONTA* font, std::int32_t* tilt, std::int32_t* width,
                           std::int32_t* step)
    : QWidget(parent), font_(font), tilt_(tilt), width_(width), step_(step) {
  setObjectName(QStringLiteral("TFontExample"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  RegisterControl(this, kId);
  text_ = Utf8ToCodePage(AnsiCodePage(), LoadResString(ids::kFontSampleText));
}

void TFontExample::SetText(std::string_view text) {
  // Cuts the text by the code page of the current font, so a double-byte character is never split
  // at the limit.
  text_.assign(CutCodePageText(text, kPreviewTextBytes, CodePage()));
  letters_.clear();
  draws_letters_ = false;
  update();
}

void TFontExample::SetLetters(std::u32string_view letters) {
  letters_.clear();
  // Held as a person reads them: each letter joined with its marks.
  for (const char32_t letter : ComposeLetters(letters)) {
    const bool mark = CombiningClass(letter) != 0;
    // The limit counts every code point held, marks included; once it is reached, only marks that
    // follow are still appended.
    if (!mark && letters_.size() >= kPreviewTextBytes) {
      break;  // a letter's marks stay with it
    }
    letters_ += letter;
  }
  draws_letters_ = true;
  update();
}

int TFontExample::CodePage() const {
  return PreviewCodePage(*font_);
}

void TFontExample::paintEvent(QPaintEvent*) {
  *tilt_ = std::clamp(*tilt_, -TLFont::kMaxSlant, TLFont::kMaxSlant);
  QPainter painter(this);
  try {
    // In letter mode the byte text is passed empty, so only letters_ reaches the renderer.
    const std::string_view text = draws_letters_ ? std::string_view() : std::string_view(text_);
    const PixelBuffer32 image = RenderFontPreview(
        FontPreviewRequest{*font_, *tilt_, *width_, *step_, text, letters_}, kWidth, kHeight);
    QtDeviceContext device(painter);
    DisplayPixelBuffer(device, 0, 0, kWidth, kHeight, image.Pixels(), kWidth, kHeight);
  } catch (const std::bad_alloc&) {
    // Without enough memory for the image, the preview is left blank white rather than showing a
    // stale picture.
    painter.fillRect(rect(), Qt::white);  // no room for the preview this time
  }
}

}  // namespace captrix
