/*
 * Turns a region's modified flag, the save-all option and the reply to the close question into a
 * close step.
 */
#include "editor/frame/close_decision.h"

#include "engine/support/messages.h"

namespace captrix {

CloseStep DecideClose(bool modified, bool save_without_asking, int answer) {
  if (!modified) {
    return CloseStep::kClose;
  }
  // When the save-all option is on, the reply is ignored.
  if (save_without_asking || answer == mb::kIdYes) {
    return CloseStep::kSave;
  }
  return answer == mb::kIdNo ? CloseStep::kClose : CloseStep::kKeepOpen;
}

}  // namespace captrix
