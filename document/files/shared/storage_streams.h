#pragma once

#include <memory>

#include "platform/storage/compound_storage.h"

namespace captrix {

// A stream of `storage` made anew or opened by name; a failing storage call
// is raised as a StorageFailure.
std::unique_ptr<Stream> CreateNamedStream(Storage& storage, const char* name);
std::unique_ptr<Stream> OpenNamedStream(Storage& storage, const char* name);

}  // namespace captrix
