// A stand-in for the roll and crawl playback library: keeps images,
// screens and regions, plays a region's image past its window frame by
// frame, records every call, and can write each frame shown as an image.

#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "board/binders/vaskel_exports.h"
#include "board/stand_ins/stand_in_control.h"

namespace {

using Clock = std::chrono::steady_clock;

// Images of more pixels than this are refused as the real library would
// run out of memory.
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;
// Frames a screen prepares ahead of the one on air.
constexpr std::int32_t kFramesAhead = 2;

// Simulates the roll and crawl playback library in memory. Images, screens and regions sit in maps
// in g_state, keyed by handles from one shared counter, and each Vaskel_ export records its name
// and numeric arguments before anything else. A region holds its own copy of an image and slides a
// window across it by its speed each frame. StepScreen moves every region of one screen, writes
// the frame, calls each region's callback, and ends the screen once all its regions have finished.
// Frames advance from wall-clock time whenever a frame or position is asked for (Advance), or only
// through vaskel_standin_step under the manual clock. Injected failures are queued per export name
// with a result and the last error to set.
struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // rows top-down, opacity in the top byte
};

struct Region {
  VaskelHandle screen = 0;
  // Only its width and height are used: they size the window into the image.
  VaskelRect rect{};
  // A non-zero horizontal_speed makes the region move horizontally and vertical_speed is then
  // ignored; speeds are pixels per frame.
  double vertical_speed = 0.0;
  double horizontal_speed = 0.0;
  // Multiplies the speed used to move the window, but not the direction Finished checks.
  double speed_scale = 1.0;
  // Its own copy, so deleting the source image leaves the region unchanged.
  Image image;
  double offset = 0.0;  // of the window into the image, along the motion
  // Called once per step, after that step's frame is written, with the lock still held.
  VaskelRegionCallback callback = nullptr;
  void* argument = nullptr;
};

struct Screen {
  VaskelRect rect{};
  bool playing = false;
  // Set when every region has finished or the screen is stopped; frame queries then fail until the
  // screen is started again.
  bool ended = false;
  // Frames stepped since the last start.
  std::int32_t frame = 0;
  // Start time that Advance measures elapsed frames from.
  Clock::time_point started{};
};

struct Call {
  std::string name;
  std::vector<double> arguments;
};

struct State {
  double frame_rate = 25.0;
  // Size of written frames and what Vaskel_GetScreenSize reports.
  VaskelRect screen_size{0, 0, 720, 576};
  std::int32_t screen_size_result = 0;
  bool manual_clock = false;
  std::int32_t last_error = 0;
  // Shared by images, screens and regions, so handles never repeat across kinds; it starts at 1,
  // so 0 is free to mean failure.
  VaskelHandle next_handle = 1;
  std::map<VaskelHandle, Image> images;
  std::map<VaskelHandle, Screen> screens;
  std::map<VaskelHandle, Region> regions;
  // Per name, queued pairs of the result to answer and the last error to set.
  std::map<std::string, std::deque<std::pair<std::int32_t, std::int32_t>>> failures;
  std::vector<Call> calls;
  // Numbers the written frame files; reset restarts it at 0.
  std::int32_t frames_written = 0;
};

// Recursive because region callbacks run under this lock and may call exports that take it again.
std::recursive_mutex g_mutex;
State g_state;

// Records a call; true with `result` set when a failure was injected.
bool Record(const char* name, std::vector<double> arguments, std::int32_t& result) {
  // Logged before the failure check, so failed calls still show in the log.
  g_state.calls.push_back(Call{name, std::move(arguments)});
  auto found = g_state.failures.find(name);
  if (found == g_state.failures.end() || found->second.empty()) {
    return false;
  }
  // An injected failure sets both the returned result and the last error.
  result = found->second.front().first;
  g_state.last_error = found->second.front().second;
  found->second.pop_front();
  return true;
}

// Returns the same code it stores, so an export can end with return Fail(code). Handle exports
// call it and then return 0.
std::int32_t Fail(std::int32_t error) {
  g_state.last_error = error;
  return error;
}

