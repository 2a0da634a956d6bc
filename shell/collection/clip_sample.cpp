#include "shell/collection/clip_sample.h"

#include <cstdio>
#include <new>

#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "platform/fonts/code_page.h"

namespace captrix {
namespace {

int g_style_counter = 0;

// The first character of `sample` in `code_page`: a double-byte one with
// its lead byte in the high half.
std::uint16_t FirstCharacter(std::string_view sample, int code_page) {
  if (sample.empty()) {
    return TLSymbol::kSpace;
  }
  const auto lead = static_cast<std::uint8_t>(sample[0]);
  if (sample.size() > 1 && IsLeadByte(code_page, lead)) {
    return static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(sample[1]));
  }
  return lead;
}

GObjectRef MakeTextSample(TPageObject& source) {
  // The first letter in the font it is written in: in another font its
  // code may stand for another letter.
  const SampleRun run = source.GetSampleRun();
  TLFont* font = run.font;
  if (font == nullptr) {
    return nullptr;
  }
  TLNEffectList* effects = source.CurrentEffectList();
  const std::uint16_t code = FirstCharacter(run.text, font->CodePage());
  const TLSymbol symbol(code, font, effects);
  GObjectRef object =
      TGObject::Create(object_type::kTextBox, 0, 0, symbol.advance, symbol.ascent + symbol.descent);
  if (!object) {
    return nullptr;
  }
  auto& box = static_cast<TPageObject&>(*object);
  box.SetCurrentFont(font);
  box.SetCurrentEffectList(effects);
  TLParagraph* paragraph = box.Page().Paragraphs().First();
  paragraph->SetFont(font);
  paragraph->SetEffects(effects);
  if (const TLParagraph* model = source.Page().Paragraphs().First()) {
    paragraph->format = model->format;
  }
  paragraph->InsertSymbols(code, 1, font, effects, 0, box.Page().WrapWidth());
  TReformatData reformat;
  box.BeginReformat(reformat);
  box.EndReformat(reformat, 0, false);
  reformat.Clear();
  return object;
}

}  // namespace

std::string NextStyleName() {
  char name[24];  // room for any int, so no name is ever cut
  std::snprintf(name, sizeof name, "Style%03d", ++g_style_counter);
  return name;
}

GObjectRef MakeClipSample(TGObject& object) {
  try {
    if (object.IsA(classes::TPageObject)) {
      return MakeTextSample(static_cast<TPageObject&>(object));
    }
    return object.Clone();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<ClipStyle> MakeClipStyle(TGObject& object, std::uint32_t background,
                                         std::string_view name) {
  GObjectRef sample = MakeClipSample(object);
  if (!sample) {
    return nullptr;
  }
  auto style = std::make_unique<ClipStyle>();
  style->SetSample(std::move(sample));
  style->SetBackgroundColor(background);
  if (name.empty()) {
    style->SetName(NextStyleName());
  } else {
    style->SetName(name);
  }
  return style;
}

}  // namespace captrix
