/*
 * Connects the shell to the distributor screens by registering three of them as screen kinds and
 * filling two shell slots with factories. install() only stores the factories; each later call of
 * a slot builds a new controller, so install() must run before the slots are used.
 */
#include "app/distributors/DistributorScreens.h"

#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/distributors/DSTRBLogic.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

void DistributorScreens::install() {
    ScreenKindRegistry& kinds = ScreenKindRegistry::shared();
    kinds.registerChain(DSTRBDetail::staticMetaObject);
    kinds.registerChain(DSTRBComment::staticMetaObject);
    kinds.registerChain(DSTRBLogic::staticMetaObject);
    ShellScreens& screens = ShellScreens::shared();
    screens.distributorDetail = [](const std::optional<QString>& distKey) -> kit::ViewController* {
        return new DSTRBDetail(false, distKey);
    };
    screens.distributorList = [](const DistributorListOptions& options) -> kit::ViewController* {
        return new DSTBRootView(options);
    };
}
