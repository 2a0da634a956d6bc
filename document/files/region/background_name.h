#pragma once

#include <string>
#include <string_view>

namespace captrix {

// How a region file stores its background image's file name: bare when the
// image sits in the region file's own folder (folders compared without
// regard to the case of ASCII letters or the kind of separator), else as the region holds it. Both
// are paths as the system keeps them, '\' and '/' separating folders.
std::string StoredBackgroundName(std::string_view background, std::string_view region_path);

// Whether a region file holds the stored name `stored` whole (its record
// holds a string of at most kMaxRecordStringLength bytes). A name that does
// not fit is never cut: the region cannot be saved with it.
bool BackgroundNameFits(std::string_view stored);

}  // namespace captrix
