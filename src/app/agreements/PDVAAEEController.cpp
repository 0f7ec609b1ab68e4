/*
 * Reads the agreements of one point of sale on a worker and lays them out as horizontally paged
 * pairs of child controllers. Each appearance, and each segment change, starts a load; its result
 * comes back through publish, which either keeps the pages on screen or rebuilds them and puts the
 * user's place and choices back. The agreements, their page data and the two controller vectors
 * run in parallel, so one index means the same agreement in all four. Jumps to other areas first
 * dismiss this screen and then call its delegate.
 */
#include "app/agreements/PDVAAEEController.h"

#include "SUP_MIRVOMIRVODB.h"
#include "app/agreements/AgreementImages.h"
#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEDataController.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/common/DashboardJumps.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/dashboardbase/SalesMenuWays.h"
#include "app/operations/ZMBOController.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/Button.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/controls/ScrollView.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

namespace {

// Width used to centre the pages and the jump buttons: (1024 - 927) / 2 puts the scroll view at x
// = 48 in integer arithmetic.
constexpr int kDashboardWidth = 1024;

template <class T>
bool sameObjects(const mobile::ObjectList<T>& a, const mobile::ObjectList<T>& b) {
    return ZMBOController::compareTwoLists(a, b);
}

bool samePages(const std::vector<agreements::AgreementPage>& a, const std::vector<agreements::AgreementPage>& b) {
    // The size check comes first because the loop indexes both vectors with the same i.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameObjects(a[i].garantias, b[i].garantias) || !sameObjects(a[i].rentabilidad, b[i].rentabilidad) ||
            !sameObjects(a[i].asociados, b[i].asociados) || !sameObjects(a[i].condiciones, b[i].condiciones) ||
            a[i].ultimaAmortizacion != b[i].ultimaAmortizacion)
            return false;
    return true;
}

}  // namespace

// load_ is the last field declared, so it is built after the fields that publish uses and
// destroyed before them.
PDVAAEEController::PDVAAEEController(const QString& pdvKey, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey), load_(this, "de los acuerdos especiales", ReadFailure::toldByScreen()) {
    load_.onShown([this](const Loaded& result) { publish(result); });
    load_.followSynchronizations({"MIRVO"});
}

PDVAAEEController::~PDVAAEEController() = default;

void PDVAAEEController::loadView() {
    CuadroMandoViewController::loadView();
    scrollview_ = new kit::ScrollView(view());
    scrollview_->setGeometry((kDashboardWidth - kPageStride) / 2, 108, kPageStride, 590);
}

kit::Button* PDVAAEEController::jumpButton(int tag) const { return DashboardJumps::withTag(jumps_, tag); }

void PDVAAEEController::viewDidLoad() {
    // The bar with "Atrás", its tint and the background come with the dashboard.
    CuadroMandoViewController::viewDidLoad();
    auto* pinch = new kit::PinchGestureRecognizer([this](kit::PinchGestureRecognizer*) { closeModal(false); });
    kit::addGestureRecognizer(view(), pinch);
    setNavigationBarTitle(agreements::texts::kTitulo);
    // The scroll view is exactly one kPageStride wide, so a paging step moves by one whole
    // agreement.
    scrollview_->setPagingEnabled(true);
    scrollview_->setScrollEnabled(true);

    segmented_ = new kit::SegmentedControl({agreements::texts::kVivos, agreements::texts::kHistoricos}, view());
    segmented_->setSelected(true);
    kit::setTag(segmented_, kSegmentedTag);
    segmented_->setGeometry(kDashboardWidth - 250, 66, 250, 40);
    segmented_->setSegmentedControlStyle(kit::SegmentedControl::Style::Bar);
    segmented_->setTintColor(ZColor::greenTervalon());
    segmented_->addTarget(this, &PDVAAEEController::segmentedControlIndexChanged, kit::ControlEvent::ValueChanged);
    segmented_->setSelectedSegmentIndex(agreements::kVivos);

    using DashboardJumps::Jump;
    const int margin = (kDashboardWidth - 675) / 2;
    // The first three handlers leave the dashboard at once. The sales handler takes the tapped
    // button instead, because its menu is shown from that button and the jump waits for a choice.
    jumps_ = DashboardJumps::place(
        view(), margin,
        {
            {DashboardTabs::InfGeneral, 0, 202, 50, "B_Informacion_General",
             [this](kit::Button*) { metodoDelegadoInfGeneral(); }},
            {DashboardTabs::Actividades, 212, 143, 51, "B_Actividades", [this](kit::Button*) { metodoDelegadoActividades(); }},
            {DashboardTabs::Instalaciones, 365, 160, 51, "B_Informacion_Idb",
             [this](kit::Button*) { metodoDelegadoInstalacionesBarril(); }},
            {DashboardTabs::Ventas, 535, 160, 51, "B_Informacion_Venta_Mensual",
             [this](kit::Button* b) { metodoDelegadoCondiciones(b); }},
        },
        &AgreementImages::named, this);
    // Grey stands until a load brings a summary. Loads of the historical segment bring none, so
    // after one of them the bar keeps the light it had.
    showSummary(agreements::kGrey);
}

