#pragma once
// A screen's save queued on a worker lane: the screen does not wait for it, and a save that fails is told to the
// user once, by name, whatever became of the screen that gave it.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace LaneWrite {

// Queues `write` on `lane` with the caller's databases; it must take only plain values and throws when the save was
// refused. Then the failure is logged as the save of `whose` and `failure` is shown ("Error", "Aceptar"). `landed`
// runs on the main thread once the write has run, told whether it was written, while `owner` lives.
void queue(const std::string& lane, QObject* owner, const std::string& whose, std::function<void()> write, const QString& failure,
           std::function<void(bool written)> landed = {});

}  // namespace LaneWrite
