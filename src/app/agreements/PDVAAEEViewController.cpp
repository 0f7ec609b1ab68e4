/*
 * Shows the agreements of a point of sale as a row of pages beside the header card, and acts as
 * that card's delegate. Appearing triggers the card's agreements entry, which calls
 * metodoDelegadoAAEE; the load then ends in searchFinished, which rebuilts the pages and sends the
 * summary light back to the card. The other menu entries leave the screen and pass the jump to
 * this screen's own delegate.
 */
#include "app/agreements/PDVAAEEViewController.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEDataView.h"
#include "app/agreements/PDVAAEEHeaderView.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/ScrollView.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/table/TableView.h"

PDVAAEEViewController::PDVAAEEViewController(const QString& pdvKey, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey), load_(this, "de los acuerdos especiales", ReadFailure::toldByScreen()) {
    // Set once here, so that whatever load ends up shown rebuilds the pages through
    // searchFinished.
    load_.onShown([this](const Loaded&) { searchFinished(); });
    load_.followSynchronizations({"MIRVO"});
}

void PDVAAEEViewController::loadView() {
    CuadroMandoViewController::loadView();
    scrollview_ = new kit::ScrollView(view());
    // The card spans 10 to 310, so the pages start at 318 and get 1024 - 318 - 6 = 700 of width.
    scrollview_->setGeometry(318, 64, 1024 - 318 - 6, 664);
}

void PDVAAEEViewController::viewDidLoad() {
    CuadroMandoViewController::viewDidLoad();
    kit::addGestureRecognizer(view(),
                              new kit::PinchGestureRecognizer([this](kit::PinchGestureRecognizer*) { closeModal(false); }));
    // Stands until the card has read the point of sale's name and sets its own title through the
    // delegate.
    setNavigationBarTitle(agreements::texts::kTitulo);
    menu_ = new PDVAAEEHeaderView(pdvKey_);
    menu_->setDelegate(this);
    addChildViewController(menu_);
    menu_->view()->setParent(view());
    menu_->view()->setGeometry(10, 64, 300, 664);
    menu_->view()->show();
}

void PDVAAEEViewController::viewDidAppear(bool) {
    // As if the user had chosen "Acuerdos Especiales" on the card's menu.
    menu_->tableTwo()->selectRowAtIndexPath(kit::IndexPath::forRow(2, 0), true, kit::TableViewScrollPosition::None);
    // This call goes through the third menu entry to metodoDelegadoAAEE and so starts the load. It
    // needs the delegate set in viewDidLoad, and runs at each appearance.
    menu_->didSelectRowAtIndexPath(menu_->tableTwo(), kit::IndexPath::forRow(2, 0));
    menu_->getHeaderData();
}

// One override answers both bases that the title call can come through; the qualified name keeps
// it from calling itself.
void PDVAAEEViewController::setNavigationBarTitle(const QString& title) {
    CuadroMandoViewController::setNavigationBarTitle(title);
}

// True means that the end date counts as recent today, whatever the name suggests.
bool PDVAAEEViewController::checkOld(const SUP_MIRVOPDV_AAEE_DW& a) const {
    return agreements::isRecent(a.FECHAFIN(), agreements::today());
}

void PDVAAEEViewController::metodoDelegadoAAEE() {
    if (leaving()) return;
    const std::string key = pdvKey_.toStdString();
    loadBehindOverlay(load_, [key] {
        Loaded loaded;
        loaded.list = SUP_MIRVOPDV_AAEE_DW::findByPdvKey(key);
        // One entry is added per agreement, even an empty one, because searchFinished reads list
        // and condiciones with the same index.
        for (const auto& a : loaded.list)
            loaded.condiciones.push_back(SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::findByID_PDV_CODACUER(a->ID_PDV(), a->CODACUER()));
        return loaded;
    });
}

void PDVAAEEViewController::searchFinished() {
    // Returning here also skips setSemaforos, so the card keeps its earlier light.
    if (load_.model().list.empty()) {
        // The pages of an earlier load stay until a load with agreements.
        kit::AlertView alert(agreements::texts::kInformacion, agreements::texts::kSinAcuerdos, nullptr,
                             agreements::texts::kAceptar);
        alert.show();
        return;
    }
    for (auto& p : pages_)
        if (p) {
            p->removeFromParentViewController();
            p->deleteLater();
        }
    pages_.clear();
    int x = 0;
    for (std::size_t i = 0; i < load_.model().list.size(); ++i) {
        auto* page = new PDVAAEEDataView;
        page->setCurrentAAEE(load_.model().list[i]);
        page->setCondiciones(load_.model().condiciones[i]);
        addChildViewController(page);
        scrollview_->addSubview(page->view());
        page->view()->setGeometry(x, 0, 343, 664);
        page->view()->show();
        pages_.emplace_back(page);
        // Pages are 343 wide at a stride of 348, leaving gaps of 5. Three agreements sit at 0, 348
        // and 696 and give a content width of 1044; two fit in the 700 visible, the third is
        // reached by scrolling.
        scrollview_->setContentSize(QSize(x + kPageStride, 664));
        x += kPageStride;
    }
    setSemaforos();
}

void PDVAAEEViewController::setSemaforos() {
    std::vector<agreements::AgreementFigures> figures;
    for (const auto& a : load_.model().list) figures.push_back(agreements::figuresOf(*a));
    menu_->setSemaforo(agreements::earlierSummaryLight(figures, agreements::today()));
}

void PDVAAEEViewController::leaveTo(void (CuadroDeMandoDelegate::*jump)()) {
    // Held weakly and captured in place of this: the jump runs later, when the delegate may be
    // gone, and is then dropped.
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    leaveFor(false, true, [owner, jump] {
        if (CuadroDeMandoDelegate* o = owner.get()) (o->*jump)();
    });
}

void PDVAAEEViewController::metodoDelegadoActividades() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoActividades); }
void PDVAAEEViewController::metodoDelegadoInfGeneral() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void PDVAAEEViewController::metodoDelegadoInstalacionesBarril() {
    leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInstalacionesBarril);
}
void PDVAAEEViewController::metodoDelegadoDistribuidor() { leaveTo(&CuadroDeMandoDelegate::metodoDelegadoDistribuidor); }
void PDVAAEEViewController::metodoDelegadoInformacionVentas() {
    leaveTo(&CuadroDeMandoDelegate::metodoDelegadoInformacionVentas);
}