// Any non-zero horizontal speed wins, even when a vertical speed is also set.
bool Horizontal(const Region& region) {
  return region.horizontal_speed != 0.0;
}

// Example: vertical speed 2 with scale 1.5 moves the window 3 pixels a frame.
double Speed(const Region& region) {
  return (Horizontal(region) ? region.horizontal_speed : region.vertical_speed) *
         region.speed_scale;
}

std::int32_t ViewLength(const Region& region) {
  return Horizontal(region) ? region.rect.right - region.rect.left
                            : region.rect.bottom - region.rect.top;
}

std::int32_t ImageLength(const Region& region) {
  return Horizontal(region) ? region.image.width : region.image.height;
}

// Largest offset that keeps the window inside the image. Example: an image 1000 tall under a
// 576-tall rect gives 424; an image shorter than the window gives 0.
double LastOffset(const Region& region) {
  return std::max(0, ImageLength(region) - ViewLength(region));
}

bool Finished(const Region& region) {
  const double speed = Horizontal(region) ? region.horizontal_speed : region.vertical_speed;
  // Uses the unscaled speed's sign. A speed of 0 counts as forward, so such a region finishes only
  // when its image fits the window, and otherwise never.
  return speed >= 0.0 ? region.offset >= LastOffset(region) : region.offset <= 0.0;
}

// The window in image coordinates, with the offset rounded half away from zero. Example:
// horizontal, offset 10.5, width 300 gives {11, 0, 311, height}.
VaskelRect RectAt(const Region& region, double offset) {
  const auto at = static_cast<std::int32_t>(std::lround(offset));
  const std::int32_t width = region.rect.right - region.rect.left;
  const std::int32_t height = region.rect.bottom - region.rect.top;
  return Horizontal(region) ? VaskelRect{at, 0, at + width, height}
                            : VaskelRect{0, at, width, at + height};
}

// The screen's picture: live video (mid grey) with each of its regions'
// windows over it, written to the frames folder.
void WriteFrame(VaskelHandle handle, const Screen& screen) {
  const char* folder = std::getenv("CAPTRIX_VASKEL_FRAMES");
  // Nothing is written, and frames_written does not advance, unless the variable names a non-empty
  // folder.
  if (folder == nullptr || *folder == '\0') {
    return;
  }
  const VaskelRect& size = g_state.screen_size;
  // At least 1 by 1 even when the configured size is empty or inverted.
  QImage frame(std::max(1, size.right - size.left), std::max(1, size.bottom - size.top),
               QImage::Format_RGB32);
  frame.fill(0xFF808080);
  // Regions are drawn in ascending handle order, so later-allocated regions cover earlier ones.
  for (const auto& [region_handle, region] : g_state.regions) {
    if (region.screen != handle) {
      continue;
    }
    const VaskelRect window = RectAt(region, region.offset);
    for (std::int32_t y = 0; y < window.bottom - window.top; ++y) {
      // The window is placed at the screen's top-left corner, not at the region's own rect.
      const std::int32_t frame_y = screen.rect.top + y;
      const std::int32_t image_y = window.top + y;
      // Rows outside the frame or the image are skipped, as are columns below.
      if (frame_y < 0 || frame_y >= frame.height() || image_y < 0 ||
          image_y >= region.image.height) {
        continue;
      }
      auto* line = reinterpret_cast<std::uint32_t*>(frame.scanLine(frame_y));
      for (std::int32_t x = 0; x < window.right - window.left; ++x) {
        const std::int32_t frame_x = screen.rect.left + x;
        const std::int32_t image_x = window.left + x;
        if (frame_x < 0 || frame_x >= frame.width() || image_x < 0 ||
            image_x >= region.image.width) {
          continue;
        }
        const std::uint32_t pixel =
            region.image.pixels[static_cast<std::size_t>(image_y) *
                                    static_cast<std::size_t>(region.image.width) +
                                static_cast<std::size_t>(image_x)];
        // Blends each channel by the pixel's opacity, rounded. Example: a 128, colour 255 over 128
        // gives (32640 + 16256 + 127) / 255 = 192.
        const std::uint32_t a = pixel >> 24;
        // The written pixel is always fully opaque.
        std::uint32_t mixed = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t c = (pixel >> shift) & 0xFF;
          const std::uint32_t under = (line[frame_x] >> shift) & 0xFF;
          mixed |= ((c * a + under * (255 - a) + 127) / 255) << shift;
        }
        line[frame_x] = mixed;
      }
    }
  }
  frame.save(QString::asprintf("%s/frame_%05d.png", folder, g_state.frames_written++));
}

