#pragma once

// The KT550 board's driver as this program sees it: a plug-in library that
// makes driver objects by class and hands out their interfaces, each a table
// of methods reached by position after the three counting methods. Shared by
// the device and by the stand-in driver the project builds, so that the two
// cannot drift apart. Every method answers a result code: 0 success,
// negative failure, positive a success with a remark.

#include <cstdint>

namespace captrix::kt550 {

using Result = std::int32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;
inline constexpr Result kNotImplemented = static_cast<Result>(0x80004001U);
inline constexpr Result kNoInterface = static_cast<Result>(0x80004002U);
inline constexpr Result kFail = static_cast<Result>(0x80004005U);

inline bool Succeeded(Result result) {
  return result >= 0;
}

// The driver's classes: the board itself (object A, with the mode and
// buffer interfaces) and the memory the buffers are made in (object C).
enum class ClassId : std::uint32_t { kBoard = 1, kMemory = 2 };

enum class InterfaceId : std::uint32_t {
  kUnknown = 0,
  kModes = 1,    // the board's first interface: video modes
  kBuffers = 2,  // its second: buffers
  kLayer = 3,    // a buffer as an output layer
};

// The driver's video modes, tried in this order: the first shows the
// outputs over live video without a background, the other two over a
// filled background layer.
enum class ModeId : std::uint32_t { kOverlay = 1, kFilledPal = 2, kFilledAny = 3 };
inline constexpr ModeId kModeOrder[] = {ModeId::kOverlay, ModeId::kFilledPal, ModeId::kFilledAny};
inline constexpr bool kModeFilled[] = {false, true, true};

// What a mode answers about itself; width and height come first.
struct ModeInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t reserved[6] = {};
};

// Layer properties and their records.
inline constexpr std::uint32_t kLayerPlacement = 31;   // a PlacementRecord
inline constexpr std::uint32_t kLayerTransition = 32;  // a TransitionRecord

// Where a layer lies, its stacking depth and its level.
struct PlacementRecord {
  std::int32_t values[8] = {};  // x, y, width, height, depth, level, 0, 0
};

// A fade of a layer: the target level, a start and the length in frames
// (negative: from now) at byte offsets 32, 36 and 40; the rest is zero.
struct TransitionRecord {
  std::int32_t values[12] = {};
};
inline constexpr int kTransitionLevel = 8;  // index of byte offset 32
inline constexpr int kTransitionStart = 9;
inline constexpr int kTransitionFrames = 10;

// What a commit of a locked layer buffer says about the picture.
struct CommitRecord {
  std::uint32_t values[4] = {};  // 0, frame sequence, width, height
};

class Unknown {
 public:
  virtual Result QueryInterface(InterfaceId id, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~Unknown() = default;
};

// Object A: the board's video modes.
class Modes : public Unknown {
 public:
  virtual Result Reserved1() = 0;
  // 2: puts the board into `mode`.
  virtual Result SelectMode(const ModeId* mode, std::int32_t board_index) = 0;
  virtual Result Reserved3() = 0;
  // 4: the selected mode's size.
  virtual Result GetModeInfo(ModeInfo* info) = 0;

 protected:
  ~Modes() = default;
};

// Object B: buffers on the board.
class Buffers : public Unknown {
 public:
  virtual Result Reserved1() = 0;
  virtual Result Reserved2() = 0;
  // 3: a buffer of `size` bytes made in `memory`, as a new object.
  virtual Result CreateBuffer(Unknown* memory, std::uint32_t size, std::uint32_t capacity,
                              Unknown** out) = 0;

 protected:
  ~Buffers() = default;
};

// A buffer shown as an output layer.
class Layer : public Unknown {
 public:
  // 1: sets property `property` (kLayerPlacement, kLayerTransition) from
  // `record`; `flags` points at a zero word.
  virtual Result SetProperty(std::uint32_t property, const std::uint32_t* flags,
                             const void* record) = 0;
  virtual Result Reserved2() = 0;
  // 3: shows (1) or hides (0) the layer, opaque or not.
  virtual Result SetVisible(std::int32_t visible, std::int32_t opaque, std::int32_t reserved) = 0;
  // 4: whether the layer is on the output (`*active` nonzero) and a detail.
  virtual Result GetStatus(std::int32_t* active, std::int32_t* detail) = 0;
  // 5: the layer's pixels for writing, at least `size` bytes when the layer
  // is free; `*length` is what is available.
  virtual Result Lock(std::uint32_t size, std::uint32_t capacity, void** pixels,
                      std::uint32_t* length, std::uint32_t flags) = 0;
  // 6: hands `size` bytes from `offset` of the locked pixels to the board.
  virtual Result Commit(std::uint32_t offset, std::uint32_t size, const CommitRecord* record) = 0;

 protected:
  ~Layer() = default;
};

// The plug-in's one export: a new object of `class_id` answering
// `interface_id`, with one reference for the caller.
inline constexpr const char* kCreateInstanceExport = "kt550_create_instance";
using CreateInstanceFunction = Result (*)(ClassId class_id, InterfaceId interface_id, void** out);

}  // namespace captrix::kt550
