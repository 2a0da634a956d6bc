#include "shell/batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/worker_pool.h"
#include "engine/support/held_messages.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "engine/support/same_file.h"
#include "platform/base/handed_text.h"
#include "platform/base/utf8.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/regular_file.h"
#include "resources/string_ids.h"
#include "shell/batch/batch_entry.h"
#include "shell/batch/batch_lines.h"
#include "shell/batch/line_inputs.h"
#include "shell/startup/startup_files.h"

namespace captrix {
namespace {

int g_batch_exit_status = -1;

// A message box a line showed.
struct ShownMessage {
  std::string caption;
  std::string text;
};

// What a line showed while it ran: its message boxes, folded into its one
// report, and its notes (letters written as '?'), each a report line of
// its own.
struct LineReport {
  std::vector<ShownMessage> shown;
  std::ostringstream notes;
};

// Takes out of `report` the words of the messages with `caption` whose
// text names `name` (quoted, as messages name files); any such message
// when `name` is empty.
std::vector<std::string> TakeShown(LineReport& report, std::string_view caption,
                                   std::string_view name = {}) {
  std::vector<std::string> taken;
  const std::string quoted = "'" + std::string(name) + "'";
  std::erase_if(report.shown, [&](ShownMessage& message) {
    if (message.caption != caption ||
        (!name.empty() && message.text.find(quoted) == std::string::npos)) {
      return false;
    }
    taken.push_back(std::move(message.text));
    return true;
  });
  return taken;
}

// The report of the line being run, while one runs.
LineReport* g_line_report = nullptr;

// The margins a region is fitted to its text with: 8 on the right, the
// bottom kept.
constexpr std::int32_t kFitMarginX = 8;
constexpr std::int32_t kFitMarginY = -1;

// The lines a thread of the render pool may have waiting to be reported,
// its own busy one included.
constexpr std::size_t kLinesPerThread = 4;

// Closes the job's region however the job ends, unless its render took it
// over.
class RegionCloser {
 public:
  RegionCloser(BatchHost& host, RegionBatchEntry& region) : host_(host), region_(&region) {}
  RegionCloser(const RegionCloser&) = delete;
  RegionCloser& operator=(const RegionCloser&) = delete;
  ~RegionCloser() {
    if (region_ != nullptr) {
      host_.CloseRegion(*region_);
    }
  }
  RegionBatchEntry* Release() { return std::exchange(region_, nullptr); }

 private:
  BatchHost& host_;
  RegionBatchEntry* region_;
};

// Takes out of `report` the words of the messages shown since it held
// `mark` of them.
std::vector<std::string> TakeShownSince(LineReport& report, std::size_t mark) {
  std::vector<std::string> taken;
  for (std::size_t i = mark; i < report.shown.size(); ++i) {
    taken.push_back(std::move(report.shown[i].text));
  }
  report.shown.resize(std::min(mark, report.shown.size()));
  return taken;
}

// What failed, followed by the words of the messages it showed.
std::string WithWords(std::string what, const std::vector<std::string>& words) {
  std::string_view separator = ": ";
  for (const std::string& word : words) {
    what.append(separator).append(word);
    separator = "; ";
  }
  return what;
}

// A title's image rendered on the render pool, with the messages its
// render showed, for the line's report.
struct TitleRender {
  std::optional<BatchImage> image;
  HeldMessages messages;
};

// A title being rendered: the region stays open until its image is done.
struct PendingRender {
  RegionBatchEntry* region = nullptr;
  std::future<TitleRender> result;
};

// Sends the messages shown while it lives to `report`.
class LineMessages {
 public:
  explicit LineMessages(LineReport& report) : previous_(g_line_report) { g_line_report = &report; }
  LineMessages(const LineMessages&) = delete;
  LineMessages& operator=(const LineMessages&) = delete;
  ~LineMessages() { g_line_report = previous_; }

