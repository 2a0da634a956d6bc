#include "board/yuv/yuv_conversion.h"

#include <algorithm>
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

// The luma as the formula gives it in floating point, made a byte. Rarely
// needed, so kept out of the converters' loops.
[[gnu::noinline]] std::int32_t LumaInFloatingPoint(Pixel32 pixel) {
  return ByteOf(kLuma.red[static_cast<std::size_t>(Red(pixel))] +
                kLuma.green[static_cast<std::size_t>(Green(pixel))] +
                kLuma.blue[static_cast<std::size_t>(Blue(pixel))]);
}

// The same in integers. The weights have seven decimals, so 10^7 x luma is
// the integer n below and every rounding threshold k - 0.499 (and 254.5) is
// one too: away from a threshold the floating-point sum, whose error is far
// below 10^-7, falls on the same side as n. Exactly on one, the
// floating-point result decides.
[[gnu::always_inline]] inline std::int32_t Luma(Pixel32 pixel) {
  const auto r = static_cast<std::uint32_t>(Red(pixel));
  const auto g = static_cast<std::uint32_t>(Green(pixel));
  const auto b = static_cast<std::uint32_t>(Blue(pixel));
  const std::uint32_t n = 2991197 * r + 5849450 * g + 1159350 * b;  // below 2^32
  const std::uint32_t biased = n + 4990000;
  const std::uint32_t luma = biased / 10000000;
  if (biased - luma * 10000000 == 0 || n == 2545000000u) {
    return LumaInFloatingPoint(pixel);
  }
  return n > 2545000000u ? 255 : static_cast<std::int32_t>(luma);
}

// Pixels whose lumas are worked out together, on the stack: a multiple of
// 4 so that the board's groups never straddle two runs.
constexpr std::size_t kRun = 256;

// The byte lumas of `count` pixels (at most kRun). The first loop is plain
// integer arithmetic the compiler runs several pixels at a time; a run
// holding a pixel on a rounding threshold is done again pixel by pixel.
void LumasOf(const Pixel32* __restrict pixels, std::size_t count, std::uint8_t* __restrict lumas) {
  std::uint32_t on_threshold = 0;
  for (std::size_t x = 0; x < count; ++x) {
    const Pixel32 p = pixels[x];
    const std::uint32_t n =
        2991197u * ((p >> 16) & 0xFF) + 5849450u * ((p >> 8) & 0xFF) + 1159350u * (p & 0xFF);
    const std::uint32_t biased = n + 4990000u;
    const std::uint32_t luma = biased / 10000000u;
    on_threshold |= static_cast<std::uint32_t>(biased - luma * 10000000u == 0) |
                    static_cast<std::uint32_t>(n == 2545000000u);
    lumas[x] = static_cast<std::uint8_t>(n > 2545000000u ? 255u : luma);
  }
  if (on_threshold != 0) {
    for (std::size_t x = 0; x < count; ++x) {
      lumas[x] = static_cast<std::uint8_t>(Luma(pixels[x]));
    }
  }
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

// Pulls a pair together (see LimitPair), without branches.
[[gnu::always_inline]] inline void Limit(std::int32_t& p, std::int32_t& q, std::int32_t limit) {
  const std::int32_t difference = p - q;
  const std::int32_t sign = (difference > 0) - (difference < 0);
  const std::int32_t excess = difference * sign - limit;
  const std::int32_t k = (excess > 0 ? excess : 0) / 2;
  p -= sign * k;
  q += sign * k;
}

[[gnu::always_inline]] inline PairValues ConvertPair(Pixel32 p0, Pixel32 p1,
                                                     const std::uint8_t* lumas) {
  std::int32_t y0 = lumas[0];
  std::int32_t y1 = lumas[1];
  Limit(y0, y1, kLumaPairLimit);
  return PairValues{y0, y1, static_cast<std::uint8_t>((Cb(p0, y0) + Cb(p1, y1)) >> 1),
                    static_cast<std::uint8_t>((Cr(p0, y0) + Cr(p1, y1)) >> 1)};
}

void RequireRoom(std::span<const Pixel32> row, std::size_t pixels, std::size_t out_size,
                 std::size_t out_needed) {
  if (row.size() < pixels || out_size < out_needed) {
    throw std::length_error("a row or its output is shorter than the width");
  }
}

}  // namespace

