// Reads arbitrary bytes as a "Font Stream", measures a few characters of
// each font read as the text model does, then lets the fonts go as the
// document reader does.
//
// Built with CAPTRIX_FUZZ_STAND_IN_FONTS, every font is a stand-in whose
// outlines cost nothing, so that runs go to the table itself and to the
// font cache rather than to FreeType.
#include <cstddef>
#include <cstdint>

#include "document/streams/font_stream.h"
#include "engine/core/class_records.h"
#include "fuzz/fuzz_support.h"
#ifdef CAPTRIX_FUZZ_STAND_IN_FONTS
#include "tests/support/fixed_advance_font.h"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
#ifdef CAPTRIX_FUZZ_STAND_IN_FONTS
  static captrix::testing::FixedAdvanceFonts stand_in;
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto input = captrix::fuzzing::MakeStream(std::span(data, size));
  try {
    captrix::ReadFontStream(input.stream.get());
  } catch (const captrix::FormatFailure&) {
  } catch (const captrix::StorageFailure&) {
  }
  // The first fonts of the table, as text records name them.
  for (std::int32_t number = 1; number <= 8; ++number) {
    if (captrix::TLFont* font = captrix::TLFont::FindByNumber(number)) {
      for (const std::uint16_t code :
           {std::uint16_t{'A'}, std::uint16_t{' '}, std::uint16_t{0xC6}}) {
        font->GetGlyph(code, captrix::TLFont::kMetricsOnly);
      }
    }
  }
  captrix::ReleaseReadFonts();
  return 0;
}
