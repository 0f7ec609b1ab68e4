#include "mobile/core/HelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>

namespace mobile {

int startHelper(const std::string& program, std::string name, std::initializer_list<int> descriptors, char* const* environment,
                HelperProcess& helper) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return errno;
    // Above every descriptor it goes to, so that each copy is a real one and loses close-on-exec; the original
    // closes at the start.
    const int child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    ::close(ends[1]);
    if (child < 0) {
        const int error = errno;
        ::close(ends[0]);
        return error;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int target : descriptors) posix_spawn_file_actions_adddup2(&actions, child, target);
    // Nothing to read or print: whoever reads this process's output to its end never waits for a helper.
    const auto given = [&](int fd) { return std::find(descriptors.begin(), descriptors.end(), fd) != descriptors.end(); };
    if (!given(0)) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!given(1)) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {name.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(child);
    if (rc != 0) {
        ::close(ends[0]);
        return rc;
    }
    helper = {pid, ends[0]};
    return 0;
}

void endHelper(const HelperProcess& helper) {
    ::close(helper.fd);
    ::kill(helper.pid, SIGKILL);
    ::waitpid(helper.pid, nullptr, 0);
}

}  // namespace mobile
