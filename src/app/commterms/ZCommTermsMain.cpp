/*
 * Builds the home of a point of sale's commercial terms: a summary of its agreements above and of
 * its conditions below, each under a title band with a button to its detail, and a row of tabs
 * along the dashboard. The two tables fetch their own rows; this screen only places them and takes
 * its title from the conditions once they are read. Detail buttons and tabs all end in jump(),
 * which leaves this screen before the delegate is told what to open next. The thresholds are the
 * exception: they open as a sheet over this screen, which stays where it is.
 */
#include "app/commterms/ZCommTermsMain.h"

#include "app/common/DashboardJumps.h"
#include "app/common/ZImages.h"
#include "app/commterms/CTChrome.h"
#include "app/commterms/CTImages.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CTUmbralesFrames.h"
#include "app/commterms/ZCTMAAEE.h"
#include "app/commterms/ZCTMCoCo.h"
#include "app/commterms/ZCTUmbrales.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ModalPresentation.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Button.h"
#include "kit/drawing/Color.h"

ZCommTermsMain::ZCommTermsMain(const QString& pdvKey, QObject* parent) : CuadroMandoViewController(parent), pdvKey_(pdvKey) {}

ZCommTermsMain::~ZCommTermsMain() = default;

// Null entries are dropped, so a caller can use each button in the list without testing it. The
// detail buttons come first, then the tabs in their stored order.
QList<kit::Button*> ZCommTermsMain::ways() const {
    QList<kit::Button*> out{detalleAAEE_, detalleCoCo_};
    for (const auto& t : tabs_) out << t.data();
    out.removeAll(nullptr);
    return out;
}

// Counts from 0 and gives null outside the row: with five tabs, 4 is the last and both 5 and -1
// give null. A tab whose button is gone gives null too.
kit::Button* ZCommTermsMain::tab(int index) const {
    return index >= 0 && index < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(index)].data() : nullptr;
}

