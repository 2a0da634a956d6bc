/*
 * Gives each main-menu, accelerator and toolbar command a fixed integer, grouped in blocks.
 * Region, session and collection files and the exports start at 1101. Editing, text, screen and
 * view commands fill 1131 to 1190. Object tools, ordering, groups, windows, styles and alignment
 * run from 1202 to 1289. Help starts at 1401, modes are at 1501, and the object tree's commands
 * start at 1601. Exit and the MDI arrangements sit above 24000. Since the same number also names
 * the hint string and the help topic, changing a value moves all three together, and two commands
 * sharing a number become one command.
 */
#pragma once

// Command ids of the main menu, the accelerators and the toolbars. A menu
// item's id is also the id of its string-table hint ("status\ntool tip")
// and of its help topic.
namespace captrix::cmd {

// Commands on region documents.
inline constexpr int kNewRegion = 1101;
inline constexpr int kOpenRegion = 1102;
inline constexpr int kSaveRegion = 1104;
inline constexpr int kSaveRegionAs = 1105;
inline constexpr int kCloseRegion = 1106;
// Session commands, 1107 to 1109.
inline constexpr int kOpenSession = 1107;
inline constexpr int kSaveSession = 1108;
inline constexpr int kCloseSession = 1109;
inline constexpr int kOpenRegionAsCopy = 1111;
// Collection commands, 1112 to 1116, in the same order as the region ones: new, open, save, save
// as, close.
inline constexpr int kNewCollection = 1112;
inline constexpr int kOpenCollection = 1113;
inline constexpr int kSaveCollection = 1114;
inline constexpr int kSaveCollectionAs = 1115;
inline constexpr int kCloseCollection = 1116;
inline constexpr int kImport = 1117;
// Exports of a region to files, 1122 to 1125. The two image exports of a board are at 1161 and
// 1162, and the text export is at 1154.
inline constexpr int kExportGraphicFile = 1122;
inline constexpr int kExportAlphaFile = 1123;
inline constexpr int kExportYuvFile = 1124;
inline constexpr int kExportYuvFileWithMask = 1125;
// Edit commands on selected objects.
inline constexpr int kCutObjects = 1131;
inline constexpr int kCopyObjects = 1132;
inline constexpr int kDuplicateObject = 1133;
inline constexpr int kPasteObjects = 1134;
inline constexpr int kDeleteObjects = 1135;
inline constexpr int kSelectAllObjects = 1137;
inline constexpr int kSelectNoObjects = 1138;
// Undo and redo, each in a single-step and a multi-step form.
inline constexpr int kUndo = 1141;
inline constexpr int kMultiUndo = 1142;
inline constexpr int kRedo = 1143;
inline constexpr int kMultiRedo = 1144;
// The paragraph command under a second id, without a menu item.
inline constexpr int kParagraphAlias = 1145;
inline constexpr int kParagraph = 1146;
inline constexpr int kFont = 1147;
inline constexpr int kEffectsList = 1148;
// Edit commands within text, kept apart from the object ones at 1131 to 1135 so each can have its
// own hint and help topic.
inline constexpr int kCutText = 1150;
inline constexpr int kCopyText = 1151;
inline constexpr int kPasteText = 1152;
inline constexpr int kDeleteText = 1153;
inline constexpr int kExportText = 1154;
inline constexpr int kSelectAll = 1155;
inline constexpr int kSelectParagraph = 1156;
inline constexpr int kStyleName = 1157;
inline constexpr int kExportRollImage = 1161;
inline constexpr int kExportCrawlImage = 1162;
// The screen's size, colour and background image, and the board's display modes from 1174.
inline constexpr int kScreenSizes = 1171;
inline constexpr int kScreenColor = 1172;
inline constexpr int kScreenBackgroundImage = 1173;
inline constexpr int kBoardClear = 1174;
inline constexpr int kBoardPreview = 1175;
inline constexpr int kBoardCrawl = 1176;
inline constexpr int kBoardRoll = 1177;
// View commands of a region window.
inline constexpr int kRepaint = 1181;
inline constexpr int kBackgroundColor = 1182;
inline constexpr int kRegionBackgroundImage = 1183;
inline constexpr int kRegionSize = 1184;
inline constexpr int kZoomIn = 1185;
inline constexpr int kZoomOut = 1186;
inline constexpr int kFitWindowToRegion = 1188;
inline constexpr int kActualSize = 1189;
inline constexpr int kToClipboard = 1190;
// The tools that arm the creation of an object.
inline constexpr int kNewTextBox = 1202;
inline constexpr int kNewRectangle = 1204;
inline constexpr int kNewRoundedRectangle = 1205;
inline constexpr int kNewOval = 1208;
inline constexpr int kNewHorizontalLine = 1210;
inline constexpr int kNewVerticalLine = 1211;
inline constexpr int kImportVectors = 1212;
// Older ids of the rounded rectangle and oval tools.
inline constexpr int kRoundRectangleAlias = 1207;
inline constexpr int kOvalAlias = 1209;
// The size and alignment dialogs of the selected objects.
inline constexpr int kSizeObjects = 1213;
inline constexpr int kAlignObjects = 1214;
// The order and group commands; "in group" ones act within the group of
// the first selected item.
inline constexpr int kMoveToTop = 1220;
inline constexpr int kMoveToBottom = 1221;
inline constexpr int kMoveUp = 1222;
inline constexpr int kMoveDown = 1223;
// The in-group ids are not the plain ids plus 4 for top and bottom: 1220 + 4 is 1224, which is
// bottom in group, not top in group. Up and down do match, 1222 to 1226 and 1223 to 1227.
inline constexpr int kMoveToBottomInGroup = 1224;
inline constexpr int kMoveToTopInGroup = 1225;
inline constexpr int kMoveUpInGroup = 1226;
inline constexpr int kMoveDownInGroup = 1227;
inline constexpr int kGroup = 1230;
inline constexpr int kUngroup = 1231;
inline constexpr int kExpandGroup = 1232;
inline constexpr int kCloseGroup = 1233;
// Showing or hiding the tool windows and toolbars.
inline constexpr int kColorWindow = 1240;
inline constexpr int kLightingWindow = 1242;
inline constexpr int kObjectsTree = 1244;
inline constexpr int kMainToolbar = 1246;
inline constexpr int kObjectsToolbar = 1247;
inline constexpr int kFlatGradientWindow = 1248;
inline constexpr int kLinearGradientWindow = 1249;
inline constexpr int kTextureWindow = 1250;
// Program-wide options.
inline constexpr int kSaveAllOnExit = 1255;
inline constexpr int kSettings = 1256;
inline constexpr int kExportFormats = 1257;
// The commands of the styles collections.
inline constexpr int kAddStyle = 1261;
inline constexpr int kDeleteStyle = 1262;
inline constexpr int kApplyEffects = 1263;
inline constexpr int kApplyFont = 1264;
inline constexpr int kApplyFontAndEffects = 1265;
inline constexpr int kFullInfo = 1266;
inline constexpr int kSmallInfo = 1267;
inline constexpr int kLargeIcons = 1268;
inline constexpr int kSmallIcons = 1269;
inline constexpr int kAutoSort = 1270;
inline constexpr int kSortByType = 1271;
inline constexpr int kSortByName = 1272;
// The alignment toolbar of a region window.
inline constexpr int kAlignLeft = 1280;
inline constexpr int kAlignHorizontalCentres = 1281;
inline constexpr int kCentreHorizontallyInWindow = 1282;
inline constexpr int kSpaceHorizontalEdges = 1283;
inline constexpr int kAlignRight = 1284;
// The vertical ids mirror the horizontal ones plus 5, in the same order: for example, kAlignLeft
// 1280 becomes kAlignTop 1285, and kAlignRight 1284 becomes kAlignBottom 1289.
inline constexpr int kAlignTop = 1285;
inline constexpr int kAlignVerticalCentres = 1286;
inline constexpr int kCentreVerticallyInWindow = 1287;
inline constexpr int kSpaceVerticalEdges = 1288;
inline constexpr int kAlignBottom = 1289;
// Help menu commands.
inline constexpr int kHelpContents = 1401;
inline constexpr int kUsingHelp = 1402;
inline constexpr int kAbout = 1409;
// An inclusive span of five ids, 1410 to 1414, held for further help commands. No other constant
// here falls in it.
inline constexpr int kFirstSpareHelpCommand = 1410;
inline constexpr int kLastSpareHelpCommand = 1414;
// Modes of a region window.
inline constexpr int kEditMode = 1501;
inline constexpr int kZoomMode = 1502;
// Object tree commands.
inline constexpr int kNewObject = 1601;
inline constexpr int kNewGroup = 1602;
inline constexpr int kProperties = 1603;
// The object tree's drag menu.
inline constexpr int kMoveHere = 1605;
inline constexpr int kCopyHere = 1606;
inline constexpr int kCancelDrag = 1607;
// Far above the program's own blocks, so it cannot collide with them.
inline constexpr int kExit = 24310;
// The MDI client's window arrangements.
inline constexpr int kCascadeChildren = 24361;
inline constexpr int kTileChildren = 24362;
inline constexpr int kArrangeIcons = 24364;

}  // namespace captrix::cmd
