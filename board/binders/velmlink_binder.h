#pragma once

#include <cstdint>
#include <string_view>

#include "board/binders/velmlink_exports.h"
#include "engine/support/setting.h"

namespace captrix {

// The board interface library that drives the older boards, loaded at run
// time. Every export is bound by name to a slot; a slot whose export is
// missing, or whose library is not loaded, holds a stub of the same
// argument count that returns 0, so callers never test a pointer: a
// missing board shows up as calls that answer 0. User-interface thread
// only.

// The library's file: the environment variable wins over the setting,
// which wins over the name.
inline constexpr const char* kVelmlinkLibraryVariable = "CAPTRIX_VELMLINK_LIBRARY";
inline constexpr Setting<std::string_view> kVelmlinkLibrarySetting{"VELMORA", "InterfaceLibrary",
                                                                   ""};
inline constexpr std::string_view kVelmlinkLibraryName = "libvelmlink.so";

// The stub of `kCount` arguments: answers 0 and does nothing else.
template <int kCount>
struct VelmlinkStub;
#define CAPTRIX_VELMLINK_STUB(count)                                        \
  template <>                                                               \
  struct VelmlinkStub<count> {                                              \
    static std::int32_t Call(CAPTRIX_VELMLINK_PARAMS_##count) { return 0; } \
  };
CAPTRIX_VELMLINK_STUB(0)
CAPTRIX_VELMLINK_STUB(1)
CAPTRIX_VELMLINK_STUB(2)
CAPTRIX_VELMLINK_STUB(3)
CAPTRIX_VELMLINK_STUB(4)
CAPTRIX_VELMLINK_STUB(5)
CAPTRIX_VELMLINK_STUB(6)
#undef CAPTRIX_VELMLINK_STUB

// A slot of `kCount` arguments.
template <int kCount>
using VelmlinkFunction = decltype(&VelmlinkStub<kCount>::Call);

// One slot per export, named as the export; each starts as its stub.
struct VelmlinkSlots {
#define CAPTRIX_VELMLINK_SLOT(name, count) \
  VelmlinkFunction<count> name = &VelmlinkStub<count>::Call;
  CAPTRIX_VELMLINK_EXPORTS(CAPTRIX_VELMLINK_SLOT)
#undef CAPTRIX_VELMLINK_SLOT
};

// The slots the older board device calls through.
const VelmlinkSlots& Velmlink();

// With the library loaded, `slot` gets the export `name` and the answer is
// true when it was found; otherwise `slot` gets the stub of `kCount`
// arguments and the answer is false.
template <int kCount>
bool BindExportOrStub(VelmlinkFunction<kCount>& slot, const char* name);

// Binds every export in table order; true only when every one was found.
bool BindVelmlinkExports();

// Loads the library once: true at once when it is loaded; otherwise opens
// it, keeps it only when its vlmdll_status export answers nonzero, and
// answers BindVelmlinkExports (false without a library).
bool LoadVelmlink();

// Frees the library when it is loaded and binds every slot to its stub.
void UnloadVelmlink();

// Whether the library is loaded.
bool IsVelmlinkLoaded();

// Loads the library while it lives and unloads it at its end; the board
// output holds one while the program runs.
class InitVelmoraAPIClass {
 public:
  InitVelmoraAPIClass() { LoadVelmlink(); }
  ~InitVelmoraAPIClass() { UnloadVelmlink(); }
  InitVelmoraAPIClass(const InitVelmoraAPIClass&) = delete;
  InitVelmoraAPIClass& operator=(const InitVelmoraAPIClass&) = delete;
};

}  // namespace captrix
