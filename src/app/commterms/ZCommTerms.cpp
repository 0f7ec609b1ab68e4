#include "app/commterms/ZCommTerms.h"

#include "app/common/CountedText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/commterms/CTEnvio.h"
#include "app/commterms/CTEscritura.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTData.h"
#include "app/commterms/ZCTItem.h"
#include "app/settings/ZSettingController.h"
#include "foundation/Dates.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <QLinearGradient>

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

ZCommTerms::ZCommTerms(const QString& pdvKey, CTEdicion edicion, QObject* parent)
    : CuadroMandoViewController(parent),
      pdvKey_(pdvKey),
      edicion_(std::move(edicion)),
      lineas_(this, "de las condiciones comerciales", ReadFailure::toldByScreen()) {
    lineas_.onShown([this](const CTListModel& model) { lineasLeidas(model); });
    lineas_.onFailed([this] { lecturaFallida(); });
    lineas_.followSynchronizations({"MIRVO"});
}

ZCommTerms::~ZCommTerms() = default;

void ZCommTerms::viewDidLoad() {
    CuadroMandoViewController::viewDidLoad();
    QWidget* root = view();
    const int w = root->width(), h = root->height();
    // The point of sale's name comes with its lines.
    setNavigationBarTitle(CTLookup::kTitulo);
    rightButton_ = new kit::BarButtonItem(
        kHistoricas, kit::BarButtonItem::Style::Bordered, [this] { changeDataView(); }, this);
    navBar()->topItem()->setRightBarButtonItem(rightButton_);
    navBar()->topItem()->setHidesBackButton(true);
    // "Atrás" goes back to the home rather than just closing.
    navBar()->topItem()->setLeftBarButtonItem(new kit::BarButtonItem(
        kAtras, kit::BarButtonItem::Style::Bordered, [this] { dismissView(); }, this));

    auto flat = [&](const QRect& frame, const QString& title, std::function<void()> action) {
        ZUIButton* b = ZColorSelector::createFlatButton(root);
        b->setGeometry(frame);
        b->setTitle(title);
        b->addTarget([action](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside);
        kit::LayerStyle::of(b)->setBorder(1, Qt::black);
        b->show();
        return b;
    };
    const bool gc = edicion_.gestorComercial();
    // 110 wide rather than 100, its right edge in place: its title in the flat buttons' 18-point font needs 107.
    createLine_ = flat(gc ? QRect(w - 225, 80, 110, 30) : QRect(w - 120, 80, 110, 30), kNuevaLinea, [this] { createNewItem(); });
    if (gc) deleteLine_ = flat(QRect(w - 110, 80, 100, 30), kEliminar, [this] { deleteItem(); });

    datos_ = new ZCTData({}, this);
    datos_->view()->setParent(root);
    datos_->view()->setGeometry(10, 150, w - 20, h - 180);
    datos_->tableView()->setSeparatorColor(kit::Color::clear());
    datos_->setDelegate(this);
    datos_->viewWillAppear(false);
    datos_->view()->show();
    initialSetup();
    createDataForContainerForActivas(true);
}

void ZCommTerms::initialSetup() {
    delete vistaGradSub_.data();
    auto* strip = new QWidget(view());
    strip->setGeometry(10, 119, 1005, 30);
    QLinearGradient g(0, 0, 0, 30);
    const QColor base = ZColor::greenTervalon();
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(120));
    auto* style = kit::LayerStyle::of(strip);
    style->setBackground(QBrush(g));
    style->setBorder(1, Qt::white);
    style->setMasksToBounds(true);
    struct Col {
        int x, width;
        const char* title;
    };
    const Col cols[] = {{0, 199, "Material"},   {200, 79, "Desc."},   {280, 199, "Tipo"},
                        {480, 139, "Política"}, {620, 139, "Estado"}, {760, 244, "Comentarios"}};
    for (const Col& c : cols) TableUtils::recuadro(QRect(c.x, 0, c.width, 30), Qt::black, strip);
    for (const Col& c : cols) {
        auto* label = new ZLabel(QRect(c.x, 0, c.width, 30), strip);
        TableUtils::subtituloTab(label);
        label->setTextColor(Qt::white);
        label->setFont(ZColorSelector::fontForTextWithSize(18));
        label->setText(QString::fromUtf8(c.title));
    }
    strip->show();
    vistaGradSub_ = strip;
}

void ZCommTerms::createDataForContainerForActivas(bool activas, bool withOverlay) {
    const auto lista = activas ? CommTermsRules::Lista::Activas : CommTermsRules::Lista::Historicas;
    listaPedida_ = lista;
    loadBehindOverlay(
        lineas_,
        [key = pdvKey_, lista, hoy = CTLookup::hoy(), usuario = ZSettingController::upperCaseSyncUser()] {
            return CTListModel::leer(key, lista, hoy, usuario);
        },
        withOverlay);
}

