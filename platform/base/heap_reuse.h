#pragma once

namespace captrix {

// Keeps freed memory in the process's heap for the next allocation rather
// than handing it back to the system at once. A batch run allocates and
// frees the same image-sized buffers for every title; returned to the
// system, each one comes back as fresh pages that fault in and are zeroed
// again, which costs more than much of the title's own drawing. It changes
// the allocator for the whole process; user-interface thread, before the
// work that benefits.
void KeepFreedMemoryForReuse();

}  // namespace captrix
