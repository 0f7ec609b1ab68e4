#include "app/sync/RefusalNotice.h"

#include "app/common/ButtonTexts.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/RefusedChanges.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"

#include <QPointer>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// Refusals heard since the last end-of-run message, on the main thread: a run's refusals are posted before its end.
int refusedSinceEnd = 0;

}  // namespace FILE_LOCAL
}  // namespace

RefusalNotice::RefusalNotice() {
    // Refusals of a run that ended before the shell (the start-up's) belong to the first end it shows.
    const auto all = RefusedChanges::all();
    FILE_LOCAL::refusedSinceEnd =
        static_cast<int>(std::count_if(all.begin(), all.end(), [](const RefusedChange& c) { return !c.shown; }));
    auto& center = foundation::NotificationCenter::defaultCenter();
    refused_ = center.addObserver(CallBackNotifications::kCambioRechazado, nullptr, this,
                                  foundation::guard(this, [this](const foundation::Notification&) {
                                      refusedInRun_ = true;
                                      ++FILE_LOCAL::refusedSinceEnd;
                                  }));
    // Both a finished and a failed run post the end; the refusals of a run are posted before its end.
    ended_ = center.addObserver(CallBackNotifications::kFinSincronizacion, nullptr, this,
                                foundation::guard(this, [this](const foundation::Notification&) {
                                    if (!refusedInRun_) return;
                                    refusedInRun_ = false;
                                    showUnshown();
                                }));
    // Refusals of a run that ended before the shell was up (the start-up's), or before a crash, are told now.
    foundation::mainAsync(foundation::guard(this, [] { showUnshown(); }));
}

RefusalNotice::~RefusalNotice() {
    refused_.reset();
    ended_.reset();
}

bool RefusalNotice::takeRefusalsOfTheRun() {
    const bool refused = FILE_LOCAL::refusedSinceEnd > 0;
    FILE_LOCAL::refusedSinceEnd = 0;
    return refused;
}

bool RefusalNotice::showUnshown() {
    const auto changes = RefusedChanges::takeUnshown();
    if (changes.empty()) return false;
    kit::AlertView(RefusedChanges::kTitulo, RefusedChanges::message(changes), nullptr, ButtonTexts::kAceptar).show();
    return true;
}
