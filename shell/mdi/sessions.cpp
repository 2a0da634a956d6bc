#include "shell/mdi/sessions.h"

#include <filesystem>
#include <vector>

#include "document/files/session/session_file.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/path_parts.h"
#include "engine/support/resource_strings.h"
#include "engine/support/same_file.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/regular_file.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"
#include "shell/mdi/held_files.h"
#include "shell/mdi/main_screen.h"
#include "shell/startup/startup_files.h"

namespace captrix {

namespace {

// `path` without "." and ".." steps where that names the same place (a
// ".." after a linked folder may not): the session is named so in its
// messages, and its records are taken from that folder.
std::string CleanedName(const std::string& path) {
  std::string cleaned = std::filesystem::path(path).lexically_normal().string();
  return FilePlace(cleaned) == FilePlace(path) ? cleaned : path;
}

}  // namespace

bool SaveSession(TMainScreen& screen, const std::string& given_path) {
  const std::string path = CleanedName(given_path);
  const std::string caption = LoadResString(ids::kSaveSessionCaption);
  const std::string folder = PathFolder(path);
  // A document saved to the session's own file would be written over by
  // the session: its name is refused while the documents are saved.
  const ClaimedFile session_file(path, "The session being saved");
  std::vector<SessionEntry> entries;
  const auto record = [&](DocumentType type, std::uint32_t tag) {
    for (DocumentWindow* document : screen.Documents(type)) {
      // A document left unsaved (its name cancelled, its writing failed)
      // stops the session: it would be left out of it unsaid.
      if (!document->Save()) {
        return false;
      }
      const std::string file = document->FilePath();
      if (!file.empty()) {
        entries.push_back({tag, SessionRecordPath(folder, file)});
      }
    }
    return true;
  };
  if (!record(DocumentType::kRegion, kSessionRegionTag) ||
      !record(DocumentType::kCollection, kSessionCollectionTag)) {
    MessageBoxFmt(nullptr, caption, mb::kOk | mb::kIconExclamation,
                  "The session file %s was not written: a document of the session was not saved.",
                  path);
    return false;
  }
  const std::vector<std::uint8_t> bytes = BuildSessionFile(entries);
  if (Failed(WriteFileAtomically(path, bytes))) {
    ShowErrorMessage(Errors::kWriteFailure, caption, path);
    return false;
  }
  return true;
}

void OpenSession(TMainScreen& screen, const std::string& path, int answer) {
  const std::string caption = LoadResString(ids::kOpenSessionCaption);
  RegularFileStream file(path);
  if (!file) {
    ShowErrorMessage(Errors::kCannotOpenFile, caption, path);
    return;
  }
  if (!screen.Documents().empty()) {
    if (answer == 0) {
      answer = MessageBoxFmt(nullptr, caption, mb::kYesNoCancel | mb::kIconQuestion,
                             LoadResString(ids::kCloseAllBeforeSession));
    }
    if (answer == mb::kIdCancel) {
      return;
    }
    // A document kept open by its own question keeps the old session
    // whole: nothing of the new one opens beside it.
    if (answer == mb::kIdYes && !screen.CloseAllDocuments()) {
      return;
    }
  }
  const std::string folder = FolderOfListedNames(path);
  for (const SessionEntry& entry : ReadSessionFile(file)) {
    // A request to end the program (a signal while a record's report was
    // up) ends the opening too: no further record opens or is reported.
    if (screen.Ending()) {
      return;
    }
    const std::string document = JoinToFolder(folder, entry.path);
    if (entry.tag == kSessionRegionTag) {
      screen.OpenRegionFile(document, false);
    } else {
      screen.OpenCollectionFile(document);
    }
  }
}

void CmOpenSession(TMainScreen& screen) {
  FileData& sessions = FileFamilyData(FileFamily::kSessions);
  if (RunFileOpenDialog(sessions, screen.window(), LoadResString(ids::kOpenSessionCaption))) {
    OpenSession(screen, sessions.file_name, 0);
  }
}

void CmSaveSession(TMainScreen& screen) {
  if (screen.Documents().empty()) {
    return;
  }
  FileData& sessions = FileFamilyData(FileFamily::kSessions);
  if (RunFileSaveDialog(sessions, screen.window(), LoadResString(ids::kSaveSessionCaption))) {
    SaveSession(screen, sessions.file_name);
  }
}

void CmCloseSession(TMainScreen& screen) {
  if (screen.Documents().empty()) {
    return;
  }
  if (MessageBoxFmt(nullptr, LoadResString(ids::kCloseSessionCaption),
                    mb::kYesNo | mb::kIconQuestion,
                    LoadResString(ids::kReallyCloseAllFiles)) == mb::kIdYes) {
    screen.CloseAllDocuments();
  }
}

}  // namespace captrix
