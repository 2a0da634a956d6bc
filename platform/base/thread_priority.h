#pragma once

namespace captrix {

// Lowers the calling thread's scheduling priority by one step, so that the
// user-interface thread is served first; best effort, a refusal is
// ignored. Answers what RestoreThreadPriority needs to undo it.
int LowerThreadPriority();
// Puts the calling thread's priority back to `previous`, as far as the
// system allows an unprivileged thread to raise it again.
void RestoreThreadPriority(int previous);

}  // namespace captrix