void StepScreen(VaskelHandle handle, Screen& screen) {
  // Handles are collected first because callbacks may add or release regions; only regions present
  // at the start of the step are checked.
  std::vector<VaskelHandle> mine;
  for (auto& [region_handle, region] : g_state.regions) {
    if (region.screen == handle) {
      mine.push_back(region_handle);
      // The clamp stops the window at either end. Example: offset 420, speed 8, last offset 424
      // gives 424.
      region.offset = std::clamp(region.offset + Speed(region), 0.0, LastOffset(region));
    }
  }
  // The frame is counted before it is written, so frame 1 is the first picture after the starting
  // one.
  ++screen.frame;
  WriteFrame(handle, screen);
  bool all_finished = true;
  for (const VaskelHandle region_handle : mine) {
    auto found = g_state.regions.find(region_handle);
    if (found == g_state.regions.end()) {
      continue;
    }
    if (found->second.callback != nullptr) {
      found->second.callback(found->second.argument);  // may call back in
    }
    // Looked up again because the callback may have released this region.
    found = g_state.regions.find(region_handle);
    if (found != g_state.regions.end() && !Finished(found->second)) {
      all_finished = false;
    }
  }
  // A screen with no regions stays all_finished and ends after its first step.
  if (all_finished) {
    screen.playing = false;
    screen.ended = true;
  }
}

// Brings the playing screens up to their clock.
void Advance() {
  // Under the manual clock only vaskel_standin_step moves frames.
  if (g_state.manual_clock) {
    return;
  }
  for (auto& [handle, screen] : g_state.screens) {
    if (!screen.playing) {
      continue;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - screen.started).count();
    // Truncated. Example: 0.5 s at 25 frames a second makes 12 due, so one call may step several
    // frames, writing each and running its callbacks.
    const auto due = static_cast<std::int32_t>(seconds * g_state.frame_rate);
    // Stops early once the screen ends.
    while (screen.playing && screen.frame < due) {
      StepScreen(handle, screen);
    }
  }
}

// The pointer stays valid only until the images map changes.
Image* FindImage(VaskelHandle handle) {
  const auto found = g_state.images.find(handle);
  return found != g_state.images.end() ? &found->second : nullptr;
}

std::int32_t FrameOf(VaskelHandle handle, std::int32_t* frame, std::int32_t ahead) {
  // Brings frames up to date before answering.
  Advance();
  const auto found = g_state.screens.find(handle);
  if (found == g_state.screens.end()) {
    return Fail(-4);
  }
  // A screen that was never started is not ended, so it answers frame 0 plus ahead.
  if (found->second.ended) {
    return Fail(kVaskelNotPlayed);
  }
  if (frame != nullptr) {
    *frame = found->second.frame + ahead;
  }
  return 0;
}

// Predicts the window ahead frames on at the current speed, clamped to the image. Example: offset
// 100, speed 3, ahead 2 gives 106.
std::int32_t PositionOf(VaskelHandle screen, VaskelHandle region, VaskelRect* rect,
                        std::int32_t* frame, std::int32_t ahead) {
  Advance();
  const auto found = g_state.regions.find(region);
  const auto owner = g_state.screens.find(screen);
  if (found == g_state.regions.end() || owner == g_state.screens.end()) {
    return Fail(-4);
  }
  const Region& r = found->second;
  if (rect != nullptr) {
    *rect = RectAt(r, std::clamp(r.offset + ahead * Speed(r), 0.0, LastOffset(r)));
  }
  if (frame != nullptr) {
    *frame = owner->second.frame + ahead;
  }
  return 0;
}

}  // namespace

