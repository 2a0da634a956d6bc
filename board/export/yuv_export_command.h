#pragma once

#include "board/export/yuv_file.h"
#include "shell/board_link/region_exports.h"

namespace captrix {

// The region window's commands "Draw region as Velmora YUV file" and "...
// with opaque mask": asks for the file (starting at the remembered image
// path, which the chosen name then becomes), writes it with the region's
// render and shows a failure: out of memory with the bytes it needed,
// otherwise with the file name. The text caret is hidden meanwhile.
// User-interface thread only.
void CmDrawYuvFile(const RegionExportSource& source, YuvFileKind kind);

// Installs both commands in the shell's region exports; RemoveYuvFileExports
// takes them out again.
void InstallYuvFileExports();
void RemoveYuvFileExports();

}  // namespace captrix
