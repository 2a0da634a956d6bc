#pragma once

#include <cstdint>

namespace captrix {

class CommandTable;
class TTreeRegionWindow;

// The object type a creation tool command arms: 1202 text box, 1205 and
// 1207 rounded rectangle, 1208 and 1209 oval, 1210 and 1211 the lines,
// 1212 a vector symbol, any other id a rectangle.
std::int32_t CreationTypeOfCommand(int id);

// "Align..." and "Size..." on the selected items of `window`'s region:
// the alignment dialog, and the size dialog of one item or the multiple
// size dialog of several.
void AlignSelectedWithDialog(TTreeRegionWindow& window);
void SizeSelectedWithDialog(TTreeRegionWindow& window);

// Fills `table` with the commands the region canvas `window` answers and
// their enablers: the object clipboard, selection, undo, the focused text
// box's commands, effect lists, fonts and paragraphs, the background
// colour, the region size, zoom, the creation tools, size and alignment,
// order and grouping, and the properties. User-interface thread only.
void InstallRegionCommands(TTreeRegionWindow& window, CommandTable& table);

}  // namespace captrix
