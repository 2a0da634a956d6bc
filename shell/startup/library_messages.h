#pragma once

namespace captrix {

// The messages the libraries under the program write to standard error on
// their own: Qt's warnings (the offscreen platform's about each window it
// shows, say) and the compound-file library's log. With `quiet`, as in an
// unattended batch run, they are left out, so that standard error holds
// the program's own reports only; otherwise they go out as the libraries
// wrote them. Messages that end the process go out either way. Called on
// the user-interface thread, also before the Qt application is made; the
// messages may come from any thread.
void SetLibraryMessagesQuiet(bool quiet);

}  // namespace captrix
