/*
 * Creates or opens a named stream of a storage. A failed storage result is raised through
 * CheckStorage, so a caller only receives a stream when the call succeeded.
 */
#include "document/files/shared/storage_streams.h"

#include "document/streams/stream_records.h"

namespace captrix {

std::unique_ptr<Stream> CreateNamedStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.CreateStream(name, stream));
  return stream;
}

std::unique_ptr<Stream> OpenNamedStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.OpenStream(name, stream));
  return stream;
}

}  // namespace captrix