#define CAPTRIX_STAND_IN_EXPORT __attribute__((visibility("default")))
#define CAPTRIX_LOCKED const std::lock_guard lock(g_mutex)
// On an injected failure the export returns the injected value at once, converted to its return
// type, so handle exports answer it as a handle.
#define CAPTRIX_RECORD(...)                                       \
  if (std::int32_t injected = 0; Record(__VA_ARGS__, injected)) { \
    return static_cast<decltype(injected)>(injected);             \
  }

extern "C" {

// Records no arguments. Width, height and bit count are read from byte offsets 4, 8 and 14 of the
// header, and only 32 bits per pixel is accepted.
CAPTRIX_STAND_IN_EXPORT VaskelHandle Vaskel_MakeImage(const void* bitmap_info, const void* pixels) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_MakeImage", {})
  if (bitmap_info == nullptr || pixels == nullptr) {
    Fail(-6);
    return 0;
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 0;
  const auto* header = static_cast<const std::uint8_t*>(bitmap_info);
  std::memcpy(&width, header + 4, 4);
  std::memcpy(&height, header + 8, 4);
  std::memcpy(&bits, header + 14, 2);
  const std::int32_t rows = std::abs(height);
  // The limit is 67,108,864 pixels: 8192 by 8192 fits exactly, and one more row is refused.
  if (bits != 32 || width <= 0 || rows == 0 || std::int64_t{width} * rows > kMaxImagePixels) {
    Fail(-5);
    return 0;
  }
  Image image{width, rows, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * rows)};
  const auto* source = static_cast<const std::uint32_t*>(pixels);
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::int32_t from = height > 0 ? rows - 1 - y : y;  // positive height: bottom-up
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * width,
                source + static_cast<std::size_t>(from) * width,
                static_cast<std::size_t>(width) * 4);
  }
  // The image is stored only after all checks pass.
  const VaskelHandle handle = g_state.next_handle++;
  g_state.images[handle] = std::move(image);
  return handle;
}

// Starts from all-zero pixels, opacity included. Parts are copied in order without blending, so
// later parts overwrite earlier ones, and anything outside the canvas is clipped.
CAPTRIX_STAND_IN_EXPORT VaskelHandle Vaskel_ComposeImage(std::int32_t width, std::int32_t height,
                                                         std::int32_t count,
                                                         const VaskelPoint* positions,
                                                         const VaskelHandle* images,
                                                         std::int32_t flags) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_ComposeImage",
                 {double(width), double(height), double(count), double(flags)})
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxImagePixels || count < 0 ||
      (count > 0 && (positions == nullptr || images == nullptr))) {
    Fail(-4);
    return 0;
  }
  Image composed{width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0)};
  for (std::int32_t i = 0; i < count; ++i) {
    const Image* part = FindImage(images[i]);
    // One unknown part fails the whole call, and nothing is stored.
    if (part == nullptr) {
      Fail(-6);
      return 0;
    }
    for (std::int32_t y = 0; y < part->height; ++y) {
      for (std::int32_t x = 0; x < part->width; ++x) {
        const std::int32_t to_x = positions[i].x + x;
        const std::int32_t to_y = positions[i].y + y;
        if (to_x >= 0 && to_x < width && to_y >= 0 && to_y < height) {
          composed.pixels[static_cast<std::size_t>(to_y) * width + to_x] =
              part->pixels[static_cast<std::size_t>(y) * part->width + x];
        }
      }
    }
  }
  const VaskelHandle handle = g_state.next_handle++;
  g_state.images[handle] = std::move(composed);
  return handle;
}

// Regions keep their own copies, so deleting an image does not change them.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_DeleteImage(VaskelHandle image) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_DeleteImage", {double(image)})
  return g_state.images.erase(image) == 1 ? 0 : Fail(-6);
}

// Always answers -1 after recording, unless a failure is injected.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetImageData(VaskelHandle image, void*,
                                                         std::int32_t size, std::int32_t flags) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetImageData", {double(image), double(size), double(flags)})
  return Fail(-1);
}

// Always answers -1 after recording, unless a failure is injected.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_SetImageData(VaskelHandle image, const void*,
                                                         std::int32_t size, std::int32_t flags) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_SetImageData", {double(image), double(size), double(flags)})
  return Fail(-1);
}