void ZCommTermsMain::viewDidLoad() {
    CuadroMandoViewController::viewDidLoad();
    QWidget* root = view();
    // The point of sale's name comes with the conditions' summary.
    setNavigationBarTitle(CTLookup::kTitulo);
    umbrales_ = new kit::BarButtonItem(
        kUmbrales, kit::BarButtonItem::Style::Bordered, [this] { showUmbrales(); }, this);
    navBar()->topItem()->setRightBarButtonItem(umbrales_);
    navBar()->topItem()->setHidesBackButton(true);

    // The summaries read their rows as they are made.
    tableAAEE_ = new ZCTMAAEE(pdvKey_, this);
    tableCoCo_ = new ZCTMCoCo(pdvKey_, this);
    tieToOverlay(tableAAEE_->acuerdos());
    tieToOverlay(tableCoCo_->lineas());
    // Connected in the same call that makes the table, since a signal sent before the connection
    // would be lost and the provisional title would stay. The name is looked up when the signal
    // arrives, not now.
    connect(tableCoCo_, &ZCTMCoCo::leidas, this, [this] { setNavigationBarTitle(tableCoCo_->pdv().titulo()); });
    tableAAEE_->view()->setParent(root);
    // The blocks are stacked by hand: title band 119 to 159, column band 160 to 190, rows 190 to
    // 382. The conditions repeat this from 420, with rows from 491 to 683. Changing one height
    // means moving what lies below it.
    tableAAEE_->view()->setGeometry(10, 190, 1005, 192);
    tableCoCo_->view()->setParent(root);
    tableCoCo_->view()->setGeometry(10, 491, 1005, 192);
    // The tables' views are hung straight into this one, so their appearance call is made here by
    // hand.
    tableAAEE_->viewWillAppear(false);
    tableCoCo_->viewWillAppear(false);

    const int w = root->width();
    // The button is a child of its band, so its position counts from the band's corner, although w
    // is the whole view's width. With w at 1024 it runs from 884 to 997 inside a band 1005 wide.
    // The action is captured by copy because the parameter ends with this call, long before a tap.
    auto bandButton = [&](QWidget* band, const QString& normal, const QString& hit, std::function<void()> action) {
        auto* b = new kit::Button(kit::Button::Type::Custom, band);
        b->setBackgroundImage(CTImages::named(normal));
        b->setBackgroundImage(CTImages::named(hit), kit::ControlState::Highlighted);
        b->setTitleColor(Qt::white);
        b->setTitleColor(Qt::white, kit::ControlState::Highlighted);
        b->setGeometry(w - 140, 3, 113, 35);
        b->addTarget([action](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside);
        return b;
    };
    QWidget* agreements = CTChrome::bandaTitulo(QRect(10, 119, 1005, 40), kAcuerdos, root);
    detalleAAEE_ = bandButton(agreements, QStringLiteral("button_mas_info_black_Normal.png"),
                              QStringLiteral("button_mas_info_black_hit.png"), [this] { navigateToAAEE(); });
    // Each column gives its x, width and title, and starts where the one before ends: 339 + 110 =
    // 449. The last ends at 895 + 110 = 1005, the band's width, so a wider column must be taken
    // from another.
    CTChrome::bandaColumnas(QRect(10, 160, 1005, 30),
                            {{0, 113, QStringLiteral("Nº Acuerdo")},
                             {113, 113, QStringLiteral("F. Inicio")},
                             {226, 113, QStringLiteral("F. Fin")},
                             {339, 110, QStringLiteral("Tipo Acuerdo")},
                             {449, 110, QStringLiteral("Plazos")},
                             {559, 110, QStringLiteral("Coste Teórico")},
                             {669, 113, QStringLiteral("Cliente Específico")},
                             {782, 113, QStringLiteral("PdV Titular")},
                             {895, 110, QStringLiteral("Estado")}},
                            root);
    QWidget* conditions = CTChrome::bandaTitulo(QRect(10, 420, 1005, 40), kCondiciones, root);
    detalleCoCo_ = bandButton(conditions, QStringLiteral("button_editar_black_Normal.png"),
                              QStringLiteral("button_editar_black_hit.png"), [this] { navigateToCommTerms(); });
    CTChrome::bandaColumnas(QRect(10, 461, 1005, 30),
                            {{0, 300, QStringLiteral("Material")},
                             {300, 110, QStringLiteral("Descuento")},
                             {410, 110, QStringLiteral("Tipo")},
                             {520, 140, QStringLiteral("Dentro/Fuera política")},
                             {660, 140, QStringLiteral("Estado")},
                             {800, 205, QStringLiteral("Comentarios")}},
                            root);

    // The dashboard's own width: it keeps its sideways shape held upright too, where the window's width would
    // start the row left of the pane.
    const int x0 = tabOrigin(w);
    // Offsets count from x0 and leave 10 points between tabs: 0 + 202 + 10 = 212, then 212 + 143 +
    // 10 = 365. The last one ends at x0 + 865.
    tabs_ = DashboardJumps::place(
        root, x0,
        {
            {DashboardTabs::InfGeneral, 0, 202, 50, "B_Informacion_General",
             [this](kit::Button*) { metodoDelegadoInfGeneral(); }},
            {DashboardTabs::Actividades, 212, 143, 51, "B_Actividades", [this](kit::Button*) { metodoDelegadoActividades(); }},
            {DashboardTabs::AAEE, 365, 160, 51, "B_Acuerdos_Especiales", [this](kit::Button*) { metodoDelegadoAAEE(); }},
            {DashboardTabs::Instalaciones, 535, 160, 51, "B_Informacion_Idb",
             [this](kit::Button*) { metodoDelegadoInstalacionesBarril(); }},
            {DashboardTabs::Ventas, 705, 160, 51, "B_Informacion_Venta_Mensual",
             [this](kit::Button*) { metodoDelegadoCondiciones(); }},
        },
        &ZImages::named, this);
}

// Takes the delegate's method as a pointer so that every destination shares one way of leaving.
// The closure holds the weak delegate and that pointer but not this screen, so it does not depend
// on the screen still being there when it runs. With the delegate gone, nothing is opened.
void ZCommTermsMain::jump(void (CuadroDeMandoDelegate::*next)()) {
    // The delegate may go with the dismissal; the call goes to it only while it lives.
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, true, [owner, next] {
        if (auto* d = owner.get()) (d->*next)();
    });
}

// Leads to the same place as the agreements tab.
void ZCommTermsMain::navigateToAAEE() { jump(&CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void ZCommTermsMain::navigateToCommTerms() { jump(&CuadroDeMandoDelegate::metodoDelegadoCommTerms); }
void ZCommTermsMain::metodoDelegadoInfGeneral() { jump(&CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void ZCommTermsMain::metodoDelegadoActividades() { jump(&CuadroDeMandoDelegate::metodoDelegadoActividades); }
void ZCommTermsMain::metodoDelegadoAAEE() { jump(&CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void ZCommTermsMain::metodoDelegadoInstalacionesBarril() { jump(&CuadroDeMandoDelegate::metodoDelegadoInstalaciones); }
void ZCommTermsMain::metodoDelegadoCondiciones() { jump(&CuadroDeMandoDelegate::metodoDelegadoCondiciones); }

// Makes a new sheet at each tap, so no chosen front carries over from an earlier one. It does not
// pass through jump(), so the delegate hears nothing. The size is asked for at each opening, and
// style, transition and size are all set before the sheet is presented.
void ZCommTermsMain::showUmbrales() {
    auto* umbrales = new ZCTUmbrales(pdvKey_);
    umbrales->view()->setAutoFillBackground(false);
    umbrales->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    umbrales->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    umbrales->setPreferredContentSize(CTUmbralesFrames::current().sheet);
    presentViewController(umbrales, true);
}
