#include "platform/services/image_importer.h"

#include <atomic>
#include <memory>

namespace captrix {
namespace {
// Read from worker threads too.
std::atomic<std::shared_ptr<ImageImporter>> g_importer;
}  // namespace

std::shared_ptr<ImageImporter> InstalledImageImporter() {
  return g_importer.load();
}

void InstallImageImporter(std::shared_ptr<ImageImporter> importer) {
  g_importer.store(std::move(importer));
}

}  // namespace captrix
