#include "app/AppAreas.h"

#include "app/SupportScreens.h"
#include "app/actions/ActionScreens.h"
#include "app/activity/ActivityArea.h"
#include "app/agenda/AgendaArea.h"
#include "app/agreements/AgreementScreens.h"
#include "app/alerts/AlertScreens.h"
#include "app/common/SearchBarCustomBackground.h"
#include "app/common/ZImages.h"
#include "app/commterms/CommTermsScreens.h"
#include "app/dashboards/DashboardScreens.h"
#include "app/distributors/DistributorScreens.h"
#include "app/finance/FinanceScreens.h"
#include "app/pdv/PdvScreens.h"
#include "app/pdvdetail/PdvDetailScreens.h"
#include "app/pdvpanels/PdvPanelScreens.h"
#include "app/sales/SalesScreens.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/tasks/TaskScreens.h"

void AppAreas::install() {
    // Images must be registered before the first look-up, which caches a miss.
    ZImages::registerResources();
    SearchBarCustomBackground::install();
    SupportScreens::install();
    AlertScreens::install();
    PdvScreens::install();
    PdvDetailScreens::install();
    SegmentationScreens::install();
    PdvPanelScreens::install();
    TaskScreens::install();
    ActionScreens::install();
    ActivityArea::install();
    DashboardScreens::install();
    DistributorScreens::install();
    AgreementScreens::install();
    AgendaArea::install();
    SalesScreens::install();
    CommTermsScreens::install();
    FinanceScreens::install();
}
