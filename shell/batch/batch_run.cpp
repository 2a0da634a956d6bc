#include "shell/batch/batch_run.h"

#include <fstream>
#include <vector>

#include "engine/support/path_parts.h"
#include "shell/batch/batch_entry.h"
#include "shell/batch/batch_lines.h"
#include "shell/startup/startup_files.h"

namespace captrix {
namespace {

int g_batch_exit_status = -1;

// The margins a region is fitted to its text with: 8 on the right, the
// bottom kept.
constexpr std::int32_t kFitMarginX = 8;
constexpr std::int32_t kFitMarginY = -1;

// Closes the job's region however the job ends.
class RegionCloser {
 public:
  RegionCloser(BatchHost& host, RegionBatchEntry& region) : host_(host), region_(region) {}
  RegionCloser(const RegionCloser&) = delete;
  RegionCloser& operator=(const RegionCloser&) = delete;
  ~RegionCloser() { host_.CloseRegion(region_); }

 private:
  BatchHost& host_;
  RegionBatchEntry& region_;
};

// Runs one job; empty, or what failed. A job stops at its first failure,
// so that no image is written from a template only partly filled.
std::string RunJob(const BatchLine& job, std::string_view folder, BatchHost& host) {
  const std::string region_path = JoinToFolder(folder, job.region);
  RegionBatchEntry* region = host.OpenRegion(region_path);
  if (region == nullptr) {
    return "cannot open region '" + region_path + "'";
  }
  const RegionCloser closer(host, *region);
  const bool substitution = job.text_source.starts_with('@');
  if (substitution) {
    const std::string list_path = JoinToFolder(folder, std::string_view(job.text_source).substr(1));
    std::ifstream list(list_path, std::ios::binary);
    if (!list) {
      return "cannot read substitution list '" + list_path + "'";
    }
    std::vector<NamedText> texts;
    for (SubstitutionPair& pair : ReadSubstitutionList(list)) {
      texts.push_back({std::move(pair.name), std::move(pair.text)});
    }
    region->SetTextBoxTexts(texts);
  } else {
    const std::string text_path = JoinToFolder(folder, job.text_source);
    if (!region->LoadFirstTextBoxFile(text_path)) {
      return "cannot load text '" + text_path + "' into a text box";
    }
  }
  if (job.collection && job.style) {
    const std::string collection_path = JoinToFolder(folder, *job.collection);
    if (!host.ApplyStyle(*region, collection_path, *job.style)) {
      return "cannot apply style " + std::to_string(*job.style) + " of '" + collection_path + "'";
    }
  }
  if (!substitution) {
    region->FitRegionToText(kFitMarginX, kFitMarginY);
  }
  const std::string image_path = JoinToFolder(folder, job.image);
  if (!region->ExportImageFile(image_path)) {
    return "cannot export image '" + image_path + "'";
  }
  return {};
}

}  // namespace

int RunBatch(std::istream& file, std::string_view folder, std::string_view name, BatchHost& host,
             std::ostream& errors) {
  int failed = 0;
  int number = 0;
  std::string line;
  while (ReadBatchLine(file, line)) {
    ++number;
    const std::optional<BatchLine> job = ParseBatchLine(line);
    if (!job) {
      continue;
    }
    const std::string failure = RunJob(*job, folder, host);
    if (!failure.empty()) {
      ++failed;
      errors << name << ':' << number << ": " << failure << '\n';
    }
  }
  errors.flush();
  return failed;
}

int RunBatchFile(const std::string& path, BatchHost& host, std::ostream& errors) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    errors << path << ": cannot open the batch file\n";
    errors.flush();
    return 1;
  }
  std::string folder = PathFolder(path);
  if (folder.empty()) {
    // "/job.txt" lies in the root, a bare "job.txt" in the current folder.
    folder = path.starts_with('/') ? "/" : ".";
  }
  return RunBatch(file, folder, path, host, errors);
}

int& BatchExitStatus() {
  return g_batch_exit_status;
}

}  // namespace captrix
