/*
 * Tests OldVelmoraDevice over the Velmlink test library, which records each call by name with its
 * arguments and any bytes passed, and can be set to answer, refuse or fail chosen calls. Prepare
 * registers board resources and chooses bank A or B. Show turns a bottom-up RGBA image into two
 * interlaced YUV fields and sends them through vdc_put_video_alpha_data, and Clear sends the same
 * layout filled with transparent black. The expected fields are rebuilt here by ReferenceField and
 * FieldLines from RgbaToBoardYuv and SmoothImageForBoard, so transfers are compared byte for byte.
 * Settings go through the in-memory store under VELMORA keys, and a separate test checks that
 * duration text uses a decimal point in any locale.
 */
#include "board/older/old_velmora_device.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "board/binders/velmlink_binder.h"
#include "board/yuv/board_smoothing.h"
#include "board/yuv/yuv_conversion.h"
#include "resources/command_ids.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/board/stand_in_paths.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::CallsNamed;
using testing::kVelmlinkStandIn;
using testing::OwnedStandIn;
using testing::VelmlinkCall;

// Records each broadcast with the number of board commands begun so far, which ties a broadcast to
// the command that caused it.
class RecordingMessagers final : public VelmoraMessagers {
 public:
  void Broadcast(std::uint32_t code, std::uint32_t bits) override {
    broadcasts.push_back({code, bits, commands});
  }
  void BeginCommand() override { ++commands; }
  struct Request {
    std::uint32_t code;
    std::uint32_t bits;
    int command;  // how many board commands had begun when it went out
    bool operator==(const Request&) const = default;
  };
  std::vector<Request> broadcasts;
  int commands = 0;
};

// The board's layout written out plainly: every group of every line of a
// field one after the other, with 4 zero bytes before each page boundary
// (341 groups, 4092 bytes, fill a page).
std::vector<std::uint8_t> ReferenceField(const std::vector<std::vector<std::uint8_t>>& lines) {
  std::vector<std::uint8_t> groups;
  for (const auto& line : lines) {
    groups.insert(groups.end(), line.begin(), line.end());
  }
  std::vector<std::uint8_t> field;
  // A gap of 4 zero bytes goes in before groups[4092], groups[8184] and so on, never before the
  // first byte or after the last, so 4104 bytes become 4108. A field of 288 lines of 2160 bytes is
  // 622080 bytes and crosses 152 boundaries, giving 622688.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0 && i % 4092 == 0) {
      field.insert(field.end(), 4, 0);
    }
    field.push_back(groups[i]);
  }
  return field;
}

