#pragma once
// Which walk reaches each slot of the screen registry, in which editions: every screen, web page and home list the
// application installs is either opened by a walk of each edition that has it, or has the reason no user
// reaches it. A slot of the registry without a row fails, and so does a walk that did not open a slot listed for
// it.
#include "support/ShellScreenSlots.h"

#include <cstddef>
#include <string_view>

namespace walk {

enum class Walk {
    Menu,         // the buttons of the menu column
    PointOfSale,  // a point of sale's menu, its dashboards and what they open
    Distributor,  // a distributor's menu
    Home,         // the home pane: its lists and its status panel
    None,         // no user reaches it: `unreachable` says why
};

struct Reach {
    const char* slot;
    const char* edition;  // "JOQ", "QELT" or "*"
    const char* manager;  // "GC", "GA", "FA" or "*"
    const char* sync;     // "PROD", "other" or "*"
    Walk walk;
    const char* unreachable = nullptr;
};

// The first row of a slot that fits the build wins.
inline constexpr Reach kReach[] = {
    {"pointOfSaleList", "*", "*", "*", Walk::Menu},
    {"distributorList", "JOQ", "GC", "*", Walk::None, "the JOQ edition's commercial managers have the workflow in its place"},
    {"distributorList", "*", "*", "*", Walk::Menu},
    {"actionList", "QELT", "GA", "*", Walk::Menu},
    {"actionList", "QELT", "FA", "*", Walk::Menu},
    {"actionList", "*", "*", "*", Walk::None, "only the QELT edition's area and field managers have the actions in their menu"},
    {"actionDetail", "QELT", "GA", "*", Walk::Menu},
    {"actionDetail", "QELT", "FA", "*", Walk::Menu},
    {"actionDetail", "*", "*", "*", Walk::None, "only the QELT edition's area and field managers have the actions in their menu"},
    {"agenda", "*", "*", "*", Walk::Menu},
    {"webPage", "JOQ", "GA", "*", Walk::None, "the JOQ edition's area and field managers have no web page in their menu"},
    {"webPage", "JOQ", "FA", "*", Walk::None, "the JOQ edition's area and field managers have no web page in their menu"},
    {"webPage", "*", "*", "*", Walk::Menu},
    {"webPageWithRequest", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleDetail", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleMasterMenu", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleHeader", "*", "GC", "*", Walk::Menu},
    {"pointOfSaleHeader", "*", "*", "*", Walk::None, "only the commercial managers' list deduplicates points of sale"},
    {"pointOfSaleGeneralInformation", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleSegmentation", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleVolumePotential", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleContacts", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleOrigins", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleStatus", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleOther", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleComment", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleNonBeerFronts", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleRoutes", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSalePayments", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleActivities", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleAgreements", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleInstalledBase", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleMonthlySales", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleDailySales", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleProfitAndLoss", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleActivations", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleAlerts", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleFinancialSituation", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleCommercialConditions", "*", "*", "*", Walk::PointOfSale},
    {"pointOfSaleCommTermsMain", "QELT", "*", "other", Walk::PointOfSale},
    {"pointOfSaleCommTermsMain", "*", "*", "*", Walk::None,
     "the commercial terms exist in the QELT edition outside production only"},
    {"pointOfSaleCommTerms", "QELT", "*", "other", Walk::PointOfSale},
    {"pointOfSaleCommTerms", "*", "*", "*", Walk::None, "opened from the commercial terms' home only"},
    {"pointOfSaleEarlierAgreements", "*", "*", "*", Walk::None,
     "the earlier form of the agreements dashboard: no screen opens it"},
    {"distributorDetail", "JOQ", "GC", "*", Walk::None, "the JOQ edition's commercial managers have the workflow in its place"},
    {"distributorDetail", "*", "*", "*", Walk::Distributor},
    {"distributorProfitAndLoss", "JOQ", "GC", "*", Walk::None,
     "the JOQ edition's commercial managers have the workflow in its place"},
    {"distributorProfitAndLoss", "*", "*", "*", Walk::Distributor},
    {"distributorPurchases", "JOQ", "GC", "*", Walk::None,
     "the JOQ edition's commercial managers have the workflow in its place"},
    {"distributorPurchases", "*", "*", "*", Walk::Distributor},
    {"actionFromActivation", "*", "*", "*", Walk::PointOfSale},
    {"activity", "*", "*", "*", Walk::PointOfSale},
    {"activityCreation", "*", "*", "*", Walk::PointOfSale},
    {"activityCreationIndirect", "*", "*", "*", Walk::PointOfSale},
    {"activitySurvey", "*", "*", "*", Walk::PointOfSale},
    {"supportScreen", "*", "*", "*", Walk::Home},
    {"resyncScreen", "*", "*", "*", Walk::Home},
    {"alertList", "*", "*", "*", Walk::Home},
    {"taskList", "*", "*", "*", Walk::Home},
    {"noticeList", "*", "*", "*", Walk::Home},
};

inline bool reachFits(const char* wanted, std::string_view actual) { return std::string_view(wanted) == "*" || actual == wanted; }

inline bool reachFitsSync(const char* wanted, std::string_view syncType) {
    const std::string_view w(wanted);
    return w == "*" || (w == "PROD") == (syncType == "PROD");
}

// The first row of `rows` for `name` (the member `key`) that fits the build, none when the table has none.
template <class Row, class Rows>
const Row* firstFit(const Rows& rows, const char* Row::*key, std::string_view name, std::string_view edition,
                    std::string_view manager, std::string_view syncType) {
    for (const Row& r : rows)
        if (name == r.*key && reachFits(r.edition, edition) && reachFits(r.manager, manager) && reachFitsSync(r.sync, syncType))
            return &r;
    return nullptr;
}

// The row of a slot in a build, none when the table has none.
inline const Reach* reachOf(std::string_view slot, std::string_view edition, std::string_view manager,
                            std::string_view syncType) {
    return firstFit(kReach, &Reach::slot, slot, edition, manager, syncType);
}

}  // namespace walk
