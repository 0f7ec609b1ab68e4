#pragma once
// The screens of other areas that the shell opens, and the look-ups it needs from their business objects.
// Each area registers its factories when it is built into the application; until then a slot is empty and
// the shell opens nothing there (it logs the miss). Tests replace slots and reset() afterwards.
#include "app/shell/ZActivityRef.h"
#include "kit/table/IndexPath.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CuadroDeMandoDelegate;
class SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
class DetailViewController;
class ZFrenteSegmentationNCDelegate;
class HomePaneList;
class RootViewController;
class ZTareaListDelegate;
class navigateMainTableProtocol;

namespace kit {
class NavigationController;
class SplitViewController;
class ViewController;
}  // namespace kit

// How the menu column opens the point-of-sale list.
struct PointOfSaleListOptions {
    kit::NavigationController* detailNavigation = nullptr;
    bool fromRoot = true;
    bool syncStart = false;
    bool needToCatch = false;
    std::optional<bool> mostrarPrimerPDV;  // set only when opened from an activity
    bool fromBackDetail = false;
};

// How the menu column opens the distributor list.
struct DistributorListOptions {
    kit::NavigationController* detailNavigation = nullptr;
    bool fromRoot = true;
    bool syncStart = false;
    bool fromBackDetail = false;
};

// The activity detail for the detail column and the activity menu for the menu column, wired to each other.
struct ActivityScreens {
    kit::ViewController* detail = nullptr;
    kit::ViewController* menu = nullptr;
    // Marks the detail as opened from a list of a partner's activities (it then offers closing the activity).
    std::function<void(bool)> setFromHistory;
};

// What the point-of-sale menu hands a screen of one of its sub-areas (a detail panel or a dashboard).
struct PointOfSaleScreenRequest {
    QString pdvKey;                          // empty for the dashboard instance that only the navigation history records
    kit::ViewController* menu = nullptr;     // the menu that opens it: the panels' delegate and master
    CuadroDeMandoDelegate* owner = nullptr;  // the same menu, as the dashboards' owner
    ZFrenteSegmentationNCDelegate* frontDelegate = nullptr;   // the header card, for the non-beer fronts panel
    kit::ViewController* popShowController = nullptr;         // the menu copy a general-information panel shows
    kit::NavigationController* rootViewController = nullptr;  // the list's navigation controller, when known
    QString role;  // for panels a distributor detail shares: the partner's role; empty for a point of sale
};
using PointOfSaleScreenFactory = std::function<kit::ViewController*(const PointOfSaleScreenRequest&)>;

// A back-end web page with the values its request carries (a point of sale or other business partner, a report
// action and its client).
struct WebPageScreenRequest {
    QString url;
    int tipo = 2;
    std::optional<QString> pdv;
    std::optional<QString> accion;
    std::optional<QString> codigo;
    std::optional<QString> orgventa;
    std::optional<QString> motivo;           // an installed-base order's reason (with `pdv`, and the client when known)
    CuadroDeMandoDelegate* owner = nullptr;  // told when the page closes; none leaves the owner's flags alone
    std::optional<QRect> frame;              // the page's frame inside a popover
};

// The evaluation survey of a visit. `done` is told once the screen has gone: finished or not ("Atrás"), the
// survey shown and one answer line per question.
struct ActivitySurveyRequest {
    QString survey;
    QString activityId;
    bool desdeBotonEncuesta = false;
    std::function<void(bool finished, const std::string& surveyId,
                       const std::vector<std::shared_ptr<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>>& answers)>
        done;
};

class ShellScreens {
public:
    static ShellScreens& shared();

