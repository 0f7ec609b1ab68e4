#pragma once
// The application as its own process, as the run command starts it: its arguments, secrets on its standard input
// and every line it logs read from its standard error, each with its time since launch. Stopped when this goes.
#include "common/ProcessClock.h"
#include "startup/ProcessTreePeak.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace benchsupport {

class AppProcess {
public:
    // A relative `exe` is taken from this benchmark's folder. `input` goes to its standard input, which is then closed.
    AppProcess(const std::string& exe, std::vector<std::string> args, const std::string& input) {
        int in[2], err[2];
        if (pipe(in) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::filesystem::path path = exe;
        if (path.is_relative()) path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / path;
        std::string program = path.lexically_normal().string();
        std::vector<char*> argv{program.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        launch_ = Steady::now();
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(err[1]);
        err_ = err[0];
        if (spawned != 0) {
            close(in[1]);
            pid_ = 0;
            throw std::runtime_error("spawn " + program);
        }
        treePeak_ = std::make_unique<ProcessTreePeak>(pid_);
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = write(in[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(in[1]);
    }
    ~AppProcess() {
        stop();
        close(err_);
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Reads lines until one contains `text` or `seconds` pass since launch; the seconds from launch to that line,
    // or a negative value when it never came (the process ended or the time ran out).
    double waitForLine(const std::string& text, double seconds) {
        std::string pending;
        char buffer[4096];
        while (since(launch_) < seconds) {
            pollfd p{err_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0) return -1;
            const double at = since(launch_);
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                lines_.emplace_back(at, pending.substr(0, end));
                if (lines_.back().second.find(text) != std::string::npos) return at;
            }
        }
        return -1;
    }

    const std::vector<std::pair<double, std::string>>& lines() const { return lines_; }

    // The application's peak resident memory so far, in MiB: the kernel's high-water mark of its process, or the
    // largest sum of its process's and its helpers' resident memory seen, whichever is larger; 0 once it has ended.
    double peakMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (pid_ > 0 && std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::max(std::stod(line.substr(6)) / 1024.0, treePeak_->peakMiB());
        return 0;
    }

    // Ends the process (it keeps what it committed) and waits for it.
    void stop() {
        if (pid_ <= 0) return;
        treePeak_->stop();
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int err_ = -1;
    Steady::time_point launch_;
    std::unique_ptr<ProcessTreePeak> treePeak_;
    std::vector<std::pair<double, std::string>> lines_;
};

}  // namespace benchsupport
