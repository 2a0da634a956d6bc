// Reads arbitrary bytes as RTF from the clipboard (up to the end of its
// document) into a text box, lays the text out as the editor's frame does,
// and writes it back as RTF. Fonts are the fixed-advance stand-in of the
// tests, so that face names from the input never reach the font files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf/selection_export.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "engine/core/class_records.h"
#include "tests/support/fixed_advance_font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  captrix::RegisterClassRecords();
  static captrix::testing::FixedAdvanceFonts fonts;
  captrix::DefaultTextFontSettings().font = captrix::testing::FixedAdvanceFonts::Request();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  captrix::GObjectRef object =
      captrix::TGObject::Create(captrix::object_type::kTextBox, 0, 0, 200, 50);
  if (!object) {
    return 0;
  }
  auto& box = static_cast<captrix::TPageObject&>(*object);
  captrix::TReformatData frame;
  box.BeginReformat(frame);
  {
    captrix::MemoryInput input(std::span(data, size), true);
    captrix::TReadRTF reader(box, input);
    reader.Parse();
    reader.Reset();
  }
  frame.selection = box.GetSelection();
  box.EndReformat(frame, 0, true);
  std::vector<std::uint8_t> rtf;
  captrix::SelectionToMemory(box, rtf, true);
  return 0;
}