void PDVAAEEController::viewDidAppear(bool) { metodoDelegadoAAEE(); }

void PDVAAEEController::setNavigationBarTitle(const QString& title) { CuadroMandoViewController::setNavigationBarTitle(title); }

// A segment change loads as an appearance does: behind the overlay, on a worker.
void PDVAAEEController::segmentedControlIndexChanged() { metodoDelegadoAAEE(); }

// Takes the segment, the key and the date here, before the work is handed over, and the worker
// gets copies. The job does not capture this, so it reads no widget and no field of the controller
// while the user goes on using the screen.
void PDVAAEEController::metodoDelegadoAAEE() {
    if (leaving()) return;
    const int segment = segmented_->selectedSegmentIndex();
    const std::string key = pdvKey_.toStdString();
    const mobile::Date day = agreements::today();
    loadBehindOverlay(load_, [segment, key, day] {
        Loaded result;
        // The segment travels with the result, so publish knows what was loaded even if the
        // control has been changed since.
        result.segment = segment;
        // Each load filters a list of its own; none is shared with another load.
        result.list = agreements::inSegment(SUP_MIRVOPDV_AAEE_DW::findByPdvKey(key), segment,
                                            [](const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& a) { return a->STAT_ACUER(); });
        // Pages are added in list order, one per agreement; searchFinished relies on this when it
        // uses one index for both.
        for (const auto& a : result.list) result.pages.push_back(agreements::pageOf(*a));
        if (segment == agreements::kVivos) {
            std::vector<agreements::AgreementFigures> figures;
            for (const auto& a : result.list) figures.push_back(agreements::figuresOf(*a));
            // The callback gives the light of one agreement from its last amortisation, judged
            // against the same day as the rest of the summary, so a load that runs past midnight
            // does not mix two dates.
            result.summary = agreements::summaryLight(figures, day, [&](const agreements::AgreementFigures& f) {
                return agreements::lastAmortisationLight(agreements::lastAmortisation(f.codacuer), day);
            });
        }
        return result;
    });
}

