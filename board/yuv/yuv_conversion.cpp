#include "board/yuv/yuv_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// The board's groups are worked out eight at a time in vectors of eight
// 32-bit lanes, lane g holding group g of a block of 32 pixels; the
// compiler maps them onto the processor's vectors (two halves without
// AVX2).
// Their helpers are always inlined into the kernel, so no vector crosses a
// call (the AVX2 kernel and a helper compiled without AVX2 would pass one
// differently) and the warning that passing one would change the ABI does
// not apply. No lambdas over vectors for the same reason.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes = std::int32_t __attribute__((vector_size(32)));
using FloatLanes = float __attribute__((vector_size(32)));
constexpr std::size_t kBlock = 32;

// A pair pulled together as Limit does, in every lane.
[[gnu::always_inline]] inline void LimitLanes(Lanes& p, Lanes& q, std::int32_t limit) {
  const Lanes difference = p - q;
  const Lanes negative = difference >> 31;  // 0 or -1
  const Lanes excess = ((difference ^ negative) - negative) - limit;
  const Lanes k = (excess & ~(excess >> 31)) >> 1;
  const Lanes signed_k = (k ^ negative) - negative;
  p -= signed_k;
  q += signed_k;
}

// The chroma tables as arithmetic: clamp((difference x a + c) >> 15, 0,
// 255) gives every entry (the tests compare all 511).
[[gnu::always_inline]] inline Lanes ChromaLanes(Lanes difference, std::int32_t a, std::int32_t c) {
  Lanes value = (difference * a + c) >> 15;
  value &= ~(value >> 31);
  return value > 255 ? Lanes{} + 255 : value;
}
constexpr std::int32_t kCrFactor = 23828;
constexpr std::int32_t kCrOffset = 256 * 16445;
constexpr std::int32_t kCbFactor = 18893;
constexpr std::int32_t kCbOffset = 256 * 16448;

// One byte of each pixel, as a float.
[[gnu::always_inline]] inline FloatLanes ChannelLanes(Lanes pixels, int shift) {
  return __builtin_convertvector((pixels >> shift) & 0xFF, FloatLanes);
}

// The lumas in single precision, which runs twice as many at a time as
// double: its error (below 10^-4: three products and sums of at most 255,
// each rounded by 2^-24) only matters for a luma within that of a rounding
// threshold, which `near` marks; those pixels are done again exactly.
[[gnu::always_inline]] inline Lanes LumaLanes(Lanes pixels, Lanes& near) {
  const FloatLanes biased = 0.2991197F * ChannelLanes(pixels, 16) +
                            0.584945F * ChannelLanes(pixels, 8) +
                            0.115935F * ChannelLanes(pixels, 0) + 0.499F;
  const Lanes truncated = __builtin_convertvector(biased, Lanes);
  const FloatLanes fraction = biased - __builtin_convertvector(truncated, FloatLanes);
  constexpr float kNear = 1.0F / 4096;
  // From 254.5 on the byte is 255, not the truncation of 254.999 and more.
  near = (fraction < kNear) | (fraction > 1.0F - kNear) | ((biased > 254.99F) & (biased < 255.01F));
  return truncated;
}

// Pixel k of each of the eight groups of a block.
[[gnu::always_inline]] inline void Deinterleave(const Pixel32* block, Lanes (&pixel)[4]) {
  Lanes q[4];
  std::memcpy(q, block, sizeof(q));
  const Lanes m01 = __builtin_shufflevector(q[0], q[1], 0, 4, 8, 12, 1, 5, 9, 13);
  const Lanes m23 = __builtin_shufflevector(q[0], q[1], 2, 6, 10, 14, 3, 7, 11, 15);
  const Lanes n01 = __builtin_shufflevector(q[2], q[3], 0, 4, 8, 12, 1, 5, 9, 13);
  const Lanes n23 = __builtin_shufflevector(q[2], q[3], 2, 6, 10, 14, 3, 7, 11, 15);
  pixel[0] = __builtin_shufflevector(m01, n01, 0, 1, 2, 3, 8, 9, 10, 11);
  pixel[1] = __builtin_shufflevector(m01, n01, 4, 5, 6, 7, 12, 13, 14, 15);
  pixel[2] = __builtin_shufflevector(m23, n23, 0, 1, 2, 3, 8, 9, 10, 11);
  pixel[3] = __builtin_shufflevector(m23, n23, 4, 5, 6, 7, 12, 13, 14, 15);
}