// Each row of a bottom-up image as the board's groups, for a field taking
// the rows `first`, `first` + 2, ... from the top.
std::vector<std::vector<std::uint8_t>> FieldLines(const std::vector<Pixel32>& image,
                                                  std::int32_t width, std::int32_t height,
                                                  std::int32_t first) {
  std::vector<std::vector<std::uint8_t>> lines;
  for (std::int32_t top = first; top < height; top += 2) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width) * 3);
    // The image is stored bottom-up, so picture row `top` is memory row height-1-top; with height
    // 576, the top row is memory row 575.
    const auto row = static_cast<std::size_t>(height - 1 - top) * static_cast<std::size_t>(width);
    RgbaToBoardYuv(std::span<const Pixel32>(image).subspan(row, static_cast<std::size_t>(width)),
                   width, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

class OldVelmoraDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.IsLoaded());
    // Resets call records and configured answers; TearDown also unloads Velmlink, since the
    // devices in these tests load it.
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
  }
  void TearDown() override {
    UnloadVelmlink();
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
  }

  std::vector<VelmlinkCall> Calls() const { return testing::VelmlinkCalls(library_); }
  std::vector<VelmlinkCall> Calls(const char* name) const { return CallsNamed(Calls(), name); }
  // Returns the first argument of each vdc_register call in order, which is the resource asked
  // for, repeats included.
  std::vector<std::intptr_t> Registered() const {
    std::vector<std::intptr_t> resources;
    for (const VelmlinkCall& call : Calls("vdc_register")) {
      resources.push_back(call.arguments[0]);
    }
    return resources;
  }
  // The two fields and the length of the last video transfer.
  struct Transfer {
    std::vector<std::uint8_t> first, second;
    // bank_b starts at -1, so a test can tell that no transfer was found.
    std::intptr_t length = 0, bank_b = -1;
  };
  Transfer LastTransfer() const {
    const auto count = CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_call_count)();
    const auto name = CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_call_name);
    const auto bytes = CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_call_bytes);
    const auto argument = CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_call_argument);
    Transfer transfer;
    // Walks back from the newest call, so only the last vdc_put_video_alpha_data counts. Its bytes
    // 0 and 1 are the two fields, and arguments 2 and 3 are the field length and the bank-B flag.
    for (std::size_t i = count; i-- > 0;) {
      if (std::strcmp(name(i), "vdc_put_video_alpha_data") == 0) {
        std::size_t length = 0;
        const std::uint8_t* data = bytes(i, 0, &length);
        transfer.first.assign(data, data + length);
        data = bytes(i, 1, &length);
        transfer.second.assign(data, data + length);
        transfer.length = argument(i, 2);
        transfer.bank_b = argument(i, 3);
        break;
      }
    }
    return transfer;
  }

  const testing::LibraryPathOverride path_{kVelmlinkLibraryVariable, kVelmlinkStandIn};
  const OwnedStandIn library_{kVelmlinkStandIn};
  testing::MemorySettingsStore store_;
  testing::RecordingUiHooks ui_;
  RecordingMessagers messagers_;
};

TEST_F(OldVelmoraDeviceTest, OpensWithTheLibraryAndOffersEveryCommand) {
  const OldVelmoraDevice device(messagers_);
  EXPECT_TRUE(device.IsOpen());
  // The older device is not still-only and offers all four board commands, where the KT550 offers
  // two.
  EXPECT_EQ(device.StillOnly(), 0u);
  EXPECT_EQ(device.HorizontalAlignment(), kAlignCentre);
  EXPECT_EQ(OfferedBoardCommands(&device).size(), 4u);
  EXPECT_TRUE(ui_.message_boxes.empty());
}

TEST_F(OldVelmoraDeviceTest, AnotherVersionAsksAndCancelUnloadsTheLibrary) {
  // A version other than the expected one makes the device ask the user. OK keeps the library
  // loaded and the device open, while Cancel unloads it and leaves the device closed.
  CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_version)(1072);
  struct Case {
    int answer;
    bool opened;
  };
  for (const Case c : {Case{mb::kIdOk, true}, Case{mb::kIdCancel, false}}) {
    ui_.message_boxes.clear();
    ui_.answer = c.answer;
    {
      const OldVelmoraDevice device(messagers_);
      EXPECT_EQ(device.IsOpen(), c.opened);
      EXPECT_EQ(IsVelmlinkLoaded(), c.opened);
      ASSERT_EQ(ui_.message_boxes.size(), 1u);
      EXPECT_EQ(ui_.message_boxes[0].text,
                "You have different version of Velmora DLL\nWork anyway?");
      EXPECT_EQ(ui_.message_boxes[0].caption, "Load Velmora DLL");
      EXPECT_EQ(ui_.message_boxes[0].style, mb::kOkCancel | mb::kIconQuestion);
    }
    // Even the device that stayed open unloads Velmlink when it goes out of scope.
    EXPECT_FALSE(IsVelmlinkLoaded()) << "an open device unloads at its end";
  }
}

