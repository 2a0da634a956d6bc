// A stand-in for the board interface library: answers as it is told and
// records every call with the video data it is sent.

#include <array>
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

struct State {
  std::int32_t status = 1;
  std::int32_t version = 1073;
  std::map<std::intptr_t, std::int32_t> register_answers;
  std::array<std::int32_t, 4> scale{0, 0, 720, 576};
  std::map<std::string, std::int32_t> answers{{"vdc_source_b_get", 2}};
  std::map<std::string, std::deque<std::int32_t>> failures;
  std::vector<Call> calls;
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
  if (export_name == "vdc_put_video_alpha_data" || export_name == "vdc_put_video_data") {
    call.bytes[0] = CopyOf(arguments[0], arguments[2]);
    call.bytes[1] = CopyOf(arguments[1], arguments[2]);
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
