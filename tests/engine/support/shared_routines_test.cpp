/*
 * Covers the shared helpers: the scratch-string ring and its builder, width-padded integers, the
 * printf-like FormatMessageText, the string table behind LoadResString, error and message boxes,
 * status text, the headless hooks' default answers, path compaction, cursor codes, and window
 * placement. A RecordingUiHooks made in a test collects each box, beep, status text and window
 * placement, so the test can inspect what the UI would have received.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/errors.h"
#include "engine/support/cursors.h"
#include "engine/support/message_format.h"
#include "engine/support/messages.h"
#include "engine/support/path_compaction.h"
#include "engine/support/resource_strings.h"
#include "engine/support/scratch_strings.h"
#include "engine/support/window_placement.h"
#include "resources/string_table.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// Buffers come from a fixed ring of 32. The 33rd call returns the first buffer again, so a scratch
// string stays intact only until 31 more have been taken.
TEST(ScratchStringTest, TheRingHasThirtyTwoBuffers) {
  std::set<const char*> seen;
  const char* first = NextScratchString().data();
  seen.insert(first);
  for (int i = 1; i < 32; ++i) {
    seen.insert(NextScratchString().data());
  }
  EXPECT_EQ(seen.size(), 32u);
  EXPECT_EQ(NextScratchString().data(), first);
}

// AppendString(nullptr) adds nothing, and the finished text is cut at 255 characters, so 300 'x'
// come back as 255.
TEST(ScratchStringTest, BuilderJoinsPiecesAndCutsAt255) {
  const char* text = ScratchStringBuilder()
                         .Begin()
                         .AppendString("Region")
                         .AppendString(nullptr)
                         .AppendString(" 1")
                         .Finish(0);
  EXPECT_STREQ(text, "Region 1");

  const std::string long_piece(300, 'x');
  const char* cut = ScratchStringBuilder().Begin().AppendString(long_piece.c_str()).Finish(0);
  EXPECT_EQ(std::string(cut), std::string(255, 'x'));
}

// A positive width pads with spaces on the left and a negative width pads with zeros. Zeros go in
// front of the minus sign, giving "00-7" for -7 at width -4. A wider number is never cut, and a
// huge width stops at 255 characters.
TEST(FormatIntWidthTest, PadsToTheWidth) {
  struct Case {
    long value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {7, 3, "  7"},   {7, -3, "007"}, {1234, 2, "1234"}, {-7, -4, "00-7"},
      {-7, 4, "  -7"}, {0, 0, "0"},    {42, -2, "42"},    {-1234567, 0, "-1234567"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIntWidth(c.value, c.width), c.expected) << c.value << " width " << c.width;
  }
  EXPECT_EQ(FormatIntWidth(5, 1000).size(), 255u);
}

// %u of -1 prints 4294967295, which is the 32-bit unsigned value of -1.
TEST(FormatMessageTextTest, ConversionsOfThePlatformFormatter) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  const Case cases[] = {
      {"No file '%s'", {"a.rgn"}, "No file 'a.rgn'"},
      {"Not enough memory (%ld bytes)", {4096}, "Not enough memory (4096 bytes)"},
      {"%d|%i|%u", {-5, 6, -1}, "-5|6|4294967295"},
      {"%5d|%-5d|%05d", {42, 42, -42}, "   42|42   |-0042"},
      {"%x %X %#x", {255, 255, 255}, "ff FF 0xff"},
      {"%.3s|%6s|%-6s|", {"abcdef", "ab", "ab"}, "abc|    ab|ab    |"},
      {"%c%c", {'o', 'k'}, "ok"},
      {"100%%", {}, "100%"},
      {"%.4d", {7}, "0007"},
      // The video-driver message holds "%l " without a conversion: it stands as written.
      {"memory (%l bytes)", {12}, "memory (%l bytes)"},
      // Missing arguments print as nothing or 0; a text asked for as a number gives 0.
      {"'%s' %d %d", {"x"}, "'x' 0 0"},
      {"%d %s", {"text", 5}, "0 "},
      {"trailing %", {}, "trailing %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMessageText(c.format, c.args), c.expected) << c.format;
  }
}

// The third argument is a byte limit: with 2, "a" takes one byte and 'ж' would need two more, so
// only "a" is left.
TEST(FormatMessageTextTest, CutsAtTheLimitBetweenCharacters) {
  const std::string long_text(2000, 'a');
  EXPECT_EQ(FormatMessageText("%s", {long_text}).size(), kMaxMessageLength);
  // "ж" is two bytes: a cut inside it drops the whole character.
  EXPECT_EQ(FormatMessageText("aжb", {}, 2), "a");
}

// An id with no entry gives an empty text. With no table installed, every id gives a fixed
// placeholder. The table is installed again at the end so that later tests still read real texts.
TEST(LoadResStringTest, EntriesMissingAndNotLoaded) {
  EXPECT_EQ(LoadResString(5000), "OK");
  EXPECT_EQ(LoadResString(5017), "Can not read file '%s'");
  EXPECT_EQ(LoadResString(5102), "Not enough memory");
  EXPECT_EQ(LoadResString(5057), "Read file error or bad file format reading file '%s'");
  EXPECT_EQ(LoadResString(4999), "");

  InstallStringTable(nullptr);
  EXPECT_EQ(LoadResString(5000), "Text is not loaded yet from resource!");
  InstallStringTable(&resources::FindString);
}

// Each code from kFirst to kLast has a text at 5000 + code and a plain text at 5100 + code, and
// the plain one holds no '%' conversion.
TEST(StringTableTest, EveryErrorHasBothForms) {
  for (int code = Errors::kFirst; code <= Errors::kLast; ++code) {
    EXPECT_FALSE(LoadResString(5000 + code).empty()) << code;
    const std::string plain = LoadResString(5100 + code);
    EXPECT_FALSE(plain.empty()) << code;
    EXPECT_EQ(plain.find('%'), std::string::npos) << plain;
  }
}

// The code's message is formatted with the extra argument and shown with no owner, OK and an
// exclamation icon, together with one beep of 48.
TEST(ShowErrorMessageTest, FormatsTheCodesMessageWithBeepAndIcon) {
  testing::RecordingUiHooks ui;
  ShowErrorMessage(Errors::kOutOfMemory, "Open Region", 4096);
  ASSERT_EQ(ui.message_boxes.size(), 1u);
  EXPECT_EQ(ui.message_boxes[0].text, "Not enough memory (4096 bytes)");
  EXPECT_EQ(ui.message_boxes[0].caption, "Open Region");
  EXPECT_EQ(ui.message_boxes[0].style, mb::kOk | mb::kIconExclamation);
  EXPECT_EQ(ui.message_boxes[0].owner, nullptr);
  EXPECT_EQ(ui.beeps, std::vector<unsigned>{48});
}

// Zero, the cancelled and done-already codes, and codes out of range such as 60 and -1 show no box
// and make no beep.
TEST(ShowErrorMessageTest, SilentCodesShowNothing) {
  testing::RecordingUiHooks ui;
  for (const int code : {0, Errors::kUserCancelled, Errors::kDoneAlready, 60, -1}) {
    ShowErrorMessage(code, "Caption", "x");
  }
  EXPECT_TRUE(ui.message_boxes.empty());
  EXPECT_TRUE(ui.beeps.empty());
}

// owner_tag's address serves as a distinct non-null handle without a real window. MessageBoxFmt
// returns the hooks' answer and passes the owner and style on unchanged. InfoMessageBox sets OK
// with an information icon. Neither beeps.
TEST(MessageBoxTest, FormattedBoxesGoToTheirOwnerWithoutABeep) {
  testing::RecordingUiHooks ui;
  ui.answer = mb::kIdNo;
  int owner_tag = 0;
  const auto owner = reinterpret_cast<WindowHandle>(&owner_tag);
  EXPECT_EQ(MessageBoxFmt(owner, "Save", mb::kYesNo, "Save '%s'?", "a.rgn"), mb::kIdNo);
  InfoMessageBox("About", "%d objects", 3);
  ASSERT_EQ(ui.message_boxes.size(), 2u);
  EXPECT_EQ(ui.message_boxes[0].owner, owner);
  EXPECT_EQ(ui.message_boxes[0].text, "Save 'a.rgn'?");
  EXPECT_EQ(ui.message_boxes[0].style, mb::kYesNo);
  EXPECT_EQ(ui.message_boxes[1].text, "3 objects");
  EXPECT_EQ(ui.message_boxes[1].style, mb::kOk | mb::kIconInformation);
  EXPECT_TRUE(ui.beeps.empty());
}

// The second text, 500 characters long, reaches the hooks cut to 127.
TEST(StatusTextTest, FormattedAndCutTo127) {
  testing::RecordingUiHooks ui;
  SetStatusText("%s: %s", "Error", "Can not work with this font");
  SetStatusText("%s", std::string(500, 'z'));
  ASSERT_EQ(ui.status_texts.size(), 2u);
  EXPECT_EQ(ui.status_texts[0], "Error: Can not work with this font");
  EXPECT_EQ(ui.status_texts[1].size(), 127u);
}

// Each style's answer is fixed as shown. PostToUiThread runs the task before it returns, so ran is
// already true.
TEST(HeadlessUiHooksTest, AnswersEachBoxWithItsDefaultButton) {
  HeadlessUiHooks headless;
  EXPECT_EQ(headless.ShowMessageBox(nullptr, "t", "c", mb::kOk), mb::kIdOk);
  EXPECT_EQ(headless.ShowMessageBox(nullptr, "t", "c", mb::kYesNoCancel), mb::kIdYes);
  EXPECT_EQ(headless.ShowMessageBox(nullptr, "t", "c", mb::kYesNoCancel | 0x100), mb::kIdNo);
  EXPECT_EQ(headless.ShowMessageBox(nullptr, "t", "c", mb::kRetryCancel | 0x200), mb::kIdRetry);
  bool ran = false;
  headless.PostToUiThread([&ran] { ran = true; });
  EXPECT_TRUE(ran);
}

// Every character is 10 units wide.
class FixedWidthDevice final : public DeviceContext {
 public:
  int BitsPerPixel() const override { return 32; }
  void SelectAndRealizePalette(std::span<const PaletteEntry>) override {}
  void SetBitsToDevice(int, int, int, int, const BitmapHeader&, const void*) override {}
  // Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx, so "ж" is
  // one character and 10 units wide.
  int TextWidth(std::string_view text) const override {
    int characters = 0;
    for (const char c : text) {
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * 10;
  }
};

// The path is changed in place, and the same string is returned. When compacted, the drive and its
// separator stay, followed by "..." and as many trailing characters as fit. For example, width 120
// holds 12 characters: "C:\" is 3, "..." is 3 and "ws.rgn" is 6. Width 10 still keeps "C:\...",
// and "ab" is left alone even though it is 20 units wide.
TEST(CompactPathToWidthTest, ShortensAfterTheDrive) {
  const FixedWidthDevice device;
  struct Case {
    const char* path;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\titles\\news.rgn", 180, "C:\\titles\\news.rgn"},
      {"C:\\titles\\news.rgn", 120, "C:\\...ws.rgn"},
      {"C:\\titles\\news.rgn", 10, "C:\\..."},
      {"/home/titles/news.rgn", 100, "...ews.rgn"},
      {"/hom", 10, "..."},
      {"ab", 10, "ab"},
      {"/дом/титры.rgn", 90, "...ры.rgn"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    const std::string& result = CompactPathToWidth(device, path, c.width);
    EXPECT_EQ(&result, &path);
    EXPECT_EQ(path, c.expected) << c.path << " in " << c.width;
  }
}

// 17 and 21 share a cursor, and codes with no entry, such as 131 and -1, fall back to the system
// arrow.
TEST(CursorTest, CodesMapToTheirCursors) {
  const std::pair<int, CursorId> cases[] = {
      {1, ResourceCursor(24005)},   {2, ResourceCursor(24006)},      {3, CursorId::kSystemArrow},
      {5, CursorId::kSystemWait},   {6, ResourceCursor(24010)},      {7, CursorId::kSystemCross},
      {9, ResourceCursor(24016)},   {17, ResourceCursor(24012)},     {21, ResourceCursor(24012)},
      {22, ResourceCursor(24014)},  {23, ResourceCursor(24011)},     {24, ResourceCursor(24013)},
      {34, ResourceCursor(24004)},  {65, CursorId::kSystemTextBeam}, {66, ResourceCursor(24019)},
      {130, ResourceCursor(24020)}, {131, CursorId::kSystemArrow},   {-1, CursorId::kSystemArrow},
  };
  for (const auto& [code, cursor] : cases) {
    EXPECT_EQ(GetCursorByCode(code), cursor) << code;
  }
}

// Moving, resizing and setting the whole rectangle each record one placement, with flags 21, 22
// and 20 in that order. A null window records nothing.
TEST(WindowPlacementTest, EachCallMovesOrSizesWithItsFlags) {
  testing::RecordingUiHooks ui;
  int tag = 0;
  const auto window = reinterpret_cast<WindowHandle>(&tag);
  MoveWindowTo(window, 5, 6);
  ResizeWindow(window, 70, 80);
  SetWindowRect(window, 1, 2, 3, 4);
  MoveWindowTo(nullptr, 5, 6);
  ASSERT_EQ(ui.window_positions.size(), 3u);
  EXPECT_EQ(ui.window_positions[0].flags, 21u);
  EXPECT_EQ(ui.window_positions[0].x, 5);
  EXPECT_EQ(ui.window_positions[1].flags, 22u);
  EXPECT_EQ(ui.window_positions[1].width, 70);
  EXPECT_EQ(ui.window_positions[2].flags, 20u);
  EXPECT_EQ(ui.window_positions[2].height, 4);
  EXPECT_EQ(PopupMenuFlags(), 2u);
}

// Only the style decides what is added. A thick frame with a caption turns 100x50 into 108x80, a
// border gives 102x54, and no style leaves 100x50.
TEST(WindowPlacementTest, ClientSizeAddsTheFrame) {
  const FrameMetrics metrics{4, 5, 1, 2, 20};
  WindowCreationAttributes sizing{ws::kThickFrame | ws::kCaption};
  SetWindowClientSize(sizing, 100, 50, metrics);
  EXPECT_EQ(sizing.width, 108);
  EXPECT_EQ(sizing.height, 80);

  WindowCreationAttributes bordered{ws::kBorder};
  SetWindowClientSize(bordered, 100, 50, metrics);
  EXPECT_EQ(bordered.width, 102);
  EXPECT_EQ(bordered.height, 54);

  WindowCreationAttributes bare{0};
  SetWindowClientSize(bare, 100, 50, metrics);
  EXPECT_EQ(bare.width, 100);
  EXPECT_EQ(bare.height, 50);
}

TEST(IniFileNameTest, IsTheProductProfile) {
  EXPECT_STREQ(GetIniFileName(), "CAPTRIX.INI");
}

}  // namespace
}  // namespace captrix
