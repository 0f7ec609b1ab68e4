/*
 * Shows a point of sale's results account as a sheet of title bands, column headings and a
 * scrolling table, for one month or the year to date. loadView builds the widgets, and
 * viewDidAppear fills in the period and starts the read. The load's callbacks drive the overlay,
 * the dashboard's title and the table, whose rows come straight from load_.model(). Tabs, the
 * sales menu and the pinch change nothing here themselves: they end in calls on the delegate, and
 * do nothing when there is none.
 */
#include "app/finance/PDVCuentaResultadoJOQView.h"

#include "app/common/AlertTitles.h"
#include "app/common/LoadingScreenViewController.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/CuentaResultadoCell.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/dashboardbase/SalesMenuWays.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/table/TableView.h"

#include <QLinearGradient>

#include <array>

namespace {
namespace FILE_LOCAL {

// offset counts from the left edge of the row of tabs, not of the sheet. tag decides what a tap
// does, and image is a stem that loadView completes with a suffix.
struct Tab {
    int offset, width, height, tag;
    const char* image;
};
// Each offset is the previous offset plus its width plus a gap of 10: 0 + 202 + 10 = 212, then 212
// + 143 + 10 = 365. Changing a width moves the offsets after it.
const std::array<Tab, 5> kTabs{{{0, 202, 50, 0, "B_Informacion_General"},
                                {212, 143, 51, 2, "B_Actividades"},
                                {365, 160, 51, 3, "B_Acuerdos_Especiales"},
                                {535, 160, 51, 5, "B_Informacion_Idb"},
                                {705, 160, 51, 6, "B_Informacion_Venta_Mensual"}}};
constexpr int kTabsWidth = 835;
constexpr int kTabsY = 640;
// Starts at 136, where the heading boxes end (106 + 30), and ends at 617, which leaves 23 above
// the tabs at kTabsY.
const QRect kGrid(4, 136, 993, 481);

// The root owns the band and the band owns the label. The label is returned so that a caller can
// change its text later.
kit::Label* titleBand(QWidget* root, int x, const QString& text) {
    auto* band = new QWidget(root);
    band->setGeometry(x, 55, 256, 50);
    kit::LayerStyle::of(band)->setBackgroundColor(ZColorSelector::colorForTitles());
    kit::LayerStyle::of(band)->setCornerRadius(5);
    auto* label = new kit::Label(band);
    label->setGeometry(0, 0, 256, 50);
    TableUtils::tituloTab(label, kAppType);
    // "Mes actual (diciembre/2026)" needs two lines of the band at 18.
    label->setNumberOfLines(2);
    label->setText(text);
    return label;
}

// x counts from the left edge of the heading's box, not of the sheet.
struct Heading {
    int x, width;
    const char* text;
};
void headingBox(QWidget* root, int x, int width, const std::vector<Heading>& headings) {
    auto* box = new QWidget(root);
    box->setGeometry(x, 106, width, 30);
    // The gradient runs over the box's height of 30, as do the frames and labels below; a new
    // height has to be changed in all of them and in the top of kGrid.
    QLinearGradient gradient(0, 0, 0, 30);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(169, 169, 169));
    kit::LayerStyle::of(box)->setBackground(QBrush(gradient));
    kit::LayerStyle::of(box)->setCornerRadius(5);
    for (const Heading& h : headings) {
        TableUtils::recuadro(QRect(h.x, 0, h.width, 30), box);
        auto* label = new kit::Label(box);
        label->setGeometry(h.x, 0, h.width, 30);
        TableUtils::subtituloTab(label);
        label->setNumberOfLines(2);
        label->setText(QString::fromUtf8(h.text));
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// The callbacks are set before the view is built and can run without it, hence the checks on
// table_ here and on isViewLoaded() in showOverlay.
PDVCuentaResultadoJOQView::PDVCuentaResultadoJOQView(const QString& idPdV, const QString& codigmes, QObject* parent)
    : kit::ViewController(parent),
      idPdV_(idPdV),
      codigmes_(codigmes),
      load_(this, "de la cuenta de resultados del PdV", ReadFailure::toldByScreen()) {
    load_.onLoading([this](bool loading) { showOverlay(loading); });
    load_.onShown([this](const Lines& read) {
        // The navigation bar belongs to the dashboard, so the title read with the lines goes
        // through the delegate.
        if (auto* board = delegate()) board->setNavigationBarTitle(read.title);
        if (table_) table_->reloadData();
    });
    // A failed read is told, as the other dashboards tell theirs; the lines shown before stay.
    load_.onFailed([] { kit::AlertView(AlertTitles::kError, QString(), nullptr, QStringLiteral("OK")).show(); });
    load_.followSynchronizations({"MIRVO"});
}

PDVCuentaResultadoJOQView::~PDVCuentaResultadoJOQView() = default;

// Everything is built on the local root, because setView comes last and this controller has no
// view until then.
void PDVCuentaResultadoJOQView::loadView() {
    auto* root = new QWidget();
    root->resize(1004, 694);
    kit::LayerStyle::of(root)->setBackgroundColor(kit::Color::clear());
    const int x0 = FinanceRules::origenBotones(1024, FILE_LOCAL::kTabsWidth);
    for (const FILE_LOCAL::Tab& t : FILE_LOCAL::kTabs) {
        auto* button = new kit::Button(kit::Button::Type::Custom, root);
        button->setGeometry(x0 + t.offset, FILE_LOCAL::kTabsY, t.width, t.height);
        button->setTag(t.tag);
        // The stem B_Actividades, for example, gives B_Actividades_JOQ.png at rest and
        // B_Actividades_Upon_JOQ.png while pressed.
        button->setImage(ZImages::named(QString::fromLatin1(t.image) + QStringLiteral("_JOQ.png")));
        button->setImage(ZImages::named(QString::fromLatin1(t.image) + QStringLiteral("_Upon_JOQ.png")),
                         kit::ControlState::Highlighted);
        const int tag = t.tag;
        button->addTarget(
            [this, button, tag](kit::Control*) {
                // The sales tab opens a menu at its own button and leaves only once an option is
                // chosen; the other tabs leave at once.
                if (tag == DashboardTabs::Ventas)
                    metodoDelegadoCondiciones(button);
                else
                    llamarAlDelegado(tag);
            },
            kit::ControlEvent::TouchUpInside, this);
    }
    // A pinch reports every step of the gesture; the dashboard takes the first close request only.
    kit::addGestureRecognizer(root,
                              new kit::PinchGestureRecognizer([this](kit::PinchGestureRecognizer*) { closeModal(); }, root));

    // Stays empty until viewDidAppear writes the period. The three bands start 257 apart and are
    // 256 wide, which leaves one pixel between them.
    titulo_ = FILE_LOCAL::titleBand(root, 223, QString());
    FILE_LOCAL::titleBand(root, 480, QStringLiteral("AA"));
    FILE_LOCAL::titleBand(root, 737, QStringLiteral("% Var s/AA"));
    FILE_LOCAL::headingBox(root, 4, 215, {{0, 222, "Concepto"}});
    // The column widths fill the box: 94 + 81 + 81 = 256, each x being the sum of the widths
    // before it.
    FILE_LOCAL::headingBox(root, 222, 256, {{0, 94, "Euros"}, {94, 81, "EH"}, {175, 81, "% s/VB"}});
    FILE_LOCAL::headingBox(root, 479, 256, {{0, 94, "Euros"}, {94, 81, "EH"}, {175, 81, "% s/VB"}});
    FILE_LOCAL::headingBox(root, 736, 256, {{0, 85, "Euros"}, {85, 85, "EH"}, {170, 85, "% EH"}});

    // More than twenty lines scroll rather than lie out of reach below the sheet.
    table_ = new kit::TableView(FILE_LOCAL::kGrid, kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setRowHeight(CuentaResultadoCell::kRowHeight);
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    setView(root);
}

// Builds the view first, so a caller asking before the sheet is shown does not get null.
kit::TableView* PDVCuentaResultadoJOQView::tableDistCuentaRes() {
    loadViewIfNeeded();
    return table_;
}

kit::Label* PDVCuentaResultadoJOQView::titulo() {
    loadViewIfNeeded();
    return titulo_;
}

// Searches the whole widget tree below the view and returns the first button with that tag, or
// null if none has it.
kit::Button* PDVCuentaResultadoJOQView::tabButton(int tag) {
    for (kit::Button* b : view()->findChildren<kit::Button*>())
        if (b->tag() == tag) return b;
    return nullptr;
}

// Reads the state from the overlay itself: it counts as loading while the overlay has a parent
// widget, which showOverlay gives and takes away.
bool PDVCuentaResultadoJOQView::loading() const {
    return loadingView_ && loadingView_->viewIfLoaded() && loadingView_->viewIfLoaded()->parentWidget();
}

// Both the period text and the lines are renewed on each appearance, so coming back to the sheet
// reads again.
void PDVCuentaResultadoJOQView::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    if (titulo_) titulo_->setText(yearToDate() ? FinanceRules::tituloAno(codigmes_) : FinanceRules::tituloMes(codigmes_));
    getDistCuentaResData();
}

void PDVCuentaResultadoJOQView::showOverlay(bool shown) {
    if (!shown) {
        // Detaching hides the overlay but keeps it, so the next load shows the same one again.
        if (loadingView_ && loadingView_->viewIfLoaded()) loadingView_->viewIfLoaded()->setParent(nullptr);
        return;
    }
    // With no view there is nothing to cover, and the load goes on without an overlay.
    if (!isViewLoaded()) return;
    if (!loadingView_) loadingView_ = new LoadingScreenViewController(this);
    QWidget* overlay = loadingView_->view();
    overlay->setParent(view());
    // Covers the table area less its last 50 pixels: 481 - 50 = 431 high, so the tabs stay
    // uncovered.
    overlay->setGeometry(FILE_LOCAL::kGrid.adjusted(0, 0, 0, -50));
    // A widget given a new parent is hidden until shown, and raise() puts it above the table,
    // which was created earlier.
    overlay->show();
    overlay->raise();
}

// Key, month and period kind are copied before the load starts, so the reading step does not touch
// this object.
void PDVCuentaResultadoJOQView::getDistCuentaResData() {
    const std::string key = idPdV_.toStdString(), month = codigmes_.toStdString();
    const bool ytd = yearToDate();
    load_.load([key, month, ytd] {
        Lines read;
        read.title = FinanceRules::titulo(FinanceRules::kCuentaResultados + QStringLiteral(": "), FinanceRules::kCuentaResultados,
                                          FinanceData::nombrePdv(key));
        read.rows = DISTCuentaResultadoRules::rows(FinanceData::cuentaResultado(ytd, key, month),
                                                   DISTCuentaResultadoRules::pointOfSaleColumns());
        return read;
    });
}

// Count and cells come from the same model, so a reload sees both from one read.
int PDVCuentaResultadoJOQView::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(load_.model().rows.size()); }

int PDVCuentaResultadoJOQView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return CuentaResultadoCell::kRowHeight;
}

// A row outside the model gets a null line instead of an access past the end. With three lines,
// row 2 gives the last and row 3 gives null; a negative row turns into a huge unsigned number and
// also gives null.
kit::TableViewCell* PDVCuentaResultadoJOQView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    return CuentaResultadoCell::cell(table, at < load_.model().rows.size() ? &load_.model().rows[at] : nullptr);
}

void PDVCuentaResultadoJOQView::llamarAlDelegado(int tag) {
    PDVCuentaResultadoJOQViewDelegate* d = delegate();
    if (d) DashboardTabs::leave(*d, tag);
}

// popoverControl_ keeps hold of the menu, so that selectedOption can close the same one.
void PDVCuentaResultadoJOQView::metodoDelegadoCondiciones(kit::Button* sender) {
    InformacionDeVentasViewController::mostrarEnPopover(this, this, sender, popoverControl_);
}

void PDVCuentaResultadoJOQView::selectedOption(int option) {
    // The popover goes before the dashboard leaves: it belongs to this view.
    InformacionDeVentasViewController::cerrarPopover(option, popoverControl_);
    PDVCuentaResultadoJOQViewDelegate* d = delegate();
    if (!d) return;
    // An option without a way only closes the menu. The first star after the arrow belongs to the
    // member-pointer call, the second takes the method out of way.
    if (const auto way = SalesMenuWays::way<PDVCuentaResultadoJOQViewDelegate>(option)) (d->**way)();
}

void PDVCuentaResultadoJOQView::closeModal() {
    if (auto* d = delegate()) d->closeModal();
}
