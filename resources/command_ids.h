#pragma once

// Command ids of the main menu, the accelerators and the toolbars. A menu
// item's id is also the id of its string-table hint ("status\ntool tip")
// and of its help topic.
namespace captrix::cmd {

inline constexpr int kNewRegion = 1101;
inline constexpr int kOpenRegion = 1102;
inline constexpr int kSaveRegion = 1104;
inline constexpr int kSaveRegionAs = 1105;
inline constexpr int kCloseRegion = 1106;
inline constexpr int kOpenSession = 1107;
inline constexpr int kSaveSession = 1108;
inline constexpr int kCloseSession = 1109;
inline constexpr int kOpenRegionAsCopy = 1111;
inline constexpr int kNewCollection = 1112;
inline constexpr int kOpenCollection = 1113;
inline constexpr int kSaveCollection = 1114;
inline constexpr int kSaveCollectionAs = 1115;
inline constexpr int kCloseCollection = 1116;
inline constexpr int kImport = 1117;
inline constexpr int kExportGraphicFile = 1122;
inline constexpr int kCutObjects = 1131;
inline constexpr int kCopyObjects = 1132;
inline constexpr int kPasteObjects = 1134;
inline constexpr int kDeleteObjects = 1135;
inline constexpr int kUndo = 1141;
inline constexpr int kRedo = 1143;
inline constexpr int kParagraph = 1146;
inline constexpr int kFont = 1147;
inline constexpr int kEffectsList = 1148;
inline constexpr int kCutText = 1150;
inline constexpr int kCopyText = 1151;
inline constexpr int kPasteText = 1152;
inline constexpr int kSelectAll = 1155;
inline constexpr int kExportCrawlImage = 1162;
inline constexpr int kScreenSizes = 1171;
inline constexpr int kScreenColor = 1172;
inline constexpr int kScreenBackgroundImage = 1173;
inline constexpr int kBoardClear = 1174;
inline constexpr int kBoardPreview = 1175;
inline constexpr int kBoardCrawl = 1176;
inline constexpr int kBoardRoll = 1177;
inline constexpr int kRepaint = 1181;
inline constexpr int kBackgroundColor = 1182;
inline constexpr int kZoomIn = 1185;
inline constexpr int kZoomOut = 1186;
inline constexpr int kActualSize = 1189;
inline constexpr int kToClipboard = 1190;
inline constexpr int kMoveToTop = 1220;
inline constexpr int kMoveToBottom = 1221;
inline constexpr int kGroup = 1230;
inline constexpr int kUngroup = 1231;
inline constexpr int kColorWindow = 1240;
inline constexpr int kLightingWindow = 1242;
inline constexpr int kObjectsTree = 1244;
inline constexpr int kMainToolbar = 1246;
inline constexpr int kObjectsToolbar = 1247;
inline constexpr int kFlatGradientWindow = 1248;
inline constexpr int kLinearGradientWindow = 1249;
inline constexpr int kTextureWindow = 1250;
inline constexpr int kSaveAllOnExit = 1255;
inline constexpr int kSettings = 1256;
inline constexpr int kExportFormats = 1257;
inline constexpr int kAlignLeft = 1280;
inline constexpr int kAlignHorizontalCenters = 1281;
inline constexpr int kCenterHorizontally = 1282;
inline constexpr int kSpaceHorizontally = 1283;
inline constexpr int kAlignRight = 1284;
inline constexpr int kAlignTop = 1285;
inline constexpr int kAlignVerticalCenters = 1286;
inline constexpr int kCenterVertically = 1287;
inline constexpr int kSpaceVertically = 1288;
inline constexpr int kAlignBottom = 1289;
inline constexpr int kHelpContents = 1401;
inline constexpr int kUsingHelp = 1402;
inline constexpr int kAbout = 1409;
inline constexpr int kFirstSpareHelpCommand = 1410;
inline constexpr int kLastSpareHelpCommand = 1414;
inline constexpr int kEditMode = 1501;
inline constexpr int kZoomMode = 1502;
inline constexpr int kExit = 24310;

}  // namespace captrix::cmd
