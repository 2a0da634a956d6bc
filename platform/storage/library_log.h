#pragma once

namespace captrix {

// The messages the compound-file library writes to standard error on its
// own, through GLib's log and its error printing (about the damaged files
// it reads): with
// `quiet` they are dropped, so that an unattended run's standard error
// holds the program's own reports only; the program reports the failures
// itself. Messages that end the process go out either way. Any thread.
void SetLibraryLogQuiet(bool quiet);

}  // namespace captrix