// Takes over a finished load. The order matters: what the user was looking at is recorded from the
// old lists and controllers, then the fields are replaced, then searchFinished rebuilds the pages
// from them, and only then are the choices and the scroll position put back.
void PDVAAEEController::publish(const Loaded& result) {
    // A reload counts as a refresh only if it is for the segment already on screen; after a
    // segment change the new pages start from the beginning.
    const bool refresh = load_.refreshing() && shownSegment_ == result.segment;
    // A synchronization that changed none of these agreements leaves the pages as the user has them.
    if (refresh && sameObjects(acciones_, result.list) && samePages(pages_, result.pages)) {
        // The light can change although the agreements did not, since it also depends on the
        // current date.
        if (result.summary && *result.summary != summary_) showSummary(*result.summary);
        return;
    }
    // Else the pages are made again: the one the user was reading stays in view, and each agreement's page keeps the
    // tab and the segment the user chose on it.
    std::optional<std::string> readingKey;
    int intoPage = 0;
    std::map<std::string, PageChoice> chosen;
    if (refresh && scrollview_ && !acciones_.empty()) {
        // Splits the offset into a page and a remainder. With three agreements and x = 2000, page
        // is 2 and intoPage is 2000 - 1854 = 146. A negative x counts as page 0, and the upper
        // clamp keeps the index inside the old list.
        const int x = scrollview_->contentOffset().x();
        const auto page = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, x) / kPageStride), acciones_.size() - 1);
        readingKey = acciones_[page]->CODACUER();
        intoPage = x - kPageStride * static_cast<int>(page);
        // Has to run before acciones_ is replaced, because it pairs the old agreements with the
        // old controllers by index.
        chosen = pageChoices();
    }
    shownSegment_ = result.segment;
    acciones_ = result.list;
    pages_ = result.pages;
    if (result.summary) showSummary(*result.summary);
    searchFinished();
    restore(chosen);
    // The agreement is found again by its code, as its index may have changed: with intoPage 146,
    // one that moved from index 2 to index 1 is shown at 927 + 146 = 1073. If it is no longer in
    // the list, the offset 0 set by searchFinished stays.
    if (!readingKey) return;
    for (std::size_t i = 0; i < acciones_.size(); ++i)
        if (acciones_[i]->CODACUER() == *readingKey)
            scrollview_->setContentOffset(QPoint(kPageStride * static_cast<int>(i) + intoPage, 0));
}

std::map<std::string, PDVAAEEController::PageChoice> PDVAAEEController::pageChoices() const {
    std::map<std::string, PageChoice> chosen;
    // Bounded by all three containers, and the QPointers are tested because they turn null when a
    // controller is deleted elsewhere.
    for (std::size_t i = 0; i < acciones_.size() && i < headers_.size() && i < panels_.size(); ++i)
        if (headers_[i] && panels_[i])
            chosen[acciones_[i]->CODACUER()] = PageChoice{headers_[i]->shownTab(), panels_[i]->shownSegment()};
    return chosen;
}

void PDVAAEEController::restore(const std::map<std::string, PageChoice>& chosen) {
    for (std::size_t i = 0; i < acciones_.size() && i < headers_.size() && i < panels_.size(); ++i) {
        const auto it = chosen.find(acciones_[i]->CODACUER());
        // An agreement that was not there before has no stored choice and keeps the defaults of
        // its new controllers.
        if (it == chosen.end()) continue;
        if (headers_[i]) headers_[i]->setShownTab(it->second.tab);
        if (panels_[i]) panels_[i]->setShownSegment(it->second.segment);
    }
}

// Records the level and puts a new image in the bar. The image's object name is the name of the
// light, so the level shown can be told from the widget.
void PDVAAEEController::showSummary(int level) {
    summary_ = level;
    summaryImage_ = new kit::ImageView(AgreementImages::named(QString::fromLatin1(agreements::lightImage(level))));
    summaryImage_->setGeometry(0, 0, 60, 21);
    summaryImage_->setObjectName(QString::fromLatin1(agreements::lightImage(level)));
    navBar()->topItem()->setRightBarButtonItem(new kit::BarButtonItem(summaryImage_, this));
}

