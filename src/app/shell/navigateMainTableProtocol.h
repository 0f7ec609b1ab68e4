#pragma once
// What the alert list asks of the home pane: open the business partner of an alert, and refresh after an
// alert was closed.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <optional>

class navigateMainTableProtocol : public kit::WeakAnchor {
public:
    virtual void navigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) = 0;
    virtual void updateForFinal() = 0;
};
