#pragma once
// Runs this test executable again as a child that runs only the cases `filter` names, with `extraEnv` added to
// this process's environment; returns the child's wait status. Tests that must see a process die mid-way (a
// kill -9) let the child kill itself and check what it left on disk.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testsupport {

inline int runSelfAsChild(const std::string& filter, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    // The child runs exactly the cases its filter names: a shard of the parent's suite would leave them out.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("GTEST_SHARD_INDEX=", 0) != 0 && std::string_view(*e).rfind("GTEST_TOTAL_SHARDS=", 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArg = "--gtest_filter=" + filter;
    char* argv[] = {self.data(), filterArg.data(), nullptr};
    pid_t pid = 0;
    // Through /proc: a build that replaced the file since this process started leaves its path naming another
    // program, or none, while the child must be this one.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

inline bool diedOfSigkill(int status) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

}  // namespace testsupport