// Writes the three words of each of eight groups, group after group.
[[gnu::always_inline]] inline void Interleave(Lanes w0, Lanes w1, Lanes w2, std::uint8_t* out) {
  const Lanes a = __builtin_shufflevector(w0, w1, 0, 8, 0, 1, 9, 0, 2, 10);
  const Lanes b = __builtin_shufflevector(w0, w1, 0, 3, 11, 0, 4, 12, 0, 5);
  const Lanes c = __builtin_shufflevector(w0, w1, 13, 0, 6, 14, 0, 7, 15, 0);
  Lanes words[3];
  words[0] = __builtin_shufflevector(a, w2, 0, 1, 8, 3, 4, 9, 6, 7);
  words[1] = __builtin_shufflevector(b, w2, 10, 1, 2, 11, 4, 5, 12, 7);
  words[2] = __builtin_shufflevector(c, w2, 0, 13, 2, 3, 14, 5, 6, 15);
  std::memcpy(out, words, sizeof(words));
}

// Lumas near a rounding threshold done again exactly, lane by lane.
[[gnu::noinline]] void ExactLumas(const Lanes (&pixel)[4], const Lanes (&near)[4],
                                  Lanes (&lumas)[4]) {
  for (int k = 0; k < 4; ++k) {
    for (int lane = 0; lane < 8; ++lane) {
      if (near[k][lane] != 0) {
        lumas[k][lane] = Luma(static_cast<Pixel32>(pixel[k][lane]));
      }
    }
  }
}

// One block of 32 pixels: eight groups.
[[gnu::always_inline]] inline void BoardBlock(const Pixel32* block, std::uint8_t* out) {
  Lanes pixel[4];
  Deinterleave(block, pixel);
  Lanes near[4] = {};
  Lanes lumas[4];
  for (int k = 0; k < 4; ++k) {
    lumas[k] = LumaLanes(pixel[k], near[k]);
  }
  const Lanes any = near[0] | near[1] | near[2] | near[3];
  std::uint64_t words[4];
  std::memcpy(words, &any, sizeof(words));
  if ((words[0] | words[1] | words[2] | words[3]) != 0) {
    ExactLumas(pixel, near, lumas);
  }
  Lanes y0 = lumas[0];
  Lanes y1 = lumas[1];
  Lanes y2 = lumas[2];
  Lanes y3 = lumas[3];
  LimitLanes(y0, y1, kLumaPairLimit);
  LimitLanes(y2, y3, kLumaPairLimit);
  Lanes a0 = 255 - ((pixel[0] >> 24) & 0xFF);
  Lanes a1 = 255 - ((pixel[1] >> 24) & 0xFF);
  Lanes a2 = 255 - ((pixel[2] >> 24) & 0xFF);
  Lanes a3 = 255 - ((pixel[3] >> 24) & 0xFF);
  LimitLanes(a0, a1, kAlphaPairLimit);
  LimitLanes(a2, a3, kAlphaPairLimit);
  // Vectors never go through a call that is not inlined (see above), so
  // the channels are taken in place.
  const Lanes blue0 = pixel[0] & 0xFF;
  const Lanes blue1 = pixel[1] & 0xFF;
  const Lanes blue2 = pixel[2] & 0xFF;
  const Lanes blue3 = pixel[3] & 0xFF;
  const Lanes red0 = (pixel[0] >> 16) & 0xFF;
  const Lanes red1 = (pixel[1] >> 16) & 0xFF;
  const Lanes red2 = (pixel[2] >> 16) & 0xFF;
  const Lanes red3 = (pixel[3] >> 16) & 0xFF;
  const Lanes cb01 = (ChromaLanes(blue0 - y0, kCbFactor, kCbOffset) +
                      ChromaLanes(blue1 - y1, kCbFactor, kCbOffset)) >>
                     1;
  const Lanes cr01 = (ChromaLanes(red0 - y0, kCrFactor, kCrOffset) +
                      ChromaLanes(red1 - y1, kCrFactor, kCrOffset)) >>
                     1;
  const Lanes cb23 = (ChromaLanes(blue2 - y2, kCbFactor, kCbOffset) +
                      ChromaLanes(blue3 - y3, kCbFactor, kCbOffset)) >>
                     1;
  const Lanes cr23 = (ChromaLanes(red2 - y2, kCrFactor, kCrOffset) +
                      ChromaLanes(red3 - y3, kCrFactor, kCrOffset)) >>
                     1;
  // Cb01 Y0 a0 Y3 | Cr01 Y1 Cr23 a1 | Cb23 Y2 a2 a3, first byte lowest.
  Interleave(cb01 | (y0 << 8) | (a0 << 16) | (y3 << 24),
             cr01 | (y1 << 8) | (cr23 << 16) | (a1 << 24),
             cb23 | (y2 << 8) | (a2 << 16) | (a3 << 24), out);
}

