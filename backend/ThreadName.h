#pragma once
// Names the calling thread, so that a profile or a debugger tells the server's threads apart from each other and
// from a load tool's own in the same process. At most 15 characters are kept.
#include <pthread.h>

namespace backend {

inline void nameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace backend