TEST_F(OldVelmoraDeviceTest, WithoutTheLibraryNothingWorks) {
  const testing::LibraryPathOverride missing(kVelmlinkLibraryVariable,
                                             "/nonexistent/libvelmlink.so");
  OldVelmoraDevice device(messagers_);
  EXPECT_FALSE(device.IsOpen());
  Rect rect{0, 0, 720, 576};
  EXPECT_FALSE(device.Prepare(rect));
  EXPECT_FALSE(device.Clear());
  EXPECT_TRUE(OfferedBoardCommands(&device).empty());
}

TEST_F(OldVelmoraDeviceTest, PrepareClampsCutsAndTakesTheScalerOnlyWhenSmaller) {
  struct Case {
    Rect wanted;
    Rect accepted;
    bool scaler;
  };
  // Sizes above 720 by 576 are clamped to it. Smaller sizes are cut to a width that is a multiple
  // of 4 and an even height, so 703 by 501 becomes 700 by 500. Only a frame smaller than the
  // output also registers resource 5, named the scaler here.
  const Case cases[] = {
      {{0, 0, 721, 577}, {0, 0, 720, 576}, false},  // clamped to the output
      {{0, 0, 720, 576}, {0, 0, 720, 576}, false},
      {{0, 0, 700, 500}, {0, 0, 700, 500}, true},
      {{0, 0, 703, 501}, {0, 0, 700, 500}, true},  // width to a multiple of 4, height even
  };
  for (const Case& c : cases) {
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
    OldVelmoraDevice device(messagers_);
    Rect rect = c.wanted;
    ASSERT_TRUE(device.Prepare(rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, c.accepted.right);
    EXPECT_EQ(rect.bottom, c.accepted.bottom);
    const std::vector<std::intptr_t> still_scaler_bank_a = {2, 5, 0};
    const std::vector<std::intptr_t> still_bank_a = {2, 0};
    EXPECT_EQ(Registered(), c.scaler ? still_scaler_bank_a : still_bank_a);
    // RegisteredResources is a mask of 1 << resource. Resources 2, 5 and 0 give 4 + 32 + 1 = 0x25,
    // and 2 and 0 give 0x05.
    EXPECT_EQ(device.RegisteredResources(), c.scaler ? 0x25u : 0x05u);
    EXPECT_TRUE(device.UsesBankA());
    // Any other size is refused.
    std::vector<Pixel32> image(static_cast<std::size_t>(c.wanted.right * c.wanted.bottom) + 8);
    // A width 4 past the accepted size is refused; the image is large enough that the refusal
    // comes from the size, not from a short buffer.
    EXPECT_FALSE(device.Show(image, rect.right + 4, rect.bottom));
    // Release unregisters everything in a single vdc_unregister_all call and empties the mask.
    device.Release();
    EXPECT_EQ(Calls("vdc_unregister_all").size(), 1u);
    EXPECT_EQ(device.RegisteredResources(), 0u);
  }
}

TEST_F(OldVelmoraDeviceTest, TheBankFollowsTheSourceAndFallsBack) {
  struct Case {
    std::int32_t source;
    std::int32_t refused;  // a resource no program gives up, -1: none
    std::vector<std::intptr_t> registered;
    bool bank_a;
  };
  // Resource 2 is registered first in every case. vdc_source_b_get answering 2 picks bank A
  // (resource 0), and answering 1 picks bank B (resource 1). When the chosen bank's resource is
  // refused, it is asked for a second time and then the other bank is taken.
  const Case cases[] = {
      {2, -1, {2, 0}, true},
      {1, -1, {2, 1}, false},
      {2, 0, {2, 0, 0, 1}, false},  // bank A asked twice, then bank B
      {1, 1, {2, 1, 1, 0}, true},
  };
  for (const Case& c : cases) {
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_answer)("vdc_source_b_get", c.source);
    if (c.refused >= 0) {
      CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_register_answer)(c.refused, 0);
    }
    OldVelmoraDevice device(messagers_);
    Rect rect{0, 0, 720, 576};
    ASSERT_TRUE(device.Prepare(rect));
    EXPECT_EQ(Registered(), c.registered);
    EXPECT_EQ(device.UsesBankA(), c.bank_a);
  }
}

