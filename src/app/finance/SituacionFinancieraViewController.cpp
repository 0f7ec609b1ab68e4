/*
 * Drives one query at a time from button to tables. `doReset` reads the origins on a worker,
 * `consultar` checks them and the connection, raises the overlay and loads `respuestas_`, and
 * `searchFinished` takes the overlay down and redraws. `querying_` is held from the tap until one
 * of the ends of that path, and it also blocks re-reads. `showing_` limits the missing-data
 * message to once per query or appearance. Both tables draw from the model in `respuestas_`, so
 * they change only after a read has succeeded.
 */
#include "app/finance/SituacionFinancieraViewController.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/LoadingScreenViewController.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColorSelector.h"
#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/pagosBloqueosViewController.h"
#include "app/network/ZNetworkUtils.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>

#include "SUP_MIRVOMIRVODB.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {
namespace FILE_LOCAL {

// Holds the replacement port factory, empty by default. It is returned by reference so that
// `setPort` can assign to it.
std::function<SituacionFinancieraQuery::Port()>& port() {
    static std::function<SituacionFinancieraQuery::Port()> p;
    return p;
}

// Each call builds a new port with its own pause, so two queries never share one.
SituacionFinancieraQuery::Port appPort() {
    SituacionFinancieraQuery::Port p;
    // The network is tested first; without it the application's connection is not asked.
    p.connected = [] { return ZNetworkUtils::checkNetwork() && AppServices::shared().connected(); };
    p.synchronize = [](const std::string& groups) { SUP_MIRVOMIRVODB::synchronize(groups); };
    // The query's group is appended to the standard list, which puts it last in the joined text.
    p.changeGroups = [] {
        return ZSyncParameter::unir(ZSyncParameter::listaA() << QString::fromStdString(SituacionFinancieraQuery::kGrupo));
    };
    // Off is a pause, so that other work running meanwhile cannot turn replay back on under the query; it also
    // ends with the port, should the query stop on the way.
    auto pause = std::make_shared<std::optional<ZSettingController::AsyncReplayPause>>();
    // The pause sits behind a shared pointer because the port is copied into the worker's closure:
    // all copies must switch the same pause. A second "off" keeps the pause already held, and "on"
    // releases it before replay is activated.
    p.asyncReplay = [pause](bool on) {
        if (on) {
            pause->reset();
            ZSettingController::activarAsync();
        } else if (!*pause)
            pause->emplace();
    };
    return p;
}

SituacionFinancieraQuery::Port current() { return port() ? port()() : appPort(); }

// The order here must match the order in which `cellForRowAtIndexPath` builds its texts, since the
// two are paired by position. The currency has no column of its own: it is formatted into the
// amount.
const std::vector<FinanceChrome::GridColumn> kColumns{
    {118, QStringLiteral("Documento"), Qt::AlignCenter},
    {91, QStringLiteral("Tipo"), Qt::AlignCenter},
    {87, QStringLiteral("F. Contab."), Qt::AlignRight | Qt::AlignVCenter},
    {71, QStringLiteral("F. Base"), Qt::AlignRight | Qt::AlignVCenter},
    {124, QStringLiteral("Importe"), Qt::AlignCenter},
    {94, QStringLiteral("Referencia"), Qt::AlignRight | Qt::AlignVCenter, false}};

void alert(const QString& title, const QString& message) {
    kit::AlertView(title, message, nullptr, SituacionFinancieraViewController::kAceptar).show();
}

}  // namespace FILE_LOCAL
}  // namespace

// The callbacks are set here, before any load can deliver. A point of sale without a name keeps
// the plain title that `viewDidAppear` gave.
SituacionFinancieraViewController::SituacionFinancieraViewController(const QString& pdvKey, QObject* parent)
    : kit::ViewController(parent), pdvKey_(pdvKey) {
    titulo_.onShown([this](const std::optional<std::string>& name) {
        if (name) setTitle(kTitulo + QString::fromStdString(*name));
    });
    titulo_.followSynchronizations({"MIRVO"});
    respuestas_.onShown([this](const SituacionFinancieraQuery::Respuesta&) { searchFinished(); });
    // A failed read still ends the query: the overlay must not stay. The tables keep what they showed.
    respuestas_.onFailed([this] {
        querying_ = false;
        removeOverlay();
    });
}