void ZCommTerms::lineasLeidas(const CTListModel& model) {
    if (!datos_) return;
    setNavigationBarTitle(model.pdv.titulo());
    // Another's point of sale is for reading only, here as on every other screen of it.
    for (ZUIButton* b : {createLine_.data(), deleteLine_.data()})
        if (b) b->setEnabled(!model.pdv.soloConsulta);
    if (listaMostrada_ == model.lista)
        datos_->refreshData(model.lineas);
    else
        datos_->updateData(model.lineas);
    listaMostrada_ = model.lista;
    if (std::exchange(nuevaPedida_, false)) createNewItem();
    if (!lineaAbierta_) return;
    sP_ = filaDe(model.lineas, *lineaAbierta_);
    // The line looked at went with the run: nothing is left to look at.
    if (sP_ < 0) cancel();
}

void ZCommTerms::lecturaFallida() {
    // The dashboard tells the failure. Lines of the other list must not stay under this list's title; the same
    // list keeps what it showed. A new line asked for waits for no read now.
    nuevaPedida_ = false;
    if (!datos_ || listaMostrada_ == listaPedida_) return;
    datos_->updateData({});
    listaMostrada_ = listaPedida_;
}

// --- Actions ----------------------------------------------------------------------------------------------------------

void ZCommTerms::dismissView() {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, true, [owner] {
        if (auto* d = owner.get()) d->metodoDelegadoCommTermsMain();
    });
}

void ZCommTerms::changeDataView() {
    cancel();
    const bool aHistoricas = viewStatus_ == 0;
    createDataForContainerForActivas(!aHistoricas);
    for (QWidget* b : {static_cast<QWidget*>(cancelLine_.data()), static_cast<QWidget*>(createLine_.data()),
                       static_cast<QWidget*>(deleteLine_.data())})
        if (b) b->setVisible(!aHistoricas);
    rightButton_->setTitle(aHistoricas ? kActivas : kHistoricas);
    viewStatus_ = aHistoricas ? 1 : 0;
}

void ZCommTerms::createNewItem() {
    if (isOpen_) return;
    // Whether the point of sale is here comes with the lines: a tap before they answered waits for them.
    if (!lineas_.model().leido) {
        nuevaPedida_ = true;
        if (!lineas_.loading()) lineas_.reload();
        return;
    }
    // A line of a point of sale whose root is not here could never be submitted.
    if (!lineas_.model().pdv.enDispositivo) {
        kit::AlertView(kMensaje, kSinPdv, nullptr, kAceptar).show();
        return;
    }
    if (avisoSoloConsulta()) return;
    isOpen_ = true;
    showItem(new ZCTItem(pdvKey_, edicion_, this));
}

void ZCommTerms::editDataAtPath(int row) {
    if (isOpen_) return;
    const auto& shown = datos_->datos();
    if (row < 0 || row >= static_cast<int>(shown.size())) return;
    isOpen_ = true;
    sP_ = row;
    const CTFila& line = shown[static_cast<std::size_t>(row)];
    lineaAbierta_ = line.clave;
    showItem(new ZCTItem(line.linea, line.clave, pdvKey_, edicion_, this));
}

void ZCommTerms::showItem(ZCTItem* item) {
    delete itemNuevo_.data();
    itemNuevo_ = item;
    item->setDelegate(this);
    QWidget* panel = item->view();
    panel->setParent(view());
    // 736 points from y 50 would put the button bar past the window's bottom; the form needs 691. At the right edge
    // the panel leaves the lines' policy state in view (at 619 it covered it).
    panel->setGeometry(view()->width() - ZCTItem::kWidth, 50, ZCTItem::kWidth, std::min(736, view()->height() - 50));
    panel->show();
    panel->raise();
    covered_.cover(panel->geometry(), {createLine_, deleteLine_, cancelLine_});
}

void ZCommTerms::cancel() {
    isOpen_ = false;
    lineaAbierta_.reset();
    covered_.uncover();
    if (itemNuevo_) {
        itemNuevo_->view()->hide();
        itemNuevo_->deleteLater();
        itemNuevo_ = nullptr;
    }
}

void ZCommTerms::cancelSelectedPath() {
    if (datos_ && sP_ >= 0) datos_->tableView()->deselectRowAtIndexPath({0, sP_}, true);
}

void ZCommTerms::createItem(const QVariantMap& item) {
    cancel();
    // The editor opened before a run found the point of sale another's: the line would only be refused.
    if (avisoSoloConsulta()) return;
    escribir("de la nueva condición comercial", [pdvKey = pdvKey_, item] {
        try {
            CTEscritura::crear(pdvKey, item);
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo crear la condición: %@", e.what());
        }
    });
}

