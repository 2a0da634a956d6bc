#pragma once

// The font and glyph records of the graphics platform, laid out byte for
// byte as the platform defines them: documents store logical fonts as they
// stand, and glyph outlines come in the platform's native record format.

#include <cstddef>
#include <cstdint>

namespace captrix {

// Character sets of a logical font (lfCharSet).
inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kSymbolCharset = 2;
inline constexpr std::uint8_t kRussianCharset = 204;

inline constexpr std::size_t kLfFaceSize = 32;

// A logical font: what a caller asks for.
struct LOGFONTA {
  std::int32_t lfHeight = 0;  // < 0: character (em) height; > 0: cell height; 0: default
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;  // 0 default, 400 normal, 700 bold
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[kLfFaceSize] = {};  // zero-terminated
};
static_assert(sizeof(LOGFONTA) == 60);

// Metrics of a created font, in pixels.
struct TEXTMETRICA {
  std::int32_t tmHeight = 0;
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmInternalLeading = 0;
  std::int32_t tmExternalLeading = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;
  std::int32_t tmWeight = 0;
  std::int32_t tmOverhang = 0;
  std::int32_t tmDigitizedAspectX = 0;
  std::int32_t tmDigitizedAspectY = 0;
  std::uint8_t tmFirstChar = 0;
  std::uint8_t tmLastChar = 0;
  std::uint8_t tmDefaultChar = 0;
  std::uint8_t tmBreakChar = 0;
  std::uint8_t tmItalic = 0;
  std::uint8_t tmUnderlined = 0;
  std::uint8_t tmStruckOut = 0;
  std::uint8_t tmPitchAndFamily = 0;
  std::uint8_t tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICA) == 56);

// tmPitchAndFamily bits.
inline constexpr std::uint8_t kTmpfVariablePitch = 0x01;
inline constexpr std::uint8_t kTmpfVector = 0x02;
inline constexpr std::uint8_t kTmpfTrueType = 0x04;
inline constexpr std::uint8_t kFamilyRoman = 0x10;
inline constexpr std::uint8_t kFamilySwiss = 0x20;
inline constexpr std::uint8_t kFamilyModern = 0x30;

// A 16.16 fixed-point value: integer part in `value`, fraction in `fract`.
struct FIXED {
  std::uint16_t fract = 0;
  std::int16_t value = 0;

  constexpr std::int32_t ToInt32() const { return value * 65536 + fract; }
  static constexpr FIXED FromInt32(std::int32_t v) {
    const auto bits = static_cast<std::uint32_t>(v);
    return FIXED{static_cast<std::uint16_t>(bits & 0xFFFF),
                 static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16))};
  }
  constexpr bool operator==(const FIXED&) const = default;
};
static_assert(sizeof(FIXED) == 4);

// A 2x2 transform of 16.16 values: (x, y) maps to
// (x * eM11 + y * eM21, x * eM12 + y * eM22).
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
  constexpr bool operator==(const MAT2&) const = default;
};
static_assert(sizeof(MAT2) == 16);

inline constexpr MAT2 kIdentityMatrix{FIXED{0, 1}, FIXED{0, 0}, FIXED{0, 0}, FIXED{0, 1}};

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Placement of one glyph, in pixels, y upwards: the black box's upper-left
// corner relative to the pen position and the advance of the pen.
struct GLYPHMETRICS {
  std::uint32_t gmBlackBoxX = 0;
  std::uint32_t gmBlackBoxY = 0;
  POINT gmptGlyphOrigin;
  std::int16_t gmCellIncX = 0;
  std::int16_t gmCellIncY = 0;
};
static_assert(sizeof(GLYPHMETRICS) == 20);

// Widths of one character: A the space before its black box, B the box,
// C the space after; A + B + C is the advance.
struct ABC {
  std::int32_t abcA = 0;
  std::uint32_t abcB = 0;
  std::int32_t abcC = 0;
};

// The native outline format: a run of polygons, each a TTPOLYGONHEADER
// followed by TTPOLYCURVE records up to its byte count. Points are 16.16
// pixels, y upwards. A polygon ends implicitly at its start point: the last
// curve's points stop short of it.
struct POINTFX {
  FIXED x;
  FIXED y;
};
static_assert(sizeof(POINTFX) == 8);

struct TTPOLYGONHEADER {
  std::uint32_t cb = 0;  // bytes of this polygon, header included
  std::uint32_t dwType = 0;
  POINTFX pfxStart;
};
static_assert(sizeof(TTPOLYGONHEADER) == 16);

// A curve record: wType and cpfx, then cpfx POINTFX.
inline constexpr std::size_t kTtPolyCurveHeaderSize = 4;

inline constexpr std::uint32_t TT_POLYGON_TYPE = 24;
inline constexpr std::uint16_t TT_PRIM_LINE = 1;     // each point ends a straight segment
inline constexpr std::uint16_t TT_PRIM_QSPLINE = 2;  // quadratic B-spline, implied midpoints
inline constexpr std::uint16_t TT_PRIM_CSPLINE = 3;  // cubic Beziers: control, control, end

// Glyph outline request formats.
inline constexpr std::uint32_t GGO_NATIVE = 2;

// What the outline and metrics calls return on failure.
inline constexpr std::uint32_t kGdiError = 0xFFFFFFFF;

}  // namespace captrix
