#pragma once
// Memory the program freed goes back to the system only when asked: glibc keeps what is freed
// in the heaps of the threads that freed it, so the resident memory after a large change (the
// decodes of start-up, a new layout of the windows) stays at its peak. Elsewhere this does
// nothing.

namespace sys {

void HandBackFreedMemory();

}  // namespace sys