TEST_F(OldVelmoraDeviceTest, ABusyResourceIsAskedForOnceThroughTheBroadcast) {
  // Given up after the broadcast: the retry succeeds.
  CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_fail_next)("vdc_register", 0);
  {
    OldVelmoraDevice device(messagers_);
    Rect rect{0, 0, 720, 576};
    EXPECT_TRUE(device.Prepare(rect));
    // The broadcast belongs to the board command Prepare began.
    ASSERT_EQ(messagers_.broadcasts.size(), 1u);
    // Code 1 with bits 0x04, that is 1 << 2 for resource 2, goes out during the one command
    // Prepare begins.
    EXPECT_EQ(messagers_.broadcasts[0], (RecordingMessagers::Request{1u, 0x04u, 1}));
    EXPECT_EQ(Registered(), (std::vector<std::intptr_t>{2, 2, 0}));
  }
  // Kept: one broadcast, one retry, and Prepare fails.
  CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
  messagers_.broadcasts.clear();
  // When resource 2 is refused every time, Prepare gives up after one broadcast and one retry,
  // registers nothing else and leaves the mask empty.
  CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_register_answer)(2, 0);
  OldVelmoraDevice device(messagers_);
  Rect rect{0, 0, 720, 576};
  EXPECT_FALSE(device.Prepare(rect));
  EXPECT_EQ(messagers_.broadcasts.size(), 1u);
  EXPECT_EQ(Registered(), (std::vector<std::intptr_t>{2, 2}));
  EXPECT_EQ(device.RegisteredResources(), 0u);
}

// A small image whose every pixel differs, with partly transparent ones.
std::vector<Pixel32> PatternImage(std::int32_t width, std::int32_t height) {
  std::vector<Pixel32> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < image.size(); ++i) {
    const auto v = static_cast<std::uint32_t>(i * 2654435761U);
    // Every third pixel is fully transparent, and the others take their alpha from the top byte of
    // the product.
    image[i] = (v & 0x00FFFFFFU) | ((i % 3 == 0 ? 0U : (v >> 24)) << 24);
  }
  return image;
}

TEST_F(OldVelmoraDeviceTest, ShownFieldsMatchTheBoardLayout) {
  for (const std::int32_t source : {2, 1}) {  // bank A, then bank B
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_answer)("vdc_source_b_get", source);
    OldVelmoraDevice device(messagers_);
    Rect rect{0, 0, 720, 576};
    ASSERT_TRUE(device.Prepare(rect));
    const bool bank_a = source == 2;
    ASSERT_EQ(device.UsesBankA(), bank_a);
    const std::vector<Pixel32> image = PatternImage(720, 576);
    ASSERT_TRUE(device.Show(image, 720, 576));

    std::vector<Pixel32> expected_image = image;
    // For bank A the device sends each alpha as 255 minus itself, while bank B gets it unchanged.
    // Smoothing then runs on the whole frame before it is split into fields.
    if (bank_a) {
      for (Pixel32& pixel : expected_image) {
        pixel = (pixel & 0xFFFFFFU) | ((255U - (pixel >> 24)) << 24);
      }
    }
    SmoothImageForBoard(expected_image, 720, 576);
    // The first field takes rows 0, 2, 4 and so on from the top, the second rows 1, 3, 5 and so
    // on. The transfer length is the first field's packed size.
    const auto first = ReferenceField(FieldLines(expected_image, 720, 576, 0));
    const auto second = ReferenceField(FieldLines(expected_image, 720, 576, 1));
    const Transfer transfer = LastTransfer();
    EXPECT_EQ(transfer.length, static_cast<std::intptr_t>(first.size()));
    EXPECT_EQ(transfer.first, first);
    EXPECT_EQ(transfer.second, second);
    EXPECT_EQ(transfer.bank_b, bank_a ? 0 : 1);
    // The device must work on a copy; otherwise the inversion and smoothing would change the
    // caller's pixels.
    EXPECT_EQ(image, PatternImage(720, 576)) << "the caller's image is left as it was";

    // A full frame: the bank's mixer, its window off, then the blend.
    const auto calls = Calls();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name.starts_with("vdc_mixer") ||
          calls[i].name == "vdc_input_set_enabled_window" ||
          calls[i].name == "vdc_input_set_scale") {
        names.push_back(calls[i].name);
      }
    }
    EXPECT_EQ(names, (std::vector<std::string>{bank_a ? "vdc_mixer_a_set" : "vdc_mixer_b_set",
                                               "vdc_input_set_enabled_window",
                                               "vdc_mixer_blender_set", "vdc_mixer_alpha_set"}));
    const auto window = Calls("vdc_input_set_enabled_window");
    // At full size the window is turned off (0), using window 5 with bank A and window 6 with bank
    // B.
    EXPECT_EQ(window[0].arguments[0], bank_a ? 5 : 6);
    EXPECT_EQ(window[0].arguments[1], 0);
    EXPECT_EQ(Calls("vdc_mixer_blender_set")[0].arguments[0], 2);
    // Showing adds bit 0x10 to the registered mask.
    EXPECT_EQ(device.RegisteredResources() & 0x10u, 0x10u);
  }
}

