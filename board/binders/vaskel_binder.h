#pragma once

#include <string_view>

#include "board/binders/vaskel_exports.h"
#include "engine/support/setting.h"

namespace captrix {

// The roll and crawl playback library, loaded at run time and used all or
// nothing: when any of its exports is missing it is unloaded again, and
// every slot keeps its own fallback, which reports failure (most answer
// kVaskelNoHardware; those that make a handle answer 0). User-interface
// thread only.

// The library's file: the environment variable wins over the setting,
// which wins over the name.
inline constexpr const char* kVaskelLibraryVariable = "CAPTRIX_VASKEL_LIBRARY";
inline constexpr Setting<std::string_view> kVaskelLibrarySetting{"VELMORA", "PlaybackLibrary", ""};
inline constexpr std::string_view kVaskelLibraryName = "libvaskel.so";

// One slot per export, named as the export; each starts as its fallback.
struct VaskelSlots {
#define CAPTRIX_VASKEL_SLOT(name) decltype(&::name) name;
  CAPTRIX_VASKEL_EXPORTS(CAPTRIX_VASKEL_SLOT)
#undef CAPTRIX_VASKEL_SLOT
  VaskelSlots();
};

// The slots the roll and crawl commands and the playback dialog call
// through.
const VaskelSlots& Vaskel();

// Binds the exports in table order; true only when all were found.
bool BindVaskelExports();

// True at once when the library is loaded; otherwise opens it and binds
// it, keeping it only when every export was found.
bool LoadVaskel();

// Frees the library when loaded and answers BindVaskelExports (false: every
// slot then holds its fallback).
bool UnloadVaskel();

bool IsVaskelLoaded();

// Loads the library while it lives and unloads it at its end; the board
// output holds one while the program runs.
class InitVaskelClass {
 public:
  InitVaskelClass() { LoadVaskel(); }
  ~InitVaskelClass() { UnloadVaskel(); }
  InitVaskelClass(const InitVaskelClass&) = delete;
  InitVaskelClass& operator=(const InitVaskelClass&) = delete;
};

}  // namespace captrix
