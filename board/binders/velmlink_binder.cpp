/*
 * Binds the older boards' interface library export by export into one global table; a slot whose
 * export is missing, or whose library is not open, gets the stub of its argument count, which
 * answers 0. LoadVelmlink keeps the library only when vlmdll_status answers nonzero, and
 * UnloadVelmlink restores the stubs before closing the module.
 */
#include "board/binders/velmlink_binder.h"

#include "board/binders/driver_library.h"

namespace captrix {
namespace {

void* g_velmlink_module = nullptr;
VelmlinkSlots g_velmlink_slots;

}  // namespace

const VelmlinkSlots& Velmlink() {
  return g_velmlink_slots;
}

// Declared in the header but defined here, so the explicit instantiations below for counts 0 to 6
// let other files link to it.
template <int kCount>
bool BindExportOrStub(VelmlinkFunction<kCount>& slot, const char* name) {
  if (void* address = FindDriverExport(g_velmlink_module, name); address != nullptr) {
    slot = reinterpret_cast<VelmlinkFunction<kCount>>(address);
    return true;
  }
  slot = &VelmlinkStub<kCount>::Call;
  return false;
}

template bool BindExportOrStub<0>(VelmlinkFunction<0>&, const char*);
template bool BindExportOrStub<1>(VelmlinkFunction<1>&, const char*);
template bool BindExportOrStub<2>(VelmlinkFunction<2>&, const char*);
template bool BindExportOrStub<3>(VelmlinkFunction<3>&, const char*);
template bool BindExportOrStub<4>(VelmlinkFunction<4>&, const char*);
template bool BindExportOrStub<5>(VelmlinkFunction<5>&, const char*);
template bool BindExportOrStub<6>(VelmlinkFunction<6>&, const char*);

bool BindVelmlinkExports() {
  bool all_found = true;
  // Every slot is bound, also after a missing one.
#define CAPTRIX_VELMLINK_BIND(name, count) \
  all_found = BindExportOrStub<count>(g_velmlink_slots.name, #name) && all_found;
  CAPTRIX_VELMLINK_EXPORTS(CAPTRIX_VELMLINK_BIND)
#undef CAPTRIX_VELMLINK_BIND
  return all_found;
}

bool LoadVelmlink() {
  if (g_velmlink_module != nullptr) {
    return true;
  }
  g_velmlink_module = OpenDriverLibrary(
      DriverLibraryPath(kVelmlinkLibraryVariable, kVelmlinkLibrarySetting, kVelmlinkLibraryName));
  // With no module, or no such export, this slot is the stub, whose 0 drops the library.
  const bool has_status = BindExportOrStub<0>(g_velmlink_slots.vlmdll_status, "vlmdll_status");
  const bool usable = has_status && g_velmlink_slots.vlmdll_status() != 0;
  if (!usable) {
    g_velmlink_slots.vlmdll_status = &VelmlinkStub<0>::Call;
    CloseDriverLibrary(g_velmlink_module);
    g_velmlink_module = nullptr;
  }
  // A library that passed the status check stays loaded even when other exports are missing; those
  // slots hold stubs and the answer is false.
  return BindVelmlinkExports();
}

void UnloadVelmlink() {
  // The stubs go in before the library's code goes away.
  void* module = g_velmlink_module;
  g_velmlink_module = nullptr;
  BindVelmlinkExports();
  CloseDriverLibrary(module);
}

bool IsVelmlinkLoaded() {
  return g_velmlink_module != nullptr;
}

}  // namespace captrix