 private:
  LineReport* previous_;
};

// A line that ran, waiting for its image to be rendered and written before
// it is reported: lines are reported in their order.
struct RunLine {
  int number = 0;
  LineReport report;
  std::string failure;  // what failed; empty while nothing did
  bool failed = false;
  bool skipped = false;  // not a job: neither failed nor succeeded
  std::optional<PendingRender> render;
  std::optional<std::future<ImageWriteResult>> write;
  std::string image_path;
  // Files are compared by the places their names give (FilePlace), whether
  // or not they are written yet: an image is written by replacing its name,
  // so the name, not a file a hard link shares, is what a later line reads.
  std::string image_place;            // where its image goes, once its render started
  std::vector<std::string> pictures;  // the places of the picture files its region read
  std::int64_t image_bytes = 0;
};

template <typename Result>
bool IsReady(std::future<Result>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Whether the line still holds its region or its image: rendering, or
// writing.
bool IsBusy(RunLine& line) {
  return line.render || (line.write && !IsReady(*line.write));
}

void FinishRender(RunLine& line, BatchHost& host);

// Keeps the lines of a run in their order where they meet on a file:
// whatever a line reads is read once every earlier line that writes that
// file has written it. Lines that share no file run side by side.
class ReadOrder {
 public:
  ReadOrder(std::deque<RunLine>& lines, BatchHost& host) : lines_(lines), host_(host) {}

  // Waits until each line still writing one of `files` has written it.
  void WaitForWriters(const std::vector<std::string>& files) {
    for (RunLine& line : lines_) {
      if (line.image_place.empty() || std::ranges::find(files, line.image_place) == files.end()) {
        continue;
      }
      if (line.render) {
        FinishRender(line, host_);
      }
      if (line.write) {
        line.write->wait();
      }
    }
  }

  // The image files of the lines still rendering or writing: a file opened
  // now may be read before its write.
  std::vector<std::string> Unwritten() {
    std::vector<std::string> files;
    for (RunLine& line : lines_) {
      if (IsBusy(line)) {
        files.push_back(line.image_place);
      }
    }
    return files;
  }

  // Whether a region opened while `unwritten` were being written, with these
  // pictures, could show one as it was before a line's write: one of them
  // was not written yet when it opened (the write may have ended since, but
  // after the read), or a region opened before the last write of one still
  // holds it (regions share a texture, which keeps the pixels it read
  // first).
  bool PicturesOutOfDate(const std::vector<std::string>& pictures,
                         const std::vector<std::string>& unwritten) {
    for (const std::string& picture : pictures) {
      if (std::ranges::find(unwritten, picture) != unwritten.end()) {
        return true;
      }
      const auto written = last_written_.find(picture);
      if (written == last_written_.end()) {
        continue;
      }
      for (const RunLine& line : lines_) {
        if (line.render && written->second > line.number &&
            std::ranges::find(line.pictures, picture) != line.pictures.end()) {
          return true;
        }
      }
    }
    return false;
  }

  // Notes the line whose image is now under way.
  void Writes(const RunLine& line) { last_written_[line.image_place] = line.number; }

  // Whether a line still rendering or writing has `file` as its image.
  bool WritesPending(const std::string& file) {
    return std::ranges::any_of(lines_, [&file](RunLine& line) {
      return (line.render || line.write) && line.image_place == file;
    });
  }

 private:
  std::deque<RunLine>& lines_;
  BatchHost& host_;
  // The last line whose image went to each file.
  std::map<std::string, int> last_written_;
};

// How the start of a job ended.
struct JobStart {
  JobStart() = default;
  // A start that failed so.
  JobStart(std::string what_failed) : failure(std::move(what_failed)) {}  // NOLINT(*-explicit-*)

  std::string failure;  // what failed; empty when its render started or it runs again
  // Its pictures are written, or held as they were, by lines before it:
  // it runs again once those are done.
  bool read_again = false;
};

// The places of the files a job reads before its template is open: the
// template, the text file or substitution list, and the collection.
std::vector<std::string> FilesRead(const BatchLine& job, std::string_view folder) {
  const bool substitution = job.text_source.starts_with('@');
  std::vector<std::string> files = {
      FilePlace(JoinToFolder(folder, job.region)),
      FilePlace(
          JoinToFolder(folder, std::string_view(job.text_source).substr(substitution ? 1 : 0)))};
  if (job.collection && job.style) {
    files.push_back(FilePlace(JoinToFolder(folder, *job.collection)));
  }
  return files;
}

// What a line is, for the notes on lines that are not so.
constexpr std::string_view kLineForm =
    "a line is: template, text file or @list, image [collection style]";

// What a line of one or two tokens lacks to be run; empty for a line of
// none (a blank line).
std::string WhatTheLineLacks(std::string_view text) {
  switch (TokenizeBatchLine(text).size()) {
    case 1:
      return "it names no text file or substitution list, nor the image to write (" +
             std::string(kLineForm) + ")";
    case 2:
      return "it names no image to write (" + std::string(kLineForm) + ")";
    default:
      return {};
  }
}

// What the line gives that names nothing, which it runs without; empty
// when it gives nothing so.
std::string WhatTheLineIgnores(const BatchLine& job) {
  if (job.ignored.empty()) {
    return {};
  }
  std::string listed;
  for (const std::string& token : job.ignored) {
    listed += (listed.empty() ? "'" : ", '") + token + "'";
  }
  if (!job.collection) {
    return "ignored: " + listed + ", a collection with no style number after it (" +
           std::string(kLineForm) + ")";
  }
  // Most often the rest of a name with blanks.
  return "ignored after the fifth token: " + listed + " (" + std::string(kLineForm) +
         "; a name holding blanks goes in double quotes)";
}

// What the line says of its token cut at the token limit: which, where,
// and what is left of it.
std::string CutTokenWhy(const BatchLine& job) {
  const bool list = job.text_source.starts_with('@');
  const std::pair<const char*, const std::string*> tokens[] = {
      {"the template", &job.region},
      {list ? "the substitution list" : "the text file", &job.text_source},
      {"the image", &job.image},
      {"the collection", job.collection ? &*job.collection : nullptr},
      {"the style number", &job.style_token},
  };
  const auto& [what, token] = tokens[job.cut_token - 1];
  return "token " + std::to_string(job.cut_token) + ", " + what + ", is cut at " +
         std::to_string(kMaxBatchTokenLength) + " characters: '" +
         (token != nullptr ? *token : std::string()) + "'";
}

// Notes each list line whose name is that of no text box of the template
// (`named` says which of `texts` are), in the list's line order: the line
// still runs, but the list may not be what the template wants (a
// spreadsheet of one row per title, say).
void NoteLinesNamingNoBox(std::span<const NamedText> texts, const std::vector<bool>& named,
                          const std::string& list_path, const std::string& region) {
  std::vector<const NamedText*> unnamed;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!named[i]) {
      unnamed.push_back(&texts[i]);
    }
  }
  std::ranges::sort(unnamed, {}, &NamedText::line);
  for (const NamedText* text : unnamed) {
    BatchMessageStream() << list_path << ':' << text->line << ": '" << text->name
                         << "' names no text box of '" << region << "'\n";
  }
}

// Runs one job up to starting its render on the render pool; see JobStart.
// A job stops at a failure that leaves it nothing to go on with; from its
// filled template on it goes as far as it can, so that every failure is
// said. No image is written from a template only partly filled. The image's path is set once the
// job gets that far. What it reads, it reads after the earlier lines' writes.
JobStart RunJob(const BatchLine& job, std::string_view folder, BatchHost& host, ReadOrder& order,
                RunLine& line) {
  if (job.cut_token != 0) {
    // Cut, a name may name another file.
    return CutTokenWhy(job);
  }
  if (job.collection && !job.style) {
    // At the screen such a token names no style; here the title would come
    // out without the style its line asks for.
    return "style '" + job.style_token + "' is not a number";
  }
  const std::string image = JoinToFolder(folder, job.image);
  if (const std::string why = WhyNoImageAt(image); !why.empty()) {
    return "cannot write image '" + image + "': " + why;
  }
  const std::string region_path = JoinToFolder(folder, job.region);
  // What it reads, it reads once the earlier lines that write it are done.
  order.WaitForWriters(FilesRead(job, folder));
  // A template that is there but cannot be read says why; a missing one is
  // left to the open, whose message says so.
  if (const std::string why = WhyNotReadable(region_path); !why.empty() && why != "no such file") {
    return "cannot open region '" + region_path + "': " + why;
  }
  // A list or a text file is read before the region opens: one that
  // cannot be read fails its line at once.
  const bool substitution = job.text_source.starts_with('@');
  const std::string_view source_name =
      std::string_view(job.text_source).substr(substitution ? 1 : 0);
  const std::string source_path = JoinToFolder(folder, source_name);
  std::string why;
  const std::optional<HandedText> source = ReadHandedFile(source_path, why);
  if (!source) {
    return (substitution ? "cannot read substitution list '" : "cannot load text '") + source_path +
           "': " + why;
  }
  std::vector<NamedText> texts;
  if (substitution) {
    std::istringstream list(source->text);
    std::int32_t cut_line = 0;
    std::int32_t cut_text_line = 0;
    for (SubstitutionPair& pair :
         ReadSubstitutionList(list, source->utf8, &cut_line, &cut_text_line)) {
      texts.push_back({std::move(pair.name), std::move(pair.text), source->utf8, pair.line});
    }
    if (cut_line != 0) {
      return "cannot read substitution list '" + source_path +
             "': " + CutLine(cut_line, kMaxBatchLineLength, false);
    }
    // A text cut at its limit would show less than its line asks for.
    if (cut_text_line != 0) {
      return "cannot read substitution list '" + source_path + "': line " +
             std::to_string(cut_text_line) + ": its text is cut at " +
             std::to_string(kMaxSubstitutionText) + " characters";
    }
  }
  // Its pictures are known only once it is open: those still being written
  // now are read again after their writes.
  const std::vector<std::string> unwritten = order.Unwritten();
  RegionBatchEntry* region = host.OpenRegion(region_path);
  if (region == nullptr) {
    return "cannot open region '" + region_path + "'";
  }
  RegionCloser closer(host, *region);
  TextLetterNotes letters(source_path);
  if (substitution) {
    const std::vector<bool> named = region->SetTextBoxTexts(texts, letters.Collector());
    if (std::ranges::find(named, true) == named.end()) {
      return "'" + std::string(source_name) + "' names no text box of '" + job.region + "'";
    }
    NoteLinesNamingNoBox(texts, named, source_path, job.region);
  } else if (!region->LoadFirstTextBoxFile(source_path, letters.Collector())) {
    return "cannot load text '" + source_path + "' into a text box";
  }
  letters.Write();
  // From here on the line goes as far as it can, so that each failure is
  // said, in its own words; no image is made from a title with any.
  std::vector<std::string> failures;
  if (std::string refusal = letters.Refusal(); !refusal.empty()) {
    failures.push_back(std::move(refusal));
  }
  if (job.collection && job.style) {
    const std::string collection_path = JoinToFolder(folder, *job.collection);
    const std::size_t shown_before = line.report.shown.size();
    std::string failed;
    switch (host.ApplyStyle(*region, collection_path, *job.style)) {
      case BatchHost::StyleResult::kApplied:
        break;
      case BatchHost::StyleResult::kNoCollection:
        failed = "cannot open collection '" + collection_path + "'";
        break;
      case BatchHost::StyleResult::kNoSuchStyle:
        // At the screen such a number only beeps; here no one hears it, and
        // the title would come out without its style.
        failed = "collection '" + collection_path + "' has no style " + job.style_token;
        break;
    }
    if (!failed.empty()) {
      failures.push_back(WithWords(failed, TakeShownSince(line.report, shown_before)));
    }
  }
  // The pictures are known only once the template is open and styled.
  for (const std::string& picture : region->PictureFiles()) {
    line.pictures.push_back(FilePlace(picture));
  }
  if (order.PicturesOutOfDate(line.pictures, unwritten)) {
    JobStart again;
    again.read_again = true;
    return again;
  }
  // A picture it cannot read would leave its image without it. Each takes
  // the messages its load showed: the background's when the template
  // opened, a texture's as it loaded.
  if (std::vector<UnreadPicture> unread = region->LoadPictures(); !unread.empty()) {
    for (UnreadPicture& picture : unread) {
      picture.shown =
          picture.use == UnreadPicture::Use::kBackground
              ? TakeShown(line.report, LoadResString(ids::kLoadBackgroundCaption))
              : TakeShown(line.report, LoadResString(ids::kTextureLoadCaption), picture.path);
    }
    failures.push_back(WhyPicturesUnread(unread));
  }
  if (!failures.empty()) {
    std::string said;
    for (const std::string& failure : failures) {
      said.append(said.empty() ? "" : "; ").append(failure);
    }
    return said;
  }
  if (!substitution) {
    region->FitRegionToText(kFitMarginX, kFitMarginY);
  }
  // Each box keeps its height: text below it is not in the image.
  if (const std::int32_t hidden = region->HiddenTextLines(); hidden > 0) {
    BatchMessageStream() << source_path << ": " << hidden << " text line"
                         << (hidden == 1 ? " is" : "s are")
                         << " not shown: below the bottom of the text box\n";
  }
  std::string& image_path = line.image_path;
  image_path = image;
  line.image_place = FilePlace(image_path);
  order.Writes(line);
  // Titles of independent lines render at once; the region is closed once
  // its image is done.
  RegionBatchEntry* rendered = closer.Release();
  std::optional<PendingRender>& render = line.render;
  render = PendingRender{rendered, RenderPool().Submit([rendered, image_path] {
                           TitleRender title;
                           const HoldMessages hold(title.messages);
                           title.image = rendered->RenderImage(image_path);
                           return title;
                         })};
  return {};
}

// Starts the line's job, its messages going to its report.
JobStart StartLine(const BatchLine& job, std::string_view folder, BatchHost& host, ReadOrder& order,
                   RunLine& line) {
  const LineMessages messages(line.report);
  return RunJob(job, folder, host, order, line);
}

// Ends a line's render: shows what it showed in the line's report, closes
// its region and hands its image to the host to write.
void FinishRender(RunLine& line, BatchHost& host) {
  PendingRender pending = std::move(*line.render);
  line.render.reset();
  TitleRender title;
  try {
    title = pending.result.get();
  } catch (...) {
    // A render that threw made no image.
  }
  const LineMessages messages(line.report);
  title.messages.Show();
  host.CloseRegion(*pending.region);
  if (!title.image) {
    line.failed = true;
    line.failure = "cannot export image '" + line.image_path + "'";
    return;
  }
  line.image_bytes = std::int64_t{title.image->width} * title.image->height * 4;
  line.write = host.WriteImage(line.image_path, std::move(*title.image));
}

// The line's report: its notes, then, when it failed or showed a message,
// one line with its number: what failed, and the words of the messages it
// showed.
std::string ReportOf(const RunLine& line, std::string_view name) {
  std::string report = line.report.notes.str();
  if (!line.failed && line.report.shown.empty()) {
    return report;
  }
  report.append(name).append(":").append(std::to_string(line.number)).append(": ");
  std::string_view separator;
  if (line.failed) {
    report += line.failure;
    separator = ": ";
  }
  for (const ShownMessage& shown : line.report.shown) {
    report.append(separator).append(shown.text);
    separator = "; ";
  }
  report += '\n';
  return report;
}

// Waits a moment for the first busy line to end its render or its write.
// Any line may end first: the run looks at all of them again after the
// moment, so that a render that ended behind a slow one has its image
// written at once instead of after it.
void WaitForBusyLine(std::deque<RunLine>& lines) {
  constexpr std::chrono::microseconds kLookAgainAfter{100};
  const auto busy = std::ranges::find_if(lines, IsBusy);
  if (busy == lines.end()) {
    return;
  }
  if (busy->render) {
    busy->render->result.wait_for(kLookAgainAfter);
  } else {
    busy->write->wait_for(kLookAgainAfter);
  }
}

// The result of a write; a write that threw failed.
ImageWriteResult WriteResult(std::future<ImageWriteResult>& write) {
  try {
    return write.get();
  } catch (...) {
    return {Errors::kWriteFailure, {}};
  }
}

// Hands the images of the lines whose renders are done to the host, in line
// order; with `wait`, every line's once its render is done.
void FinishRenders(std::deque<RunLine>& lines, bool wait, BatchHost& host) {
  for (RunLine& line : lines) {
    if (line.render && (wait || IsReady(line.render->result))) {
      FinishRender(line, host);
    }
  }
}

// Reports the lines at the front of `lines` whose images are written, or,
// with `wait`, every line once its image is; counts their failures and
// successes.
void ReportLines(std::deque<RunLine>& lines, bool wait, std::string_view name, BatchHost& host,
                 std::ostream& errors, int& failed, int& succeeded) {
  FinishRenders(lines, wait, host);
  while (!lines.empty()) {
    RunLine& line = lines.front();
    if (line.render) {
      break;  // still rendering (only when not waiting)
    }
    if (line.write) {
      if (!wait && line.write->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        break;
      }
      const ImageWriteResult written = WriteResult(*line.write);
      const int code = written.code;
      if (code != 0 && FileWritesStopped()) {
        // The program is ending on a request, which says so itself: the
        // line was not run to its end, and did not fail.
        lines.pop_front();
        continue;
      }
      if (code != 0) {
        const LineMessages messages(line.report);
        const std::string caption = LoadResString(ids::kExportImageCaption);
        if (code == Errors::kOutOfMemory) {
          ShowErrorMessage(code, caption, line.image_bytes);
        } else {
          ShowErrorMessage(code, caption, line.image_path);
        }
        line.failure = "cannot write image '" + line.image_path + "'" +
                       (written.why.empty() ? "" : ": " + written.why);
        line.failed = true;
      }
    }
    errors << ReportOf(line, name);
    if (!line.skipped) {
      ++(line.failed ? failed : succeeded);
    }
    lines.pop_front();
  }
  errors.flush();
}

}  // namespace

