#pragma once

#include <filesystem>

#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"
#include "document/region/region_model.h"

namespace captrix {

// The region file as the open and save commands use it; the commands show
// the error a result names ("Open Region", "Save Region").

// Reads the file at `path` into a new region shown in `host` (may be
// null). A file that is not a compound file goes to the older chunked
// reader. A failure that ends the read (a storage failure or damaged data)
// gives Errors::kReadFailure; the frame is then asked to close.
FileResult OpenRegionFile(RegionModel& region, FrameHost* host, const std::filesystem::path& path);

// Writes the region to `path`. The file is built whole first and replaces
// the old one only once it is complete, so a failed save leaves the old
// file as it was and nothing beside it: a file that cannot be created
// there gives Errors::kCannotOpenFile, any other failure
// Errors::kWriteFailure (over hr::kInvalidName when the background
// image's name is longer than the file holds, see BackgroundNameFits). The region is unmodified
// after a save that succeeded, and only then; the states its undo store keeps are then modified
// ones.
FileResult SaveRegionFile(RegionModel& region, const std::filesystem::path& path);

}  // namespace captrix
