// A process that holds secrets turns its core dumps off: checked in a child, so that this test process keeps its
// own.
#include "mobile/core/CoreDumps.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace FILE_LOCAL {

TEST(CoreDumps, AreTurnedOffWhereTheSystemAllows) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here: the answer is the exit status.
        const bool both = mobile::disableCoreDumps();
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        int status = 0;
        if (core.rlim_cur != 0 || core.rlim_max != 0) status |= 1;
#if !defined(__SANITIZE_ADDRESS__)
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) status |= 2;
#endif
        if (!both) status |= 4;
        ::_exit(status);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a core size left";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "still dumpable";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "reported as not taken";
}

}  // namespace FILE_LOCAL
}  // namespace
