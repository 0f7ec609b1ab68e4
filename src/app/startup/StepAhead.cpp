/*
 * Starts the work on a worker in the constructor, keeps whatever it throws in error_, and hands
 * that over once, to finish() or else to the destructor's log.
 */
#include "app/startup/StepAhead.h"

#include "app/common/PackageDataWorker.h"
#include "mobile/log/Logger.h"

#include <system_error>

StepAhead::StepAhead(std::string whose, std::function<void()> work) : whose_(std::move(whose)), work_(std::move(work)) {
    auto run = [this] {
        try {
            work_();
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is kept here
            // and read only after the join.
            error_ = std::current_exception();
        }
    };
    try {
        worker_ = PackageDataWorker::joinable(whose_, run);
    } catch (const std::system_error&) {
        run();  // no thread to spare: the step runs here and now
    }
}

StepAhead::~StepAhead() {
    wait();
    if (!error_) return;
    try {
        std::rethrow_exception(error_);
    } catch (const std::exception& e) {
        MLOG_WARN("Error en el trabajo %@: %@", whose_, e.what());
    } catch (...) {
        MLOG_WARN("Error desconocido en el trabajo %@", whose_);
    }
}

void StepAhead::wait() {
    if (worker_.joinable()) worker_.join();
}

void StepAhead::finish() {
    wait();
    // Emptying error_ first keeps a second finish() and the destructor from reporting it again.
    if (auto error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}
