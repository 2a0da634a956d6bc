#pragma once

namespace captrix {

// What closing a region's frame does.
enum class CloseStep {
  kClose,     // close, nothing to save or the user does not want it saved
  kKeepOpen,  // the user cancelled
  kSave,      // save first; close only when the save succeeded
};

// The close rule of a region frame: an unmodified region closes; a
// modified one is saved without a question when the save-all-on-exit
// option is on, else `answer` (the Yes/No/Cancel reply, mb::kIdYes,
// mb::kIdNo or anything else for Cancel) decides.
CloseStep DecideClose(bool modified, bool save_without_asking, int answer);

}  // namespace captrix
