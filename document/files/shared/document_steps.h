#pragma once

#include <functional>
#include <optional>

#include "document/files/frame_host.h"
#include "document/files/shared/root_streams.h"

namespace captrix {

// The steps that region and collection files take alike around their own
// sub-storage. User-interface thread only.

// Writes a document into a new root storage: inside a DocumentWriteScope,
// the root streams of what `collect` gathers, then the sub-storage named
// `storage_name`, which `write` fills. Returns 0 or the storage failure
// that ended the write; format failures are raised. A null root fails with
// hr::kPointer.
HResult WriteDocument(Storage* root, const char* storage_name,
                      const std::function<void(UsedResources&)>& collect,
                      const std::function<void(Storage&)>& write);

// Reads a document from an opened root storage: inside a
// DocumentReadScope, the root streams, then the sub-storage named
// `storage_name`, which `read` reads, answering the frame rectangle when
// the file holds one. On a failure `failed` runs and the frame is asked to
// close; a format failure then goes on. On success the frame is placed
// with `place` (unless it is maximized or the file holds no rectangle) and
// shown. Returns 0 or the storage failure that ended the read. A null root
// fails with hr::kPointer.
HResult ReadDocument(Storage* root, const char* storage_name, FrameHost* host,
                     const std::function<std::optional<Rect>(Storage&)>& read,
                     const std::function<void()>& failed,
                     const std::function<void(FrameHost&, const Rect&)>& place);

// The same around a reading of any stored form: inside a
// DocumentReadScope, `read` reads the whole document and answers the frame
// rectangle when the file holds one. Whatever `read` raises is raised
// again, after `failed` ran and the frame was asked to close.
void ReadDocumentInScope(FrameHost* host, const std::function<std::optional<Rect>()>& read,
                         const std::function<void()>& failed,
                         const std::function<void(FrameHost&, const Rect&)>& place);

}  // namespace captrix
