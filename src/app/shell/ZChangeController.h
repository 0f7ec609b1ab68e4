#pragma once
// Turns the data-change and synchronization notifications into calls on one delegate, so that a list screen
// refreshes itself without observing notifications of its own. Calls run on the posting thread, once per
// posting; without a delegate they do nothing.
#include "app/shell/ZChangeControllerDelegate.h"
#include "foundation/NotificationCenter.h"

#include <QStringList>

#include <memory>
#include <vector>

class ZChangeController {
public:
    // Observes at once (the default notification centre unless another is given).
    explicit ZChangeController(std::shared_ptr<foundation::NotificationCenter> center = {});
    ~ZChangeController();
    ZChangeController(const ZChangeController&) = delete;
    ZChangeController& operator=(const ZChangeController&) = delete;

    ZChangeControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZChangeControllerDelegate* delegate) { delegate_ = delegate; }

    // Stops observing; nothing reaches the delegate until addAllobservers.
    void removeAllObservers();
    // Observes every name again, once: calling it twice does not double the calls.
    void addAllobservers();
    bool isObserving() const { return !tokens_.empty(); }

    // The text object of a notification (see ShellNotification::kObjectKey).
    static QVariant objectOf(const foundation::Notification& notification);

    void onImportSuccess(const foundation::Notification& notification);
    void onReplaySuccess(const foundation::Notification& notification);
    void onSyncSuccess(const foundation::Notification& notification);
    void onSyncStart(const foundation::Notification& notification);
    void receiveOnSyncOnDemandFinish(const foundation::Notification& notification);
    void receiveOnSyncError(const foundation::Notification& notification);
    void receiveOnSyncOnChargeCDB(const foundation::Notification& notification);
    void receiveOnRemoveView(const foundation::Notification& notification);
    void receiveOnSyncOnInitCharge(const foundation::Notification& notification);

private:
    std::shared_ptr<foundation::NotificationCenter> center_;
    kit::Weak<ZChangeControllerDelegate> delegate_;
    std::vector<foundation::ObserverToken> tokens_;
};
