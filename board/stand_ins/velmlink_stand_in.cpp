// A stand-in for the board interface library: answers as it is told,
// records every call with the video data it is sent, and can write the
// picture the board holds after each transfer as an image.

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "board/binders/velmlink_exports.h"
#include "board/stand_ins/stand_in_control.h"

namespace {

// More than a field of the largest board picture: longer lengths are not
// copied.
constexpr std::intptr_t kMaxCopiedBytes = 16 << 20;

struct Call {
  std::string name;
  std::array<std::intptr_t, 6> arguments{};
  std::array<std::vector<std::uint8_t>, 2> bytes;
};

// The board's inputs that show bank A and bank B.
constexpr std::intptr_t kBankAInput = 5;
constexpr std::intptr_t kBankBInput = 6;
// A field is read in pages; a group of four pixels never straddles one.
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kGroupSize = 12;

// Where a bank's picture lies on the output: its scaled window, or the
// whole output frame while the window is off.
struct BankWindow {
  bool enabled = false;
  std::array<std::int32_t, 4> rect{};  // x, y, width, height
};

struct State {
  std::int32_t status = 1;
  std::int32_t version = 1073;
  std::map<std::intptr_t, std::int32_t> register_answers;
  std::array<std::int32_t, 4> scale{0, 0, 720, 576};
  std::map<std::string, std::int32_t> answers{{"vdc_source_b_get", 2}};
  std::map<std::string, std::deque<std::int32_t>> failures;
  std::vector<Call> calls;
  std::array<BankWindow, 2> windows;  // bank A, bank B
  std::size_t last_window = 1;        // the bank whose window was switched last
  int pictures_written = 0;
};

std::mutex g_mutex;
State g_state;

std::vector<std::uint8_t> CopyOf(std::intptr_t address, std::intptr_t length) {
  if (address == 0 || length <= 0 || length > kMaxCopiedBytes) {
    return {};
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(address);
  return std::vector<std::uint8_t>(bytes, bytes + length);
}

void Put(std::intptr_t address, std::int32_t value) {
  if (address != 0) {
    std::memcpy(reinterpret_cast<void*>(address), &value, sizeof value);
  }
}

std::uint8_t ToByte(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// One pixel of the board's YUV: red, green and blue from the luma and the
// pair's chroma, inverting the conversion the program sends.
std::uint32_t RgbOf(double y, double cb, double cr) {
  const double red = y + 1.375 * (cr - 128.0);
  const double blue = y + 1.734375 * (cb - 128.0);
  const double green = (y - 0.2991197 * red - 0.115935 * blue) / 0.584945;
  return (std::uint32_t{ToByte(red)} << 16) | (std::uint32_t{ToByte(green)} << 8) | ToByte(blue);
}

// Reads one field line of `width` pixels (whole groups) from `field` at
// `offset` into `line` as ARGB with the opacity in the top byte, moving on
// to the next page wherever a group would straddle one; returns the offset
// after it. A field too short leaves the rest of the line clear.
std::size_t ReadFieldLine(const std::vector<std::uint8_t>& field, std::size_t offset, bool bank_b,
                          std::uint32_t* line, std::int32_t width) {
  for (std::int32_t x = 0; x + 4 <= width; x += 4) {
    if (offset % kPageSize + kGroupSize > kPageSize) {
      offset += kPageSize - offset % kPageSize;
    }
    if (offset + kGroupSize > field.size()) {
      return offset;
    }
    const std::uint8_t* g = field.data() + offset;
    offset += kGroupSize;
    const double lumas[4] = {double(g[1]), double(g[5]), double(g[9]), double(g[3])};
    const std::uint8_t alphas[4] = {g[2], g[7], g[10], g[11]};
    const double cb[2] = {double(g[0]), double(g[8])};
    const double cr[2] = {double(g[4]), double(g[6])};
    for (int i = 0; i < 4; ++i) {
      // Bank B reads the alpha byte as opacity, bank A as transparency.
      const std::uint32_t opacity = bank_b ? alphas[i] : 255U - alphas[i];
      line[x + i] = (opacity << 24) | RgbOf(lumas[i], cb[i / 2], cr[i / 2]);
    }
  }
  return offset;
}

// Writes the picture a bank holds after the transfer of `fields` into the
// folder that CAPTRIX_VELMLINK_PICTURES names, as picture_NNNNN.png: the
// output frame, clear but for the bank's window, which the two fields fill
// line by line, the first field taking the lines 0, 2, 4 ... from the top.
void WritePicture(const std::array<std::vector<std::uint8_t>, 2>& fields, bool bank_b) {
  const char* folder = std::getenv("CAPTRIX_VELMLINK_PICTURES");
  if (folder == nullptr || *folder == '\0') {
    return;
  }
  const std::int32_t width = std::max(1, g_state.scale[2]);
  const std::int32_t height = std::max(1, g_state.scale[3]);
  const BankWindow& bank = g_state.windows[bank_b ? 1 : 0];
  const std::array<std::int32_t, 4> window =
      bank.enabled ? bank.rect : std::array<std::int32_t, 4>{0, 0, width, height};
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(0);
  std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(0, window[2])));
  std::array<std::size_t, 2> offsets{};
  for (std::int32_t row = 0; row < window[3]; ++row) {
    const std::size_t field = static_cast<std::size_t>(row % 2);
    std::fill(line.begin(), line.end(), 0U);
    offsets[field] = ReadFieldLine(fields[field], offsets[field], bank_b, line.data(), window[2]);
    const std::int32_t y = window[1] + row;
    if (y < 0 || y >= height) {
      continue;
    }
    auto* out = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    for (std::int32_t x = 0; x < window[2]; ++x) {
      if (const std::int32_t at = window[0] + x; at >= 0 && at < width) {
        out[at] = line[static_cast<std::size_t>(x)];
      }
    }
  }
  picture.save(QString::asprintf("%s/picture_%05d.png", folder, g_state.pictures_written++));
}

std::int32_t Answer(const char* name, std::array<std::intptr_t, 6> arguments) {
  const std::lock_guard lock(g_mutex);
  Call& call = g_state.calls.emplace_back(Call{name, arguments, {}});
  if (auto failure = g_state.failures.find(name);
      failure != g_state.failures.end() && !failure->second.empty()) {
    const std::int32_t result = failure->second.front();
    failure->second.pop_front();
    return result;
  }
  const std::string_view export_name = name;
  if (export_name == "vlmdll_status") {
    return g_state.status;
  }
  if (export_name == "vdc_get_version") {
    return g_state.version;
  }
  if (export_name == "vdc_register") {
    const auto found = g_state.register_answers.find(arguments[0]);
    return found != g_state.register_answers.end() ? found->second : 1;
  }
  if (export_name == "vdc_output_get_scale" || export_name == "vdc_input_get_scale") {
    for (std::size_t i = 0; i < 4; ++i) {
      Put(arguments[i], g_state.scale[i]);
    }
    return 1;
  }
  if (export_name == "vdc_input_set_enabled_window" &&
      (arguments[0] == kBankAInput || arguments[0] == kBankBInput)) {
    g_state.last_window = arguments[0] == kBankBInput ? 1 : 0;
    g_state.windows[g_state.last_window].enabled = arguments[1] != 0;
  }
  if (export_name == "vdc_input_set_scale") {
    for (std::size_t i = 0; i < 4; ++i) {
      g_state.windows[g_state.last_window].rect[i] = static_cast<std::int32_t>(arguments[i]);
    }
  }
  if (export_name == "vdc_put_video_alpha_data" || export_name == "vdc_put_video_data") {
    call.bytes[0] = CopyOf(arguments[0], arguments[2]);
    call.bytes[1] = CopyOf(arguments[1], arguments[2]);
    if (export_name == "vdc_put_video_alpha_data") {
      WritePicture(call.bytes, arguments[3] != 0);
    }
  }
  const auto answer = g_state.answers.find(name);
  return answer != g_state.answers.end() ? answer->second : 0;
}

}  // namespace

