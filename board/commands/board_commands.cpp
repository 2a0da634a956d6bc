/*
 * Runs the region window's board commands: clear, still preview, and roll or crawl playback on the
 * current Velmora device. Clear and preview wrap the device's Prepare in a guard that always calls
 * Release. MoveOnBoard first clears the board and plans the motion with PlanMotion. It then
 * renders the region into a pixel buffer and builds a screen, an image, a composed strip and a
 * scrolling region in the playback library, each owned by a small guard that gives it back when
 * its scope ends. The playback is handed to a PlaybackRunner, the modal dialog by default,
 * together with a PlaybackContext on the stack; InstallBoardCommands binds the four command ids to
 * these functions and RemoveBoardCommands unbinds them.
 */
#include "board/commands/board_commands.h"

#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "board/binders/vaskel_binder.h"
#include "board/commands/roll_crawl_plan.h"
#include "board/devices/sleeper.h"
#include "board/devices/velmora_device.h"
#include "board/older/old_velmora_device.h"
#include "board/older/roll_crawl_settings.h"
#include "board/playback/playback_dialog.h"
#include "board/support/wait_cursor.h"
#include "board/yuv/board_smoothing.h"
#include "document/export/straight_color.h"
#include "document/files/images/bitmap_file.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/application/qt_ui_hooks.h"

namespace captrix {
namespace {

// Release of what the device's Prepare took, on every way out.
class PreparedDevice {
 public:
  // Built before Prepare is called, so Release runs on every return, including when Prepare fails.
  explicit PreparedDevice(VelmoraDevice& device) : device_(device) {}
  PreparedDevice(const PreparedDevice&) = delete;
  PreparedDevice& operator=(const PreparedDevice&) = delete;
  ~PreparedDevice() { device_.Release(); }

 private:
  VelmoraDevice& device_;
};

// A playback library handle given back when its owner ends.
class ScreenHandle {
 public:
  explicit ScreenHandle(VaskelHandle screen) : screen_(screen) {}
  ScreenHandle(const ScreenHandle&) = delete;
  ScreenHandle& operator=(const ScreenHandle&) = delete;
  // A zero handle means the allocation failed, so nothing is given back.
  ~ScreenHandle() {
    if (screen_ != 0) {
      Vaskel().Vaskel_ReleaseScreen(screen_);
    }
  }
  VaskelHandle Get() const { return screen_; }

 private:
  VaskelHandle screen_;
};

// Owns a region of the playback library; releasing it also needs the screen the region was
// allocated on.
class RegionHandle {
 public:
  RegionHandle(VaskelHandle screen, VaskelHandle region) : screen_(screen), region_(region) {}
  RegionHandle(const RegionHandle&) = delete;
  RegionHandle& operator=(const RegionHandle&) = delete;
  ~RegionHandle() {
    if (region_ != 0) {
      Vaskel().Vaskel_ReleaseRegion(screen_, region_);
    }
  }

 private:
  VaskelHandle screen_;
  VaskelHandle region_;
};

// Owns an image made or composed by the playback library and deletes it when it goes out of scope.
class ImageHandle {
 public:
  explicit ImageHandle(VaskelHandle image) : image_(image) {}
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
  ~ImageHandle() {
    if (image_ != 0) {
      Vaskel().Vaskel_DeleteImage(image_);
    }
  }
  VaskelHandle Get() const { return image_; }

