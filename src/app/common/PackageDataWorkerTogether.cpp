/*
 * Runs a batch of jobs side by side and returns once they have ended: the first on the calling
 * thread, the others on threads of their own where one can be had.
 */
#include "app/common/PackageDataWorker.h"

#include "mobile/log/Logger.h"

#include <exception>
#include <system_error>

void PackageDataWorker::together(const std::string& whose, const std::vector<std::function<void()>>& work) {
    // One slot per job, sized up front: each job writes only its own, so no lock is needed.
    std::vector<std::exception_ptr> failures(work.size());
    auto one = [&work, &failures](std::size_t i) {
        try {
            work[i]();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> beside;
    for (std::size_t i = 1; i < work.size(); ++i) {
        try {
            beside.push_back(joinable(whose, [&one, i] { one(i); }));
        } catch (const std::system_error&) {
            one(i);  // no thread to spare: it runs here and now
        }
    }
    if (!work.empty()) one(0);
    // Joined before anything is raised, because the threads use this frame's locals by reference
    // and destroying a joinable std::thread ends the process.
    for (auto& t : beside) t.join();
    std::exception_ptr first;
    for (const auto& failure : failures) {
        if (!failure) continue;
        if (!first) {
            first = failure;
            continue;
        }
        // Only the first is raised: the others would be lost without a word.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            MLOG_ERROR("Otro trabajo %@ también ha fallado: %@", whose, e.what());
        } catch (...) {
            MLOG_ERROR("Otro trabajo %@ también ha fallado", whose);
        }
    }
    if (first) std::rethrow_exception(first);
}
