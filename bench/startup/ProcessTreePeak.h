#pragma once
// The largest resident memory of a process and the helper processes it has started, taken together: the process's
// own high-water mark misses a helper's memory (the vault key's derivation fills 64 MiB in one), so the resident
// sizes of the process and its children are summed every few milliseconds while it runs.
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace benchsupport {

class ProcessTreePeak {
public:
    explicit ProcessTreePeak(pid_t pid) : pid_(pid), sampler_([this] { sample(); }) {}
    ~ProcessTreePeak() { stop(); }
    ProcessTreePeak(const ProcessTreePeak&) = delete;
    ProcessTreePeak& operator=(const ProcessTreePeak&) = delete;

    void stop() {
        running_ = false;
        if (sampler_.joinable()) sampler_.join();
    }

    // The largest sum seen so far, in MiB.
    double peakMiB() const { return static_cast<double>(peakPages_.load()) * pageBytes() / (1024.0 * 1024.0); }

private:
    static double pageBytes() { return static_cast<double>(::sysconf(_SC_PAGESIZE)); }

    static std::string readAll(const std::string& path) {
        std::string out;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return out;
        char buffer[512];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        return out;
    }

    // Resident pages: the second field of statm; 0 for a process that has gone.
    static long residentPages(pid_t pid) {
        const std::string statm = readAll("/proc/" + std::to_string(pid) + "/statm");
        const auto space = statm.find(' ');
        return space == std::string::npos ? 0 : std::strtol(statm.c_str() + space + 1, nullptr, 10);
    }

    long treePages() const {
        long pages = residentPages(pid_);
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            const std::string children = readAll(task.path().string() + "/children");
            const char* at = children.c_str();
            for (char* end; *at; at = end) {
                const long child = std::strtol(at, &end, 10);
                if (end == at) break;
                pages += residentPages(static_cast<pid_t>(child));
            }
        }
        return pages;
    }

    void sample() {
        while (running_) {
            const long pages = treePages();
            long seen = peakPages_.load();
            while (pages > seen && !peakPages_.compare_exchange_weak(seen, pages)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    pid_t pid_;
    std::atomic<bool> running_{true};
    std::atomic<long> peakPages_{0};
    std::thread sampler_;
};

}  // namespace benchsupport
