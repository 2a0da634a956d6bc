/*
 * Makes one process-wide mutex and FreeType library on first use; the library stays null when
 * initialisation fails.
 */
#include "platform/fonts/freetype_library.h"

namespace captrix {

std::mutex& FreeTypeLibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

}  // namespace captrix
