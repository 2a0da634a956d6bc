/*
 * Keeps the exporter's options as the byte image of an in-memory compound file held in one
 * setting. OpenExportSettingsStorage rebuilds the file from the setting, and the exporter then
 * reads and writes option streams through ReadOption and WriteOption. SaveExportSettingsStorage
 * writes the whole image back. EditExportFormats runs these steps in that order and saves only
 * after the exporter's editor succeeds.
 */
#include "shell/images/export_settings.h"

#include <new>

namespace captrix {

ExportSettingsStorage::ExportSettingsStorage(std::unique_ptr<CompoundFile> file)
    : file_(std::move(file)) {}

std::optional<std::vector<std::uint8_t>> ExportSettingsStorage::ReadOption(
    std::string_view name) const {
  std::unique_ptr<Stream> stream;
  if (Failed(file_->Root()->OpenStream(name, stream))) {
    return std::nullopt;
  }
  std::uint64_t size = 0;
  // The size is found by seeking to the end, and the stream is rewound before reading. A stream
  // larger than a 32-bit count can take in one Read reads as absent.
  if (Failed(stream->Seek(0, SeekOrigin::kEnd, &size)) ||
      Failed(stream->Seek(0, SeekOrigin::kSet, nullptr)) || size > UINT32_MAX) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::uint32_t read = 0;
  // A short read also counts as absent, so a caller never sees part of an option.
  if (Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(size), &read)) || read != size) {
    return std::nullopt;
  }
  return bytes;
}

HResult ExportSettingsStorage::WriteOption(std::string_view name,
                                           std::span<const std::uint8_t> bytes) {
  if (bytes.size() > UINT32_MAX) {
    return hr::kInvalidParameter;
  }
  std::unique_ptr<Stream> stream;
  HResult result = file_->Root()->CreateStream(name, stream);
  std::uint32_t written = 0;
  if (!Failed(result)) {
    result = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
  }
  if (Failed(result)) {
    return result;
  }
  // A write that reports success but stores fewer bytes than asked becomes kWriteFault.
  return written == bytes.size() ? hr::kOk : hr::kWriteFault;
}

HResult ExportSettingsStorage::SaveToBytes(std::vector<std::uint8_t>& bytes) const {
  return file_->SaveToBytes(bytes);
}

HResult OpenExportSettingsStorage(std::unique_ptr<ExportSettingsStorage>& storage) {
  storage.reset();
  try {
    const std::vector<std::uint8_t> stored = ReadSetting(kExportSettingsSetting);
    std::unique_ptr<CompoundFile> file;
    // Stored bytes that do not open as a compound file are replaced by a new, empty one rather
    // than failing, so their options read as defaults.
    if (stored.empty() ||
        Failed(CompoundFile::OpenBytes(stored, file, CompoundAccess::kReadWrite))) {
      file = CompoundFile::Create();
    }
    storage = std::make_unique<ExportSettingsStorage>(std::move(file));
  } catch (const std::bad_alloc&) {
    return hr::kOutOfMemory;
  }
  return hr::kOk;
}

HResult SaveExportSettingsStorage(const ExportSettingsStorage* storage) {
  if (storage == nullptr) {
    return hr::kFail;
  }
  std::vector<std::uint8_t> bytes;
  if (Failed(storage->SaveToBytes(bytes))) {
    return hr::kFail;
  }
  WriteSetting(kExportSettingsSetting, bytes);
  return hr::kOk;
}

void EditExportFormats(ImageExporter* exporter, void* owner) {
  if (exporter == nullptr) {
    return;
  }
  std::unique_ptr<ExportSettingsStorage> storage;
  if (Failed(OpenExportSettingsStorage(storage))) {
    return;
  }
  if (!Failed(exporter->EditOptions(owner, -1, *storage))) {
    SaveExportSettingsStorage(storage.get());
  }
}

}  // namespace captrix
