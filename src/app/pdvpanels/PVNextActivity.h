#pragma once
// The card of a partner's next planned activity: type and date, managers, objectives and the objectives comment.
#include "app/pdvpanels/PVActivityCard.h"

class PVNextActivity : public PVActivityCard {
    Q_OBJECT
public:
    explicit PVNextActivity(kit::TableViewStyle style, QObject* parent = nullptr);
    PVNextActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, QObject* parent = nullptr);
};
