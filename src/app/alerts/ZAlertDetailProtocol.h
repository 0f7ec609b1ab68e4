#pragma once
// What the alert detail tells the list that opened it: go to the alert's business partner, or an alert was
// closed or changed. Both arrive on the main thread.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <optional>

class ZAlertDetailProtocol : public kit::WeakAnchor {
public:
    virtual void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) = 0;
    virtual void updateForFinalize() = 0;
};