// bank_mode is only logged; success clears the last error.
CAPTRIX_STAND_IN_EXPORT VaskelHandle Vaskel_AllocateScreen(const VaskelRect* rect,
                                                           std::int32_t bank_mode) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD(
      "Vaskel_AllocateScreen",
      {rect ? double(rect->left) : 0.0, rect ? double(rect->top) : 0.0,
       rect ? double(rect->right) : 0.0, rect ? double(rect->bottom) : 0.0, double(bank_mode)})
  if (rect == nullptr) {
    Fail(-6);
    return 0;
  }
  const VaskelHandle handle = g_state.next_handle++;
  g_state.screens[handle].rect = *rect;
  g_state.last_error = 0;
  return handle;
}

// Regions on the screen are erased first, so releasing a screen also releases its regions.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_ReleaseScreen(VaskelHandle screen) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_ReleaseScreen", {double(screen)})
  std::erase_if(g_state.regions,
                [screen](const auto& entry) { return entry.second.screen == screen; });
  return g_state.screens.erase(screen) == 1 ? 0 : Fail(-4);
}

CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetFrameRate(double* rate) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetFrameRate", {})
  if (rate != nullptr) {
    *rate = g_state.frame_rate;
  }
  return 0;
}

// Returns the configured result even when it also writes the rect.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetScreenSize(std::int32_t reserved, VaskelRect* rect) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetScreenSize", {double(reserved)})
  if (rect != nullptr) {
    *rect = g_state.screen_size;
  }
  return g_state.screen_size_result;
}

// Records the call, then answers -1, for exports this library does not act on.
#define CAPTRIX_NOT_REALISED(name, ...) \
  CAPTRIX_LOCKED;                       \
  CAPTRIX_RECORD(name, {__VA_ARGS__})   \
  return Fail(-1);

// Drawing a still image is recorded only.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_ShowImage(VaskelHandle screen, VaskelHandle image,
                                                      std::int32_t x, std::int32_t y){
    CAPTRIX_NOT_REALISED("Vaskel_ShowImage", double(screen), double(image), double(x), double(y))}

CAPTRIX_STAND_IN_EXPORT std::int32_t
    Vaskel_PutImage(VaskelHandle screen, VaskelHandle image, const VaskelPoint*){
        CAPTRIX_NOT_REALISED("Vaskel_PutImage", double(screen), double(image))}

// Clearing an area is recorded only; nothing is drawn.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_ClearArea(VaskelHandle screen, const VaskelRect*){
    CAPTRIX_NOT_REALISED("Vaskel_ClearArea", double(screen))}

// Recorded only; showing or hiding has no effect on written frames.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_ShowScreen(VaskelHandle screen, std::int32_t show){
    CAPTRIX_NOT_REALISED("Vaskel_ShowScreen", double(screen), double(show))}

CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_PrepareScreenPlayback(VaskelHandle screen){
    CAPTRIX_NOT_REALISED("Vaskel_PrepareScreenPlayback", double(screen))}

// Only checks that the screen exists; the frame rate given is logged but does not change
// g_state.frame_rate.
CAPTRIX_STAND_IN_EXPORT std::int32_t
    Vaskel_PrepareScreenPlayback2(VaskelHandle screen, std::int32_t frame_rate) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_PrepareScreenPlayback2", {double(screen), double(frame_rate)})
  return g_state.screens.contains(screen) ? 0 : Fail(-4);
}

// Restarting is allowed after an end. It resets the frame count and start time and writes frame 0
// at once, so frame files begin with the starting picture.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_StartScreenPlayback(VaskelHandle screen,
                                                                std::int32_t mode) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_StartScreenPlayback", {double(screen), double(mode)})
  const auto found = g_state.screens.find(screen);
  if (found == g_state.screens.end()) {
    return Fail(-4);
  }
  found->second.playing = true;
  found->second.ended = false;
  found->second.frame = 0;
  found->second.started = Clock::now();
  WriteFrame(screen, found->second);
  return 0;
}

