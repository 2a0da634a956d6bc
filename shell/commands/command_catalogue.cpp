/*
 * Holds the main window's two fixed tables and the lookups over them. kCommands pairs each command
 * id with its menu text, and Rows pairs key sequences with the command ids they send. The
 * catalogue and the accelerator table are handed out as spans over static storage, while
 * ContextMenuText, ShortcutsOf and IsAcceleratorKey search them linearly. ShortcutsOf reads keys
 * from Rows alone; the text after a tab in kCommands is only displayed, so the two tables have to
 * be kept matching by hand.
 */
#include "shell/commands/command_catalogue.h"

#include <QList>
#include <algorithm>
#include <array>

#include "resources/command_ids.h"

namespace captrix {
namespace {

// The menu texts as the menus show them: '&' marks the mnemonic, the part
// after a tab names the accelerator.
constexpr CommandInfo kCommands[] = {
    {cmd::kNewRegion, "&New region\tCtrl+N"},
    {cmd::kOpenRegion, "&Open region...\tCtrl+O"},
    {cmd::kSaveRegion, "&Save region\tCtrl+S"},
    {cmd::kSaveRegionAs, "Save region &As..."},
    {cmd::kCloseRegion, "Close &region"},
    {cmd::kOpenSession, "Op&en session"},
    {cmd::kSaveSession, "Sa&ve session"},
    {cmd::kCloseSession, "C&lose session"},
    {cmd::kOpenRegionAsCopy, "O&pen region as copy..."},
    {cmd::kNewCollection, "&New collection\tShift+Ctrl+N"},
    {cmd::kOpenCollection, "&Open collection...\tShift+Ctrl+O"},
    {cmd::kSaveCollection, "&Save collection\tShift+Ctrl+S"},
    {cmd::kSaveCollectionAs, "Save collection &As..."},
    {cmd::kCloseCollection, "&Close collection\tShift+Ctrl+W"},
    {cmd::kImport, "&Import...\tCtrl+I"},
    {cmd::kExportGraphicFile, "to graphic &File...\tF12"},
    {cmd::kExportAlphaFile, "&Alpha channel to graphic file..."},
    {cmd::kExportYuvFile, "Draw region as Velmora YUV file"},
    {cmd::kExportYuvFileWithMask, "Draw region as Velmora YUV file with opaque mask"},
    {cmd::kCutObjects, "Cu&t\tShift+Delete"},
    {cmd::kCopyObjects, "&Copy\tCtrl+Insert"},
    {cmd::kDuplicateObject, "Dup&licate"},
    {cmd::kPasteObjects, "&Paste\tShift+Insert"},
    {cmd::kDeleteObjects, "&Delete\tCtrl+Delete"},
    {cmd::kSelectAllObjects, "Select &All"},
    {cmd::kSelectNoObjects, "Select &None"},
    {cmd::kUndo, "&Undo\tCtrl+Z"},
    {cmd::kMultiUndo, "&Multi-undo..."},
    {cmd::kRedo, "&Redo"},
    {cmd::kMultiRedo, "Mu&lti-redo..."},
    {cmd::kParagraph, "&Paragraph..."},
    {cmd::kFont, "&Font..."},
    {cmd::kEffectsList, "&Effects List..."},
    {cmd::kCutText, "Cu&t\tCtrl+X"},
    {cmd::kCopyText, "&Copy\tCtrl+C"},
    {cmd::kPasteText, "P&aste\tCtrl+V"},
    {cmd::kDeleteText, "&Delete"},
    {cmd::kExportText, "&Export..."},
    {cmd::kSelectAll, "&Select all\tCtrl+A"},
    {cmd::kSelectParagraph, "Select pa&ragraph"},
    {cmd::kStyleName, "&Name..."},
    {cmd::kExportRollImage, "Export as r&oll image..."},
    {cmd::kExportCrawlImage, "Export as cra&wl image...\tCtrl+F12"},
    {cmd::kScreenSizes, "Set screen sizes"},
    {cmd::kScreenColor, "Set screen background color"},
    {cmd::kScreenBackgroundImage, "Load screen background image"},
    // The board commands stand on the toolbar and in the region frames'
    // window menus, not in the main menu.
    {cmd::kBoardClear, ""},
    {cmd::kBoardPreview, ""},
    {cmd::kBoardCrawl, ""},
    {cmd::kBoardRoll, ""},
    {cmd::kRepaint, "&Repaint\tCtrl+W"},
    {cmd::kBackgroundColor, "&Background Color..."},
    {cmd::kRegionBackgroundImage, "Background &Image..."},
    {cmd::kRegionSize, "&Region size..."},
    {cmd::kZoomIn, "Zoom &in\tCtrl +"},
    {cmd::kZoomOut, "Zoom &out\tCtrl -"},
    {cmd::kFitWindowToRegion, "&Fit window to region"},
    {cmd::kActualSize, "&Actual size\tCtrl /"},
    {cmd::kToClipboard, "to &Clipboard"},
    {cmd::kNewTextBox, "&Text box"},
    {cmd::kNewRectangle, "&Rectangle"},
    {cmd::kNewRoundedRectangle, "R&ounded rectangle"},
    {cmd::kNewOval, "&Oval"},
    {cmd::kNewHorizontalLine, "&Horizontal line"},
    {cmd::kNewVerticalLine, "&Vertical line"},
    {cmd::kImportVectors, "&Import vectors..."},
    {cmd::kSizeObjects, "Si&ze..."},
    {cmd::kAlignObjects, "&Align..."},
    {cmd::kMoveToTop, "&Top"},
    {cmd::kMoveToBottom, "&Bottom"},
    {cmd::kMoveUp, "&Up"},
    {cmd::kMoveDown, "&Down"},
    {cmd::kMoveToBottomInGroup, "Botto&m in group"},
    {cmd::kMoveToTopInGroup, "T&op in group"},
    {cmd::kMoveUpInGroup, "Up in g&roup"},
    {cmd::kMoveDownInGroup, "Do&wn in group"},
    {cmd::kGroup, "&Group"},
    {cmd::kUngroup, "&Ungroup"},
    {cmd::kExpandGroup, "E&xpand group"},
    {cmd::kCloseGroup, "&Close group"},
    {cmd::kMainToolbar, "Main toolbar"},
    {cmd::kObjectsToolbar, "Objects"},
    {cmd::kSaveAllOnExit, ""},
    {cmd::kSettings, "&Settings..."},
    {cmd::kExportFormats, "&Formats..."},
    {cmd::kAddStyle, "Add new &style"},
    {cmd::kDeleteStyle, "&Delete style"},
    {cmd::kApplyEffects, "Apply &effects list"},
    {cmd::kApplyFont, "Apply &font"},
    {cmd::kApplyFontAndEffects, "&Apply font and effects list"},
    {cmd::kFullInfo, "&Full Info"},
    {cmd::kSmallInfo, "&Small Info"},
    {cmd::kLargeIcons, "&Large Icons"},
    {cmd::kSmallIcons, "Small &Icons"},
    {cmd::kAutoSort, "&Auto sort"},
    {cmd::kSortByType, "Sort by &type"},
    {cmd::kSortByName, "Sort by &name"},
    // The alignments stand on the "Objects" toolbar, with no menu item.
    {cmd::kAlignLeft, ""},
    {cmd::kAlignHorizontalCentres, ""},
    {cmd::kCentreHorizontallyInWindow, ""},
    {cmd::kSpaceHorizontalEdges, ""},
    {cmd::kAlignRight, ""},
    {cmd::kAlignTop, ""},
    {cmd::kAlignVerticalCentres, ""},
    {cmd::kCentreVerticallyInWindow, ""},
    {cmd::kSpaceVerticalEdges, ""},
    {cmd::kAlignBottom, ""},
    {cmd::kHelpContents, "&Contents"},
    {cmd::kUsingHelp, "&Using help"},
    {cmd::kAbout, "&About..."},
    {cmd::kEditMode, "&Edit mode"},
    {cmd::kZoomMode, "&Zoom mode"},
    {cmd::kProperties, "Properties..."},
    {cmd::kExit, "E&xit"},
    {cmd::kCascadeChildren, "C&ascade"},
    {cmd::kTileChildren, "Til&e"},
    {cmd::kArrangeIcons, "Arrange &Icons"},
};

// The table is built once, on the first call, as a function-local static. QKeySequence is not a
// literal type, so this table cannot be constexpr like kCommands. Several rows may send the same
// command, and each row keeps the keys string, spelled as in the table, beside its sequence.
const std::vector<AcceleratorRow>& Rows() {
  // Short names for the modifiers keep each row on one line. kNum is the keypad modifier, which Qt
  // sets for keys of the numeric pad, so the Num rows match only those keys.
  constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
  constexpr Qt::KeyboardModifiers kNum = Qt::KeypadModifier;
  // Makes a one-chord sequence; for example, keys(kCtrl | kShift, Qt::Key_N) gives Ctrl+Shift+N.
  const auto keys = [](Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers, key));
  };
  // Row order is the order ShortcutsOf returns, so a command's first row gives its first shortcut:
  // kUndo gets Alt+Backspace, then Ctrl+Z.
  static const std::vector<AcceleratorRow> rows = {
      {"F3", keys(kNone, Qt::Key_F3), cmd::kOpenRegion},
      {"Shift+F3", keys(kShift, Qt::Key_F3), cmd::kNewRegion},
      {"F2", keys(kNone, Qt::Key_F2), cmd::kSaveRegion},
      {"Shift+F2", keys(kShift, Qt::Key_F2), cmd::kSaveRegionAs},
      {"Ctrl+F3", keys(kCtrl, Qt::Key_F3), cmd::kCloseRegion},
      {"F11", keys(kNone, Qt::Key_F11), cmd::kToClipboard},
      {"F12", keys(kNone, Qt::Key_F12), cmd::kExportGraphicFile},
      {"Ctrl+F12", keys(kCtrl, Qt::Key_F12), cmd::kExportCrawlImage},
      {"Ctrl+N", keys(kCtrl, Qt::Key_N), cmd::kNewRegion},
      {"Ctrl+O", keys(kCtrl, Qt::Key_O), cmd::kOpenRegion},
      {"Ctrl+S", keys(kCtrl, Qt::Key_S), cmd::kSaveRegion},
      {"Ctrl+W", keys(kCtrl, Qt::Key_W), cmd::kRepaint},
      {"Ctrl+Shift+N", keys(kCtrl | kShift, Qt::Key_N), cmd::kNewCollection},
      {"Ctrl+Shift+O", keys(kCtrl | kShift, Qt::Key_O), cmd::kOpenCollection},
      {"Ctrl+Shift+S", keys(kCtrl | kShift, Qt::Key_S), cmd::kSaveCollection},
      {"Ctrl+Shift+W", keys(kCtrl | kShift, Qt::Key_W), cmd::kCloseCollection},
      {"Ctrl+Q", keys(kCtrl, Qt::Key_Q), cmd::kExit},
      {"Alt+Backspace", keys(kAlt, Qt::Key_Backspace), cmd::kUndo},
      {"Ctrl+Z", keys(kCtrl, Qt::Key_Z), cmd::kUndo},
      {"Shift+Alt+Backspace", keys(kShift | kAlt, Qt::Key_Backspace), cmd::kRedo},
      {"Shift+Insert", keys(kShift, Qt::Key_Insert), cmd::kPasteObjects},
      {"Ctrl+Insert", keys(kCtrl, Qt::Key_Insert), cmd::kCopyObjects},
      {"Shift+Delete", keys(kShift, Qt::Key_Delete), cmd::kCutObjects},
      {"Ctrl+Delete", keys(kCtrl, Qt::Key_Delete), cmd::kDeleteObjects},
      {"Ctrl+X", keys(kCtrl, Qt::Key_X), cmd::kCutText},
      {"Ctrl+C", keys(kCtrl, Qt::Key_C), cmd::kCopyText},
      {"Ctrl+V", keys(kCtrl, Qt::Key_V), cmd::kPasteText},
      {"Ctrl+A", keys(kCtrl, Qt::Key_A), cmd::kSelectAll},
      {"F5", keys(kNone, Qt::Key_F5), cmd::kFont},
      {"Ctrl+T", keys(kCtrl, Qt::Key_T), cmd::kFont},
      {"Shift+F5", keys(kShift, Qt::Key_F5), cmd::kParagraph},
      {"Ctrl+Shift+T", keys(kCtrl | kShift, Qt::Key_T), cmd::kParagraph},
      {"F6", keys(kNone, Qt::Key_F6), cmd::kEffectsList},
      {"Ctrl+E", keys(kCtrl, Qt::Key_E), cmd::kEffectsList},
      {"Shift+F6", keys(kShift, Qt::Key_F6), cmd::kBackgroundColor},
      {"F9", keys(kNone, Qt::Key_F9), cmd::kBoardClear},
      {"F10", keys(kNone, Qt::Key_F10), cmd::kBoardPreview},
      {"Shift+F10", keys(kShift, Qt::Key_F10), cmd::kBoardCrawl},
      {"Ctrl+F10", keys(kCtrl, Qt::Key_F10), cmd::kBoardRoll},
      {"Ctrl+I", keys(kCtrl, Qt::Key_I), cmd::kImport},
      {"Ctrl+Num +", keys(kCtrl | kNum, Qt::Key_Plus), cmd::kZoomIn},
      {"Ctrl+=", keys(kCtrl, Qt::Key_Equal), cmd::kZoomIn},
      // "Ctrl +" as the menu shows it: the + key, with the Shift it takes.
      {"Ctrl++", keys(kCtrl, Qt::Key_Plus), cmd::kZoomIn},
      {"Ctrl+Num -", keys(kCtrl | kNum, Qt::Key_Minus), cmd::kZoomOut},
      {"Ctrl+-", keys(kCtrl, Qt::Key_Minus), cmd::kZoomOut},
      {"Ctrl+Num /", keys(kCtrl | kNum, Qt::Key_Slash), cmd::kActualSize},
      {"Ctrl+/", keys(kCtrl, Qt::Key_Slash), cmd::kActualSize},
  };
  return rows;
}

}  // namespace

