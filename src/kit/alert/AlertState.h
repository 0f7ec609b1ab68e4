#pragma once
// What an alert is, shared by its handles and the alert center.
#include "kit/alert/AlertView.h"

#include <QMutex>
#include <atomic>

namespace kit::detail {

struct AlertState {
    mutable QMutex mutex;  // guards the fields below: alerts may be built and shown on any thread
    QString title;
    QString message;
    QStringList buttons;
    int cancelIndex = -1;
    int tag = 0;
    Weak<AlertViewDelegate> delegate;
    std::atomic<bool> visible{false};
};

}  // namespace kit::detail
