#pragma once

// Identifiers of the string-table entries that code refers to by name.
namespace captrix::ids {

// Entry kErrorMessageBase + n is the message of error code n, with printf
// placeholders; entry kErrorMessageBase itself reads "OK".
inline constexpr int kErrorMessageBase = 5000;
// Entry kErrorTextBase + n is the message of error code n without placeholders.
inline constexpr int kErrorTextBase = 5100;
inline constexpr int kNotEnoughMemory = 5102;
inline constexpr int kCanNotWorkWithThisFont = 5414;
// "Error": what the status bar shows before the message of a failed mask build.
inline constexpr int kError = 5200;

// Entry kRtfReaderErrorBase + n is the text of RTF reader error n (1 to 9).
inline constexpr int kRtfReaderErrorBase = 5300;
inline constexpr int kObjectsTreeCaption = 5353;
inline constexpr int kClipboardIsEmpty = 5354;
inline constexpr int kRtfReaderCaption = 5355;
inline constexpr int kLoadVelmoraDllCaption = 5356;
inline constexpr int kDifferentVelmoraDllQuestion = 5357;
inline constexpr int kVelmoraClearCaption = 5459;
inline constexpr int kVelmoraPreviewCaption = 5460;
inline constexpr int kVelmoraCrawlCaption = 5461;
inline constexpr int kVelmoraRollCaption = 5462;
// The roll directions (two entries), then the crawl directions (two).
inline constexpr int kRollDirections = 5463;
inline constexpr int kCrawlDirections = 5465;
// The roll and crawl steps that can fail.
inline constexpr int kCanNotLoadVaskel = 5470;
inline constexpr int kAttachScreenCaption = 5471;
inline constexpr int kMakeImageCaption = 5472;
inline constexpr int kComposeImageCaption = 5473;
inline constexpr int kCreateRegionCaption = 5474;
inline constexpr int kStartPlaybackCaption = 5475;
// Entry kPlaybackErrorBase - code is the text of playback error code
// (kLastPlaybackError..-1); kPlaybackErrorBase itself that of -255.
inline constexpr int kPlaybackErrorBase = 5210;
inline constexpr int kLastPlaybackError = -15;
// The still image's alignments: "As scroll", then left/centre/right
// (kAlignLeft..) or top/middle/bottom (kAlignTop..).
inline constexpr int kAlignAsScroll = 5484;
inline constexpr int kAlignLeft = 5415;
inline constexpr int kAlignTop = 5481;
// The caption of every save failure box, a collection's too.
inline constexpr int kSaveRegionCaption = 5358;
inline constexpr int kSaveRegionAsCaption = 5359;
// The questions before a modified region closes: never saved, or saved to a
// file before.
inline constexpr int kRegionChangedQuestion = 5360;
inline constexpr int kFileChangedQuestion = 5361;
// The region window's size and background messages.
inline constexpr int kChangeRegionSizeCaption = 5362;
inline constexpr int kMinimalRegionSize = 5363;
inline constexpr int kLoadBackgroundCaption = 5365;

// Names and captions of the file commands.
inline constexpr int kSaveCollectionAsCaption = 5322;
inline constexpr int kOpenCollectionCaption = 5324;
inline constexpr int kCollectionName = 5325;
inline constexpr int kSettingsCaption = 5351;
inline constexpr int kRegionName = 5400;
inline constexpr int kOpenRegionCaption = 5401;
inline constexpr int kOpenTemplateCaption = 5402;
inline constexpr int kBackgroundImageCaption = 5403;
inline constexpr int kLoadBackgroundImageCaption = 5404;
inline constexpr int kFileHasBadParameters = 5405;
inline constexpr int kFileHasDifferentSizes = 5406;
// The captions of the undo and redo list dialogs.
inline constexpr int kMultipleUndoCaption = 5419;
inline constexpr int kMultipleRedoCaption = 5420;
// The new-region dialog's units: pixels, inches and cm (three in a row),
// then pixels per inch and per centimetre (two in a row).
inline constexpr int kFirstLengthUnitName = 5421;
inline constexpr int kFirstResolutionUnitName = 5424;
inline constexpr int kOpenSessionCaption = 5450;
inline constexpr int kSaveSessionCaption = 5451;
inline constexpr int kCloseSessionCaption = 5452;
inline constexpr int kCloseAllBeforeSession = 5453;
inline constexpr int kReallyCloseAllFiles = 5454;

// Captions of the region image exports.
inline constexpr int kExportImageCaption = 5366;
inline constexpr int kCopyImageCaption = 5373;
// Captions of the YUV file exports, without and with the opaque mask.
inline constexpr int kExportYuvCaption = 5368;
inline constexpr int kExportYuvAlphaCaption = 5369;

// The font dialog's sample text.
inline constexpr int kFontSampleText = 5432;

// The names of the four paragraph alignments, from left (0) to justify (3).
inline constexpr int kFirstAlignmentName = 5415;

// Captions of the vector symbol import and of the text export and import.
inline constexpr int kImportVectorsCaption = 5371;
inline constexpr int kExportTextAsCaption = 5407;
inline constexpr int kExportTextCaption = 5408;
inline constexpr int kImportTextCaption = 5409;
// The names of the nine transparency grid presets, from "Custom" (0).
inline constexpr int kFirstGridPresetName = 5433;
// The names of the two edge types, "Hard" (0) and "Soft" (1).
inline constexpr int kFirstEdgeTypeName = 5442;

// File dialog filters: "description|patterns|" pairs.
inline constexpr int kRegionFilesFilter = 5700;
inline constexpr int kImageFilesFilter = 5701;
inline constexpr int kYuvFilesFilter = 5702;
inline constexpr int kCollectionFilesFilter = 5703;
inline constexpr int kVectorFilesFilter = 5704;
inline constexpr int kTextFilesFilter = 5706;
inline constexpr int kSessionFilesFilter = 5708;

// The caption of a texture image that failed to load, and the texture
// window's text for it (the file name follows).
inline constexpr int kTextureLoadCaption = 5800;
inline constexpr int kTextureReadError = 5801;

// A group refused because it would nest deeper than region files hold
// (the deepest level follows): the caption, then the text.
inline constexpr int kGroupTooDeepCaption = 5810;
inline constexpr int kGroupTooDeep = 5811;
// Why a file named at start does not open: its extension is no document's.
inline constexpr int kNotADocumentFile = 5821;

// The start dialog's and the about box's captions and version line, each
// followed by a value of the version block.
inline constexpr int kWelcomeCaption = 5352;
inline constexpr int kAboutCaption = 5445;
inline constexpr int kVersionPrefix = 5446;

// "|All Files (*.*)|*.*||": appended to the image components' filter lists.
inline constexpr int kAllFilesFilter = 5707;

// The region window's status hints for what the pointer is over.
inline constexpr int kMoveHint = 5651;
inline constexpr int kSizeHint = 5652;
inline constexpr int kCreateHint = 5653;
inline constexpr int kEffectsListHint = 5654;
inline constexpr int kClickToSelectHint = 5655;
inline constexpr int kZoomDragHint = 5656;
inline constexpr int kZoomCtrlHint = 5657;
inline constexpr int kZoomLimitOutHint = 5658;
inline constexpr int kZoomLimitInHint = 5659;
// The status list's tooltips, by state bit: set (or mixed), then clear.
inline constexpr int kMakeInvisibleTip = 5660;
inline constexpr int kMakeVisibleTip = 5661;
inline constexpr int kUnanchorTip = 5662;
inline constexpr int kAnchorTip = 5663;
inline constexpr int kUnlockEffectsTip = 5664;
inline constexpr int kLockEffectsTip = 5665;
inline constexpr int kLocalMenuHint = 5667;

// What the status bar says of letters typed or pasted that are not written
// as themselves: "Written as look-alikes: %s", each with its look-alike.
inline constexpr int kLettersAsLookAlikes = 5820;
// "No font script holds %s, nor ...": letters that refused an insertion,
// and its caption.
inline constexpr int kLettersRefused = 5822;
inline constexpr int kLettersRefusedCaption = 5823;
// "Written as the RTF's fallback: %s", "Left out, as they draw nothing:
// %s", "No glyph in '%s' for %s", and " (and %d more)" after what does
// not fit the line.
inline constexpr int kLettersAsRtfFallback = 5824;
inline constexpr int kLettersLeftOut = 5825;
inline constexpr int kLettersWithoutGlyph = 5826;
inline constexpr int kLettersMore = 5827;

// A roll or crawl strip larger than an image may be: its width, height and
// the megabytes an image may take; then the lines left out and the height
// of the strip without them.
inline constexpr int kStripTooLarge = 5860;
inline constexpr int kStripLinesLeftOut = 5861;

}  // namespace captrix::ids
