/*
 * Holds the help text of each command in one constant table, keyed by the command ids of cmd, and
 * hands it out whole or looked up by id. Each entry gives the id, then either a title string or
 * null, then a text whose paragraphs are parted by a blank line ("\n\n"). The table has static
 * storage and never changes, so the views and pointers handed out stay valid for the whole run.
 * The lookup walks the table from its start, so it does not depend on the order of the entries.
 */
#include "help/topics/command_texts.h"

#include <algorithm>

#include "resources/command_ids.h"

namespace captrix {
namespace {

// Kept in id order; the names are the command ids' own.
constexpr CommandText kTexts[] = {
    {cmd::kNewRegion, nullptr,
     "Starts a new region: a title of its own size in a new region window. The New Region dialog "
     "asks for its name and its width and height, in pixels, inches or centimetres; the name "
     "proposed is \"Region\" and a number, the size the one last chosen.\n\n"
     "File menu, Main toolbar or the keys. The new region is empty: add objects with New Object in "
     "its right-button menu, and save it with Save region."},
    {cmd::kOpenRegion, nullptr,
     "Opens one or more region files (*.rgn) in region windows of their own. The open dialog "
     "accepts several files at once; each opens in the order chosen, sized to fit its region, and "
     "joins the list of recent files at the end of the File menu.\n\n"
     "Files of the program's older format open too. A file that cannot be read is reported and "
     "leaves no window behind."},
    {cmd::kSaveRegion, nullptr,
     "Writes the active region to its file. A region that has never been saved asks for a file "
     "name first, as Save region As does.\n\n"
     "The command is available only while the region has changes. The file is replaced only once "
     "the new one is complete, so a failed save leaves the old file as it was."},
    {cmd::kSaveRegionAs, nullptr,
     "Writes the active region to a file of a new name, chosen in the save dialog, and goes on "
     "with that file: the window's title and later saves use the new name. The old file stays as "
     "it was. A file another window holds is not taken: a message names that window, and the "
     "dialog stays open for another name. When the file cannot be written, the window keeps the "
     "file it had."},
    {cmd::kCloseRegion, nullptr,
     "Closes the active region window. When the region has changes you are asked whether to save "
     "them first: Yes saves (asking for a name when the region has none), No drops them, Cancel "
     "keeps the window open. With the save-all switch on, changes are saved without the "
     "question."},
    {cmd::kOpenSession, nullptr,
     "Opens a session file (*.cpx): the set of regions and styles collections that were open "
     "together when it was saved. When documents are open you are asked whether to close them "
     "first: Yes closes them (each asking to save its changes), No keeps them open beside the "
     "session's, Cancel opens nothing.\n\n"
     "Files that lay in the session file's folder are looked for beside the session file, so a "
     "folder moved as a whole opens as before. Regions open zoomed to fit their windows."},
    {cmd::kSaveSession, nullptr,
     "Saves every open region and styles collection, then writes a session file (*.cpx) that "
     "lists them, so that Open session can open the same set again. A document that has never "
     "been saved asks for its file name first; the session file's own name is refused there, "
     "as a file another window holds is, and the dialog stays open for another. Cancel at a "
     "document's name stops the save: the session file is left as it was.\n\n"
     "Documents in the session file's folder, or below it, are recorded by their place relative "
     "to it. The command is available while a region or a collection is open."},
    {cmd::kCloseSession, nullptr,
     "Closes every open region and styles collection, after asking \"Do you really want to close "
     "all files?\". Each document with changes then asks whether to save them. The command is "
     "available while a region or a collection is open."},
    {cmd::kOpenRegionAsCopy, nullptr,
     "Opens region files as new regions to work on, leaving the files themselves untouched: a "
     "template. Each copy gets the file's name with the date and time added (title.rgn opened at "
     "14:05 on 7 March 2024 becomes title_20240307_1405.rgn) and counts as changed, so that "
     "saving it writes the new file.\n\n"
     "File menu or Main toolbar."},
    {cmd::kNewCollection, nullptr,
     "Starts a new, empty styles collection in a window of its own, named \"Collection\" and a "
     "number. Add styles to it from the objects of a region with Add new style, and save it with "
     "Save collection."},
    {cmd::kOpenCollection, nullptr,
     "Opens one or more styles collection files (*.efc), each in a window of its own; files of "
     "the program's older format open too. The collection's styles can then be applied to the "
     "objects of the active region."},
    {cmd::kSaveCollection, nullptr,
     "Writes the active styles collection to its file; a collection never saved asks for a file "
     "name first. The command is available while the collection has changes."},
    {cmd::kSaveCollectionAs, nullptr,
     "Writes the active styles collection to a file of a new name, chosen in the save dialog, and "
     "goes on with that file. The old file stays as it was. A file another window holds is not "
     "taken: a message names that window, and the dialog stays open for another name."},
    {cmd::kCloseCollection, nullptr,
     "Closes the active styles collection window. When it has changes you are asked whether to "
     "save them: Yes saves, No drops them, Cancel keeps the window open."},
    {cmd::kImport, "Import text",
     "Reads a text file into the focused text box at the caret, in place of the selected text. "
     "The open dialog offers Rich Text Format files (*.rtf), which keep their fonts, paragraphs "
     "and effect lists (what they leave unnamed takes the look at the caret), and plain text "
     "files (*.txt), where every line starts a new paragraph in the look at the caret. Whichever "
     "type the dialog shows, a file named .rtf reads as Rich "
     "Text and one named .txt as plain text; any other file reads as Rich Text when it starts "
     "so. Plain text reads as UTF-8 when it is UTF-8, otherwise in the script of the font at the "
     "caret; a byte-order mark is skipped.\n\n"
     "Available from the text box's right-button menu and with the keys while one text box is "
     "selected and focused. The import is one step of Undo."},
    {cmd::kExportGraphicFile, "Export to graphic file",
     "Writes the whole region as an image file: its objects over its background colour and image, "
     "with an alpha channel where the format has one. The save dialog offers Targa, Windows "
     "Bitmap, PNG, JPEG and the other formats the installed image plug-ins write; the file's "
     "format follows the type chosen.\n\n"
     "File > Export, Main toolbar or the key. Clear and partly clear pixels keep their colour "
     "straight (not darkened by their opacity); the JPEG and WebP quality is set with Options > "
     "Formats."},
    {cmd::kExportAlphaFile, "Export alpha channel to graphic file",
     "Writes the region's opacity as a grey image: white where the title is opaque, black where "
     "it is clear, greys between. Use it where a keyer or an editing system wants the key signal "
     "as an image of its own. The save dialog and the formats are those of Export to graphic "
     "file."},
    {cmd::kExportYuvFile, nullptr,
     "Writes the region as a YUV file (*.yuv) for the video board: the picture in the board's "
     "4:2:2 colours, smoothed for interlaced video, as two fields with the even lines first. The "
     "width and height are cut down to even numbers.\n\n"
     "The file starts with a header of 32 bytes: the four letters \"YUV \" (a blank after them), "
     "three words of zeros, then the width, the height, the bits a pixel (16) and the number of "
     "bytes of picture that follow, each a 4-byte word with its lowest byte first. Then come the "
     "field of lines 0, 2, 4 ... and the field of lines 1, 3, 5 ..., counted from the top, each "
     "line as pixel pairs of 4 bytes: Cb, Y of the left pixel, Cr, Y of the right pixel.\n\n"
     "File > Export. The file carries no opacity; Draw region as Velmora YUV file with opaque "
     "mask adds it."},
    {cmd::kExportYuvFileWithMask, nullptr,
     "Writes the region as a YUV file (*.yuv) for the video board, as Draw region as Velmora YUV "
     "file does, with the region's opacity added after the picture as a mask of its own, so that "
     "the board can key the title over live video.\n\n"
     "The header reads \"YUVA\" and 24 bits a pixel, and its byte count takes in the mask. The "
     "mask, the key, follows the two picture fields as two fields of its own in the same order, "
     "even lines first: one byte a pixel, 255 where the title is opaque, 0 where it is clear, "
     "with neighbouring pixels drawn together so that they differ by no more than the board's "
     "filters take. The colours of partly clear pixels are kept straight, not darkened by "
     "their opacity."},
    {cmd::kCutObjects, "Cut objects",
     "Moves the selected objects and groups of the active region into the program's object "
     "clipboard, taking them out of the region. Paste objects puts copies of them into any region "
     "window, as many times as you like.\n\n"
     "The object clipboard is the program's own: text goes through the system clipboard with Cut "
     "text and Copy text. Edit menu, Main toolbar, the right-button menus or the keys; one step of "
     "Undo."},
    {cmd::kCopyObjects, "Copy objects",
     "Copies the selected objects and groups of the active region into the program's object "
     "clipboard; the region keeps them. Paste objects puts copies of them into any region "
     "window.\n\n"
     "Edit menu, Main toolbar, the right-button menus or the keys."},
    {cmd::kDuplicateObject, "Duplicate",
     "Makes a copy of the focused object or group and places it right after the original in the "
     "object tree, at the same place in the region; drag it to where it belongs. The object "
     "clipboard is not used.\n\n"
     "Edit menu or the right-button menus; one step of Undo."},
    {cmd::kPasteObjects, "Paste objects",
     "Puts copies of the objects in the program's object clipboard into the active region, at the "
     "places they had. The clipboard keeps them, so they can be pasted again, into this region or "
     "another.\n\n"
     "Edit menu, Main toolbar, the right-button menus or the keys; one step of Undo."},
    {cmd::kDeleteObjects, "Delete objects",
     "Removes the selected objects and groups from the active region. Undo brings them back.\n\n"
     "Edit menu, Main toolbar, the right-button menus or the keys."},
    {cmd::kSelectAllObjects, "Select all objects",
     "Selects every object and group of the active region, so that a following command (move, "
     "align, order, effects) acts on all of them. Edit menu or the right-button menus."},
    {cmd::kSelectNoObjects, "Select none",
     "Clears the selection of the active region: no object stays selected. A click on an empty "
     "part of the region does the same. Edit menu or the right-button menus."},
    {cmd::kUndo, nullptr,
     "Takes back the last change of the active region, or of the selected style in a styles "
     "collection. Each region keeps its own list of steps, as many as the undo levels set on the "
     "General page of Options > Settings.\n\n"
     "Edit menu, Main toolbar or the keys. Redo makes the step again; Multi-undo takes back "
     "several at once."},
    {cmd::kMultiUndo, nullptr,
     "Takes back several changes at once. The Multiple Undo dialog lists the steps that can be "
     "undone, the latest first; choose the oldest step to undo and OK (or double-click it): it "
     "and every later step are undone together.\n\n"
     "Edit menu of a region or of a styles collection."},
    {cmd::kRedo, nullptr,
     "Makes again the last step that Undo took back, in the active region or for the selected "
     "style. A new change after an undo drops the steps that could be redone.\n\n"
     "Edit menu, Main toolbar or the keys."},
    {cmd::kMultiRedo, nullptr,
     "Makes again several undone steps at once. The Multiple Redo dialog lists them, the next one "
     "first; choose the last step to redo and OK (or double-click it): it and every step before "
     "it are made again.\n\n"
     "Edit menu of a region or of a styles collection."},
    {cmd::kParagraph, nullptr,
     "Opens the Paragraph dialog for the paragraphs of the focused text box that hold the caret "
     "or the selection: their alignment, indents, spaces before and after, and line spacing.\n\n"
     "Available while one text box is selected and focused: from its right-button menu or with "
     "the keys. A change is one step of Undo; OK with nothing changed changes nothing."},
    {cmd::kFont, nullptr,
     "Opens the Font dialog: the face, style, script, size, slant, width and letter spacing of "
     "the selected text boxes, or of the selected text of the text box you are typing in. In a "
     "styles collection it changes the font of the selected text style.\n\n"
     "From a text box's right-button menu, the collection's Edit menu or the keys. The font "
     "chosen also becomes the font of new text boxes; the change is one step of Undo."},
    {cmd::kEffectsList, nullptr,
     "Opens the Effects List dialog for the focused object, the selected text of a text box, or "
     "the selected style of a styles collection: the stack of effects (fill, outline, shadows, "
     "glows, bevels, gradients, textures) that draws it.\n\n"
     "Double-clicking an object does the same. From the right-button menus, the collection's Edit "
     "menu or the keys; the changes are one step of Undo."},
    {cmd::kCutText, "Cut text",
     "Moves the selected text of the focused text box to the system clipboard, as Rich Text "
     "Format with its fonts and effect lists and as plain text, so that other programs can take "
     "it too.\n\n"
     "From the text box's right-button menu or the keys; not in a text box whose effects are "
     "locked. One step of Undo."},
    {cmd::kCopyText, "Copy text",
     "Copies the selected text of the focused text box to the system clipboard, as Rich Text "
     "Format with its fonts and effect lists and as plain text. From the text box's right-button "
     "menu or the keys."},
    {cmd::kPasteText, "Paste text",
     "Puts the text of the system clipboard into the focused text box at the caret, in place of "
     "the selected text. Rich Text Format keeps its fonts and paragraphs; plain text (or the "
     "text of HTML) takes the look at the caret, a tab becoming a space, and so does whatever "
     "the Rich Text leaves unnamed (its font, size, alignment, effects).\n\n"
     "A letter the box's script lacks goes in as its look-alike ('-' for a minus sign, ş for "
     "Romanian's ș), letters that draw nothing (a soft hyphen, a zero width space) are left out, "
     "and a letter the face has no glyph for shows as an empty box, each named in the status "
     "bar; a letter like none (an emoji) keeps the whole text out, with a message that names it, "
     "unless its RTF gives a fallback, which goes in instead.\n\n"
     "From the text box's right-button menu or the keys, while the clipboard holds text. One step "
     "of Undo."},
    {cmd::kDeleteText, "Delete text",
     "Removes the selected text of the focused text box; the clipboard is not used. From the "
     "text box's right-button menu; not in a text box whose effects are locked. One step of "
     "Undo."},
    {cmd::kExportText, "Export text",
     "Writes the selected text of the focused text box to a file: as Rich Text Format (*.rtf), "
     "which keeps the fonts, paragraphs and effect lists for Import text, or as plain text in "
     "UTF-8 (*.txt) when that type is chosen in the save dialog.\n\n"
     "From the text box's right-button menu, while text is selected."},
    {cmd::kSelectAll, "Select all text",
     "Selects the whole text of the focused text box, so that a following Font, Effects List, "
     "Cut text or typing acts on all of it. From the text box's right-button menu or the keys."},
    {cmd::kSelectParagraph, nullptr,
     "Selects the whole paragraph of the focused text box that holds the caret, so that a "
     "following Font, Effects List or Cut text acts on it. From the text box's right-button "
     "menu."},
    {cmd::kStyleName, "Style name",
     "Renames the selected style of the active styles collection: type the new name in the Style "
     "Name box and press OK. The name shows on the style's tile and orders the styles in Sort by "
     "name. A name keeps the letters of the system's code page: a letter it cannot hold is "
     "refused as it is typed, with a beep and a line under the box that names it.\n\n"
     "Edit menu of a collection or the style's right-button menu; one step of the style's "
     "Undo."},
    {cmd::kExportRollImage, nullptr,
     "Writes the focused text box as one image for a roll: the whole of its text, however long, "
     "in a strip as wide as the region (rounded up to a multiple of 4) and as tall as the text "
     "with 8 pixels below it, with the region's other objects and background. The image is "
     "written as Export to graphic file does; the region and the text box stay as they are.\n\n"
     "A strip larger than an image may be (1024 MB) is not cut in silence: a message says which "
     "lines of the text do not fit, and OK writes the strip down to the last line that fits, "
     "Cancel nothing.\n\n"
     "From the text box's right-button menu, while a text box is focused. Velmora Roll plays the "
     "same strip on the board."},
    {cmd::kExportCrawlImage, nullptr,
     "Writes the focused text box as one image for a crawl: a strip that ends 8 pixels past the "
     "text's right edge (the width rounded up to a multiple of 4), as tall as the region (made "
     "even), with the region's other objects and background, written as Export to graphic file "
     "does. The strip never leaves out part of an object: where the objects reach further right "
     "or lower than that, it grows to take them whole. The region and the text box stay as they "
     "are.\n\n"
     "A crawl carries its text as the box shows it: lines that wrap in the box stay one under "
     "another, so the strip is only as wide as the longest of them, and lines below the region's "
     "bottom make the strip taller. For one long line, widen the text box until its text no "
     "longer wraps before you export. A strip larger than an image may be is treated as for a "
     "roll.\n\n"
     "From the text box's right-button menu or the keys, while a text box is focused. Velmora "
     "Crawl plays the same strip on the board."},
    {cmd::kScreenSizes, nullptr,
     "Sets the size of the video screen drawn behind the region windows, the board's picture "
     "(768 by 576 pixels unless changed), in the Screen Sizes dialog. The safe areas drawn on it "
     "follow the new size.\n\n"
     "File menu. The screen is a guide for placing titles; it is not part of any region."},
    {cmd::kScreenColor, nullptr,
     "Chooses the colour of the video screen drawn behind the region windows, in the Color "
     "dialog. A background image loaded for the screen is dropped. File menu."},
    {cmd::kScreenBackgroundImage, nullptr,
     "Loads a Targa image (*.tga: uncompressed, 24 bits, or 32 bits with alpha) as the picture "
     "of the video screen behind the region windows, for example a frame of the programme the "
     "titles go over. An image of another size than the screen asks whether the screen should "
     "take its size.\n\n"
     "The image must store its rows from the bottom up, the usual origin at the lower left; one "
     "written top row first, or compressed, or with a colour map, is refused as a file with bad "
     "parameters.\n\n"
     "File menu. The image is a guide only; it is not part of any region, and it is not kept "
     "when the program ends: load it again in the next session. The screen's size and colour "
     "are kept."},
    {cmd::kBoardClear, "Velmora Clear",
     "Takes the title off the video board: the board shows its live video again. The command is "
     "on the Main toolbar and in the window menu of every region window while a board is "
     "installed and open."},
    {cmd::kBoardPreview, "Velmora Preview",
     "Shows the active region on the video board as a still title over live video. A region "
     "larger than the board's picture is placed as the board's settings say (on the KT550, its "
     "Alignment); a smaller one leaves the rest of the picture clear.\n\n"
     "Main toolbar or the window menu of a region window, while a board is installed and open."},
    {cmd::kBoardCrawl, "Velmora Crawl",
     "Moves the active region across the video board from side to side (with a text box "
     "focused, its whole text, as Export as crawl image writes it), as the settings of the "
     "Roll/Crawl page of Options > Settings say: direction, time a screen, height, the parts to "
     "leave free and the place to pause at. The Title Playback dialog shows the progress and can "
     "pause the crawl or end it.\n\n"
     "Main toolbar or a region window's window menu, on a board that plays rolls and crawls."},
    {cmd::kBoardRoll, "Velmora Roll",
     "Moves the active region up or down the video board (with a text box focused, its whole "
     "text, as Export as roll image writes it), as the settings of the Roll/Crawl page of "
     "Options > Settings say: direction, time a screen, column, the parts to leave free and "
     "the place to pause at. The Title Playback dialog shows the progress and can pause the roll "
     "or end it.\n\n"
     "Main toolbar or a region window's window menu, on a board that plays rolls and crawls."},
    {cmd::kRepaint, nullptr,
     "Draws the active region window again from the region, for instance after another program "
     "left marks on the screen. Nothing in the region changes. View menu of a region or the "
     "keys."},
    {cmd::kBackgroundColor, nullptr,
     "Chooses the background colour of the active region in the Color dialog, with its opacity: "
     "it lies behind the objects in the window and in every image, YUV file and board output made "
     "from the region. An opacity of 0 leaves the background clear, so that the video shows "
     "through.\n\n"
     "In a styles collection it sets the background of the selected style's tile. Edit menu, the "
     "region's right-button menu or the keys; one step of Undo."},
    {cmd::kRegionBackgroundImage, nullptr,
     "Opens the Region Background Image dialog: an image file placed behind the region's objects "
     "(left, centred, right, tiled or scaled each way), or the region sized to the image. The "
     "image is part of the region's picture, in the window and in its exports.\n\n"
     "Edit menu or the region's right-button menu. A change is one step of Undo; OK with nothing "
     "changed changes nothing."},
    {cmd::kRegionSize, nullptr,
     "Opens the Resize Region dialog: the region's width and height in pixels or in per cent, "
     "with the extents of its objects and Fit buttons that take the objects' right or bottom "
     "edge. The objects keep their places.\n\n"
     "Edit menu or the region's right-button menu; one step of Undo."},
    {cmd::kZoomIn, nullptr,
     "Shows the active region larger, one zoom step at a time up to 16:1, about the middle of the "
     "window. The zoom shows in the window's title (2:1 is twice the actual size, 1:2 half).\n\n"
     "View menu, the right-button menu or the keys."},
    {cmd::kZoomOut, nullptr,
     "Shows the active region smaller, one zoom step at a time down to 1:16, about the middle of "
     "the window. View menu, the right-button menu or the keys."},
    {cmd::kFitWindowToRegion, nullptr,
     "Sizes the active region window to its region at the current zoom, as far as the main "
     "window leaves room; a larger region keeps its scroll bars. Not available while the window "
     "is maximised. View menu or the region's right-button menu."},
    {cmd::kActualSize, nullptr,
     "Shows the active region at 1:1, one screen pixel a region pixel, and fits the window to it. "
     "View menu, the right-button menu or the keys."},
    {cmd::kToClipboard, "Export to clipboard",
     "Puts the region's picture on the system clipboard as a bitmap (24 bits, no alpha), over "
     "its background colour and image, for pasting into other programs. File > Export, the "
     "region's right-button menu or the key."},
    {cmd::kNewTextBox, "New text box",
     "Arms the region window to make a text box: drag its rectangle in the region (hold Ctrl for "
     "equal sides), then type its text. It takes the font last chosen.\n\n"
     "Right-button menu of the region, New Object. The object is selected and focused, and can "
     "be undone."},
    {cmd::kNewRectangle, "New rectangle",
     "Arms the region window to make a rectangle: drag its rectangle in the region; hold Ctrl for "
     "a square. Its look comes from its effect list (Effects List). Right-button menu of the "
     "region, New Object."},
    {cmd::kNewRoundedRectangle, "New rounded rectangle",
     "Arms the region window to make a rectangle with rounded corners: drag it in the region; "
     "hold Ctrl for equal sides. Right-button menu of the region, New Object."},
    {cmd::kNewOval, "New oval",
     "Arms the region window to make an oval: drag the rectangle it fills in the region; hold "
     "Ctrl for a circle. Right-button menu of the region, New Object."},
    {cmd::kNewHorizontalLine, "New horizontal line",
     "Arms the region window to make a horizontal line: drag its rectangle in the region; its "
     "width is the line's length and its height the line's thickness, and its effects are cut "
     "off square at the ends. Right-button menu of the region, New Object."},
    {cmd::kNewVerticalLine, "New vertical line",
     "Arms the region window to make a vertical line: drag its rectangle in the region; its "
     "height is the line's length and its width the line's thickness, and its effects are cut "
     "off square at the ends. Right-button menu of the region, New Object."},
    {cmd::kImportVectors, nullptr,
     "Brings in the shapes of an Adobe Illustrator file (*.ai) as one vector object: choose the "
     "file, then drag the rectangle the shapes are to fill in the region. The object is drawn "
     "with its own effect list, like any shape.\n\n"
     "Only the path lines of the file are read: a move (\"x y m\"), a line (\"x y l\") and a "
     "curve (\"x1 y1 x2 y2 x3 y3 c\"), in small or capital letters. A move starts a path, and "
     "any other line ends it; colours and strokes are not read. Every path is closed with a "
     "line back to its start. A path needs three segments after its move, or two where one is "
     "a curve: a triangle written as a move, two lines and a close is left out, so write its "
     "third line back to the start. Edges two paths share are removed, and paths inside others "
     "become holes. A file with no path left is refused with \"Bad file\" and no object is "
     "made.\n\n"
     "Right-button menu of the region, New Object."},
    {cmd::kSizeObjects, "Size",
     "Changes the size of the selected objects. With one object selected the Resize Object "
     "dialog sets its width and height in pixels or in per cent; with several, the Multiple "
     "Objects Resize dialog makes them as small as the smallest, as large as the largest, or of "
     "a size you give.\n\n"
     "Right-button menus of the region and its objects; one step of Undo."},
    {cmd::kAlignObjects, "Align",
     "Opens the Alignment dialog to line up the selected objects across and down: by their "
     "edges or centres, spaced evenly, or centred in the region. Lining up needs two objects, "
     "spacing three; centring in the region works for one.\n\n"
     "Right-button menus of the region and its objects; the Objects toolbar has the single "
     "alignments as buttons."},
    {cmd::kMoveToTop, "Move to top",
     "Brings the selected objects in front of every other object of the region, to the top of "
     "the Objects tree. Objects taken out of their groups this way ask first when the tree-change "
     "warning is on.\n\n"
     "Order submenu of the right-button menus, or the Objects toolbar; one step of Undo."},
    {cmd::kMoveToBottom, "Move to bottom",
     "Sends the selected objects behind every other object of the region, to the bottom of the "
     "Objects tree. "
     "Order submenu of the right-button menus, or the Objects toolbar; one step of Undo."},
    {cmd::kMoveUp, "Move up",
     "Brings the selected object one step forward in the region's order, above the row just "
     "above it in the Objects tree: out of its group when that row is the group itself, into an "
     "open group above it (after the tree-change warning, when it is on). Works on one selected "
     "object; Order submenu of the right-button menus; one step of Undo."},
    {cmd::kMoveDown, "Move down",
     "Sends the selected object one step back in the region's order, below the next row of the "
     "Objects tree (into an open group below it, after the tree-change warning when it is on). "
     "Works on one selected object; Order submenu of the right-button menus; one step of "
     "Undo."},
    {cmd::kMoveToBottomInGroup, "Move to bottom in group",
     "Sends the selected objects behind the other members of the group that holds the first of "
     "them; all of them must lie in that group. Order submenu of the right-button menus; one "
     "step of Undo."},
    {cmd::kMoveToTopInGroup, "Move to top in group",
     "Brings the selected objects in front of the other members of the group that holds the "
     "first of them; all of them must lie in that group, and those nested in its inner groups "
     "move up into it (after the tree-change warning, when it is on). Order submenu of the "
     "right-button menus; one step of Undo."},
    {cmd::kMoveUpInGroup, "Move up in group",
     "Brings the selected object one step forward among the members of its group. Works on one "
     "selected object; Order submenu of the right-button menus; one step of Undo."},
    {cmd::kMoveDownInGroup, "Move down in group",
     "Sends the selected object one step back among the members of its group. Works on one "
     "selected object; Order submenu of the right-button menus; one step of Undo."},
    {cmd::kGroup, nullptr,
     "Joins the selected objects (two or more) into one new group, which takes the place of the "
     "first of them and then selects, moves, sizes, aligns and orders as one object. The group's "
     "members keep their effect lists.\n\n"
     "Group submenu of the right-button menus, or the Objects toolbar; one step of Undo."},
    {cmd::kUngroup, nullptr,
     "Breaks the selected group up: its members take its place in the region's order, as objects "
     "of the group around it (or of the region) again. Works on one selected, closed group; "
     "Group submenu of the right-button menus, or the Objects toolbar; one step of Undo."},
    {cmd::kExpandGroup, nullptr,
     "Opens the focused group, so that its members can be selected and edited one by one in the "
     "region; the group stays together. Close group closes it again. Group submenu of the "
     "right-button menus."},
    {cmd::kCloseGroup, nullptr,
     "Closes the open group that holds the focused object: its members are deselected and the "
     "group is selected as one object again. Group submenu of the right-button menus."},
    {cmd::kMainToolbar, nullptr,
     "Shows or hides the Main toolbar: the region, collection, export, clipboard, undo, board "
     "and mode buttons. A check mark shows while it is shown. Windows > Toolbars."},
    {cmd::kObjectsToolbar, "Objects toolbar",
     "Shows or hides the Objects toolbar: the alignment, order, group and objects tree buttons. A "
     "check mark shows while it is shown. Windows > Toolbars."},
    {cmd::kSaveAllOnExit, "Save all on exit",
     "Turns on or off the switch that saves changed regions and collections without asking: when "
     "a window closes or the program ends, and every few minutes while the program runs. The "
     "switch is kept with the program's settings.\n\n"
     "The command has no menu item or button of its own; its help topic is listed for "
     "completeness."},
    {cmd::kSettings, nullptr,
     "Opens the settings of the program: the General, Object and Transparency pages, and the "
     "pages of an installed video board. OK keeps the changes of every page, Apply keeps them at "
     "once, Cancel drops those not applied, and Help explains the page shown.\n\n"
     "Options menu."},
    {cmd::kExportFormats, "Export formats",
     "Sets how images are written by the exports: the quality of JPEG and WebP files, from low "
     "(small files) to 100. The setting is kept between runs. Options menu; available when the "
     "image export is installed."},
    {cmd::kAddStyle, nullptr,
     "Adds the selected object of the active region to the active styles collection as a new "
     "style: a text box gives a text style with its font, effect list and paragraph look, a shape "
     "a copy of itself with its effect list. It goes right after the selected style.\n\n"
     "Exactly one object (not a group) must be selected in the region. Edit menu of a collection, "
     "its right-button menu, Insert, or a double click on an empty part of the collection."},
    {cmd::kDeleteStyle, nullptr,
     "Removes the selected style from the active styles collection, after asking. Edit menu of a "
     "collection, the style's right-button menu, or Delete."},
    {cmd::kApplyEffects, nullptr,
     "Gives the effect list of the selected style to the selected objects of the active region. "
     "Undo in the region takes it back.\n\n"
     "Edit menu of a collection or the style's right-button menu. A double click on a style "
     "applies it too."},
    {cmd::kApplyFont, nullptr,
     "Gives the font of the selected text style to the selected text boxes of the active region. "
     "Available for text styles only; undo in the region takes it back. Edit menu of a collection "
     "or the style's right-button menu."},
    {cmd::kApplyFontAndEffects, nullptr,
     "Gives the font and the effect list of the selected text style to the selected text boxes of "
     "the active region, in one step of the region's Undo. Edit menu of a collection or the "
     "style's right-button menu."},
    {cmd::kFullInfo, nullptr,
     "Shows the styles of the active collection as large samples with their names below. View "
     "menu of a collection or its right-button menu; the view is remembered for the next "
     "collection."},
    {cmd::kSmallInfo, nullptr,
     "Shows the styles of the active collection as small samples with their names and details "
     "beside them. View menu of a collection or its right-button menu."},
    {cmd::kLargeIcons, nullptr,
     "Shows the styles of the active collection as large samples only, without their names. "
     "View menu of a collection or its right-button menu."},
    {cmd::kSmallIcons, nullptr,
     "Shows the styles of the active collection as small samples only, so that many fit the "
     "window. View menu of a collection or its right-button menu."},
    {cmd::kAutoSort, nullptr,
     "Turns automatic sorting of the active collection on or off. While it is on (the check mark "
     "shows) the styles are kept sorted by type: text styles first, then shapes, names breaking "
     "ties. View menu of a collection or its right-button menu."},
    {cmd::kSortByType, nullptr,
     "Sorts the styles of the active collection once by type: text styles first, then shapes, "
     "each by size, names breaking ties. View menu of a collection or its right-button menu."},
    {cmd::kSortByName, nullptr,
     "Sorts the styles of the active collection once by name, ignoring case. View menu of a "
     "collection or its right-button menu. Shift with the arrow keys, or Shift with a drag, "
     "moves a style by hand."},
    {cmd::kAlignLeft, nullptr,
     "Moves the selected objects across so that their left edges line up with the leftmost one. "
     "Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kAlignHorizontalCentres, nullptr,
     "Moves the selected objects across so that their centres line up on one vertical line. "
     "Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kCentreHorizontallyInWindow, nullptr,
     "Moves the selected objects across so that they stand centred between the region's left and "
     "right edges. Works for one object. Objects toolbar; one step of Undo."},
    {cmd::kSpaceHorizontalEdges, "Align Horizontal Edge Space Equal",
     "Moves the selected objects across so that the gaps between them are equal, the outermost "
     "two staying where they are. Needs three selected objects. Objects toolbar; one step of "
     "Undo."},
    {cmd::kAlignRight, nullptr,
     "Moves the selected objects across so that their right edges line up with the rightmost "
     "one. Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kAlignTop, nullptr,
     "Moves the selected objects up or down so that their top edges line up with the topmost "
     "one. Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kAlignVerticalCentres, nullptr,
     "Moves the selected objects up or down so that their centres line up on one horizontal "
     "line. Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kCentreVerticallyInWindow, nullptr,
     "Moves the selected objects up or down so that they stand centred between the region's top "
     "and bottom edges. Works for one object. Objects toolbar; one step of Undo."},
    {cmd::kSpaceVerticalEdges, "Align Vertical Edge Space Equal",
     "Moves the selected objects up or down so that the gaps between them are equal, the "
     "outermost two staying where they are. Needs three selected objects. Objects toolbar; one "
     "step of Undo."},
    {cmd::kAlignBottom, nullptr,
     "Moves the selected objects up or down so that their bottom edges line up with the "
     "lowest one. Needs two selected objects. Objects toolbar; one step of Undo."},
    {cmd::kHelpContents, nullptr,
     "Opens the help window at its contents: the guide pages first, then a page for every "
     "command and every dialog. The index and search tabs beside the page find the rest. Help "
     "menu."},
    {cmd::kUsingHelp, nullptr,
     "Opens the help page on using help: the contents, index and search of the help window, and "
     "the ways to ask for help from the program (F1, Shift+F1, the Help buttons). Help menu."},
    {cmd::kAbout, nullptr,
     "Shows the About box: the program's name, version and copyright, and a link to its web "
     "site, which opens in your web browser. Help menu."},
    {cmd::kEditMode, nullptr,
     "Sets the region windows to edit mode, where the mouse selects, moves, sizes and makes "
     "objects and edits text. This is the usual mode. View menu or the Main toolbar; the mode "
     "holds for every region window."},
    {cmd::kZoomMode, nullptr,
     "Sets the region windows to zoom mode, where the mouse zooms instead of editing: drag a "
     "rectangle (or click) to zoom in on it, right-click to zoom out; with Ctrl held a left click "
     "zooms out and a right click zooms in. Edit mode goes back to editing.\n\n"
     "View menu or the Main toolbar; the mode holds for every region window."},
    {cmd::kNewObject, "New object",
     "Makes an object from values typed in the New object dialog rather than dragged: its kind, "
     "name, states, place and size. It goes into the group whose menu it was chosen from, is "
     "selected and focused, and is one step of Undo. For a Vectorized Object, OK asks for the "
     "Adobe Illustrator file to read.\n\n"
     "New > Object in the right-button menu of an open group in the Objects tree."},
    {cmd::kNewGroup, "New group",
     "Makes a new, empty group, named and set in the Group Properties dialog, and puts it into "
     "the group whose menu it was chosen from. Objects go into it when dragged onto it in the "
     "Objects tree. The new group is one step of Undo.\n\n"
     "New > Group in the right-button menu of an open group in the Objects tree."},
    {cmd::kProperties, nullptr,
     "Opens the properties of the focused item: for a group its name and its Visible, Anchored "
     "and Lock effects states (Group Properties), for an object also its place and size (Object "
     "Properties).\n\n"
     "Right-button menus of the region's objects and of the Objects tree."},
    {cmd::kMoveHere, nullptr,
     "Moves the objects dragged with the right mouse button in the Objects tree to where they "
     "were dropped: to the front of an open group, or after any other node. The move is one step "
     "of Undo; a move that takes objects out of their group may ask first.\n\n"
     "The menu shown when the right button is released over a node."},
    {cmd::kCopyHere, nullptr,
     "Puts copies of the objects dragged with the right mouse button in the Objects tree where "
     "they were dropped: to the front of an open group, or after any other node. The objects "
     "themselves stay where they were; the copy is one step of Undo.\n\n"
     "The menu shown when the right button is released over a node."},
    {cmd::kCancelDrag, "Cancel the drag",
     "Ends a drag of objects with the right mouse button in the Objects tree without moving or "
     "copying anything: the tree stays as it was before the drag.\n\n"
     "The menu shown when the right button is released over a node."},
    {cmd::kExit, nullptr,
     "Ends the program. Every region and collection with changes asks whether to save them first "
     "(unless the save-all switch is on); Cancel in one of the questions keeps the program "
     "running. File menu or the keys."},
    {cmd::kCascadeChildren, nullptr,
     "Arranges the open region and collection windows one over another, each a little below and "
     "to the right of the one before, with their title bars showing. Windows menu."},
    {cmd::kTileChildren, nullptr,
     "Arranges the open region and collection windows side by side, so that they share the main "
     "window without overlapping. Windows menu."},
    {cmd::kArrangeIcons, nullptr,
     "Lines up the minimised region and collection windows in a row along the bottom of the main "
     "window, so that none hides another. Windows menu."},
};

}  // namespace

// Returns a view of the whole table in its written order, one element per entry. Nothing is
// copied: the array converts to the span, which takes its length from the array's declaration.
std::span<const CommandText> CommandTexts() {
  return kTexts;
}

// Searches by id from the first entry onward. An id that is not in the table gives null, and an id
// entered twice gives the first of its entries. Each call costs up to one comparison per entry.
const CommandText* FindCommandText(int id) {
  // The lambda captures id by value and compares only the id field; titles and texts play no part
  // in the match.
  const auto found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                  [id](const CommandText& text) { return text.id == id; });
  // The pointer leads into the static table, so the caller must not free it, and it stays valid
  // after the call returns.
  return found == std::end(kTexts) ? nullptr : &*found;
}

}  // namespace captrix