TEST_F(OldVelmoraDeviceTest, ASmallerFrameIsScaledAndCentred) {
  struct Case {
    std::int32_t width, height;
    std::intptr_t x, y;
  };
  // A smaller frame is centred, with x rounded down to a multiple of 4. For 700 by 500,
  // (720-700)/2 = 10 is cut to 8 and (576-500)/2 = 38. A 4 by 2 frame gives 358, cut to 356, and
  // 286.
  const Case cases[] = {{700, 500, 8, 38}, {360, 288, 180, 144}, {4, 2, 356, 286}};
  for (const Case& c : cases) {
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
    OldVelmoraDevice device(messagers_);
    Rect rect{0, 0, c.width, c.height};
    ASSERT_TRUE(device.Prepare(rect));
    ASSERT_TRUE(device.Show(PatternImage(c.width, c.height), c.width, c.height));
    const auto scale = Calls("vdc_input_set_scale");
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].arguments[0], c.x);
    EXPECT_EQ(scale[0].arguments[1], c.y);
    EXPECT_EQ(scale[0].arguments[2], c.width);
    EXPECT_EQ(scale[0].arguments[3], c.height);
    const auto window = Calls("vdc_input_set_enabled_window");
    EXPECT_EQ(window[0].arguments[0], 5);
    // A scaled frame turns window 5 on; without a source answer set, bank A is used, as the
    // earlier Prepare test also shows.
    EXPECT_EQ(window[0].arguments[1], 1);
    EXPECT_EQ(Calls("vdc_mixer_a_set").size(), 1u);
  }
}

TEST_F(OldVelmoraDeviceTest, ClearSendsTransparentBlackInEveryLine) {
  for (const std::int32_t source : {2, 1}) {
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_reset)();
    CAPTRIX_STAND_IN_CALL(library_, velmlink_standin_set_answer)("vdc_source_b_get", source);
    OldVelmoraDevice device(messagers_);
    Rect rect{0, 0, 720, 576};
    ASSERT_TRUE(device.Prepare(rect));
    ASSERT_TRUE(device.Clear());
    // Bank A gets pixel value 0 and bank B gets kTransparentPixel, matching the alpha inversion
    // Show applies on bank A. 288 identical lines fill each field of a 576-line frame.
    const std::vector<Pixel32> row(720, source == 2 ? 0U : kTransparentPixel);
    std::vector<std::uint8_t> line(720 * 3);
    RgbaToBoardYuv(row, 720, line);
    const auto expected = ReferenceField(std::vector<std::vector<std::uint8_t>>(288, line));
    const Transfer transfer = LastTransfer();
    EXPECT_EQ(transfer.first, expected);
    EXPECT_EQ(transfer.second, expected);
  }
}

