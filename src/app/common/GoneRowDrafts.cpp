#include "app/common/GoneRowDrafts.h"

#include "app/common/AppNotifications.h"
#include "app/common/GoneNotice.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/StoredRowKey.h"
#include "app/common/TypedDrafts.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <vector>

namespace {
namespace FILE_LOCAL {

struct Following {
    QPointer<QObject> owner;
    std::weak_ptr<foundation::NotificationCenter> center;
    foundation::ObserverToken token;
};

Following& following() {
    static Following f;
    return f;
}

void told(const std::vector<TypedDrafts::Draft>& gone) {
    QStringList typed;
    bool dropped = false;
    for (const TypedDrafts::Draft& draft : gone) {
        // A draft typed again since the look has a screen that saves it.
        if (!TypedDrafts::forget(draft)) continue;
        dropped = true;
        for (const auto& field : draft.fields)
            if (field) typed << *field;
    }
    if (dropped) GoneNotice::show(QString(), GoneRowDrafts::kRetirado, typed);
}

void dropGone() {
    auto drafts = TypedDrafts::keptForStoredRows();
    if (drafts.empty()) return;
    const QPointer<QObject> owner = following().owner;
    // Work of the synchronization's end, not a screen's read: a look that fails keeps every draft for the next end.
    PackageDataWorker::start("de los borradores", [owner, drafts = std::move(drafts)] {
        std::vector<TypedDrafts::Draft> gone;
        for (const TypedDrafts::Draft& draft : drafts)
            if (!storedRowOnDevice(draft.row)) gone.push_back(draft);
        if (gone.empty()) return;
        foundation::mainAsync(foundation::guard(owner, [gone = std::move(gone)] { told(gone); }));
    });
}

}  // namespace FILE_LOCAL
}  // namespace

void GoneRowDrafts::follow() {
    // The owner lives on the main thread, where the ends of synchronizations are posted.
    if (!foundation::isMainThread()) {
        foundation::mainAsync(&GoneRowDrafts::follow);
        return;
    }
    auto& f = FILE_LOCAL::following();
    const auto center = foundation::NotificationCenter::defaultCenterShared();
    if (f.owner && f.center.lock() == center) return;
    if (!f.owner) f.owner = new QObject(QCoreApplication::instance());
    f.center = center;
    f.token = center->addObserver(AppNotifications::kFinSincronizacion, nullptr, f.owner,
                                  [](const foundation::Notification&) { FILE_LOCAL::dropGone(); });
}