int RunBatch(std::istream& file, std::string_view folder, std::string_view name, BatchHost& host,
             std::ostream& errors) {
  int failed = 0;
  int succeeded = 0;
  int number = 0;
  // A title a thread in flight at most, rendering or writing: a run of any
  // length holds a bounded number of regions and images. Lines that are
  // done wait behind a slower one to be reported in order, a bounded
  // number of them too.
  const std::size_t in_flight = RenderPool().ThreadCount();
  const std::size_t most_lines = kLinesPerThread * in_flight;
  std::deque<RunLine> lines;
  ReadOrder order(lines, host);
  std::string text;
  bool cut = false;
  // Read far enough to hold the line limit's characters at their longest.
  HandedTextLines file_lines(file, kMaxBatchLineLength * kMaxUtf8Bytes);
  while (file_lines.Next(text, &cut)) {
    ++number;
    cut = cut || BatchLineCharacters(text) > kMaxBatchLineLength;
    std::optional<BatchLine> job = ParseBatchLine(text);
    const std::optional<std::size_t> nul = file_lines.NulAt();
    const std::optional<std::size_t> damaged = file_lines.DamagedAt();
    if (!job && !cut && !nul && !damaged) {
      // A line of one or two tokens is skipped, and said to be, in its
      // place among the reports.
      if (const std::string lacks = WhatTheLineLacks(text); !lacks.empty()) {
        RunLine skipped;
        skipped.number = number;
        skipped.skipped = true;
        skipped.report.notes << name << ':' << number << ": line skipped: " << lacks << '\n';
        lines.push_back(std::move(skipped));
        ReportLines(lines, false, name, host, errors, failed, succeeded);
      }
      continue;
    }
    if (job && order.WritesPending(FilePlace(JoinToFolder(folder, job->image)))) {
      // Two lines that write one file end with the later line's image: the
      // earlier write finishes first.
      ReportLines(lines, true, name, host, errors, failed, succeeded);
    }
    while (static_cast<std::size_t>(std::ranges::count_if(lines, IsBusy)) >= in_flight ||
           lines.size() >= most_lines) {
      WaitForBusyLine(lines);
      ReportLines(lines, false, name, host, errors, failed, succeeded);
    }
    // A line that runs says first what it ignores, however often it starts.
    const bool runs = job && !cut && !nul && !damaged;
    const std::string ignored = runs ? WhatTheLineIgnores(*job) : std::string();
    const auto new_line = [number, &name, &ignored] {
      RunLine line;
      line.number = number;
      if (!ignored.empty()) {
        line.report.notes << name << ':' << number << ": " << ignored << '\n';
      }
      return line;
    };
    RunLine line = new_line();
    std::string failure;
    if (damaged) {
      failure = "the batch file is damaged UTF-16 text: character " + std::to_string(*damaged + 1) +
                " is half a character";
    } else if (cut) {
      failure = "line longer than " + std::to_string(kMaxBatchLineLength) + " characters";
    } else if (nul) {
      failure = "line cut at " + std::to_string(BatchLineCharacters(text.substr(0, *nul))) +
                " characters by a NUL byte";
    } else {
      JobStart start = StartLine(*job, folder, host, order, line);
      if (start.read_again) {
        // Its first try closed its region and leaves nothing in its report;
        // with every line before it done, it reads the files as they are.
        ReportLines(lines, true, name, host, errors, failed, succeeded);
        line = new_line();
        start = StartLine(*job, folder, host, order, line);
      }
      failure = std::move(start.failure);
    }
    if (!failure.empty()) {
      line.failed = true;
      line.failure = std::move(failure);
    }
    lines.push_back(std::move(line));
    ReportLines(lines, false, name, host, errors, failed, succeeded);
  }
  ReportLines(lines, true, name, host, errors, failed, succeeded);
  if (const std::string_view encoding = file_lines.UnreadEncoding(); !encoding.empty()) {
    errors << name << ": cannot read the batch file: " << UnreadEncodingWhy(encoding) << '\n';
    errors.flush();
    return 1;
  }
  if (file.bad()) {
    errors << name << ": cannot read the batch file to its end\n";
    ++failed;
  }
  if (succeeded == 0 && !FileWritesStopped()) {
    errors << name << ": no line could be run\n";
    failed = std::max(failed, 1);
  }
  errors.flush();
  return failed;
}

int RunBatchFile(const std::string& path, BatchHost& host, std::ostream& errors) {
  RegularFileStream file(path);
  if (!file) {
    errors << path << ": cannot open the batch file\n";
    errors.flush();
    return 1;
  }
  const std::string folder = FolderOfListedNames(path);
  return RunBatch(file, folder, path, host, errors);
}

std::ostream& BatchMessageStream() {
  return g_line_report != nullptr ? g_line_report->notes : std::cerr;
}

void ShowInBatchReport(std::string_view caption, std::string_view text) {
  std::string shown(text);
  // A report is one line.
  std::ranges::replace_if(
      shown, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  if (g_line_report != nullptr) {
    // A message shown again for the same line says nothing new.
    if (std::ranges::find(g_line_report->shown, shown, &ShownMessage::text) ==
        g_line_report->shown.end()) {
      g_line_report->shown.push_back({std::string(caption), std::move(shown)});
    }
  } else {
    std::cerr << caption << ": " << shown << '\n';
  }
}

int& BatchExitStatus() {
  return g_batch_exit_status;
}

}  // namespace captrix
