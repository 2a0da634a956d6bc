#pragma once

#include <string_view>

#include "board/kt550/kt550_driver.h"
#include "engine/support/setting.h"

namespace captrix {

// Where the KT550 driver plug-in is loaded from: the environment variable
// wins over the setting, which wins over the name. No such library is
// installed by default, so without one the KT550 board is simply absent.
inline constexpr const char* kKt550LibraryVariable = "CAPTRIX_KT550_LIBRARY";
inline constexpr Setting<std::string_view> kKt550LibrarySetting{"KT550", "DriverLibrary", ""};
inline constexpr std::string_view kKt550LibraryName = "libkt550driver.so";

// The KT550 driver plug-in, loaded while the object lives. Every object it
// made must be released before it goes. User-interface thread only.
class Kt550DriverLibrary {
 public:
  Kt550DriverLibrary();
  ~Kt550DriverLibrary();
  Kt550DriverLibrary(const Kt550DriverLibrary&) = delete;
  Kt550DriverLibrary& operator=(const Kt550DriverLibrary&) = delete;

  bool IsLoaded() const { return create_ != nullptr; }

  // A new driver object of `class_id` answering `interface_id` in `*out`;
  // kt550::kFail, and null, without the plug-in.
  kt550::Result CreateInstance(kt550::ClassId class_id, kt550::InterfaceId interface_id,
                               void** out) const;

 private:
  void* module_ = nullptr;
  kt550::CreateInstanceFunction create_ = nullptr;
};

}  // namespace captrix
