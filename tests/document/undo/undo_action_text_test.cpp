/*
 * Checks that UndoActionText turns an undo kind code into the label shown for it. The code holds
 * an operation code in its second byte and an object type in its low four bits. Each test walks a
 * table of code and expected label and compares them row by row. The first table holds every
 * operation with the rectangle type. The second holds the other type names, types with no name,
 * and codes that give the placeholder "...".
 */
#include "document/undo/undo_action_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace captrix {
namespace {

// Each operation with the rectangle's type code 2 (ignored where the text
// has no place for a name).
TEST(UndoActionTextTest, EveryOperationHasItsText) {
  // Labels with a place for a name end in "rectangle", the name of type 2. Labels such as "Group
  // objects" show that some operations drop the type.
  const std::vector<std::pair<std::int32_t, std::string>> table = {
      {0x0102, "Create rectangle"},
      {0x0202, "Delete object(s)"},
      {0x0302, "Add text to rectangle"},
      {0x0402, "Delete text from rectangle"},
      {0x0502, "Type text in rectangle"},
      {0x0602, "Type 'spacebar' in rectangle"},
      {0x0702, "Type 'enter' in rectangle"},
      {0x0802, "Type 'delete' in rectangle"},
      {0x0902, "Type 'backspace' in rectangle"},
      {0x0A02, "Change selection"},
      {0x0B02, "Move object(s)"},
      {0x0C02, "Move edge of rectangle"},
      {0x0D02, "Change size of rectangle"},
      {0x0E02, "Duplicate rectangle"},
      {0x0F02, "Change effects of rectangle"},
      {0x1002, "Change font of rectangle"},
      {0x1102, "Change paragraph attributes of rectangle"},
      {0x1202, "Change region color fon"},
      {0x1302, "Change name of rectangle"},
      {0x1402, "Group objects"},
      {0x1502, "Ungroup objects"},
      {0x1602, "Send object(s) to back"},
      {0x1702, "Bring object(s) to front"},
      {0x1802, "Paste object(s)"},
      {0x1902, "Apply font"},
      {0x1A02, "Apply effect list"},
      {0x1B02, "Apply font and effect list"},
      {0x1C02, "Align selected object(s)"},
      {0x1D02, "Change size of selected objects"},
      {0x1E02, "Change z-order"},
      {0x1F02, "Change effect list for selected objects"},
      {0x2002, "Change font for selected objects"},
      {0x2102, "Apply font for selected objects"},
      {0x2202, "Apply effect list for selected objects"},
      {0x2302, "Apply font and effect list for selected objects"},
      {0x2402, "Change region size"},
      {0x2502, "Change background image or background image type"},
      {0x2602, "Create new group"},
      {0x2702, "Copy selected object(s)"},
      {0x2802, "Change objects order"},
      {0x2902, "Change rectangle properties"},
      {0x2A02, "Change rectangle status"},
      {0x2B02, "Cut selected object(s) into clipboard"},
      {0x2C02, "Paste text into text box"},
      {0x2D02, "Import text into text box"},
      {0x2E02, "Expand group"},
      {0x2F02, "Collapse group"},
      {0x4002, "Redo to first 'undo' command"},
  };
  // Streaming the code in hex names the failing row, since several rows expect the same label.
  for (const auto& [kind, text] : table) {
    EXPECT_EQ(UndoActionText(kind), text) << std::hex << kind;
  }
}

TEST(UndoActionTextTest, TypeNamesAndUnknownOperations) {
  // 0x0100, 0x010C and 0x010E show that types 0, 12 and 14 give an empty name, which leaves
  // "Create " with its trailing space. 0x130F names type 15 "style". The last four rows each give
  // "...": operation 0, an operation past 0x2F and below 0x40, a bit set above the second byte,
  // and a negative code.
  const std::vector<std::pair<std::int32_t, std::string>> table = {
      {0x0100, "Create "},
      {0x0101, "Create text box"},
      {0x0103, "Create rounded rectangle"},
      {0x0104, "Create square"},
      {0x0105, "Create rounded square"},
      {0x0106, "Create elipse"},
      {0x0107, "Create circle"},
      {0x0108, "Create horizontal line"},
      {0x0109, "Create vertical line"},
      {0x010A, "Create vectorized object"},
      {0x010B, "Create group"},
      {0x010C, "Create "},
      {0x010E, "Create "},
      {0x130F, "Change name of style"},
      // Bits 4-7 are part of neither field.
      {0x01F2, "Create rectangle"},
      {0x0000, "..."},
      {0x3000, "..."},
      {0x10100, "..."},
      {-1, "..."},
  };
  for (const auto& [kind, text] : table) {
    EXPECT_EQ(UndoActionText(kind), text) << std::hex << kind;
  }
}

}  // namespace
}  // namespace captrix