// Returns the constexpr array as a span; its storage is static, so the span stays valid.
std::span<const CommandInfo> CommandCatalogue() {
  return kCommands;
}

// The returned view points into a string literal of kCommands, so it never dangles.
std::string_view ContextMenuText(int id) {
  // Linear search; the first match wins.
  const auto* info = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [id](const CommandInfo& known) { return known.id == id; });
  // An unknown id gives an empty view.
  if (info == std::end(kCommands)) {
    return {};
  }
  // find gives npos when there is no tab, and substr then keeps the whole text. For example,
  // "&Undo\tCtrl+Z" yields "&Undo" with its mnemonic mark kept, and the board commands' empty
  // texts stay empty.
  return info->text.substr(0, info->text.find('\t'));
}

// The span views the static vector from Rows, so it stays valid for the life of the program.
std::span<const AcceleratorRow> AcceleratorTable() {
  return Rows();
}

// Scans every row, so a command with several rows gets all of them in table order. kZoomIn gets
// Ctrl+Num +, Ctrl+= and Ctrl++, while a command with no row gets an empty list.
QList<QKeySequence> ShortcutsOf(int command) {
  QList<QKeySequence> sequences;
  for (const AcceleratorRow& row : Rows()) {
    if (row.command == command) {
      sequences << row.sequence;
    }
  }
  return sequences;
}

