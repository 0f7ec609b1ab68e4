#pragma once
// The card of a partner's last finished activity: type and date, managers, results with the activation a result
// refers to, and the results comment.
#include "app/pdvpanels/PVActivityCard.h"

class PVLastActivity : public PVActivityCard {
    Q_OBJECT
public:
    explicit PVLastActivity(kit::TableViewStyle style, QObject* parent = nullptr);
    PVLastActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity, QObject* parent = nullptr);
    PVLastActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, QObject* parent = nullptr);
};
