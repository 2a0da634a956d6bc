#pragma once

// The exports of the roll and crawl playback library, shared by its binder
// and by the stand-in library the project builds. Handles are opaque 32-bit
// values; what the library is handed by address is passed as a pointer.

#include <cstdint>

// A screen, an image or a region of the playback library; 0 is none.
using VaskelHandle = std::uint32_t;

// A rectangle {left, top, right, bottom} and a point {x, y}, as the library
// lays them out.
struct VaskelRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};
struct VaskelPoint {
  std::int32_t x;
  std::int32_t y;
};

// Called by the library, with the argument it was given, while a region
// plays.
using VaskelRegionCallback = void (*)(void* argument);

// The library's error codes are negative; the fallbacks answer this one.
inline constexpr std::int32_t kVaskelNoHardware = -10;
// What the frame queries answer once a playback has ended.
inline constexpr std::int32_t kVaskelNotPlayed = -14;

// X(name) in binding order.
#define CAPTRIX_VASKEL_EXPORTS(X)     \
  X(Vaskel_MakeImage)                 \
  X(Vaskel_ComposeImage)              \
  X(Vaskel_DeleteImage)               \
  X(Vaskel_GetImageData)              \
  X(Vaskel_SetImageData)              \
  X(Vaskel_AllocateScreen)            \
  X(Vaskel_ReleaseScreen)             \
  X(Vaskel_GetFrameRate)              \
  X(Vaskel_GetScreenSize)             \
  X(Vaskel_ShowImage)                 \
  X(Vaskel_PutImage)                  \
  X(Vaskel_ClearArea)                 \
  X(Vaskel_ShowScreen)                \
  X(Vaskel_PrepareScreenPlayback)     \
  X(Vaskel_PrepareScreenPlayback2)    \
  X(Vaskel_StartScreenPlayback)       \
  X(Vaskel_PauseScreenPlayback)       \
  X(Vaskel_UnpauseScreenPlayback)     \
  X(Vaskel_StopScreenPlayback)        \
  X(Vaskel_WaitStopScreenPlayback)    \
  X(Vaskel_GetCurrentFrame)           \
  X(Vaskel_GetWorkingFrame)           \
  X(Vaskel_AllocateRegion)            \
  X(Vaskel_ReleaseRegion)             \
  X(Vaskel_SetRegionSpeedScale)       \
  X(Vaskel_GetRegionPosition)         \
  X(Vaskel_GetPreparedRegionPosition) \
  X(Vaskel_SetRegionCallback)         \
  X(Vaskel_GetLastError)

extern "C" {
// (bitmap info header, pixels): a new image, 0 on failure.
VaskelHandle Vaskel_MakeImage(const void* bitmap_info, const void* pixels);
// (width, height, image count, positions, images, flags): a new image of
// that size with each image placed at its position, 0 on failure.
VaskelHandle Vaskel_ComposeImage(std::int32_t width, std::int32_t height, std::int32_t count,
                                 const VaskelPoint* positions, const VaskelHandle* images,
                                 std::int32_t flags);
std::int32_t Vaskel_DeleteImage(VaskelHandle image);
std::int32_t Vaskel_GetImageData(VaskelHandle image, void* data, std::int32_t size,
                                 std::int32_t flags);
std::int32_t Vaskel_SetImageData(VaskelHandle image, const void* data, std::int32_t size,
                                 std::int32_t flags);
// (screen rectangle, bank mode): a new screen, 0 on failure.
VaskelHandle Vaskel_AllocateScreen(const VaskelRect* rect, std::int32_t bank_mode);
std::int32_t Vaskel_ReleaseScreen(VaskelHandle screen);
std::int32_t Vaskel_GetFrameRate(double* rate);
std::int32_t Vaskel_GetScreenSize(std::int32_t reserved, VaskelRect* rect);
std::int32_t Vaskel_ShowImage(VaskelHandle screen, VaskelHandle image, std::int32_t x,
                              std::int32_t y);
std::int32_t Vaskel_PutImage(VaskelHandle screen, VaskelHandle image, const VaskelPoint* at);
std::int32_t Vaskel_ClearArea(VaskelHandle screen, const VaskelRect* rect);
std::int32_t Vaskel_ShowScreen(VaskelHandle screen, std::int32_t show);
std::int32_t Vaskel_PrepareScreenPlayback(VaskelHandle screen);
std::int32_t Vaskel_PrepareScreenPlayback2(VaskelHandle screen, std::int32_t frame_rate);
std::int32_t Vaskel_StartScreenPlayback(VaskelHandle screen, std::int32_t mode);
std::int32_t Vaskel_PauseScreenPlayback(VaskelHandle screen, std::int32_t mode);
std::int32_t Vaskel_UnpauseScreenPlayback(VaskelHandle screen, std::int32_t mode);
// Mode 1 stops and keeps the title, 2 stops and shows live video.
std::int32_t Vaskel_StopScreenPlayback(VaskelHandle screen, std::int32_t mode);
std::int32_t Vaskel_WaitStopScreenPlayback(VaskelHandle screen, std::int32_t timeout);
std::int32_t Vaskel_GetCurrentFrame(VaskelHandle screen, std::int32_t* frame);
std::int32_t Vaskel_GetWorkingFrame(VaskelHandle screen, std::int32_t* frame);
// (screen, region rectangle, vertical and horizontal speed in pixels a
// frame, attempt level, 1, image, 0): a new region, 0 on failure.
VaskelHandle Vaskel_AllocateRegion(VaskelHandle screen, const VaskelRect* rect,
                                   double vertical_speed, double horizontal_speed,
                                   std::int32_t level, std::int32_t one, const VaskelHandle* image,
                                   std::int32_t zero);
std::int32_t Vaskel_ReleaseRegion(VaskelHandle screen, VaskelHandle region);
std::int32_t Vaskel_SetRegionSpeedScale(VaskelHandle region, double scale);
std::int32_t Vaskel_GetRegionPosition(VaskelHandle screen, VaskelHandle region, VaskelRect* rect,
                                      std::int32_t* frame);
std::int32_t Vaskel_GetPreparedRegionPosition(VaskelHandle screen, VaskelHandle region,
                                              VaskelRect* rect, std::int32_t* frame);
std::int32_t Vaskel_SetRegionCallback(VaskelHandle region, VaskelRegionCallback callback,
                                      void* argument);
std::int32_t Vaskel_GetLastError(void);
}
