#pragma once
// A tap that waits for a read on the worker before it acts: while the read is awaited, the same tap again does
// nothing. Kept by the screen whose tap it is; the answer and the failure run, as the worker's do, only while that
// screen exists.
#include "app/common/PackageDataWorker.h"

#include <QObject>

#include <functional>
#include <string>
#include <utility>

class AwaitedTap {
public:
    bool awaited() const { return awaited_; }

    // Runs `work` on the worker unless a read is awaited already. The tap is free again before the answer (or
    // `failed`, when the work fails) runs on the main thread.
    void run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
             std::function<void()> failed = {}) {
        if (awaited_) return;
        awaited_ = true;
        PackageDataWorker::runWithFailure(
            owner, whose,
            [this, work = std::move(work)]() -> std::function<void()> {
                std::function<void()> answer = work();
                return [this, answer = std::move(answer)] {
                    awaited_ = false;
                    if (answer) answer();
                };
            },
            [this, failed = std::move(failed)] {
                awaited_ = false;
                if (failed) failed();
            });
    }

private:
    bool awaited_ = false;
};