    // Point-of-sale detail menu, re-targeted to the key when one is given.
    std::function<kit::ViewController*(const std::optional<QString>& pdvKey)> pointOfSaleDetail;
    // The master menu the point-of-sale list pushes over itself when the summary menu opens a panel: root, pushed,
    // with the chosen entry selected and the panel it opened in the detail column.
    std::function<kit::ViewController*(kit::ViewController* panel, const kit::IndexPath& indexPath, const QString& pdvKey,
                                       kit::NavigationController* detail)>
        pointOfSaleMasterMenu;
    // The header card of a point of sale, one a row of the deduplication selection.
    std::function<kit::ViewController*(const QString& pdvKey)> pointOfSaleHeader;
    // Distributor detail (not a root screen), for the key when one is given.
    std::function<kit::ViewController*(const std::optional<QString>& distributorKey)> distributorDetail;
    // A distributor's dashboards, opened by its detail: the profit and loss, and the purchases by brand group.
    std::function<kit::ViewController*(const QString& distributorKey)> distributorProfitAndLoss;
    std::function<kit::ViewController*(const QString& distributorKey)> distributorPurchases;
    // Commercial-action detail.
    std::function<kit::ViewController*()> actionDetail;
    // The lists of the menu column.
    std::function<kit::ViewController*(const PointOfSaleListOptions&)> pointOfSaleList;
    std::function<kit::ViewController*(const DistributorListOptions&)> distributorList;
    std::function<kit::ViewController*(kit::ViewController* actionDetail)> actionList;
    // The commercial action of a lead's OBJ_REF, as a detail reached from the activation.
    std::function<kit::ViewController*(const QString& actionId)> actionFromActivation;
    // The weekly agenda, presented by (and dismissing itself from) the split view, answering the menu column.
    std::function<kit::ViewController*(kit::SplitViewController* tempController, RootViewController* delegate)> agenda;
    // The activity screens for an activity opened in `kind` 1 (open, modifiable) or 0.
    std::function<ActivityScreens(const ZActivityRef& activity, int kind, RootViewController* column,
                                  kit::NavigationController* detailNavigation)>
        activity;
    // A back-end web page of a request type, and the addresses of the two pages the menu opens.
    std::function<kit::ViewController*(const QString& url, int tipo)> webPage;
    std::function<kit::ViewController*(const WebPageScreenRequest& request)> webPageWithRequest;
    std::function<QString()> workflowAddress;
    std::function<QString()> newPdvAddress;
    // The support and full resynchronization screens, answering the home pane.
    std::function<kit::ViewController*(DetailViewController* delegate)> supportScreen;
    std::function<kit::ViewController*(DetailViewController* delegate)> resyncScreen;
    // Look-ups by key in the local databases; nothing when the object is not on the device.
    std::function<std::optional<ZActivityRef>(const QString& id)> openActivity;
    std::function<std::optional<ZActivityRef>(const QString& id)> closedActivity;
    // The shell's own: the distributor's row in the main package. Asked on a worker.
    std::function<bool(const QString& number)> distributorExists;
    // The home pane's lists (the shell's own lists unless an area registers richer ones).
    std::function<HomePaneList*(navigateMainTableProtocol* delegate)> alertList;
    std::function<HomePaneList*(ZTareaListDelegate* delegate)> taskList;
    std::function<HomePaneList*()> noticeList;
    // The alerts panel of a point of sale, for the point-of-sale menu.
    std::function<kit::ViewController*(const QString& pdvKey)> pointOfSaleAlerts;
    // The point-of-sale menu's panels, pushed in the detail column.
    PointOfSaleScreenFactory pointOfSaleGeneralInformation;
    PointOfSaleScreenFactory pointOfSaleContacts;
    PointOfSaleScreenFactory pointOfSaleOrigins;
    PointOfSaleScreenFactory pointOfSaleStatus;
    PointOfSaleScreenFactory pointOfSaleOther;
    PointOfSaleScreenFactory pointOfSaleComment;
    PointOfSaleScreenFactory pointOfSaleActivities;
    PointOfSaleScreenFactory pointOfSaleActivations;
    PointOfSaleScreenFactory pointOfSaleSegmentation;
    PointOfSaleScreenFactory pointOfSaleNonBeerFronts;
    PointOfSaleScreenFactory pointOfSaleRoutes;                // routes and visit frequencies
    PointOfSaleScreenFactory pointOfSalePayments;              // payment forms, payment condition and blocks
    PointOfSaleScreenFactory pointOfSaleFinancialSituation;    // credit limit and open items, asked on line
    PointOfSaleScreenFactory pointOfSaleCommercialConditions;  // the back end's conditions and rappels
    // The point-of-sale menu's screens presented over the split view.
    PointOfSaleScreenFactory pointOfSaleVolumePotential;
    PointOfSaleScreenFactory pointOfSaleAgreements;
    PointOfSaleScreenFactory pointOfSaleEarlierAgreements;  // the earlier agreements screen; no menu row opens it
    PointOfSaleScreenFactory pointOfSaleInstalledBase;
    PointOfSaleScreenFactory pointOfSaleMonthlySales;
    PointOfSaleScreenFactory pointOfSaleDailySales;
    PointOfSaleScreenFactory pointOfSaleProfitAndLoss;
    PointOfSaleScreenFactory pointOfSaleCommTermsMain;
    PointOfSaleScreenFactory pointOfSaleCommTerms;
    // The survey screen of a visit's evaluation.
    std::function<kit::ViewController*(const ActivitySurveyRequest& request)> activitySurvey;
    // The activity-creation form for a business partner (role "P" point of sale, "D" distributor); an empty
    // partner opens the agenda's form, for any type.
    std::function<kit::ViewController*(const QString& partner, const QString& role)> activityCreation;
    // The same form for an indirect point of sale: it offers only the indirect visit type.
    std::function<kit::ViewController*(const QString& partner, const QString& role)> activityCreationIndirect;
    // Whether the creation form would offer any activity type: for the agenda (an empty partner), for a partner or
    // for it as an indirect point of sale. A button that opens the form is shown only when it would.
    std::function<bool(const QString& partner, const QString& role, bool indirect)> activityCreationOffers;

    // Back to the shell's own slots: the home lists and the distributor and activity look-ups.
    void reset();

private:
    ShellScreens();
    void installDefaults();
};
