#include "backend/ThreadPriority.h"

#include "mobile/log/Logger.h"

#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace backend {

void raiseThisThreadsPriority() {
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -10) != 0)
        MLOG_DEBUG("a serial thread runs at the common priority: %@", std::strerror(errno));
}

void runThisThreadAtTheProcesssPriority() {
    errno = 0;
    const int common = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    if (errno == 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), common);
}

}  // namespace backend
