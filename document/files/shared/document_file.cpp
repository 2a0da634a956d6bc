/*
 * Runs the open and save of a compound document file and turns their failures into a FileResult.
 * Each step runs under RunDocumentStep, which catches storage, format, error and allocation
 * failures and maps them to a result code. Opening tries the compound file first and falls back to
 * the older reader. Saving builds the file in memory and writes it to the path only after the
 * document was written.
 */
#include "document/files/shared/document_file.h"

#include <memory>
#include <new>

#include "document/streams/stream_records.h"
#include "engine/color/texture.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

// Failures to reach or name the target path count as not being able to open it; every other code
// is a write failure.
int SaveFailureError(HResult code) {
  switch (code) {
    case hr::kAccessDenied:
    case hr::kPathNotFound:
    case hr::kFileNotFound:
    case hr::kInvalidName:
      return Errors::kCannotOpenFile;
    default:
      return Errors::kWriteFailure;
  }
}

}  // namespace

FileResult RunDocumentStep(int failure_error, const std::function<HResult()>& step) {
  HResult code = hr::kOk;
  try {
    code = step();
  } catch (const StorageFailure& failure) {
    code = failure.Code();
  } catch (const FormatFailure& failure) {
    code = failure.Code();
  } catch (const Errors&) {
    code = hr::kFail;
  } catch (const std::bad_alloc&) {
    code = hr::kOutOfMemory;
  }
  return Failed(code) ? FileResult{failure_error, code} : FileResult{};
}

FileResult OpenDocumentFile(const std::filesystem::path& path, FrameHost* host,
                            const OlderFileTarget& older,
                            const std::function<HResult(Storage*)>& load) {
  // Its textures named by relative names lie beside it.
  const TexturesBeside textures(path.string());
  std::unique_ptr<CompoundFile> file;
  const HResult opened = CompoundFile::Open(path, file);
  // A damaged compound file closes the frame and is not handed to the older reader; any other open
  // failure is.
  if (opened == hr::kDocfileCorrupt) {
    if (host != nullptr) {
      host->Close();
    }
    return FileResult{Errors::kReadFailure, opened};
  }
  if (Failed(opened)) {
    return ReadOlderChunkedFile(path, older);
  }
  const std::unique_ptr<Storage> root = file->Root();
  return RunDocumentStep(Errors::kReadFailure, [&] { return load(root.get()); });
}

FileResult SaveDocumentFile(const std::filesystem::path& path,
                            const std::function<HResult(Storage*)>& write) {
  const std::unique_ptr<CompoundFile> file = CompoundFile::Create();
  const std::unique_ptr<Storage> root = file->Root();
  const FileResult written =
      RunDocumentStep(Errors::kWriteFailure, [&] { return write(root.get()); });
  if (!written.Succeeded()) {
    return written;
  }
  if (const HResult saved = file->Save(path); Failed(saved)) {
    return FileResult{SaveFailureError(saved), saved};
  }
  return FileResult{};
}

}  // namespace captrix