SituacionFinancieraViewController::~SituacionFinancieraViewController() = default;

// The factory is consulted at the start of each query, so a running query keeps the port it began
// with. An empty function brings the application's port back.
void SituacionFinancieraViewController::setPort(std::function<SituacionFinancieraQuery::Port()> port) {
    FILE_LOCAL::port() = std::move(port);
}

void SituacionFinancieraViewController::loadView() {
    auto* root = new QWidget();
    root->resize(704, 704);
    FinanceChrome::band(root, QRect(20, 20, 620, 50), QStringLiteral("Límite de Crédito"));
    // The height of 132 is three rows of 44, which is why `viewDidLoad` can turn scrolling off for
    // this table.
    credito_ = new kit::TableView(QRect(20, 72, 620, 132), kit::TableViewStyle::Plain, root);
    FinanceChrome::band(root, QRect(20, 230, 620, 50), QStringLiteral("Partidas Abiertas"));
    // The strip starts at 282 and is 30 high, so it ends at 312, where the table of open items
    // begins.
    FinanceChrome::gridStrip(root, QRect(20, 282, 580, 30), FILE_LOCAL::kColumns);
    deuda_ = new kit::TableView(QRect(20, 312, 580, 380), kit::TableViewStyle::Plain, root);
    for (kit::TableView* t : {credito_.data(), deuda_.data()}) {
        t->setDataSource(this);
        t->setDelegate(this);
        t->setRowHeight(44);
    }
    setView(root);
}

// Loads the view first, because the table does not exist before `loadView` has run.
kit::TableView* SituacionFinancieraViewController::ibLimiteCreditoTable() {
    loadViewIfNeeded();
    return credito_;
}

kit::TableView* SituacionFinancieraViewController::ibDeudaTable() {
    loadViewIfNeeded();
    return deuda_;
}

void SituacionFinancieraViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // Counting starts again with a newly loaded view, not with each appearance: a notice counted
    // before the screen was left still counts on return.
    contador_ = 0;
    kit::LayerStyle::of(view())->setBackgroundColor(kit::Color::clear());
    deuda_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    credito_->setScrollEnabled(false);
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(new kit::BarButtonItem(
        kConsultar, kit::BarButtonItem::Style::Bordered, [this] { doReset(); }, this));
    navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(
        kCondPagos, kit::BarButtonItem::Style::Bordered, [this] { mostrarCPYB(); }, this));
}

void SituacionFinancieraViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    FinanceChrome::showBackHeldUpright(this);
    // Both notices are heard while the screen shows, and neither after it has gone.
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The tokens own the registrations; `viewWillDisappear` resets them to stop listening.
    terminada_ = center.addObserver(CallBackNotifications::kConsultaDCTerminada, nullptr, this,
                                    [this](const foundation::Notification&) { consultaTerminada(); });
    fallo_ = center.addObserver(CallBackNotifications::kConnectFailure, nullptr, this,
                                [this](const foundation::Notification&) { conexionPerdida(); });
}

void SituacionFinancieraViewController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    setTitle(kTitulo);
    // Lets the first answers shown after this appearance bring their message again, even when they
    // come from a re-read.
    showing_ = false;
    // The key is copied so that the read does not touch the screen's own member.
    const std::string key = pdvKey_.toStdString();
    titulo_.load([key] { return FinanceData::nombrePdv(key); });
}

void SituacionFinancieraViewController::viewWillDisappear(bool animated) {
    terminada_.reset();
    fallo_.reset();
    kit::ViewController::viewWillDisappear(animated);
}

// Asks `isHidden` and not `isVisible`, so an overlay placed on a host that is itself not yet on
// screen still counts as shown. The parent test excludes an overlay that `removeOverlay` has
// detached.
bool SituacionFinancieraViewController::loadingShown() const {
    return loadingView_ && loadingView_->viewIfLoaded() && loadingView_->viewIfLoaded()->parentWidget() &&
           !loadingView_->viewIfLoaded()->isHidden();
}

