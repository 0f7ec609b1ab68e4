#pragma once
// The stand-in server as its own process on loopback (TLS), as the run command starts it: its first line says
// the port it took. Stopped when this goes.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace benchsupport {

class StandInProcess {
public:
    // A relative `exe` is taken from this benchmark's folder: the build embeds no folder of its clone.
    StandInProcess(const std::string& exe, const std::filesystem::path& dataDir) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::filesystem::path path = exe;
        if (path.is_relative()) path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / path;
        std::string program = path.lexically_normal().string(), data = dataDir.string();
        std::string a1 = "--data-dir", a2 = "--host", a3 = "127.0.0.1", a4 = "--port", a5 = "0", a6 = "--tls";
        char* argv[] = {program.data(), a1.data(), data.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), nullptr};
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("spawn " + program);
        }
        std::string text;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') text += c;
        close(out[0]);
        if (text.rfind("LISTENING ", 0) != 0) throw std::runtime_error("the stand-in did not start: " + text);
        port_ = std::atoi(text.c_str() + 10);
    }
    ~StandInProcess() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Processor time (user and system, all threads) the process has used so far.
    double cpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(in, line);
        // Fields after the command name, which ends at the last ')': state is field 3, utime 14, stime 15.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace benchsupport
