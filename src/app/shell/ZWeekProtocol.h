#pragma once
// What the weekly agenda asks of the menu column that opened it: open an activity or a business partner
// (the agenda then dismisses itself), forget that the main screen came from the agenda, and offer a
// synchronization when one is due.
#include "app/shell/ZActivityRef.h"
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZWeekProtocol : public kit::WeakAnchor {
public:
    // `fromActivities`: the menu reopens the agenda when the user comes back.
    virtual void navigateToActivity(const ZActivityRef& activity, bool fromActivities) = 0;
    // `role`: "ZCRPDV" a point of sale, "ZMVDIS" a distributor.
    virtual void navigateToInter(const QString& number, const QString& role) = 0;
    virtual void cancelFromActivities() = 0;
    virtual void askForSync() = 0;
};
