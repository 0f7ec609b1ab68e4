#pragma once
// The local writes of a point of sale's panels, one after another on one worker lane: a read asked after a write
// (a panel opened again before the write landed) waits for it, what is queued runs before the process ends, and a
// write that fails is told to the user whatever became of the panel that gave it.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace PointOfSaleWrites {

inline const std::string kLane = "punto de venta";

// What the user is told when a write of these rows fails.
inline const QString kOtherDataBlocked = QStringLiteral("Los otros datos se encuentran bloqueados por otra transacción.");
inline const QString kSegmentationBlocked = QStringLiteral("La segmentación se encuentra bloqueada por otra transacción.");
inline const QString kVolumeBlocked = QStringLiteral("El volumen potencial se encuentra bloqueado por otra transacción.");

// Queues `write` on the lane with the caller's databases; it must take only plain values. When it throws, the
// failure is logged as the write of `whose` and `failure` is shown ("Error", "Aceptar"). `landed` runs on the main
// thread once the write has run, told whether it was written, while `owner` lives.
void queue(QObject* owner, const std::string& whose, std::function<void()> write, const QString& failure,
           std::function<void(bool written)> landed = {});

// From a read on a worker: returns once the writes queued so far have run.
void awaitQueued();

}  // namespace PointOfSaleWrites
