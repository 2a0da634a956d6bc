/*
 * Checks the conversion between a colour word and three integer components, in both directions,
 * for each numbered colour mode. Modes 0 to 2 are the three orderings of the red, green and blue
 * bytes. Modes 9 to 11, 12 to 14 and 15 to 17 each give the HLS, HSV and HSL components in three
 * orders, with hue up to 359 and the other two as percentages. The small helper fills its outputs
 * with -7 first, so a mode that writes nothing shows. The RGB modes are checked for an exact round
 * trip over every colour; the others are checked against a table of worked values.
 */
#include "effect_ui/colour_models/colour_models.h"

#include <gtest/gtest.h>

#include <array>

namespace captrix {
namespace {

struct Components {
  std::int32_t a1;
  std::int32_t a2;
  std::int32_t a3;
  // Defaulted equality lets EXPECT_EQ compare all three components at once.
  bool operator==(const Components&) const = default;
};

Components ToModel(std::uint32_t colour, ColorMode mode) {
  // -7 lies outside every mode's range, so it marks an output the conversion left untouched.
  Components out{-7, -7, -7};
  ColorToModel(colour, mode, out.a1, out.a2, out.a3);
  return out;
}

TEST(ColorToModelTest, GivesTheComponentsOfTheNamedCases) {
  struct Case {
    std::uint32_t colour;
    ColorMode mode;
    Components expected;
  };
  // The RGB orders rotate the bytes: mode 1 turns 0x123456 into 0x34, 0x56, 0x12, which is one
  // place left, and mode 2 turns it into 0x56, 0x12, 0x34, which is two places.
  const Case cases[] = {
      {0xFF0000, 9, {0, 50, 100}},    // pure red: H 0, L 50, S 100
      {0x0000FF, 9, {240, 50, 100}},  // pure blue
      {0xFFFFFF, 9, {0, 100, 0}},     // white
      {0xFF000A, 9, {359, 50, 100}},  // -1 truncated towards zero, then 360 added
      {0xFFFEFE, 12, {0, 0, 100}},    // HSV: saturation rounds to 0, so hue 0
      {0x7F000000, 9, {0, 0, 0}},     // the transparency byte is ignored
      {0x123456, 0, {0x12, 0x34, 0x56}}, {0x123456, 1, {0x34, 0x56, 0x12}},
      {0x123456, 2, {0x56, 0x12, 0x34}}, {0xFF0000, 10, {50, 0, 100}},  // L H S
      {0xFF0000, 11, {100, 0, 50}},                                     // S H L
      {0x00FF00, 13, {100, 120, 100}},                                  // S H V
      {0x0000FF, 14, {100, 240, 100}},                                  // V H S
      {0xFF0000, 15, {0, 100, 50}},                                     // H S L
      {0xFF0000, 16, {100, 0, 50}},      {0xFF0000, 17, {50, 0, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToModel(c.colour, c.mode), c.expected) << std::hex << c.colour << " mode " << c.mode;
  }
}

TEST(ModelToColorTest, GivesTheColoursOfTheNamedCases) {
  struct Case {
    ColorMode mode;
    Components in;
    std::uint32_t expected;
  };
  // Out-of-range inputs are clamped to the mode's range before converting: in mode 0, 300 becomes
  // 255 and -5 becomes 0, with 128 kept, giving 0xFF0080.
  const Case cases[] = {
      {12, {120, 100, 100}, 0x00FF00},   {15, {0, 100, 50}, 0xFF0000},
      {0, {300, -5, 128}, 0xFF0080},  // clamped
      {1, {0x34, 0x56, 0x12}, 0x123456}, {2, {0x56, 0x12, 0x34}, 0x123456},
      {9, {400, 150, -3}, 0xFFFFFF},  // clamped to 359, 100, 0: grey of L 100
      {10, {50, 0, 100}, 0xFF0000},      {11, {100, 0, 50}, 0xFF0000},
      {13, {100, 120, 100}, 0x00FF00},   {14, {100, 240, 100}, 0x0000FF},
      {16, {100, 0, 50}, 0xFF0000},      {17, {50, 0, 100}, 0xFF0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelToColor(c.mode, c.in.a1, c.in.a2, c.in.a3), c.expected) << "mode " << c.mode;
  }
}

TEST(ColorModesTest, ModesWithoutAModelGiveNothingAndWriteNothing) {
  // The modes between the families (3 to 8), 18 and very large values all give 0 and leave the
  // outputs at -7.
  for (const ColorMode mode : {3u, 4u, 5u, 6u, 7u, 8u, 18u, 1000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(ModelToColor(mode, 255, 255, 255), 0u) << mode;
    EXPECT_EQ(ToModel(0x123456, mode), (Components{-7, -7, -7})) << mode;
  }
}

TEST(ColorModesTest, EveryRgbColourComesBackInEveryRgbMode) {
  // Each RGB mode runs over all 16,777,216 colours. Failures are counted instead of asserted one
  // by one, so a broken mode gives a single failure line with its count.
  for (ColorMode mode = 0; mode < 3; ++mode) {
    std::uint32_t failures = 0;
    for (std::uint32_t colour = 0; colour <= 0xFFFFFF; ++colour) {
      std::int32_t a1 = 0;
      std::int32_t a2 = 0;
      std::int32_t a3 = 0;
      ColorToModel(colour, mode, a1, a2, a3);
      failures += ModelToColor(mode, a1, a2, a3) != colour ? 1 : 0;
    }
    EXPECT_EQ(failures, 0u) << "mode " << mode;
  }
}

// Worked out apart from this code, from the formulas in single and double
// precision as they stand. HLS and HSV lose information by design: no
// round trip is expected.
TEST(ColorModesTest, HlsAndHsvMatchTheGoldenTable) {
  struct ToModelRow {
    std::uint32_t colour;
    Components hls;
    Components hsv;
  };
  const ToModelRow to_model[] = {
      {0x000000, {0, 0, 0}, {0, 0, 0}},
      {0xFFFFFF, {0, 100, 0}, {0, 0, 100}},
      {0xFF0000, {0, 50, 100}, {0, 100, 100}},
      {0x00FF00, {120, 50, 100}, {120, 100, 100}},
      {0x0000FF, {240, 50, 100}, {240, 100, 100}},
      {0xFF000A, {359, 50, 100}, {359, 100, 100}},
      {0xFFFEFE, {0, 100, 100}, {0, 0, 100}},
      {0x808080, {0, 50, 0}, {0, 0, 50}},
      {0x123456, {211, 20, 65}, {211, 79, 34}},
      {0xC0FFEE, {164, 88, 100}, {164, 25, 100}},
      {0x7F3F1F, {20, 31, 61}, {20, 76, 50}},
      {0x01FE80, {150, 50, 99}, {150, 100, 100}},
      {0x3366CC, {221, 50, 60}, {221, 75, 80}},
      {0xFFCC00, {48, 50, 100}, {48, 100, 100}},
      {0x8000FF, {270, 50, 100}, {270, 100, 100}},
      {0x0A0B0C, {211, 4, 9}, {211, 17, 5}},
  };
  // Each colour is checked in mode 9 (H, L, S) and mode 12 (H, S, V). 0xFFFEFE shows where the two
  // differ: its HLS saturation is 100, while its HSV saturation rounds to 0.
  for (const ToModelRow& row : to_model) {
    EXPECT_EQ(ToModel(row.colour, 9), row.hls) << std::hex << row.colour;
    EXPECT_EQ(ToModel(row.colour, 12), row.hsv) << std::hex << row.colour;
  }
  struct ToColorRow {
    Components in;  // H, L, S for HLS; H, S, V for HSV
    std::uint32_t hls;
    std::uint32_t hsv;
  };
  const ToColorRow to_color[] = {
      {{0, 50, 100}, 0xFF0000, 0xFF7F7F},   {{120, 50, 100}, 0x00FF00, 0x7FFF7F},
      {{240, 50, 100}, 0x0000FF, 0x7F7FFF}, {{30, 75, 40}, 0xD9BFA6, 0x66401A},
      {{200, 25, 60}, 0x1A4D66, 0x738C99},  {{359, 99, 1}, 0xFCFCFC, 0x030000},
      {{60, 50, 50}, 0xBFBF40, 0x7F8040},   {{300, 10, 90}, 0x300330, 0xE6CFE5},
      {{90, 100, 100}, 0xFFFFFF, 0x7FFF00}, {{15, 0, 70}, 0x000000, 0xB3B3B3},
      {{181, 51, 49}, 0x45BDBF, 0x3D7C7D},
  };
  // The same three numbers go into both modes. {0, 50, 100} is pure red as H, L, S, but as H, S, V
  // it is 50 percent saturation at full value, 0xFF7F7F.
  for (const ToColorRow& row : to_color) {
    EXPECT_EQ(ModelToColor(9, row.in.a1, row.in.a2, row.in.a3), row.hls) << row.in.a1;
    EXPECT_EQ(ModelToColor(12, row.in.a1, row.in.a2, row.in.a3), row.hsv) << row.in.a1;
  }
}

TEST(ColorModesTest, FieldMaximaFollowTheModesTheFieldsShow) {
  // Each entry of kColorModeMaxima is the maximum of its mode's first component. The entries at a
  // family's first mode and the two after it are therefore the ranges of that mode's three fields:
  // for mode 9 they are H, L and S of modes 9, 10 and 11.
  const auto maxima = [](ColorMode mode) {
    return std::array<std::int32_t, 3>{kColorModeMaxima[mode], kColorModeMaxima[mode + 1],
                                       kColorModeMaxima[mode + 2]};
  };
  for (const ColorMode mode : {0u, 1u, 2u}) {
    EXPECT_EQ(maxima(mode), (std::array<std::int32_t, 3>{255, 255, 255}));
  }
  for (const ColorMode mode : {9u, 12u, 15u}) {
    EXPECT_EQ(maxima(mode), (std::array<std::int32_t, 3>{359, 100, 100}));
  }
}

}  // namespace
}  // namespace captrix