std::uint8_t YuvByte(double value) {
  return ByteOf(value);
}

void LimitPair(std::int32_t& p, std::int32_t& q, std::int32_t limit) {
  Limit(p, q, limit);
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
  const std::size_t pixels = width > 0 ? static_cast<std::size_t>(width) & ~std::size_t{3} : 0;
  RequireRoom(row, pixels, out.size(), pixels * 3);
  std::array<std::uint8_t, kRun> lumas;
  std::uint8_t* group = out.data();
  for (std::size_t start = 0; start < pixels; start += kRun) {
    const std::size_t count = std::min(kRun, pixels - start);
    const Pixel32* run = row.data() + start;
    LumasOf(run, count, lumas.data());
    for (std::size_t x = 0; x < count; x += 4, group += 12) {
      const Pixel32* p = run + x;
      const PairValues first = ConvertPair(p[0], p[1], lumas.data() + x);
      const PairValues second = ConvertPair(p[2], p[3], lumas.data() + x + 2);
      std::int32_t a0 = Opacity(p[0]);
      std::int32_t a1 = Opacity(p[1]);
      std::int32_t a2 = Opacity(p[2]);
      std::int32_t a3 = Opacity(p[3]);
      Limit(a0, a1, kAlphaPairLimit);
      Limit(a2, a3, kAlphaPairLimit);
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
}

void RgbaToYuvWithAlpha(std::span<const Pixel32> row, std::int32_t width,
                        std::span<std::uint8_t> yuv, std::span<std::uint8_t> alpha) {
  const std::size_t pixels = width > 0 ? static_cast<std::size_t>(width) & ~std::size_t{1} : 0;
  RequireRoom(row, pixels, yuv.size(), pixels * 2);
  RequireRoom(row, pixels, alpha.size(), pixels);
  std::array<std::uint8_t, kRun> lumas;
  std::uint8_t* out = yuv.data();
  std::uint8_t* opacity = alpha.data();
  for (std::size_t start = 0; start < pixels; start += kRun) {
    const std::size_t count = std::min(kRun, pixels - start);
    const Pixel32* run = row.data() + start;
    LumasOf(run, count, lumas.data());
    for (std::size_t x = 0; x < count; x += 2, out += 4, opacity += 2) {
      const PairValues pair = ConvertPair(run[x], run[x + 1], lumas.data() + x);
      std::int32_t a0 = Opacity(run[x]);
      std::int32_t a1 = Opacity(run[x + 1]);
      Limit(a0, a1, kAlphaPairLimit);
      out[0] = pair.cb;
      out[1] = static_cast<std::uint8_t>(pair.y0);
      out[2] = pair.cr;
      out[3] = static_cast<std::uint8_t>(pair.y1);
      opacity[0] = static_cast<std::uint8_t>(a0);
      opacity[1] = static_cast<std::uint8_t>(a1);
    }
  }
}

void RgbaToYuv(std::span<const Pixel32> row, std::int32_t width, std::span<std::uint8_t> yuv) {
  const std::size_t pixels = width > 0 ? static_cast<std::size_t>(width) & ~std::size_t{1} : 0;
  RequireRoom(row, pixels, yuv.size(), pixels * 2);
  std::array<std::uint8_t, kRun> lumas;
  std::uint8_t* out = yuv.data();
  for (std::size_t start = 0; start < pixels; start += kRun) {
    const std::size_t count = std::min(kRun, pixels - start);
    const Pixel32* run = row.data() + start;
    LumasOf(run, count, lumas.data());
    for (std::size_t x = 0; x < count; x += 2, out += 4) {
      const PairValues pair = ConvertPair(run[x], run[x + 1], lumas.data() + x);
      out[0] = pair.cb;
      out[1] = static_cast<std::uint8_t>(pair.y0);
      out[2] = pair.cr;
      out[3] = static_cast<std::uint8_t>(pair.y1);
    }
  }
}

}  // namespace captrix
