#pragma once

// The one FreeType library of the process, for the platform's font code
// only. FreeType wants the making and freeing of its faces serialised: hold
// FreeTypeLibraryMutex while doing either.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace captrix {

std::mutex& FreeTypeLibraryMutex();

// Null when FreeType could not start.
FT_Library FreeTypeLibrary();

}  // namespace captrix
