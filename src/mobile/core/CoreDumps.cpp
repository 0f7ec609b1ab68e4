#include "mobile/core/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace mobile {

bool disableCoreDumps() {
    rlimit none{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker stops the process's threads through ptrace at exit, which a process that is not dumpable
    // refuses: a sanitizer's build keeps only the size limit.
    const bool undumpable = true;
#else
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
#endif
    return limited && undumpable;
}

}  // namespace mobile
