#pragma once
// What the expanded list of one priority tells the summary that opened it.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <optional>

class ZAlertExpandListDelegate : public kit::WeakAnchor {
public:
    virtual void updateList() = 0;
    virtual void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) = 0;
};
