/*
 * Asks FreeType whether a font face has a symbol or custom encoding charmap, remembering each
 * answer by file path and face index.
 */
#include "platform/fonts/symbol_map.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/fonts/freetype_library.h"

namespace captrix {
namespace {

bool ReadSymbolMap(const std::string& path, int index) {
  // FreeType's shared library is used only under its own mutex.
  const std::lock_guard hold(FreeTypeLibraryMutex());
  FT_Face face = nullptr;
  if (FreeTypeLibrary() == nullptr ||
      FT_New_Face(FreeTypeLibrary(), path.c_str(), index, &face) != 0) {
    return false;
  }
  bool symbol = false;
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_Encoding encoding = face->charmaps[i]->encoding;
    // One such charmap among all of the face's charmaps is enough.
    symbol = symbol || encoding == FT_ENCODING_MS_SYMBOL || encoding == FT_ENCODING_ADOBE_CUSTOM;
  }
  FT_Done_Face(face);
  return symbol;
}

}  // namespace

bool HasSymbolMap(const std::string& path, int index) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, bool> known;
  const std::lock_guard hold(mutex);
  // The cache mutex is held while reading, so each key is read at most once; a file that fails to
  // open is cached as false.
  const auto [it, added] = known.try_emplace({path, index}, false);
  if (added) {
    it->second = ReadSymbolMap(path, index);
  }
  return it->second;
}

}  // namespace captrix
