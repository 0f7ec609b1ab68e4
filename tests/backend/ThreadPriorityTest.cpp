// The server's threads that every request waits for in turn run ahead of the request threads, where the process
// may raise a thread's priority.
#include "BackendFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// The nice value of each of the process's threads, by thread name (the lowest when several share one).
std::map<std::string, int> niceByThreadName() {
    std::map<std::string, int> nice;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(task.path() / "stat");
        std::string stat;
        if (!std::getline(file, stat)) continue;
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        // After the name: the state, then fifteen fields before the nice value.
        std::istringstream rest(stat.substr(close + 2));
        std::string skip;
        for (int i = 0; i < 16; ++i) rest >> skip;
        int value = 0;
        if (!(rest >> value)) continue;
        const std::string name = stat.substr(open + 1, close - open - 1);
        const auto it = nice.find(name);
        nice[name] = it == nice.end() ? value : std::min(it->second, value);
    }
    return nice;
}

// Whether this process may raise a thread's priority, tried on a thread of its own.
bool mayRaisePriority() {
    bool may = false;
    std::thread([&may] { may = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -10) == 0; }).join();
    return may;
}

TEST(ThreadPriority, TheThreadsEveryRequestWaitsForRunAhead) {
    if (!mayRaisePriority()) GTEST_SKIP() << "this process may not raise a thread's priority";
    Server server;
    server.loadTestData();
    const std::map<std::string, int> nice = niceByThreadName();
    for (const char* name : {"front", "writer"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(nice.count(name));
        EXPECT_LT(nice.at(name), 0);
    }
    // The request threads are not raised with them: they keep the priority the process was started with (a run
    // under `nice` starts it lower).
    const int started = ::getpriority(PRIO_PROCESS, 0);
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    device.sync({"SyncGrpPdvData"});
    const std::map<std::string, int> after = niceByThreadName();
    ASSERT_TRUE(after.count("request"));
    EXPECT_EQ(after.at("request"), started);
}

}  // namespace FILE_LOCAL
}  // namespace
