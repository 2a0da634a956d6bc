/*
 * Binds the roll and crawl playback library's exports into one global table of function pointers,
 * putting a typed fallback in each slot whose export is missing or whose library is not open.
 * LoadVaskel opens the library at the path DriverLibraryPath picks and binds every slot; unless
 * all were found it calls UnloadVaskel, which rebinds every fallback before closing the module.
 * The table is built all fallbacks by its constructor, so calls through Vaskel() work before any
 * load.
 */
#include "board/binders/vaskel_binder.h"

#include <cstdint>

#include "board/binders/driver_library.h"

namespace captrix {
namespace {

// A fallback that answers `kResult` and does nothing else.
template <typename Function, std::int32_t kResult>
struct Fallback;
// The specialization on a function pointer type takes the result and argument types from the
// export's own prototype, so Call has exactly the export's signature, ignores its arguments and
// answers kResult converted to the result type.
template <typename Result, typename... Arguments, std::int32_t kResult>
struct Fallback<Result (*)(Arguments...), kResult> {
  static Result Call(Arguments...) { return static_cast<Result>(kResult); }
};

// For an export's pointer type, the address of a fallback answering kVaskelNoHardware, or 0 for
// the exports that make a handle.
template <typename Function>
constexpr Function kFailsWithNoHardware = &Fallback<Function, kVaskelNoHardware>::Call;
template <typename Function>
constexpr Function kMakesNothing = &Fallback<Function, 0>::Call;

// Without a library the board's usual frame rate and screen are reported,
// each with the error that there is no hardware.
std::int32_t FallbackFrameRate(double* rate) {
  if (rate != nullptr) {
    *rate = 25.0;
  }
  return kVaskelNoHardware;
}

std::int32_t FallbackScreenSize(std::int32_t /*reserved*/, VaskelRect* rect) {
  if (rect != nullptr) {
    *rect = VaskelRect{0, 0, 720, 576};
  }
  return kVaskelNoHardware;
}

// With a module, `slot` gets the export `name` (true when found);
// otherwise `slot` gets `stub` and the answer is false.
template <typename Function>
bool BindVaskelExport(void* module, Function& slot, const char* name, Function stub) {
  // The address is cast to the slot's type unchecked, so the prototype in vaskel_exports.h must
  // match the library's export.
  if (void* address = FindDriverExport(module, name); address != nullptr) {
    slot = reinterpret_cast<Function>(address);
    return true;
  }
  slot = stub;
  return false;
}

// Binds every slot of `s` from `module` (null: every fallback); true when
// all were found.
bool BindAll(VaskelSlots& s, void* module) {
  bool all = true;
  // A template lambda, so one helper serves every slot's own pointer type; Function is deduced
  // from both slot and stub, so a fallback of another signature does not compile.
  const auto bind = [&all, module]<typename Function>(Function& slot, const char* name,
                                                      Function stub) {
    // The bind comes before && so that a miss never skips the binds after it; all turns false at
    // the first miss.
    all = BindVaskelExport(module, slot, name, stub) && all;
  };
// decltype(&::name) reads only the global prototype, so these fallbacks build without any
// definition of the export.
#define CAPTRIX_NO_HARDWARE(name) kFailsWithNoHardware<decltype(&::name)>
#define CAPTRIX_NOTHING(name) kMakesNothing<decltype(&::name)>
  bind(s.Vaskel_MakeImage, "Vaskel_MakeImage", CAPTRIX_NOTHING(Vaskel_MakeImage));
  bind(s.Vaskel_ComposeImage, "Vaskel_ComposeImage", CAPTRIX_NOTHING(Vaskel_ComposeImage));
  bind(s.Vaskel_DeleteImage, "Vaskel_DeleteImage", CAPTRIX_NO_HARDWARE(Vaskel_DeleteImage));
  bind(s.Vaskel_GetImageData, "Vaskel_GetImageData", CAPTRIX_NO_HARDWARE(Vaskel_GetImageData));
  bind(s.Vaskel_SetImageData, "Vaskel_SetImageData", CAPTRIX_NO_HARDWARE(Vaskel_SetImageData));
  bind(s.Vaskel_AllocateScreen, "Vaskel_AllocateScreen", CAPTRIX_NOTHING(Vaskel_AllocateScreen));
  bind(s.Vaskel_ReleaseScreen, "Vaskel_ReleaseScreen", CAPTRIX_NO_HARDWARE(Vaskel_ReleaseScreen));
  bind(s.Vaskel_GetFrameRate, "Vaskel_GetFrameRate", &FallbackFrameRate);
  bind(s.Vaskel_GetScreenSize, "Vaskel_GetScreenSize", &FallbackScreenSize);
  bind(s.Vaskel_ShowImage, "Vaskel_ShowImage", CAPTRIX_NO_HARDWARE(Vaskel_ShowImage));
  bind(s.Vaskel_PutImage, "Vaskel_PutImage", CAPTRIX_NO_HARDWARE(Vaskel_PutImage));
  bind(s.Vaskel_ClearArea, "Vaskel_ClearArea", CAPTRIX_NO_HARDWARE(Vaskel_ClearArea));
  bind(s.Vaskel_ShowScreen, "Vaskel_ShowScreen", CAPTRIX_NO_HARDWARE(Vaskel_ShowScreen));
  bind(s.Vaskel_PrepareScreenPlayback, "Vaskel_PrepareScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_PrepareScreenPlayback));
  bind(s.Vaskel_PrepareScreenPlayback2, "Vaskel_PrepareScreenPlayback2",
       CAPTRIX_NO_HARDWARE(Vaskel_PrepareScreenPlayback2));
  bind(s.Vaskel_StartScreenPlayback, "Vaskel_StartScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_StartScreenPlayback));
  bind(s.Vaskel_PauseScreenPlayback, "Vaskel_PauseScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_PauseScreenPlayback));
  bind(s.Vaskel_UnpauseScreenPlayback, "Vaskel_UnpauseScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_UnpauseScreenPlayback));
  bind(s.Vaskel_StopScreenPlayback, "Vaskel_StopScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_StopScreenPlayback));
  bind(s.Vaskel_WaitStopScreenPlayback, "Vaskel_WaitStopScreenPlayback",
       CAPTRIX_NO_HARDWARE(Vaskel_WaitStopScreenPlayback));
  bind(s.Vaskel_GetCurrentFrame, "Vaskel_GetCurrentFrame",
       CAPTRIX_NO_HARDWARE(Vaskel_GetCurrentFrame));
  bind(s.Vaskel_GetWorkingFrame, "Vaskel_GetWorkingFrame",
       CAPTRIX_NO_HARDWARE(Vaskel_GetWorkingFrame));
  bind(s.Vaskel_AllocateRegion, "Vaskel_AllocateRegion", CAPTRIX_NOTHING(Vaskel_AllocateRegion));
  bind(s.Vaskel_ReleaseRegion, "Vaskel_ReleaseRegion", CAPTRIX_NO_HARDWARE(Vaskel_ReleaseRegion));
  bind(s.Vaskel_SetRegionSpeedScale, "Vaskel_SetRegionSpeedScale",
       CAPTRIX_NO_HARDWARE(Vaskel_SetRegionSpeedScale));
  bind(s.Vaskel_GetRegionPosition, "Vaskel_GetRegionPosition",
       CAPTRIX_NO_HARDWARE(Vaskel_GetRegionPosition));
  bind(s.Vaskel_GetPreparedRegionPosition, "Vaskel_GetPreparedRegionPosition",
       CAPTRIX_NO_HARDWARE(Vaskel_GetPreparedRegionPosition));
  bind(s.Vaskel_SetRegionCallback, "Vaskel_SetRegionCallback",
       CAPTRIX_NO_HARDWARE(Vaskel_SetRegionCallback));
  bind(s.Vaskel_GetLastError, "Vaskel_GetLastError", CAPTRIX_NO_HARDWARE(Vaskel_GetLastError));
#undef CAPTRIX_NO_HARDWARE
#undef CAPTRIX_NOTHING
  return all;
}

void* g_vaskel_module = nullptr;
// Built at static initialization, with every fallback in place.
VaskelSlots g_vaskel_slots;

}  // namespace

VaskelSlots::VaskelSlots() {
  // With a null module every lookup answers null, so each slot gets its fallback.
  BindAll(*this, nullptr);
}

const VaskelSlots& Vaskel() {
  return g_vaskel_slots;
}

bool BindVaskelExports() {
  return BindAll(g_vaskel_slots, g_vaskel_module);
}

bool LoadVaskel() {
  if (g_vaskel_module != nullptr) {
    return true;
  }
  // A failed open leaves null here; BindVaskelExports then binds every fallback and answers false.
  g_vaskel_module = OpenDriverLibrary(
      DriverLibraryPath(kVaskelLibraryVariable, kVaskelLibrarySetting, kVaskelLibraryName));
  if (BindVaskelExports()) {
    return true;
  }
  // Some slots may already point into the library, and UnloadVaskel replaces them all before
  // closing it.
  UnloadVaskel();
  return false;
}

bool UnloadVaskel() {
  // The fallbacks go in before the library's code goes away.
  void* module = g_vaskel_module;
  // Clearing the global first makes the rebind run with a null module, so every slot gets its
  // fallback and the answer is always false.
  g_vaskel_module = nullptr;
  const bool all = BindVaskelExports();
  CloseDriverLibrary(module);
  return all;
}

bool IsVaskelLoaded() {
  return g_vaskel_module != nullptr;
}

}  // namespace captrix
