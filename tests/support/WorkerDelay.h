#pragma once
// The setting MIRVODA_WORKER_DELAY slows the worker down in a test process, as a busy machine would: "JOB" or
// "JOB,ANSWER", in milliseconds, waited before each job starts and before each answer goes to the main thread
// (ANSWER is JOB when left out).
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>

namespace testsupport {

struct WorkerDelay {
    std::chrono::milliseconds job{0};
    std::chrono::milliseconds answer{0};
    bool operator==(const WorkerDelay&) const = default;
};

// None for a text that is not one or two counts of milliseconds.
inline std::optional<WorkerDelay> workerDelayFrom(std::string_view text) {
    const auto count = [](std::string_view part) -> std::optional<std::chrono::milliseconds> {
        int ms = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), ms);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || ms < 0) return std::nullopt;
        return std::chrono::milliseconds(ms);
    };
    const auto comma = text.find(',');
    const auto job = count(text.substr(0, comma));
    if (!job) return std::nullopt;
    if (comma == std::string_view::npos) return WorkerDelay{*job, *job};
    const auto answer = count(text.substr(comma + 1));
    if (!answer) return std::nullopt;
    return WorkerDelay{*job, *answer};
}

}  // namespace testsupport
