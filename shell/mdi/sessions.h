#pragma once

#include <string>

namespace captrix {

class TMainScreen;

// The session commands of the MDI client: a session file records which
// regions and styles collections are open, so that the same set opens
// again later. User-interface thread only.

// Saves every open document (a region or collection without a file asks
// for one, and is refused the session's own file), then writes a record of
// each that has a file: regions first, then collections, in the client's
// order; paths inside the session file's folder are recorded relative to
// it. Each Save As asked names its document. A document not saved (its
// name cancelled, its writing failed) stops the session before it is
// written, and the person is told that the session file was not written.
// The file is replaced only once complete; a failure is shown. The session
// is named without "." and ".." steps where that names the same file.
// True when written.
bool SaveSession(TMainScreen& screen, const std::string& path);

// Opens the documents of a session file. With documents open, `answer` 0
// asks whether to close them first (Yes closes, No keeps them, Cancel
// opens nothing); any other value is the answer (mb::kIdYes, kIdNo,
// kIdCancel). Relative paths are taken from the session file's folder.
void OpenSession(TMainScreen& screen, const std::string& path, int answer);

// The commands: open and save through the sessions' file dialogs, close
// after a question.
void CmOpenSession(TMainScreen& screen);
void CmSaveSession(TMainScreen& screen);
void CmCloseSession(TMainScreen& screen);

}  // namespace captrix