std::optional<std::optional<SituacionFinancieraQuery::Credito>> SituacionFinancieraViewController::creditData() const {
    if (!respuestas_.held()) return std::nullopt;
    // The record's optional is wrapped whole: a read without a credit row gives a set outer value
    // holding an empty inner one, distinct from the nullopt above.
    return respuestas_.model().credito;
}

void SituacionFinancieraViewController::doReset() {
    if (querying_) return;  // one query at a time: a second tap waits for the first
    // Set before the worker starts, so a tap during the reading of the origins is ignored too.
    // Each way out must clear it, or "Consultar" would stop responding: no origins, off line, a
    // failed read and finished answers.
    querying_ = true;
    const std::string key = pdvKey_.toStdString();
    PackageDataWorker::runWithFailure(
        this, "de la situación financiera",
        [this, key]() -> std::function<void()> {
            // The origins come from the package database, so they are read on the worker; only the
            // resulting flag is carried back.
            const bool origins = SituacionFinancieraQuery::hasOrigins(key);
            return [this, origins] { consultar(origins); };
        },
        // Origins that cannot be read are none to ask about.
        foundation::guard(this, [this] { consultar(false); }));
}

void SituacionFinancieraViewController::consultar(bool origins) {
    // One port serves both the check and the query, so both work with the same connection and the
    // same replay pause.
    const SituacionFinancieraQuery::Port p = FILE_LOCAL::current();
    const SituacionFinancieraQuery::Start start = SituacionFinancieraQuery::check(origins, p);
    if (start == SituacionFinancieraQuery::Start::NoOrigins) {
        querying_ = false;
        FILE_LOCAL::alert(kMensajeTitulo, kSinOrigenes);
        return;
    }
    // Comes after the exit for missing origins: that case leaves the state of the message
    // untouched, while an off-line attempt already rearms it.
    showing_ = false;
    if (start == SituacionFinancieraQuery::Start::Offline) {
        querying_ = false;
        FILE_LOCAL::alert(kErrorTitulo, kSinConexion);
        return;
    }
    // Created once and reused by later queries; `removeOverlay` hides and detaches it but does not
    // delete it.
    if (!loadingView_) loadingView_ = new LoadingScreenViewController(this);
    kit::ViewController* top = rootAncestor();
    // The outermost loaded view is preferred so that the overlay covers more than this screen's
    // own area. Without one, the screen's view is used.
    QWidget* host = top && top->isViewLoaded() ? top->view() : view();
    QWidget* overlay = loadingView_->view();
    overlay->setParent(host);
    overlay->setGeometry(0, 0, 1024, 768);
    // Centres the overlay on its host, whatever the host's size. A host of 1024 by 768 gives
    // position 0, 0; one of 704 by 704 has its centre at 351, 351 against 511, 383, which gives
    // -160, -32.
    overlay->move(host->rect().center() - overlay->rect().center());
    // Changing a widget's parent hides it, so it has to be shown again for each query; raising it
    // puts it above its siblings.
    overlay->show();
    overlay->raise();
    const std::string key = pdvKey_.toStdString();
    // Key and port are captured by value because the work outlives this call. The answers are read
    // in the same job, straight after the searches.
    respuestas_.load([key, p] {
        SituacionFinancieraQuery::perform(key, p);
        return SituacionFinancieraQuery::leer();
    });
    // The port holds the replay's pause: it must not outlive the query in what the model keeps to read again.
    respuestas_.setRead(&SituacionFinancieraQuery::leer);
}

void SituacionFinancieraViewController::releer() {
    if (querying_) return;
    respuestas_.load(&SituacionFinancieraQuery::leer);
}

// Reached after a query and after a re-read alike, as both deliver through `respuestas_`. For a
// re-read there is normally no overlay to remove, and `removeOverlay` then changes nothing that
// shows.
void SituacionFinancieraViewController::searchFinished() {
    querying_ = false;
    removeOverlay();
    const SituacionFinancieraQuery::Respuesta& r = respuestas_.model();
    if (!showing_) {
        showing_ = true;
        // Keeps "no credit row" (nullopt) apart from "a row whose dbwae is empty" (an empty
        // string), so that the rules can tell the two cases apart.
        const std::optional<std::string> dbwae = r.credito ? std::optional<std::string>(r.credito->dbwae) : std::nullopt;
        if (const auto message = FinanceRules::mensaje(dbwae, r.deudas.size())) FILE_LOCAL::alert(kInformacion, *message);
    }
    // The tables are guarded pointers and are null while no view is loaded; the answers then wait
    // in the model.
    if (credito_) credito_->reloadData();
    if (deuda_) deuda_->reloadData();
}