 private:
  VaskelHandle image_;
};

// Pixels for w x h, or empty when they cannot be had.
std::vector<Pixel32> TryPixels(std::int32_t width, std::int32_t height) {
  // The element count is multiplied in size_t, so widths and heights the callers have checked as
  // positive cannot overflow 32 bits here. A failed allocation comes back as an empty vector,
  // which the callers report as out of memory.
  try {
    return std::vector<Pixel32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                kTransparentPixel);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The bitmap header of a 32-bit image, rows bottom-up, as the playback
// library takes it.
std::array<std::uint8_t, kBitmapInfoHeaderSize> BitmapHeader(std::int32_t width,
                                                             std::int32_t height) {
  BitmapInfoHeader header;
  InitBitmapInfoHeader32(header, width, height);
  return EncodeBitmapInfoHeader(header);
}

// Picks the crawl's fields for a horizontal move and the roll's otherwise, in MotionSettings'
// member order: duration, type, centre, the two skips, the pause flag and the pause position.
MotionSettings MotionOf(const RollCrawlSettings& settings, bool horizontal) {
  if (horizontal) {
    return {settings.CrawlDuration, settings.CrawlType,  settings.CrawlCenter,  settings.SkipLeft,
            settings.SkipRight,     settings.PauseCrawl, settings.PauseCrawlPos};
  }
  return {settings.RollDuration, settings.RollType,  settings.RollCenter,  settings.SkipUp,
          settings.SkipSown,     settings.PauseRoll, settings.PauseRollPos};
}

// Does nothing when there is no current device, so a command run with no board device has no
// effect.
void RunWithCurrentDevice(const std::function<void(VelmoraDevice&)>& run) {
  if (VelmoraDevice* device = CurrentVelmoraDevice()) {
    run(*device);
  }
}

}  // namespace

PlaybackRunner ModalPlaybackRunner() {
  return [](QWidget* parent, PlaybackContext& context) {
    TPlaybackDialog dialog(parent, context, ThreadSleeper());
    dialog.Execute();
  };
}

// Only codes -255..-1 have text. -255 maps to the base string itself. A code not below
// kLastPlaybackError maps to the string kPlaybackErrorBase - code, so -3 loads kPlaybackErrorBase
// + 3. Any remaining code falls back to a generic message that shows the number.
std::string PlaybackErrorText(std::int32_t code) {
  if (code >= 0 || code <= -256) {
    return {};
  }
  if (code == -255) {
    return LoadResString(ids::kPlaybackErrorBase);
  }
  if (code >= ids::kLastPlaybackError) {
    return LoadResString(ids::kPlaybackErrorBase - code);
  }
  return "Playback error " + std::to_string(code);
}

void ReportPlaybackError(QWidget* owner, std::string_view caption, std::int32_t code) {
  const std::string text = PlaybackErrorText(code);
  // An empty text marks a code that is not shown, so no message box appears.
  if (text.empty()) {
    return;
  }
  Ui().ShowMessageBox(HandleOf(owner), text, caption, mb::kOk | mb::kIconExclamation);
}

void ClearBoard(VelmoraDevice& device, const std::function<void()>& restore_cursor) {
  const PreparedDevice prepared(device);
  // The clear always prepares a fixed 800 by 600 area, whatever the region's size.
  Rect rect{0, 0, 800, 600};
  // Clear is called only when Prepare succeeded. The wait cursor is shown just for the clear and
  // is restored through restore_cursor when the block ends.
  if (device.Prepare(rect)) {
    const RestoringWaitCursor wait(restore_cursor);
    device.Clear();
  }
}

void PreviewOnBoard(VelmoraDevice& device, const RegionExportSource& source) {
  const PreparedDevice prepared(device);
  Rect rect{0, 0, source.width, source.height};
  // Prepare may shrink rect to the size the device accepts, so the image size is read back from
  // rect and not from the source.
  if (!device.Prepare(rect)) {
    return;
  }
  const std::int32_t w = rect.Width();
  const std::int32_t h = rect.Height();
  if (w <= 0 || h <= 0) {
    return;
  }
  std::vector<Pixel32> pixels = TryPixels(w, h);
  if (pixels.empty()) {
    // The message reports the bytes the image would have needed, width x height x 4.
    ShowErrorMessage(Errors::kOutOfMemory, LoadResString(ids::kVelmoraPreviewCaption),
                     ImageByteCount(w, h));
    return;
  }
  const RestoringWaitCursor wait(source.restore_cursor);
  // When the device accepts less than the region, the alignments choose which part is shown. For
  // example, a 1000-wide region with 720 accepted and centre alignment gives dx = 140; with
  // kAlignAsScroll the window's scroll position is used.
  const std::int32_t dx =
      AlignedOffset(device.HorizontalAlignment(), source.width, w, source.scroll_x);
  const std::int32_t dy =
      AlignedOffset(device.VerticalAlignment(), source.height, h, source.scroll_y);
  // The render rectangle is offset by (dx, dy), so the chosen part of the region lands at the
  // buffer's origin.
  RenderForExport(source.render, pixels, Rect{dx, dy, dx + w, dy + h});
  UnpremultiplyForBoard(pixels, false);
  device.Show(pixels, w, h);
}

void MoveOnBoard(VelmoraDevice& device, RollCrawlSettings& settings,
                 const RegionExportSource& source, bool horizontal, const PlaybackRunner& run) {
  // The board is cleared first on every path, even when the device then turns out to be
  // still-only.
  ClearBoard(device, source.restore_cursor);
  if (!device.AllowsRollAndCrawl()) {
    return;
  }
  const std::string caption =
      LoadResString(horizontal ? ids::kVelmoraCrawlCaption : ids::kVelmoraRollCaption);
  const VaskelSlots& vaskel = Vaskel();
  VaskelRect screen_rect{};
  // A nonzero answer means the library could not report its screen, which is shown as the library
  // not being loadable.
  if (vaskel.Vaskel_GetScreenSize(0, &screen_rect) != 0) {
    Ui().ShowMessageBox(HandleOf(source.window), LoadResString(ids::kCanNotLoadVaskel), caption,
                        mb::kOk | mb::kIconInformation);
    return;
  }
  MotionInput input;
  input.horizontal = horizontal;
  input.region_width = source.width;
  input.region_height = source.height;
  input.screen_width = screen_rect.right;
  input.screen_height = screen_rect.bottom;
  input.title_show_type = settings.TitleShowType;
  input.settings = MotionOf(settings, horizontal);
  // The screen is taken before the frame rate is known; the rate changes
  // only the speed, so plan the window first with the fallback rate.
  MotionPlan plan = PlanMotion(input);
  // An empty plan (region or screen too small, or nothing left after cutting the image to the
  // board's steps) ends the command with no message.
  if (plan.image_width <= 0 || plan.image_height <= 0) {
    return;
  }
  const VaskelRect window{plan.window_left, plan.window_top, plan.window_right, plan.window_bottom};
  const ScreenHandle screen(vaskel.Vaskel_AllocateScreen(&window, plan.bank_mode));
  // The last error is read right after the call, before any other library call can change it.
  std::int32_t error = vaskel.Vaskel_GetLastError();
  if (screen.Get() == 0) {
    ReportPlaybackError(source.window, LoadResString(ids::kAttachScreenCaption), error);
    return;
  }
  double rate = 0.0;
  vaskel.Vaskel_GetFrameRate(&rate);
  input.frame_rate = rate;
  // Planning again with the real rate changes the speed, pad, strip length and pause position, but
  // not the window already used for the screen. The clamped duration is then written back into the
  // device's settings, so an out-of-range or non-finite value is replaced by what was played.
  plan = PlanMotion(input);
  (horizontal ? settings.CrawlDuration : settings.RollDuration) = plan.duration;

  std::vector<Pixel32> pixels = TryPixels(plan.image_width, plan.image_height);
  if (pixels.empty()) {
    ShowErrorMessage(Errors::kOutOfMemory, caption,
                     ImageByteCount(plan.image_width, plan.image_height));
    return;
  }
  RenderForExport(source.render, pixels, Rect{0, 0, plan.image_width, plan.image_height});
  UnpremultiplyForBoard(pixels, true);
  SmoothImageForBoard(pixels, plan.image_width, plan.image_height);
  const auto header = BitmapHeader(plan.image_width, plan.image_height);
  VaskelHandle made = vaskel.Vaskel_MakeImage(header.data(), pixels.data());
  error = vaskel.Vaskel_GetLastError();
  // Swapping with an empty vector frees the pixel memory now, before composing and region
  // allocation, instead of at return.
  std::vector<Pixel32>().swap(pixels);
  if (made == 0) {
    ReportPlaybackError(source.window, LoadResString(ids::kMakeImageCaption), error);
    return;
  }
  VaskelHandle composed = 0;
  {
    // The made image is owned only inside this block and is deleted as the block ends, whether
    // composing worked or not; the error is read before that deletion.
    const ImageHandle image(made);
    // The image sits pad pixels into the strip along the motion, leaving a blank pad before and
    // after it.
    const VaskelPoint at = horizontal ? VaskelPoint{plan.pad, 0} : VaskelPoint{0, plan.pad};
    const VaskelHandle image_handle = image.Get();
    composed = horizontal ? vaskel.Vaskel_ComposeImage(plan.strip_length, plan.image_height, 1, &at,
                                                       &image_handle, 0)
                          : vaskel.Vaskel_ComposeImage(plan.image_width, plan.strip_length, 1, &at,
                                                       &image_handle, 0);
    error = vaskel.Vaskel_GetLastError();
  }
  if (composed == 0) {
    ReportPlaybackError(source.window, LoadResString(ids::kComposeImageCaption), error);
    return;
  }
  VaskelHandle region_handle = 0;
  {
    // The composed strip is likewise deleted at the end of this block, once the region has been
    // asked for.
    const ImageHandle strip(composed);
    const VaskelHandle strip_handle = strip.Get();
    const VaskelRect region_rect = horizontal
                                       ? VaskelRect{0, 0, plan.view_length, plan.image_height}
                                       : VaskelRect{0, 0, plan.image_width, plan.view_length};
    // Tries levels 3 down to 0 and keeps the first region the library grants; the error read
    // afterwards belongs to the last attempt.
    for (std::int32_t level = 3; level >= 0 && region_handle == 0; --level) {
      // A crawl moves only along x and a roll only along y, at the plan's signed speed.
      region_handle =
          vaskel.Vaskel_AllocateRegion(screen.Get(), &region_rect, horizontal ? 0.0 : plan.speed,
                                       horizontal ? plan.speed : 0.0, level, 1, &strip_handle, 0);
    }
    error = vaskel.Vaskel_GetLastError();
  }
  if (region_handle == 0) {
    ReportPlaybackError(source.window, LoadResString(ids::kCreateRegionCaption), error);
    return;
  }
  // Declared after screen, so on return the region is released before the screen it belongs to.
  const RegionHandle region(screen.Get(), region_handle);
  std::int32_t code = vaskel.Vaskel_PrepareScreenPlayback2(screen.Get(), plan.playback_rate);
  if (code != 0) {
    // A failed preparation is reported under the create-region caption.
    ReportPlaybackError(source.window, LoadResString(ids::kCreateRegionCaption), code);
    return;
  }
  code = vaskel.Vaskel_StartScreenPlayback(screen.Get(), 1);
  if (code != 0) {
    ReportPlaybackError(source.window, LoadResString(ids::kStartPlaybackCaption), code);
    return;
  }
  PlaybackContext context;
  context.screen = screen.Get();
  context.region = region_handle;
  context.pixel_rate = plan.pixel_rate;
  context.view_length = plan.view_length;
  context.strip_length = plan.strip_length;
  context.tolerance = plan.tolerance;
  context.increasing = plan.speed > 0.0;
  context.horizontal = horizontal;
  context.pause_position = plan.pause_position;
  // The callback is installed only for a planned pause (position not -1), and it is given the
  // address of this stack context.
  if (plan.pause_position >= 0) {
    vaskel.Vaskel_SetRegionCallback(region_handle, &PauseAtPositionCallback, &context);
  }
  // With an empty runner no playback is waited on, and the callback cleanup below still runs.
  if (run) {
    run(source.window, context);
  }
  // The callback must not outlive the context it was given.
  vaskel.Vaskel_SetRegionCallback(region_handle, nullptr, nullptr);
}

void InstallBoardCommands(PlaybackRunner run) {
  // Each command looks up the current device when it runs, not when it is installed.
  InstallRegionExport(cmd::kBoardClear, [](const RegionExportSource& source) {
    RunWithCurrentDevice(
        [&source](VelmoraDevice& device) { ClearBoard(device, source.restore_cursor); });
  });
  InstallRegionExport(cmd::kBoardPreview, [](const RegionExportSource& source) {
    RunWithCurrentDevice([&source](VelmoraDevice& device) { PreviewOnBoard(device, source); });
  });
  for (const bool horizontal : {true, false}) {
    InstallRegionExport(horizontal ? cmd::kBoardCrawl : cmd::kBoardRoll,
                        [run, horizontal](const RegionExportSource& source) {
                          RunWithCurrentDevice([&](VelmoraDevice& device) {
                            // Only the older device type carries roll and crawl settings; any
                            // other device just has the board cleared.
                            auto* older = dynamic_cast<OldVelmoraDevice*>(&device);
                            if (older == nullptr) {
                              ClearBoard(device, source.restore_cursor);
                              return;
                            }
                            MoveOnBoard(*older, older->Settings(), source, horizontal, run);
                          });
                        });
  }
}

void RemoveBoardCommands() {
  // Replaces each of the four board commands with an empty function.
  for (const int id : {cmd::kBoardClear, cmd::kBoardPreview, cmd::kBoardCrawl, cmd::kBoardRoll}) {
    InstallRegionExport(id, {});
  }
}

}  // namespace captrix
