#pragma once
// What a list screen hears from its change bridge. The operations that take the notification's object get the
// text it carries (an invalid value when it has none); the other three get the whole notification.
#include "foundation/Notification.h"
#include "kit/controller/WeakAnchor.h"

#include <QVariant>

class ZChangeControllerDelegate : public kit::WeakAnchor {
public:
    virtual void receiveOnImportSuccess(const QVariant& object) = 0;
    virtual void receiveOnReplaySuccess(const QVariant& object) = 0;
    virtual void receiveOnSyncSuccess(const QVariant& object) = 0;
    virtual void receiveOnSyncStart(const QVariant& object) = 0;
    virtual void receiveOnSyncOnDemandFinish(const foundation::Notification& notification) = 0;
    virtual void receiveOnSyncError(const foundation::Notification& notification) = 0;
    virtual void receiveOnSyncOnChargeCDB(const foundation::Notification& notification) = 0;
    virtual void receiveOnRemoveView(const QVariant& object) = 0;
    // Optional: the daily-synchronization notification; only list screens that care answer it.
    virtual void receiveOnSyncOnInitCharge(const QVariant& object) { Q_UNUSED(object); }
};