// Recorded only; the screen keeps playing.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_PauseScreenPlayback(VaskelHandle screen,
                                                                std::int32_t mode){
    CAPTRIX_NOT_REALISED("Vaskel_PauseScreenPlayback", double(screen), double(mode))}

CAPTRIX_STAND_IN_EXPORT std::int32_t
    Vaskel_UnpauseScreenPlayback(VaskelHandle screen, std::int32_t mode){
        CAPTRIX_NOT_REALISED("Vaskel_UnpauseScreenPlayback", double(screen), double(mode))}

// Regions are kept, but frame queries on the screen now fail with kVaskelNotPlayed.
CAPTRIX_STAND_IN_EXPORT std::int32_t
    Vaskel_StopScreenPlayback(VaskelHandle screen, std::int32_t mode) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_StopScreenPlayback", {double(screen), double(mode)})
  const auto found = g_state.screens.find(screen);
  if (found == g_state.screens.end()) {
    return Fail(-4);
  }
  found->second.playing = false;
  found->second.ended = true;
  return 0;
}

// Recorded only; it never waits.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_WaitStopScreenPlayback(VaskelHandle screen,
                                                                   std::int32_t timeout){
    CAPTRIX_NOT_REALISED("Vaskel_WaitStopScreenPlayback", double(screen), double(timeout))}

// The frame on air after catching up with the clock.
CAPTRIX_STAND_IN_EXPORT std::int32_t
    Vaskel_GetCurrentFrame(VaskelHandle screen, std::int32_t* frame) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetCurrentFrame", {double(screen)})
  return FrameOf(screen, frame, 0);
}

// kFramesAhead further on. Example: current frame 10 answers 12.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetWorkingFrame(VaskelHandle screen,
                                                            std::int32_t* frame) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetWorkingFrame", {double(screen)})
  return FrameOf(screen, frame, kFramesAhead);
}

// level, one and zero are only logged. Rect and image are set before LastOffset is called because
// it reads them.
CAPTRIX_STAND_IN_EXPORT VaskelHandle Vaskel_AllocateRegion(
    VaskelHandle screen, const VaskelRect* rect, double vertical_speed, double horizontal_speed,
    std::int32_t level, std::int32_t one, const VaskelHandle* image, std::int32_t zero) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_AllocateRegion", {double(screen), vertical_speed, horizontal_speed,
                                           double(level), double(one), double(zero)})
  const Image* source = image != nullptr ? FindImage(*image) : nullptr;
  if (!g_state.screens.contains(screen) || rect == nullptr || source == nullptr) {
    Fail(-4);
    return 0;
  }
  Region region;
  region.screen = screen;
  region.rect = *rect;
  region.vertical_speed = vertical_speed;
  region.horizontal_speed = horizontal_speed;
  region.image = *source;
  const double speed = Horizontal(region) ? horizontal_speed : vertical_speed;
  // Backward motion starts at the far end. Example: vertical speed -2, image 1000 tall, rect 576
  // tall starts at 424.
  region.offset = speed >= 0.0 ? 0.0 : LastOffset(region);
  const VaskelHandle handle = g_state.next_handle++;
  g_state.regions[handle] = std::move(region);
  g_state.last_error = 0;
  return handle;
}

// The screen handle is only logged; the region is found by its own handle.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_ReleaseRegion(VaskelHandle screen,
                                                          VaskelHandle region) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_ReleaseRegion", {double(screen), double(region)})
  return g_state.regions.erase(region) == 1 ? 0 : Fail(-4);
}

// Takes effect from the next step and in predicted positions.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_SetRegionSpeedScale(VaskelHandle region, double scale) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_SetRegionSpeedScale", {double(region), scale})
  const auto found = g_state.regions.find(region);
  if (found == g_state.regions.end()) {
    return Fail(-4);
  }
  found->second.speed_scale = scale;
  return 0;
}

// Position of the window on the frame on air.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetRegionPosition(VaskelHandle screen,
                                                              VaskelHandle region, VaskelRect* rect,
                                                              std::int32_t* frame) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetRegionPosition", {double(screen), double(region)})
  return PositionOf(screen, region, rect, frame, 0);
}

