#pragma once
// The setting MIRVODA_WORKER_DELAY slows the worker down in a test process, as a busy machine would:
// "JOB[,ANSWER][:KINDS]", in milliseconds, waited before each job starts and before each answer goes to the main
// thread (ANSWER is JOB when left out). KINDS names the jobs slowed, joined by '+': read (a screen's reads), lane
// (work on a lane) and carried (work that carries on by itself); all of them when left out. Slowing the lanes and not
// the reads shows a test that waits for a read to learn that a write has ended.
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>

namespace testsupport {

struct WorkerDelay {
    std::chrono::milliseconds job{0};
    std::chrono::milliseconds answer{0};
    bool reads = true;
    bool lanes = true;
    bool carried = true;
    bool operator==(const WorkerDelay&) const = default;
};

// None for a text of another form.
inline std::optional<WorkerDelay> workerDelayFrom(std::string_view text) {
    const auto count = [](std::string_view part) -> std::optional<std::chrono::milliseconds> {
        int ms = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), ms);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || ms < 0) return std::nullopt;
        return std::chrono::milliseconds(ms);
    };
    WorkerDelay delay;
    const auto colon = text.find(':');
    if (colon != std::string_view::npos) {
        delay.reads = delay.lanes = delay.carried = false;
        for (std::string_view kinds = text.substr(colon + 1);;) {
            const auto plus = kinds.find('+');
            const auto kind = kinds.substr(0, plus);
            if (kind == "read")
                delay.reads = true;
            else if (kind == "lane")
                delay.lanes = true;
            else if (kind == "carried")
                delay.carried = true;
            else
                return std::nullopt;
            if (plus == std::string_view::npos) break;
            kinds = kinds.substr(plus + 1);
        }
        text = text.substr(0, colon);
    }
    const auto comma = text.find(',');
    const auto job = count(text.substr(0, comma));
    if (!job) return std::nullopt;
    const auto answer = comma == std::string_view::npos ? job : count(text.substr(comma + 1));
    if (!answer) return std::nullopt;
    delay.job = *job;
    delay.answer = *answer;
    return delay;
}

}  // namespace testsupport
