#include "kit/controller/TapObserver.h"

namespace kit {

TapObserver* TapObserver::installed_ = nullptr;
int TapScope::depth_ = 0;

void TapObserver::install(TapObserver* observer) { installed_ = observer; }

TapScope::~TapScope() {
    --depth_;
    // An observer taken away during the tap is not told its end.
    if (observer_ && observer_ == TapObserver::installed()) observer_->tapEnded(tap_);
}

}  // namespace kit