// One group of four pixels, exactly, one at a time.
void BoardGroup(const Pixel32* p, std::uint8_t* group) {
  std::uint8_t lumas[4];
  for (int i = 0; i < 4; ++i) {
    lumas[i] = static_cast<std::uint8_t>(Luma(p[i]));
  }
  const PairValues first = ConvertPair(p[0], p[1], lumas);
  const PairValues second = ConvertPair(p[2], p[3], lumas + 2);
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

// The board's groups of `pixels` (a multiple of 4) pixels: blocks of eight
// groups in vectors. A row of at least one block ends with a block that
// overlaps the one before it, each group depending on its own pixels
// alone; a shorter row goes one group at a time.
[[gnu::always_inline]] inline void BoardGroupsBody(const Pixel32* row, std::size_t pixels,
                                                   std::uint8_t* out) {
  if (pixels < kBlock) {
    for (std::size_t x = 0; x < pixels; x += 4) {
      BoardGroup(row + x, out + 3 * x);
    }
    return;
  }
  std::size_t x = 0;
  for (; x + kBlock <= pixels; x += kBlock) {
    BoardBlock(row + x, out + 3 * x);
  }
  if (x < pixels) {
    BoardBlock(row + pixels - kBlock, out + 3 * (pixels - kBlock));
  }
}

void BoardGroupsPortable(const Pixel32* row, std::size_t pixels, std::uint8_t* group) {
  BoardGroupsBody(row, pixels, group);
}

#if defined(__x86_64__) || defined(__i386__)
// The same compiled for processors with AVX2, chosen once at run time.
[[gnu::target("avx2")]] void BoardGroupsAvx2(const Pixel32* row, std::size_t pixels,
                                             std::uint8_t* group) {
  BoardGroupsBody(row, pixels, group);
}

using BoardGroupsFunction = void (*)(const Pixel32*, std::size_t, std::uint8_t*);

BoardGroupsFunction ChooseBoardGroups() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &BoardGroupsAvx2 : &BoardGroupsPortable;
}

void BoardGroups(const Pixel32* row, std::size_t pixels, std::uint8_t* group) {
  static const BoardGroupsFunction chosen = ChooseBoardGroups();
  chosen(row, pixels, group);
}
#else
void BoardGroups(const Pixel32* row, std::size_t pixels, std::uint8_t* group) {
  BoardGroupsPortable(row, pixels, group);
}
#endif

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
  BoardGroups(row.data(), pixels, out.data());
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