void SituacionFinancieraViewController::removeOverlay() {
    if (loadingView_ && loadingView_->viewIfLoaded()) {
        loadingView_->viewIfLoaded()->hide();
        // Detaching keeps the overlay from being deleted along with the host's other children, so
        // it can serve the next query.
        loadingView_->viewIfLoaded()->setParent(nullptr);
    }
}

void SituacionFinancieraViewController::consultaTerminada() {
    // With the counter at 0 the first notice only raises it to 1; the second finds 1, sets it back
    // to 0 and reads. A second notice during a query still resets the counter, but `releer`
    // returns at once.
    if (contador_ == 1) {
        contador_ = 0;
        releer();
    } else {
        ++contador_;
    }
}

// Frees the screen but does not stop the worker. `querying_` stays set until the query's own end,
// so its answers are still shown and a new query has to wait for them.
void SituacionFinancieraViewController::conexionPerdida() {
    FILE_LOCAL::alert(kErrorTitulo, kConexionPerdida);
    removeOverlay();
}

int SituacionFinancieraViewController::numberOfRowsInSection(kit::TableView* table, int) {
    // Three rows appear after the first read even when it found no credit record; their values are
    // then those of an empty record.
    if (table == credito_) return respuestas_.held() ? 3 : 0;
    if (table == deuda_) return static_cast<int>(deudaData().size());
    return 0;
}

kit::TableViewCell* SituacionFinancieraViewController::cellForRowAtIndexPath(kit::TableView* table,
                                                                             const kit::IndexPath& indexPath) {
    static const QString kId = QStringLiteral("Cell");
    const QFont font = ZColorSelector::fontForTextWithSize(14);
    if (table == credito_) {
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
        if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, kId);
        FinanceChrome::styleTexts(cell, font);
        const std::optional<SituacionFinancieraQuery::Credito>& c = respuestas_.model().credito;
        // The conversion happens for each cell from the stored figures, so a reload is enough to
        // show new answers.
        const FinanceRules::Credito values =
            c ? FinanceRules::credito(c->klimk, c->oblig, c->agota, c->dbwae) : FinanceRules::Credito{};
        static const std::array<QString, 3> texts{QStringLiteral("Concedido"), QStringLiteral("Límite Gastado"),
                                                  QStringLiteral("Grado de Agotamiento")};
        const std::array<QString, 3> shown{values.concedido, values.gastado, values.agotamiento};
        // Keeps the index inside the three texts: row -1 would read the first and row 5 the last.
        const auto row = static_cast<std::size_t>(std::clamp(indexPath.row, 0, 2));
        cell->textLabel()->setText(texts[row]);
        cell->detailTextLabel()->setText(shown[row]);
        return cell;
    }
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    QStringList texts;
    // A row past the end of the list gets a grid cell with no texts instead of reading outside the
    // vector.
    if (at < deudaData().size()) {
        const auto& d = deudaData()[at];
        for (const QString& t : {QString::fromStdString(d.docNo), QString::fromStdString(d.docType),
                                 FinanceRules::fecha(d.postingDate), FinanceRules::fecha(d.baselineDate),
                                 FinanceRules::importeDeuda(d.amount, d.currency), QString::fromStdString(d.reference)})
            texts << t + QLatin1Char(' ');
    }
    return FinanceChrome::gridCell(table, FILE_LOCAL::kColumns, 44, ZColorSelector::fontForTextWithSize(13), texts);
}

void SituacionFinancieraViewController::mostrarCPYB() {
    auto* sheet = new pagosBloqueosViewController(pdvKey_);
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::PageSheet);
    presentViewController(sheet, true);
    FinanceChrome::placeSheet(sheet, QRect(200, 50, 700, 700));
}

void SituacionFinancieraViewController::navigateBack() { FinanceChrome::navigateBack(this); }
