// A stand-in for the KT550 board's driver plug-in: makes driver objects
// that answer as they are told and records every call with the records
// they are given.

#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "board/kt550/kt550_driver.h"
#include "board/stand_ins/stand_in_control.h"

namespace {

using namespace captrix::kt550;

// Implements the KT550 driver's object interfaces in memory. kt550_create_instance makes a Memory
// or a Board, and a Board's CreateBuffer makes BufferObjects. Each method other than AddRef and
// the Reserved ones first appends a Call to the shared g_state, then returns any failure queued
// under its name and does nothing else. All objects draw serials from one counter and keep one
// live count through Counted. The kt550_standin_* exports take the same mutex to script answers,
// read the call log back, and reset everything except the live count and the next serial.
struct Call {
  std::string name;
  // Serial of the object whose method was called; 0 for kt550_create_instance, which belongs to no
  // object.
  std::int32_t object = 0;
  // Numeric arguments in call order, with unused slots left 0; kt550_standin_call_argument reads
  // only these six.
  std::array<std::int64_t, 6> arguments{};
  // Copy of the record the call was given; for Commit it is the commit record followed by the
  // committed pixel slice.
  std::vector<std::uint8_t> bytes;
};

// Everything the control exports set or read; kt550_standin_reset replaces it with a fresh State
// but carries live and next_serial over.
struct State {
  std::int32_t mode_width = 720;
  std::int32_t mode_height = 576;
  std::int32_t board_count = 1;
  // Written by GetStatus into its first out value.
  std::int32_t active = 1;
  // How many of the next Lock calls that are not failed answer kFalse with no pixels; each such
  // Lock uses up one.
  std::int32_t short_locks = 0;
  // Starts at 1, so a recorded object of 0 can only mean kt550_create_instance.
  std::int32_t next_serial = 1;
  std::int32_t live = 0;
  // Per method name, a queue of results; each Record of that name takes the oldest one.
  std::map<std::string, std::deque<Result>> failures;
  std::vector<Call> calls;
};

// Guards g_state. Counted's constructor and destructor touch g_state without locking; here they
// run only inside callers that already hold this lock.
std::recursive_mutex g_mutex;
State g_state;

// Records a call; answers the failure planned for it, if any.
std::optional<Result> Record(const char* name, std::int32_t object,
                             std::array<std::int64_t, 6> arguments,
                             std::vector<std::uint8_t> bytes = {}) {
  // Logged before the failure check, so a failed call still shows in the call log.
  g_state.calls.push_back(Call{name, object, arguments, std::move(bytes)});
  auto failure = g_state.failures.find(name);
  // No entry or an empty queue lets the method run its normal behaviour.
  if (failure == g_state.failures.end() || failure->second.empty()) {
    return std::nullopt;
  }
  // Oldest first: two fail_next calls for "Lock" make the next two Locks fail, in the order
  // queued.
  const Result result = failure->second.front();
  failure->second.pop_front();
  return result;
}

// A null data gives an empty vector whatever size is, so a call given no record logs no bytes.
std::vector<std::uint8_t> BytesOf(const void* data, std::size_t size) {
  if (data == nullptr) {
    return {};
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return {bytes, bytes + size};
}

// Counting shared by every object.
class Counted {
 public:
  // The creator's pointer holds the first reference, so count_ starts at 1; the first object made
  // gets serial 1.
  Counted() : serial_(g_state.next_serial++) { ++g_state.live; }
  virtual ~Counted() { --g_state.live; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

  std::int32_t Serial() const { return serial_; }
  // Neither locks nor records, so AddRef never appears in the call log.
  std::uint32_t Add() { return ++count_; }
  // Records Release with the count left as its one argument. It returns the local copy because the
  // object may already be deleted.
  std::uint32_t Drop() {
    const std::lock_guard lock(g_mutex);
    const std::uint32_t left = --count_;
    Record("Release", serial_, {left});
    if (left == 0) {
      // The virtual destructor lowers g_state.live, which kt550_standin_live_objects reports.
      delete this;
    }
    return left;
  }

 private:
  std::int32_t serial_;
  std::uint32_t count_ = 1;
};

// Gives each class that defines a private Answer(InterfaceId) its AddRef, Release and
// QueryInterface. QueryInterface clears *out first. An injected failure or an unanswered id leaves
// it null. Success adds a reference the caller must release.
#define CAPTRIX_COUNTING                                                                     \
  std::uint32_t AddRef() override {                                                          \
    return Add();                                                                            \
  }                                                                                          \
  std::uint32_t Release() override {                                                         \
    return Drop();                                                                           \
  }                                                                                          \
  Result QueryInterface(InterfaceId id, void** out) override {                               \
    const std::lock_guard lock(g_mutex);                                                     \
    *out = nullptr;                                                                          \
    if (auto failed = Record("QueryInterface", Serial(), {static_cast<std::int64_t>(id)})) { \
      return *failed;                                                                        \
    }                                                                                        \
    *out = Answer(id);                                                                       \
    if (*out == nullptr) {                                                                   \
      return kNoInterface;                                                                   \
    }                                                                                        \
    Add();                                                                                   \
    return kOk;                                                                              \
  }

// In this file it only serves as the memory argument of CreateBuffer, where its serial is logged.
class Memory final : public Unknown, public Counted {
 public:
  CAPTRIX_COUNTING

 private:
  void* Answer(InterfaceId id) {
    return id == InterfaceId::kUnknown ? static_cast<Unknown*>(this) : nullptr;
  }
};

// One buffer of size_ bytes: Lock hands out pixels_, and Commit logs a slice of them.
class BufferObject final : public Layer, public Counted {
 public:
  explicit BufferObject(std::uint32_t size) : size_(size) {}
  CAPTRIX_COUNTING

  Result SetProperty(std::uint32_t property, const std::uint32_t* flags,
                     const void* record) override {
    const std::lock_guard lock(g_mutex);
    // Only the placement and transition properties have a record of known size; any other property
    // logs no bytes.
    const std::size_t size = property == kLayerPlacement    ? sizeof(PlacementRecord)
                             : property == kLayerTransition ? sizeof(TransitionRecord)
                                                            : 0;
    return Record("SetProperty", Serial(), {property, flags != nullptr ? *flags : -1},
                  BytesOf(record, size))
        .value_or(kOk);
  }
  // Answers kNotImplemented and is not recorded.
  Result Reserved2() override { return kNotImplemented; }
  Result SetVisible(std::int32_t visible, std::int32_t opaque, std::int32_t reserved) override {
    const std::lock_guard lock(g_mutex);
    return Record("SetVisible", Serial(), {visible, opaque, reserved}).value_or(kOk);
  }
  // detail is always 0, and active comes from kt550_standin_set_active.
  Result GetStatus(std::int32_t* active, std::int32_t* detail) override {
    const std::lock_guard lock(g_mutex);
    if (auto failed = Record("GetStatus", Serial(), {})) {
      return *failed;
    }
    *active = g_state.active;
    *detail = 0;
    return kOk;
  }
  Result Lock(std::uint32_t size, std::uint32_t capacity, void** pixels, std::uint32_t* length,
              std::uint32_t flags) override {
    // Out values are cleared first, so a failed or short lock leaves a null pointer and length 0.
    const std::lock_guard lock(g_mutex);
    *pixels = nullptr;
    *length = 0;
    if (auto failed = Record("Lock", Serial(), {size, capacity, flags})) {
      return *failed;
    }
    // Order: injected failure, then short lock, then success. Example: with set_short_locks(2),
    // two Locks answer kFalse and the third returns size_ bytes.
    if (g_state.short_locks > 0) {
      --g_state.short_locks;
      return kFalse;
    }
    // The buffer is always size_ bytes whatever size and capacity ask for. resize keeps earlier
    // contents and zero-fills new bytes.
    pixels_.resize(size_);
    *pixels = pixels_.data();
    *length = size_;
    return kOk;
  }
  Result Commit(std::uint32_t offset, std::uint32_t size, const CommitRecord* record) override {
    const std::lock_guard lock(g_mutex);
    std::vector<std::uint8_t> bytes = BytesOf(record, sizeof(CommitRecord));
    // The sum is widened to size_t so it cannot wrap in 32 bits. Example: size_ 100, offset 90,
    // size 20 gives 110 > 100, so only the record is logged; before any Lock pixels_ is empty.
    if (std::size_t(offset) + size <= pixels_.size()) {
      bytes.insert(bytes.end(), pixels_.begin() + offset, pixels_.begin() + offset + size);
    }
    return Record("Commit", Serial(), {offset, size}, std::move(bytes)).value_or(kOk);
  }

 private:
  // kUnknown and kLayer both answer the same Layer base.
  void* Answer(InterfaceId id) {
    switch (id) {
      case InterfaceId::kUnknown:
      case InterfaceId::kLayer:
        return static_cast<Layer*>(this);
      default:
        return nullptr;
    }
  }

  std::uint32_t size_;
  std::vector<std::uint8_t> pixels_;
};

// One object answering both Modes and Buffers.
class Board final : public Modes, public Buffers, public Counted {
 public:
  CAPTRIX_COUNTING

  Result Reserved1() override { return kNotImplemented; }
  Result SelectMode(const ModeId* mode, std::int32_t board_index) override {
    const std::lock_guard lock(g_mutex);
    // The mode is only logged, and must point to a readable ModeId.
    if (auto failed =
            Record("SelectMode", Serial(), {static_cast<std::int64_t>(*mode), board_index})) {
      return *failed;
    }
    // With the default board_count of 1, index 0 answers kOk while 1 or -1 answers kFail.
    return board_index >= 0 && board_index < g_state.board_count ? kOk : kFail;
  }
  Result Reserved3() override { return kNotImplemented; }
  Result GetModeInfo(ModeInfo* info) override {
    const std::lock_guard lock(g_mutex);
    if (auto failed = Record("GetModeInfo", Serial(), {})) {
      return *failed;
    }
    *info = ModeInfo{g_state.mode_width, g_state.mode_height, {}};
    return kOk;
  }
  Result Reserved2() override { return kNotImplemented; }
  Result CreateBuffer(Unknown* memory, std::uint32_t size, std::uint32_t capacity,
                      Unknown** out) override {
    const std::lock_guard lock(g_mutex);
    *out = nullptr;
    // Memory passed in from another source fails the cast, and its serial is logged as 0.
    const auto* counted = dynamic_cast<const Counted*>(memory);
    if (auto failed = Record(
            "CreateBuffer", Serial(),
            {counted != nullptr ? counted->Serial() : 0, size, capacity, g_state.next_serial})) {
      return *failed;
    }
    *out = static_cast<Layer*>(new BufferObject(size));
    return kOk;
  }

 private:
  // kUnknown returns the Modes base, so querying Unknown and Modes gives the same pointer.
  void* Answer(InterfaceId id) {
    switch (id) {
      case InterfaceId::kUnknown:
      case InterfaceId::kModes:
        return static_cast<Modes*>(this);
      case InterfaceId::kBuffers:
        return static_cast<Buffers*>(this);
      default:
        return nullptr;
    }
  }
};

#undef CAPTRIX_COUNTING

}  // namespace

// Gives the exports default symbol visibility so dlsym can reach them even when the library is
// built with hidden visibility.
#define CAPTRIX_STAND_IN_EXPORT __attribute__((visibility("default")))

extern "C" {

CAPTRIX_STAND_IN_EXPORT Result kt550_create_instance(ClassId class_id, InterfaceId interface_id,
                                                     void** out) {
  const std::lock_guard lock(g_mutex);
  *out = nullptr;
  if (auto failed = Record("create_instance", 0,
                           {static_cast<std::int64_t>(class_id),
                            static_cast<std::int64_t>(interface_id), g_state.next_serial})) {
    return *failed;
  }
  // Only these two class and interface pairs make objects; for example, a Board asked for as
  // kBuffers answers kNoInterface.
  if (class_id == ClassId::kMemory && interface_id == InterfaceId::kUnknown) {
    *out = static_cast<Unknown*>(new Memory);
    return kOk;
  }
  if (class_id == ClassId::kBoard && interface_id == InterfaceId::kModes) {
    *out = static_cast<Modes*>(new Board);
    return kOk;
  }
  return kNoInterface;
}

// Clears the call log, queued failures and short locks, and restores the default mode, board count
// and active value.
CAPTRIX_STAND_IN_EXPORT void kt550_standin_reset(void) {
  const std::lock_guard lock(g_mutex);
  const std::int32_t live = g_state.live;
  const std::int32_t next = g_state.next_serial;
  g_state = State{};
  g_state.live = live;  // objects still held keep counting
  // Serials keep rising, so no new object reuses the number of one already logged.
  g_state.next_serial = next;
}

CAPTRIX_STAND_IN_EXPORT void kt550_standin_set_mode(std::int32_t width, std::int32_t height) {
  const std::lock_guard lock(g_mutex);
  g_state.mode_width = width;
  g_state.mode_height = height;
}

CAPTRIX_STAND_IN_EXPORT void kt550_standin_set_board_count(std::int32_t count) {
  const std::lock_guard lock(g_mutex);
  g_state.board_count = count;
}

CAPTRIX_STAND_IN_EXPORT void kt550_standin_set_active(std::int32_t active) {
  const std::lock_guard lock(g_mutex);
  g_state.active = active;
}

CAPTRIX_STAND_IN_EXPORT void kt550_standin_fail_next(const char* name, std::int32_t result) {
  const std::lock_guard lock(g_mutex);
  // Names must match exactly, such as "Release" or "create_instance"; each call adds one queued
  // result.
  g_state.failures[name].push_back(result);
}

CAPTRIX_STAND_IN_EXPORT void kt550_standin_set_short_locks(std::int32_t count) {
  const std::lock_guard lock(g_mutex);
  // Replaces the remaining count rather than adding to it.
  g_state.short_locks = count;
}

CAPTRIX_STAND_IN_EXPORT std::size_t kt550_standin_call_count(void) {
  const std::lock_guard lock(g_mutex);
  return g_state.calls.size();
}

CAPTRIX_STAND_IN_EXPORT const char* kt550_standin_call_name(std::size_t call) {
  const std::lock_guard lock(g_mutex);
  // The pointer points into the log, which later calls or a reset can reallocate; copy it before
  // calling again.
  return call < g_state.calls.size() ? g_state.calls[call].name.c_str() : nullptr;
}

CAPTRIX_STAND_IN_EXPORT std::int32_t kt550_standin_call_object(std::size_t call) {
  const std::lock_guard lock(g_mutex);
  // Out of range answers 0, the same value kt550_create_instance records.
  return call < g_state.calls.size() ? g_state.calls[call].object : 0;
}

CAPTRIX_STAND_IN_EXPORT std::int64_t kt550_standin_call_argument(std::size_t call, int index) {
  const std::lock_guard lock(g_mutex);
  // Out-of-range calls and indexes outside 0 to 5 read as 0.
  if (call >= g_state.calls.size() || index < 0 || index >= 6) {
    return 0;
  }
  return g_state.calls[call].arguments[static_cast<std::size_t>(index)];
}

CAPTRIX_STAND_IN_EXPORT const std::uint8_t* kt550_standin_call_bytes(std::size_t call,
                                                                     std::size_t* length) {
  const std::lock_guard lock(g_mutex);
  const bool known = call < g_state.calls.size();
  // *length is set even for an unknown call; a known call with no bytes may still return a null
  // pointer.
  if (length != nullptr) {
    *length = known ? g_state.calls[call].bytes.size() : 0;
  }
  return known ? g_state.calls[call].bytes.data() : nullptr;
}

CAPTRIX_STAND_IN_EXPORT std::int32_t kt550_standin_live_objects(void) {
  const std::lock_guard lock(g_mutex);
  // Objects made and not yet deleted; reset does not clear this.
  return g_state.live;
}
}
