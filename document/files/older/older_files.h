#pragma once

#include <functional>

#include "document/collection/clip_collection.h"
#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"
#include "document/region/region_model.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

// The older chunked region and collection files, which the system reads
// but never writes: the blocks "Font List", "Effect List" and "AISymbol
// List", then "Region" or "Style Collection". User-interface thread only.

// Runs a reader of older files and tells how it ended: success, or the
// error of what it raised (Errors::kOutOfMemory, Errors::kBadFormat,
// Errors::kReadFailure for data that ends early, or an Errors code) with
// the failure underneath.
FileResult RunOlderRead(const std::function<void()>& read);

// Reads a region file from the start of `file` into `region`. The first
// failure ends the read: Errors::kOutOfMemory, Errors::kBadFormat or
// Errors::kReadFailure (data that ends early), and the frame (`host`, may
// be null) is asked to close. Otherwise, unless the frame is maximized, it
// moves to the stored rectangle (first grown by 2 on every side) and is
// shown. Every way out releases what the reading numbered (see
// DocumentReadScope).
FileResult LoadLegacyRegionFile(RegionModel& region, Stream& file, FrameHost* host);

// The same for a collection file, whose styles replace those of
// `collection`; after a failure nothing of it is marked modified.
FileResult LoadLegacyCollectionFile(ClipCollection& collection, Stream& file, FrameHost* host);

}  // namespace captrix