// Matches the keys first as typed, then, for a non-letter character key, once more with Shift
// dropped. For example, Ctrl+Shift+= arrives as Ctrl+Shift with Qt::Key_Plus. No row has that, but
// Ctrl with Key_Plus is the Ctrl++ row, so it counts.
bool IsAcceleratorKey(QKeyCombination keys) {
  // Compares whole QKeySequence values, modifiers included, against every row.
  const auto in_table = [](QKeyCombination wanted) {
    const QKeySequence sequence(wanted);
    // Rows() is called twice here but returns the same static vector, so begin and end belong to
    // one range.
    return std::any_of(Rows().begin(), Rows().end(),
                       [&sequence](const AcceleratorRow& row) { return row.sequence == sequence; });
  };
  // Checking the full combination first keeps rows that name Shift themselves, such as
  // Shift+Insert or Ctrl+Shift+N, matching as written.
  if (in_table(keys)) {
    return true;
  }
  const Qt::KeyboardModifiers held = keys.keyboardModifiers();
  // Qt numbers the special keys (Escape, the F-keys, arrows) from Key_Escape upward, so key <
  // Key_Escape below keeps only character keys. For example, Shift+F9 is never reduced to the F9
  // row.
  const Qt::Key key = keys.key();
  // Letters are excluded, so Ctrl+Shift+A is not reduced to Ctrl+A and does not select all.
  const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
  // Shift may only have made a punctuation key's character.
  return (held & Qt::ShiftModifier) != 0 && !letter && key < Qt::Key_Escape &&
         in_table(QKeyCombination(held & ~Qt::ShiftModifier, key));
}

}  // namespace captrix