// Position predicted kFramesAhead frames on.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetPreparedRegionPosition(VaskelHandle screen,
                                                                      VaskelHandle region,
                                                                      VaskelRect* rect,
                                                                      std::int32_t* frame) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetPreparedRegionPosition", {double(screen), double(region)})
  return PositionOf(screen, region, rect, frame, kFramesAhead);
}

// The callback runs with the mutex held and may call exports again. A null callback also clears
// the stored argument.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_SetRegionCallback(VaskelHandle region,
                                                              VaskelRegionCallback callback,
                                                              void* argument) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_SetRegionCallback", {double(region), callback != nullptr ? 1.0 : 0.0})
  const auto found = g_state.regions.find(region);
  if (found == g_state.regions.end()) {
    return Fail(-4);
  }
  found->second.callback = callback;
  found->second.argument = callback != nullptr ? argument : nullptr;
  return 0;
}

// The call is itself recorded, and an injected failure on it overwrites the last error before it
// is read.
CAPTRIX_STAND_IN_EXPORT std::int32_t Vaskel_GetLastError(void) {
  CAPTRIX_LOCKED;
  CAPTRIX_RECORD("Vaskel_GetLastError", {})
  return g_state.last_error;
}

// Drops every image, screen, region, queued failure and logged call, and restarts handles and
// frame numbering.
CAPTRIX_STAND_IN_EXPORT void vaskel_standin_reset(void) {
  CAPTRIX_LOCKED;
  g_state = State{};
}

CAPTRIX_STAND_IN_EXPORT void vaskel_standin_set_frame_rate(double rate) {
  CAPTRIX_LOCKED;
  // Applies to the whole time since each start, so changing it mid-play can make several frames
  // due at once.
  g_state.frame_rate = rate;
}

CAPTRIX_STAND_IN_EXPORT void vaskel_standin_set_screen(VaskelRect rect, std::int32_t result) {
  CAPTRIX_LOCKED;
  g_state.screen_size = rect;
  g_state.screen_size_result = result;
}

CAPTRIX_STAND_IN_EXPORT void vaskel_standin_use_manual_clock(int manual) {
  CAPTRIX_LOCKED;
  // Switching back to the wall clock catches up from each screen's start time, which may step many
  // frames in one call.
  g_state.manual_clock = manual != 0;
}

// Each pass steps every playing screen one frame, in handle order; a screen that ends stops being
// stepped, and frames of 0 or less do nothing.
CAPTRIX_STAND_IN_EXPORT void vaskel_standin_step(std::int32_t frames) {
  CAPTRIX_LOCKED;
  for (std::int32_t i = 0; i < frames; ++i) {
    for (auto& [handle, screen] : g_state.screens) {
      if (screen.playing) {
        StepScreen(handle, screen);
      }
    }
  }
}

CAPTRIX_STAND_IN_EXPORT void vaskel_standin_fail_next(const char* name, std::int32_t result,
                                                      std::int32_t error) {
  CAPTRIX_LOCKED;
  // Each call queues one more failure for that name.
  g_state.failures[name].emplace_back(result, error);
}

CAPTRIX_STAND_IN_EXPORT std::size_t vaskel_standin_call_count(void) {
  CAPTRIX_LOCKED;
  return g_state.calls.size();
}

CAPTRIX_STAND_IN_EXPORT const char* vaskel_standin_call_name(std::size_t call) {
  CAPTRIX_LOCKED;
  // The pointer points into the log, which later calls or a reset can reallocate; copy it before
  // calling again.
  return call < g_state.calls.size() ? g_state.calls[call].name.c_str() : nullptr;
}

CAPTRIX_STAND_IN_EXPORT double vaskel_standin_call_argument(std::size_t call, int index) {
  CAPTRIX_LOCKED;
  // Out-of-range calls and indexes answer 0.0; pointer arguments were never logged.
  if (call >= g_state.calls.size() || index < 0 ||
      static_cast<std::size_t>(index) >= g_state.calls[call].arguments.size()) {
    return 0.0;
  }
  return g_state.calls[call].arguments[static_cast<std::size_t>(index)];
}
}
