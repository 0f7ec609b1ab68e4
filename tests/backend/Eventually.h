#pragma once
// Waits for a condition another thread makes true; false when it stays false for long (the test then fails
// instead of hanging).
#include <chrono>
#include <thread>

namespace backendtest {

template <class Condition>
bool eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace backendtest