void ZCommTerms::escribir(const std::string& whose, std::function<void()> write) {
    ++escrituras_;
    CTEnvio::enCola(whose, std::move(write));
    // The new line shows once it is written (also when the historic list was shown before).
    const auto written = foundation::guard(this, [this] {
        --escrituras_;
        createDataForContainerForActivas(true, false);
    });
    PackageDataWorker::runWithFailure(
        this, whose,
        [written] {
            CTEnvio::esperar();
            return std::function<void()>(written);
        },
        written);
}

// --- Deleting ---------------------------------------------------------------------------------------------------------

namespace {
// In edit mode "Borrar Selección" moves left and widens to hold its title, ending 10 points before "Cancelar", which
// takes its old place; "Nueva línea" moves left as far.
constexpr int kEditShift = 180;
constexpr int kEditWidening = 70;
}  // namespace

bool ZCommTerms::avisoSoloConsulta() const {
    if (!soloConsulta()) return false;
    kit::AlertView(kMensaje, kSoloConsulta, nullptr, kAceptar).show();
    return true;
}

void ZCommTerms::enableEditMode() {
    if (avisoSoloConsulta()) return;
    if (datos_->datos().empty()) {
        kit::AlertView(kMensaje, kSinLineas, nullptr, kAceptar).show();
        return;
    }
    kit::TableView* table = datos_->tableView();
    if (!table->isEditing()) {
        table->setAllowsMultipleSelectionDuringEditing(true);
        const int w = view()->width();
        cancelLine_ = ZColorSelector::createFlatButton(view());
        cancelLine_->setGeometry(w - 110, 80, 100, 30);
        cancelLine_->setTitle(kCancelar);
        cancelLine_->addTarget([this](kit::Control*) { cancelDeleteItem(); }, kit::ControlEvent::TouchUpInside);
        kit::LayerStyle::of(cancelLine_)->setBorder(1, Qt::black);
        cancelLine_->show();
        table->setEditing(true, true);
        table->reloadData();
        deleteLine_->setTitle(kBorrarSeleccion);
        createLine_->move(createLine_->x() - kEditShift, createLine_->y());
        deleteLine_->setGeometry(deleteLine_->x() - kEditShift, deleteLine_->y(), deleteLine_->width() + kEditWidening,
                                 deleteLine_->height());
        return;
    }
    kit::AlertView alert(kMensaje, countedText(asked_.ask(*table), kSeEliminara, kSeEliminaran), this, kCancelar, {kAceptar});
    alert.setTag(kConfirmTag);
    alert.show();
}

void ZCommTerms::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() != kConfirmTag || viewStatus_ != 0) return;
    if (index == 0)
        cancelDelete();
    else if (index == 1)
        deleteItems();
}

void ZCommTerms::cancelDelete() { leaveEditMode(); }

void ZCommTerms::leaveEditMode() {
    kit::TableView* table = datos_->tableView();
    if (!table->isEditing()) return;
    table->setEditing(false, true);
    table->reloadData();
    if (deleteLine_) {
        deleteLine_->setTitle(kEliminar);
        deleteLine_->setGeometry(deleteLine_->x() + kEditShift, deleteLine_->y(), deleteLine_->width() - kEditWidening,
                                 deleteLine_->height());
    }
    delete cancelLine_.data();
    if (createLine_) createLine_->move(createLine_->x() + kEditShift, createLine_->y());
}

void ZCommTerms::deleteItems() {
    kit::TableView* table = datos_->tableView();
    // The asked lines still marked, taken before edit mode ends and takes the marks away.
    const std::vector<std::int64_t> claves = datos_->linesOf(asked_.answer(*table));
    // A run that found the point of sale another's while the user chose the lines.
    if (soloConsulta()) {
        leaveEditMode();
        avisoSoloConsulta();
        return;
    }
    table->setAllowsMultipleSelectionDuringEditing(false);
    leaveEditMode();
    // Each row once, taken before any is removed.
    std::set<int> rows;
    for (std::int64_t clave : claves)
        if (const int r = filaDe(datos_->datos(), clave); r >= 0) rows.insert(r);
    // Each line as it is stored when its turn comes; the rows leave the table now.
    escribir("de las condiciones quitadas",
             [claves, hoy = foundation::currentDate().date()] { CTEscritura::quitar(claves, hoy); });
    QList<kit::IndexPath> paths;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        datos_->deleteItem(*it);
        paths.prepend({0, *it});
    }
    table->deleteRowsAtIndexPaths(paths, kit::TableViewRowAnimation::Top);
    asked_.tellDifference(static_cast<qsizetype>(claves.size()));
}

void ZCommTerms::viewDidDisappear(bool animated) {
    CuadroMandoViewController::viewDidDisappear(animated);
    if (!pdvKey_.isEmpty()) CTEnvio::enviarEnSegundoPlano(pdvKey_);
}
