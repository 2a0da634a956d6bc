/*
 * Loads the KT550 driver plug-in for the object's lifetime and looks up its instance-creation
 * export once, so that CreateInstance can return kt550::kFail when the library or the export is
 * absent.
 */
#include "board/kt550/kt550_driver_library.h"

#include "board/binders/driver_library.h"

namespace captrix {

Kt550DriverLibrary::Kt550DriverLibrary()
    : module_(OpenDriverLibrary(
          DriverLibraryPath(kKt550LibraryVariable, kKt550LibrarySetting, kKt550LibraryName))) {
  create_ = reinterpret_cast<kt550::CreateInstanceFunction>(
      FindDriverExport(module_, kt550::kCreateInstanceExport));
}

Kt550DriverLibrary::~Kt550DriverLibrary() {
  CloseDriverLibrary(module_);
}

kt550::Result Kt550DriverLibrary::CreateInstance(kt550::ClassId class_id,
                                                 kt550::InterfaceId interface_id,
                                                 void** out) const {
  *out = nullptr;
  // A null create_ means the library or its export was not found; *out has already been set to
  // null.
  if (create_ == nullptr) {
    return kt550::kFail;
  }
  return create_(class_id, interface_id, out);
}

}  // namespace captrix
