#include "board/yuv/yuv_conversion.h"

#include <array>
#include <stdexcept>

namespace captrix {
namespace {

constexpr double kRedWeight = 0.2991197;
constexpr double kGreenWeight = 0.584945;
constexpr double kBlueWeight = 0.115935;
constexpr double kCrDivisor = 1.375;     // 11/8
constexpr double kCbDivisor = 1.734375;  // 111/64

constexpr std::uint8_t ByteOf(double value) {
  if (value < 0.5) {
    return 0;
  }
  if (value >= 254.5) {
    return 255;
  }
  return static_cast<std::uint8_t>(value + 0.499);
}

// Each channel's share of the luma, so that a pixel's luma is three look-ups
// added in the formula's order (the same products, the same sums).
struct LumaTables {
  std::array<double, 256> red{};
  std::array<double, 256> green{};
  std::array<double, 256> blue{};
};

constexpr LumaTables MakeLumaTables() {
  LumaTables tables;
  for (int value = 0; value < 256; ++value) {
    tables.red[static_cast<std::size_t>(value)] = kRedWeight * value;
    tables.green[static_cast<std::size_t>(value)] = kGreenWeight * value;
    tables.blue[static_cast<std::size_t>(value)] = kBlueWeight * value;
  }
  return tables;
}

// A chroma byte for each difference of a colour and the luma, -255..255.
using ChromaTable = std::array<std::uint8_t, 511>;

constexpr ChromaTable MakeChromaTable(double divisor) {
  ChromaTable table{};
  for (int difference = -255; difference <= 255; ++difference) {
    table[static_cast<std::size_t>(difference + 255)] = ByteOf(difference / divisor + 128.0);
  }
  return table;
}

constexpr LumaTables kLuma = MakeLumaTables();
constexpr ChromaTable kCr = MakeChromaTable(kCrDivisor);
constexpr ChromaTable kCb = MakeChromaTable(kCbDivisor);

std::int32_t Blue(Pixel32 pixel) {
  return static_cast<std::int32_t>(pixel & 0xFF);
}
std::int32_t Green(Pixel32 pixel) {
  return static_cast<std::int32_t>((pixel >> 8) & 0xFF);
}
std::int32_t Red(Pixel32 pixel) {
  return static_cast<std::int32_t>((pixel >> 16) & 0xFF);
}
std::int32_t Opacity(Pixel32 pixel) {
  return 255 - static_cast<std::int32_t>(pixel >> 24);
}

std::int32_t Luma(Pixel32 pixel) {
  return ByteOf(kLuma.red[static_cast<std::size_t>(Red(pixel))] +
                kLuma.green[static_cast<std::size_t>(Green(pixel))] +
                kLuma.blue[static_cast<std::size_t>(Blue(pixel))]);
}

std::int32_t Cr(Pixel32 pixel, std::int32_t luma) {
  return kCr[static_cast<std::size_t>(Red(pixel) - luma + 255)];
}
std::int32_t Cb(Pixel32 pixel, std::int32_t luma) {
  return kCb[static_cast<std::size_t>(Blue(pixel) - luma + 255)];
}

// The limited lumas and the chroma averages of a pixel pair.
struct PairValues {
  std::int32_t y0;
  std::int32_t y1;
  std::uint8_t cb;
  std::uint8_t cr;
};

PairValues ConvertPair(Pixel32 p0, Pixel32 p1) {
  std::int32_t y0 = Luma(p0);
  std::int32_t y1 = Luma(p1);
  LimitPair(y0, y1, kLumaPairLimit);
  return PairValues{y0, y1, static_cast<std::uint8_t>((Cb(p0, y0) + Cb(p1, y1)) >> 1),
                    static_cast<std::uint8_t>((Cr(p0, y0) + Cr(p1, y1)) >> 1)};
}

void RequireRoom(std::span<const Pixel32> row, std::int32_t pixels, std::size_t out_size,
                 std::size_t out_needed) {
  if (pixels < 0 || row.size() < static_cast<std::size_t>(pixels) || out_size < out_needed) {
    throw std::length_error("a row or its output is shorter than the width");
  }
}

}  // namespace

std::uint8_t YuvByte(double value) {
  return ByteOf(value);
}

void LimitPair(std::int32_t& p, std::int32_t& q, std::int32_t limit) {
  const std::int32_t difference = p - q;
  if (difference < -limit) {
    const std::int32_t k = (-difference - limit) / 2;
    p += k;
    q -= k;
  } else if (difference > limit) {
    const std::int32_t k = (difference - limit) / 2;
    p -= k;
    q += k;
  }
}

std::uint8_t LumaOf(Pixel32 pixel) {
  return static_cast<std::uint8_t>(Luma(pixel));
}

std::uint8_t CrOf(Pixel32 pixel, std::int32_t luma) {
  return static_cast<std::uint8_t>(Cr(pixel, luma));
}

std::uint8_t CbOf(Pixel32 pixel, std::int32_t luma) {
  return static_cast<std::uint8_t>(Cb(pixel, luma));
}

void RgbaToBoardYuv(std::span<const Pixel32> row, std::int32_t width, std::span<std::uint8_t> out) {
  const std::int32_t pixels = width > 0 ? width & ~3 : 0;
  RequireRoom(row, pixels, out.size(), static_cast<std::size_t>(pixels) * 3);
  std::uint8_t* group = out.data();
  for (std::int32_t x = 0; x < pixels; x += 4, group += 12) {
    const Pixel32* p = row.data() + x;
    const PairValues first = ConvertPair(p[0], p[1]);
    const PairValues second = ConvertPair(p[2], p[3]);
    std::int32_t a0 = Opacity(p[0]);
    std::int32_t a1 = Opacity(p[1]);
    std::int32_t a2 = Opacity(p[2]);
    std::int32_t a3 = Opacity(p[3]);
    LimitPair(a0, a1, kAlphaPairLimit);
    LimitPair(a2, a3, kAlphaPairLimit);
    group[0] = first.cb;
    group[1] = static_cast<std::uint8_t>(first.y0);
    group[2] = static_cast<std::uint8_t>(a0);
    group[3] = static_cast<std::uint8_t>(second.y1);
    group[4] = first.cr;
    group[5] = static_cast<std::uint8_t>(first.y1);
    group[6] = second.cr;
    group[7] = static_cast<std::uint8_t>(a1);
    group[8] = second.cb;
    group[9] = static_cast<std::uint8_t>(second.y0);
    group[10] = static_cast<std::uint8_t>(a2);
    group[11] = static_cast<std::uint8_t>(a3);
  }
}

void RgbaToYuvWithAlpha(std::span<const Pixel32> row, std::int32_t width,
                        std::span<std::uint8_t> yuv, std::span<std::uint8_t> alpha) {
  const std::int32_t pixels = width > 0 ? width & ~1 : 0;
  RequireRoom(row, pixels, yuv.size(), static_cast<std::size_t>(pixels) * 2);
  RequireRoom(row, pixels, alpha.size(), static_cast<std::size_t>(pixels));
  std::uint8_t* out = yuv.data();
  std::uint8_t* opacity = alpha.data();
  for (std::int32_t x = 0; x < pixels; x += 2, out += 4, opacity += 2) {
    const Pixel32* p = row.data() + x;
    const PairValues pair = ConvertPair(p[0], p[1]);
    std::int32_t a0 = Opacity(p[0]);
    std::int32_t a1 = Opacity(p[1]);
    LimitPair(a0, a1, kAlphaPairLimit);
    out[0] = pair.cb;
    out[1] = static_cast<std::uint8_t>(pair.y0);
    out[2] = pair.cr;
    out[3] = static_cast<std::uint8_t>(pair.y1);
    opacity[0] = static_cast<std::uint8_t>(a0);
    opacity[1] = static_cast<std::uint8_t>(a1);
  }
}

void RgbaToYuv(std::span<const Pixel32> row, std::int32_t width, std::span<std::uint8_t> yuv) {
  const std::int32_t pixels = width > 0 ? width & ~1 : 0;
  RequireRoom(row, pixels, yuv.size(), static_cast<std::size_t>(pixels) * 2);
  std::uint8_t* out = yuv.data();
  for (std::int32_t x = 0; x < pixels; x += 2, out += 4) {
    const PairValues pair =
        ConvertPair(row[static_cast<std::size_t>(x)], row[static_cast<std::size_t>(x) + 1]);
    out[0] = pair.cb;
    out[1] = static_cast<std::uint8_t>(pair.y0);
    out[2] = pair.cr;
    out[3] = static_cast<std::uint8_t>(pair.y1);
  }
}

}  // namespace captrix
