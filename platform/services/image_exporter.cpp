/*
 * Holds the process-wide exporter in an atomic shared pointer, so a copy a caller has loaded keeps
 * its exporter alive after another is installed.
 */
#include "platform/services/image_exporter.h"

#include <atomic>
#include <memory>

namespace captrix {
namespace {
std::atomic<std::shared_ptr<ImageExporter>> g_exporter;
}  // namespace

std::shared_ptr<ImageExporter> InstalledImageExporter() {
  return g_exporter.load();
}

void InstallImageExporter(std::shared_ptr<ImageExporter> exporter) {
  g_exporter.store(std::move(exporter));
}

}  // namespace captrix
