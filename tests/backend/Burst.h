#pragma once
// Requests sent at once, each on a thread of its own, with their answers tallied by status.
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace backendtest {

struct Burst {
    ~Burst() { join(); }
    void send(std::function<int()> request) {
        threads.emplace_back([this, request = std::move(request)] {
            const int status = request();
            std::lock_guard lock(mutex);
            ++answers[status];
        });
    }
    int answered(int status) {
        std::lock_guard lock(mutex);
        return answers[status];
    }
    void join() {
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::map<int, int> answers;
};

}  // namespace backendtest