TEST_F(OldVelmoraDeviceTest, SettingsLoadCheckedAndSaveInTheirOrder) {
  OldVelmoraDevice device(messagers_);
  // With an empty store every setting takes its default, such as RollDuration 3.0 and RollCenter
  // 50.
  device.LoadSettings();
  EXPECT_EQ(device.Settings().TitleShowType, 1);
  EXPECT_EQ(device.Settings().RollDuration, 3.0);
  EXPECT_EQ(device.Settings().RollCenter, 50);
  EXPECT_EQ(device.Settings().PauseCrawlPos, 50);

  // Stored values are checked on load. Leading spaces are accepted in a duration, and "nan" falls
  // back to the default. SkipSown 150 is cut to 100, and SkipLeft stored as 0xFFFFFFFB reads as -5
  // and is raised to 0.
  store_.values["VELMORA/RollDuration"] = std::string("  2.25");
  store_.values["VELMORA/CrawlDuration"] = std::string("nan");
  store_.values["VELMORA/SkipSown"] = std::uint32_t{150};
  store_.values["VELMORA/SkipLeft"] = std::uint32_t{0xFFFFFFFB};  // -5
  store_.values["VELMORA/CrawlType"] = std::uint32_t{1};
  store_.values["VELMORA/PauseRoll"] = std::uint32_t{7};
  device.LoadSettings();
  EXPECT_EQ(device.Settings().RollDuration, 2.25);
  EXPECT_EQ(device.Settings().CrawlDuration, 3.0) << "not a number: the default";
  EXPECT_EQ(device.Settings().SkipSown, 100);
  EXPECT_EQ(device.Settings().SkipLeft, 0);
  EXPECT_EQ(device.Settings().CrawlType, 1);
  EXPECT_TRUE(device.Settings().PauseRoll);

  store_.values.clear();
  device.Settings().RollDuration = 0.5;
  device.Settings().PauseCrawl = true;
  device.SaveSettings();
  // SaveSettings writes 15 values, with durations as text with six decimals and flags as 0 or 1.
  EXPECT_EQ(store_.values.size(), 15u);
  EXPECT_EQ(std::get<std::string>(store_.values["VELMORA/RollDuration"]), "0.500000");
  EXPECT_EQ(std::get<std::string>(store_.values["VELMORA/CrawlDuration"]), "3.000000");
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["VELMORA/SkipSown"]), 100u);
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["VELMORA/PauseCrawl"]), 1u);
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["VELMORA/TitleShowType"]), 1u);
}

TEST(DurationTextTest, ReadAndWrittenWithAPointWhateverTheLocale) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // ParseDuration reads a leading number after any spaces and ignores what follows, as in " 1.5s".
  // Infinities, NaN, empty or non-numeric text and out-of-range values like 1e999 give no value.
  const Case cases[] = {{"3.0", 3.0},       {"3.000000", 3.0},     {" 1.5s", 1.5},
                        {"+4", 4.0},        {"inf", std::nullopt}, {"-nan", std::nullopt},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"1e999", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDuration(c.text), c.value) << c.text;
  }
  EXPECT_EQ(FormatDuration(2.5), "2.500000");
  EXPECT_EQ(FormatDuration(10.0), "10.000000");

  // Under a locale whose decimal mark is a comma, the stored text is the
  // same.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr) {
    GTEST_SKIP() << "no German locale here";
  }
  const std::string formatted = FormatDuration(2.5);
  const std::optional<double> parsed = ParseDuration("2.5");
  // The locale is restored before the checks, so a failing expectation cannot leave it set for
  // later tests.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(formatted, "2.500000");
  EXPECT_EQ(parsed, 2.5);
}

}  // namespace
}  // namespace captrix