// Replaces all pages with new ones built from acciones_ and pages_, which must already match in
// length and order. The old controllers are detached from this one and deleted through the event
// loop, not at once.
void PDVAAEEController::searchFinished() {
    for (auto& h : headers_)
        if (h) {
            h->removeFromParentViewController();
            h->deleteLater();
        }
    for (auto& p : panels_)
        if (p) {
            p->removeFromParentViewController();
            p->deleteLater();
        }
    headers_.clear();
    panels_.clear();
    if (!acciones_.empty()) {
        for (std::size_t i = 0; i < acciones_.size(); ++i) {
            // Page i starts at 927 * i, with the card in the first 430 units and the panel in the
            // other 497. For i = 1 the card is at 927 and the panel at 1357, ending at 1854 where
            // the next page begins.
            const int x = kPageStride * static_cast<int>(i);
            auto* header = new PDVAAEEHeaderController;
            header->setCurrentAAEE(acciones_[i]);
            header->setCondiciones(pages_[i].condiciones);
            header->setUltimaAmortizacion(pages_[i].ultimaAmortizacion);
            addChildViewController(header);
            scrollview_->addSubview(header->view());
            header->view()->setGeometry(x, 0, 430, 600);
            header->view()->show();
            // The panel receives its own copy of the page data, so a later load that replaces
            // pages_ does not change a panel still on screen.
            auto* panel = new PDVAAEEDataController(acciones_[i], pages_[i]);
            addChildViewController(panel);
            scrollview_->addSubview(panel->view());
            panel->view()->setGeometry(x + 430, 0, kPageStride - 430, 600);
            panel->view()->show();
            headers_.emplace_back(header);
            panels_.emplace_back(panel);
        }
        scrollview_->setContentSize(QSize(kPageStride * static_cast<int>(acciones_.size()), 600));
        // Back to the first page; on a refresh publish moves the offset again afterwards.
        scrollview_->setContentOffset(QPoint(0, 0));
        kit::ViewTransition::transition(scrollview_, kit::ViewTransition::Kind::Fade, 1.0, [] {});
    } else {
        // With no agreements the content shrinks to nothing, so no empty pages can be scrolled,
        // and a message worded for the selected segment tells the user why.
        scrollview_->setContentSize(QSize(0, 0));
        const bool vivos = segmented_->selectedSegmentIndex() == agreements::kVivos;
        kit::AlertView alert(agreements::texts::kInformacion,
                             vivos ? agreements::texts::kSinAcuerdos : agreements::texts::kSinHistoricos, nullptr,
                             agreements::texts::kAceptar);
        alert.show();
    }
}

// The delegate call runs as the completion of the dismissal. It captures a weak reference to the
// owner and the member pointer but not this, so it does not depend on the dashboard still
// existing, and it does nothing if the owner has gone.
void PDVAAEEController::leaveTo(void (CuadroDeMandoDelegate::*jump)()) {
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    leaveFor(false, true, [owner, jump] {
        if (CuadroDeMandoDelegate* o = owner.get()) (o->*jump)();
    });
}

void PDVAAEEController::metodoDelegadoInfGeneral() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }

// The dashboard leaves before the owner opens the next screen, as for the other jumps: outside production the
// QELT owner presents the commercial terms, which would otherwise go over this dashboard and leave it behind.
void PDVAAEEController::metodoDelegadoActividades() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoActividades); }

void PDVAAEEController::metodoDelegadoInstalacionesBarril() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInstalaciones); }
void PDVAAEEController::metodoDelegadoDistribuidor() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoDistribuidor); }
void PDVAAEEController::metodoDelegadoInformacionVentas() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInformacionVentas); }

// Only opens the menu; the row chosen there arrives in selectedOption. salesMenu_ is handed over
// here and again when the popover is let go.
void PDVAAEEController::metodoDelegadoCondiciones(kit::Button* sender) {
    InformacionDeVentasViewController::mostrarEnPopover(this, this, sender, salesMenu_);
}

void PDVAAEEController::selectedOption(std::int64_t row) {
    MLOG_INFO("ITEM SELECCIONADO %@", static_cast<long long>(row));
    // The popover is released before the dashboard leaves, in both outcomes below.
    InformacionDeVentasViewController::soltarPopover(salesMenu_);
    // A row with no matching jump just closes the dashboard, without a call to the owner.
    if (const auto way = SalesMenuWays::way<CuadroDeMandoDelegate>(static_cast<int>(row)))
        leaveTo(*way);
    else
        closeModal(false);
}