#define CAPTRIX_STAND_IN_EXPORT __attribute__((visibility("default")))

#define CAPTRIX_VELMLINK_DEFINE(name, count)                                             \
  extern "C" CAPTRIX_STAND_IN_EXPORT std::int32_t name(CAPTRIX_VELMLINK_NAMED_##count) { \
    return Answer(#name, {CAPTRIX_VELMLINK_ARGS_##count});                               \
  }
CAPTRIX_VELMLINK_EXPORTS(CAPTRIX_VELMLINK_DEFINE)

extern "C" {

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_reset(void) {
  const std::lock_guard lock(g_mutex);
  g_state = State{};
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_set_status(std::int32_t status) {
  const std::lock_guard lock(g_mutex);
  g_state.status = status;
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_set_version(std::int32_t version) {
  const std::lock_guard lock(g_mutex);
  g_state.version = version;
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_set_register_answer(std::intptr_t resource,
                                                                  std::int32_t answer) {
  const std::lock_guard lock(g_mutex);
  g_state.register_answers[resource] = answer;
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_set_scale(std::int32_t x, std::int32_t y,
                                                        std::int32_t width, std::int32_t height) {
  const std::lock_guard lock(g_mutex);
  g_state.scale = {x, y, width, height};
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_set_answer(const char* name, std::int32_t answer) {
  const std::lock_guard lock(g_mutex);
  g_state.answers[name] = answer;
}

CAPTRIX_STAND_IN_EXPORT void velmlink_standin_fail_next(const char* name, std::int32_t result) {
  const std::lock_guard lock(g_mutex);
  g_state.failures[name].push_back(result);
}

CAPTRIX_STAND_IN_EXPORT std::size_t velmlink_standin_call_count(void) {
  const std::lock_guard lock(g_mutex);
  return g_state.calls.size();
}

CAPTRIX_STAND_IN_EXPORT const char* velmlink_standin_call_name(std::size_t call) {
  const std::lock_guard lock(g_mutex);
  return call < g_state.calls.size() ? g_state.calls[call].name.c_str() : nullptr;
}

CAPTRIX_STAND_IN_EXPORT std::intptr_t velmlink_standin_call_argument(std::size_t call, int index) {
  const std::lock_guard lock(g_mutex);
  if (call >= g_state.calls.size() || index < 0 || index >= 6) {
    return 0;
  }
  return g_state.calls[call].arguments[static_cast<std::size_t>(index)];
}

CAPTRIX_STAND_IN_EXPORT const std::uint8_t* velmlink_standin_call_bytes(std::size_t call,
                                                                        int buffer,
                                                                        std::size_t* length) {
  const std::lock_guard lock(g_mutex);
  if (call >= g_state.calls.size() || buffer < 0 || buffer > 1) {
    if (length != nullptr) {
      *length = 0;
    }
    return nullptr;
  }
  const std::vector<std::uint8_t>& bytes =
      g_state.calls[call].bytes[static_cast<std::size_t>(buffer)];
  if (length != nullptr) {
    *length = bytes.size();
  }
  return bytes.data();
}
}
