#pragma once
// A read of the package databases off the main thread for a screen: the work runs on a worker with the calling
// thread's databases, and what it answers runs on the main thread while the screen still exists.
#include <QObject>

#include <functional>
#include <string>

class PackageDataWorker {
public:
    PackageDataWorker() = delete;

    // A failing `work` or answer (it throws) is logged as the data of `whose` ("del cuadro de mando") and hands
    // nothing over. `after` runs on the main thread once the answer has had its turn, answered or not, while
    // `owner` exists.
    static void run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                    std::function<void()> after = {});
};
