#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "platform/storage/compound_storage.h"
#include "shell/mdi/document_kinds.h"

namespace captrix::testing {

// The name of the one stream a fake document file holds.
inline constexpr std::string_view kFakeDocumentStream = "Fake Stream";

// Writes a compound file that the fake kinds read.
inline bool WriteFakeDocumentFile(const std::string& path) {
  const auto file = CompoundFile::Create();
  std::unique_ptr<Stream> stream;
  if (Failed(file->Root()->CreateStream(kFakeDocumentStream, stream))) {
    return false;
  }
  const char bytes[] = "fake";
  stream->Write(bytes, sizeof bytes, nullptr);
  return !Failed(file->Save(path));
}

// A document window that remembers what happened to it.
class FakeDocumentWindow final : public DocumentWindow {
 public:
  FakeDocumentWindow(DocumentType type, const std::string& name) : type_(type) {
    setWindowTitle(QString::fromStdString(name));
  }
  DocumentType Type() const override { return type_; }
  bool IsModified() const override { return modified; }
  bool Save() override {
    ++saves;
    modified = modified && !saved;
    return saved;
  }
  bool CanClose() override {
    ++close_questions;
    if (questions_asked != nullptr) {
      ++*questions_asked;
    }
    return can_close;
  }
  std::string FilePath() const override { return file_path; }
  void FitAfterOpening(bool fit_frame) override { fitted = fit_frame; }
  void RenameAsCopy(const std::string& path) override { copy_of = path; }

  bool modified = false;
  int saves = 0;
  bool saved = true;      // what Save answers: false as after a cancelled Save As
  bool can_close = true;  // the answer to the close question
  int close_questions = 0;
  int* questions_asked = nullptr;  // counts the questions too, past the window's life
  std::string file_path;           // set when read
  std::optional<bool> fitted;
  std::string copy_of;

 private:
  DocumentType type_;
};

// Reads the fake document files; the new-region dialog answers from a
// script (an empty script cancels).
class FakeDocumentKind final : public RegionDocumentKind {
 public:
  explicit FakeDocumentKind(DocumentType type) : type_(type) {}

  std::unique_ptr<DocumentWindow> Create(const std::string& name, int width, int height) override {
    created.push_back({name, width, height});
    return std::make_unique<FakeDocumentWindow>(type_, name);
  }
  HResult ReadDocument(DocumentWindow& window, Storage& root, const std::string& path) override {
    read.push_back(path);
    static_cast<FakeDocumentWindow&>(window).file_path = path;
    std::unique_ptr<Stream> stream;
    return root.OpenStream(kFakeDocumentStream, stream);
  }
  int ReadLegacyFile(DocumentWindow&, std::istream&, const std::string& path) override {
    read.push_back(path);
    return Errors::kBadFormat;
  }
  std::optional<NewRegionAnswer> RunNewRegionDialog(QWidget*, const std::string& name, int width,
                                                    int height) override {
    proposed.push_back({name, width, height});
    if (answers.empty()) {
      return std::nullopt;
    }
    std::optional<NewRegionAnswer> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<NewRegionAnswer> created;
  std::vector<NewRegionAnswer> proposed;
  std::vector<std::string> read;
  std::deque<std::optional<NewRegionAnswer>> answers;

 private:
  DocumentType type_;
};

}  // namespace captrix::testing
