#include "app/segmentation/ZVolumePotential.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/network/ZNetworkUtils.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVPOrden.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <exception>

#include <map>

namespace {

QString textoVP(const std::string& s) { return QString::fromStdString(s); }

// A line the screen no longer shows: one pending deletion.
template <class Line>
bool borrada(const Line& line) {
    return line.isDeleted() || (line.pending() && line.pendingChange() == u'D');
}

}  // namespace

ZVolumePotential::ZVolumePotential(const QString& pdvKey, QObject* parent) : kit::ViewController(parent), pdvKey_(pdvKey) {}

ZVolumePotential::~ZVolumePotential() = default;

bool ZVolumePotential::puedeEditar() {
    const auto& c = PdVItemSeleccionado::getInstance();
    return c.tipologia() == 1 && c.soy(0);
}

QString ZVolumePotential::titulo() const {
    std::optional<std::string> name;
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey_.toStdString())) {
        name = head->NAME();
    } else {
        const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey_.toStdString());
        if (!ext.empty()) name = ext.front()->NAME();
    }
    if (!name || name->empty()) return kTitulo;
    return QStringLiteral("Volumen Potencial para %1").arg(textoVP(*name));
}

void ZVolumePotential::createDataForContainer() {
    dProp_.clear();
    dComp_.clear();
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString());
    if (!root) return;
    // Each category list is read once for the whole build.
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST>> own;
    for (const auto& r : SUP_MIRVOCATHIER_OWN_CUST::findAll()) own[textoVP(r->CATEGORY_ID())] = r;
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_COMP_MAT_CUST>> material;
    for (const auto& r : SUP_MIRVOCATHIER_COMP_MAT_CUST::findAll()) material[textoVP(r->CATEGORY_ID())] = r;
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_COMP_FORMAT_CUST>> format;
    for (const auto& r : SUP_MIRVOCATHIER_COMP_FORMAT_CUST::findAll()) format[textoVP(r->CATEGORY_ID())] = r;

    std::map<std::int64_t, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN>> ownLines;
    std::vector<ZProp> facturadas, otras;
    for (const auto& line : root->PDVVOLPOTOWNs()) {
        ZProp row{line->surrogateKey(), textoVP(line->CAT_PROP()), {}, {}, {}};
        if (auto it = own.find(row.categoryId); it != own.end())
            row = {row.key, row.categoryId, textoVP(it->second->CONTAINER()), textoVP(it->second->SEGMENT()),
                   textoVP(it->second->MARK())};
        ownLines[row.key] = line;
        (ZVPCalculos::tipoLinea(textoVP(line->TYPE())) == ZVPCalculos::kFacturado ? facturadas : otras).push_back(row);
    }
    for (std::int64_t key : ZVPOrden::ordenPropias(facturadas, otras)) {
        const auto& line = ownLines[key];
        if (!borrada(*line) && !line->CAT_PROP().empty()) dProp_.push_back(line);
    }

    std::map<std::int64_t, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_COMP>> compLines;
    std::vector<ZComp> comp;
    for (const auto& line : root->PDVVOLPOTCOMPs()) {
        ZComp row{line->surrogateKey(), {}, {}, {}};
        if (auto it = format.find(textoVP(line->CAT_COMP_FORMAT())); it != format.end())
            row.container = textoVP(it->second->CONTAINER());
        if (auto it = material.find(textoVP(line->CAT_COMP_MAT())); it != material.end()) {
            row.segment = textoVP(it->second->SEGMENT());
            row.mark = textoVP(it->second->MARK());
        }
        compLines[row.key] = line;
        comp.push_back(row);
    }
    ZVPOrden::ordenar(comp);
    for (const auto& row : comp) {
        const auto& line = compLines[row.key];
        if (!borrada(*line) && !line->CAT_COMP_FORMAT().empty()) dComp_.push_back(line);
    }
}

QStringList ZVolumePotential::totales() const {
    std::vector<std::optional<mobile::Decimal>> own, comp;
    for (const auto& l : dProp_) own.push_back(l->VOL());
    for (const auto& l : dComp_) comp.push_back(l->VOL());
    const QString p = ZVPCalculos::total(own);
    const QString c = ZVPCalculos::total(comp);
    return {p, c, ZVPCalculos::totalGeneral(p, c)};
}

void ZVolumePotential::loadView() {
    auto* root = new QWidget();
    root->resize(1024, 748);
    nb_ = new kit::NavigationBar(root);
    nb_->setGeometry(0, 0, 1024, kit::NavigationBar::kHeight);
    setView(root);
}

void ZVolumePotential::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    const int w = view()->width();
    const int h = view()->height();
    auto* item = new kit::NavigationItem(titulo());
    rightButton_ = new kit::BarButtonItem(kInforme, kit::BarButtonItem::Style::Bordered, [this] { changeDataView(); });
    rightButton_->setEnabled(puedeEditar());
    item->setRightBarButtonItem(rightButton_);
    item->setHidesBackButton(true);
    item->setLeftBarButtonItem(new kit::BarButtonItem(kAtras, kit::BarButtonItem::Style::Bordered, [this] { dismissView(); }));
    nb_->pushNavigationItem(item, false);
    nb_->setTintColor(ZColorSelector::colorForTitles());
    kit::LayerStyle::of(view())->setBackground(ZColorSelector::backgroundColorImage());

    createDataForContainer();
    totals_ = new ZVPTotals(totales(), this);
    totals_->setDelegate(this);
    totals_->view()->setParent(view());
    totals_->view()->setGeometry(150, h - 190, w - 300, 185);
    totals_->view()->show();
    propias_ = new ZVTData(dProp_, dComp_, this);
    propias_->setDelegate(this);
    propias_->view()->setParent(view());
    propias_->view()->setGeometry(10, 150, w - 20, h - 345);
    propias_->view()->show();

    // The report holds the monthly rows that name a category; it joins the screen on its tab.
    mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM> mensuales;
    if (auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString()))
        for (const auto& row : root->PDVVOLCATACUMs())
            if (!row->CATEGORY_ID().empty()) mensuales.push_back(row);
    std::vector<std::optional<mobile::Decimal>> meses;
    for (const auto& row : mensuales)
        for (const auto& m : ZVTInforme::meses(*row)) meses.push_back(m);
    totalForAccum_ = {ZVPCalculos::total(meses)};
    informe_ = new ZVTInforme(mensuales, pdvKey_, this);

    const auto boton = [this](const QString& title, const QRect& frame) {
        auto* b = ZColorSelector::createFlatButton(view());
        b->setTitle(title);
        b->setGeometry(frame);
        kit::LayerStyle::of(b)->setBorder(1, Qt::black);
        b->setEnabled(puedeEditar());
        return b;
    };
    createLine_ = boton(kNuevaLinea, QRect(w - 215, 80, 100, 30));
    createLine_->addTarget([this](kit::Control*) { createNewItem(); }, kit::ControlEvent::TouchUpInside, this);
    volcado_ = boton(kVolcado, QRect(w - 190, 80, 180, 30));
    volcado_->setEnabled(true);
    volcado_->addTarget([this](kit::Control*) { showConfirmationForDumpData(); }, kit::ControlEvent::TouchUpInside, this);
    kit::ViewAnimation::setAlpha(volcado_, 0);
    volcado_->hide();
    deleteLine_ = boton(kEliminar, QRect(w - 110, 80, 100, 30));
    deleteLine_->addTarget([this](kit::Control*) { deleteItem(); }, kit::ControlEvent::TouchUpInside, this);
}

void ZVolumePotential::dismissView() {
    if (leaving_) return;
    leaving_ = true;
    sendCancelarCuadroMando(master_.get());
    dismissViewController(true);
}

void ZVolumePotential::changeViewSize(bool collapsed) {
    if (!propias_) return;
    QWidget* v = propias_->view();
    v->resize(v->width(), v->height() + (collapsed ? 120 : -120));
}

void ZVolumePotential::editDataAtPath(int row) {
    if (!puedeEditar()) return;
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(dProp_.size()), static_cast<int>(dComp_.size()));
    if (fila.indice < 0) return;
    sP_ = row;
    std::optional<mobile::Decimal> volumen;
    if (fila.propia) {
        selectedForUpdate_ = dProp_[static_cast<std::size_t>(fila.indice)];
        volumen = dProp_[static_cast<std::size_t>(fila.indice)]->VOL();
    } else {
        selectedForUpdate_ = dComp_[static_cast<std::size_t>(fila.indice)];
        volumen = dComp_[static_cast<std::size_t>(fila.indice)]->VOL();
    }
    auto* editor = new ZVPItem(viewStatus_, true, ZVPCalculos::textoEditor(volumen).value_or(QString()));
    editor->setDelegate(this);
    editor->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    editor->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    editor->setPreferredContentSize(QSize(400, 140));
    editor_ = editor;
    presentViewController(editor, true);
}

void ZVolumePotential::cancelSelectedPath() {
    if (propias_ && sP_) propias_->tableView()->deselectRowAtIndexPath({0, *sP_}, true);
}

void ZVolumePotential::createNewItem() {
    if (!puedeEditar()) return;
    // One editor at a time: a second press leaves the open one.
    if (createIt_) return;
    auto* editor = new ZVPItem(viewStatus_, this);
    editor->setDelegate(this);
    createIt_ = editor;
    QWidget* v = editor->view();
    v->setParent(view());
    v->setGeometry(1019, 50, 400, 536);
    v->show();
    v->raise();
    kit::ViewAnimation::animate(0.5, 0, kit::ViewAnimation::Curve::EaseOut,
                                [v] { kit::ViewAnimation::setFrame(v, QRect(619, 50, 400, 536)); });
}

void ZVolumePotential::cerrarEditor() {
    ZVPItem* editor = createIt_;
    createIt_ = nullptr;
    if (!editor) return;
    QPointer<ZVPItem> gone(editor);
    kit::ViewAnimation::animate(
        0.5, 0, kit::ViewAnimation::Curve::EaseOut, [editor] { kit::ViewAnimation::setAlpha(editor->view(), 0); },
        [gone](bool) {
            if (!gone) return;
            gone->view()->hide();
            gone->deleteLater();
        });
}

void ZVolumePotential::cancel() { cerrarEditor(); }

bool ZVolumePotential::propExiste(const Resultado& r) const {
    if (!r.data) return false;
    std::vector<ZVPLineas::Propia> lineas;
    for (const auto& l : dProp_) lineas.push_back({textoVP(l->CAT_PROP()), textoVP(l->TYPE())});
    return ZVPLineas::propExiste(lineas, textoVP(r.data->CATEGORY_ID()), r.tipo);
}

bool ZVolumePotential::compExiste(const Resultado& r) const {
    if (!r.dataF || !r.dataM) return false;
    std::vector<ZVPLineas::Competencia> lineas;
    for (const auto& l : dComp_) lineas.push_back({textoVP(l->CAT_COMP_FORMAT()), textoVP(l->CAT_COMP_MAT())});
    return ZVPLineas::compExiste(lineas, textoVP(r.dataF->CATEGORY_ID()), textoVP(r.dataM->CATEGORY_ID()));
}

std::optional<QString> ZVolumePotential::createItem(const Resultado& r) {
    const bool competencia = r.tipo == ZVPLineas::kmCompetencia;
    if (competencia ? (!r.dataF || !r.dataM) : !r.data) return ZVPLineas::kFaltanCampos;
    if (competencia ? compExiste(r) : propExiste(r)) return ZVPLineas::kLineaExiste;
    cerrarEditor();
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString());
    const mobile::Decimal volumen = ZVPCalculos::leerVolumen(r.volumen).value_or(mobile::Decimal());
    if (competencia) {
        auto line = SUP_MIRVOPDV_VOL_POT_COMP::getInstance();
        line->setPDV_KEY(pdvKey_.toStdString());
        if (root) line->setPDV1(root);
        line->setVOL(volumen);
        line->setCAT_COMP_FORMAT(r.dataF->CATEGORY_ID());
        line->setCAT_COMP_MAT(r.dataM->CATEGORY_ID());
        line->CREATE_PDV_VOLPOT_COMP();
    } else {
        auto line = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
        line->setPDV_KEY(pdvKey_.toStdString());
        if (root) line->setPDV1(root);
        line->setTYPE(ZVPLineas::tipoNuevo(r.tipo).toStdString());
        line->setVOL(volumen);
        line->setCAT_PROP(r.data->CATEGORY_ID());
        line->CREATE_PDV_VOLPOT_OWN();
    }
    refrescarLineas();
    return std::nullopt;
}

namespace {

template <class Line>
void escribirVolumen(Line& line, const mobile::Decimal& volumen, void (Line::*update)()) {
    line.clearRelationshipObjects();
    line.setVOL(volumen);
    try {
        // A line with a change still to send carries the new volume in that change.
        if (line.isPending())
            line.updateCore();
        else
            (line.*update)();
    } catch (const std::exception& e) {
        MLOG_INFO("Error %@", e.what());
    }
}

}  // namespace

void ZVolumePotential::updateItem(const QString& text) {
    const mobile::Decimal volumen = ZVPCalculos::leerVolumen(text).value_or(mobile::Decimal());
    if (auto own = std::dynamic_pointer_cast<SUP_MIRVOPDV_VOL_POT_OWN>(selectedForUpdate_))
        escribirVolumen(*own, volumen, &SUP_MIRVOPDV_VOL_POT_OWN::UPDATE_PDV_VOLPOT_OWN);
    else if (auto comp = std::dynamic_pointer_cast<SUP_MIRVOPDV_VOL_POT_COMP>(selectedForUpdate_))
        escribirVolumen(*comp, volumen, &SUP_MIRVOPDV_VOL_POT_COMP::UPDATE_PDV_VOLPOT_COMP);
    refrescarLineas();
    selectedForUpdate_.reset();
}

namespace {

template <class Line>
void borrar(Line& line, void (Line::*operation)()) {
    switch (ZVPLineas::borrado(line.isPending(), line.pendingChange(), line.isDeleted())) {
        case ZVPLineas::Borrado::Operacion:
            (line.*operation)();
            break;
        case ZVPLineas::Borrado::Cancelar:
            line.cancelPending();
            break;
        case ZVPLineas::Borrado::Nada:
            break;
    }
}

}  // namespace

void ZVolumePotential::deleteFor(const std::vector<int>& rows) {
    const auto destinos = ZVPLineas::destinosBorrado(rows, static_cast<int>(dProp_.size()), static_cast<int>(dComp_.size()));
    try {
        for (const auto& d : destinos) {
            if (d.indice < 0) continue;
            if (d.propia) {
                auto it = dProp_.begin() + d.indice;
                borrar(**it, &SUP_MIRVOPDV_VOL_POT_OWN::DELETE_PDV_VOLPOT_OWN);
                dProp_.erase(it);
            } else {
                auto it = dComp_.begin() + d.indice;
                borrar(**it, &SUP_MIRVOPDV_VOL_POT_COMP::DELETE_PDV_VOLPOT_COMP);
                dComp_.erase(it);
            }
        }
    } catch (const std::exception& e) {
        MLOG_INFO("Excepción al borrar volumen potencial,%@", e.what());
    }
    if (propias_) {
        propias_->setSelectedPath(std::nullopt);
        propias_->updateData(dProp_, dComp_);
    }
    if (totals_) totals_->updateTotals(totales());
}

void ZVolumePotential::refrescarLineas() {
    if (auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString())) root->clearRelationshipObjects();
    createDataForContainer();
    if (propias_) propias_->updateData(dProp_, dComp_);
    if (totals_) totals_->updateTotals(totales());
}

void ZVolumePotential::viewDidDisappear(bool animated) {
    kit::ViewController::viewDidDisappear(animated);
    if (diagnosed_) return;
    diagnosed_ = true;
    sendInBackground();
}

void ZVolumePotential::sendInBackground() {
    const bool online = AppServices::shared().connected() && ZNetworkUtils::checkNetwork();
    PackageDataWorker::start("de las operaciones de volumen potencial", [online] {
        const std::string raya(59, '-');
        if (!online) {
            MLOG_INFO("%@", raya);
            MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
            return;
        }
        try {
            const auto n = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().size();
            MLOG_INFO("%@", raya);
            if (n > 0)
                MLOG_INFO("Hay %@ operaciones VOL_OWN pendientes de enviar al middleware.", n);
            else
                MLOG_INFO("No hay operaciones VOL_OWN pendientes.");
        } catch (const std::exception& e) {
            MLOG_INFO("Error al enviar las peticiones pendientes de VOL_OWN: %@", e.what());
        }
        try {
            const auto n = SUP_MIRVOPDV_VOL_POT_COMP::getPendingObjects().size();
            MLOG_INFO("%@", raya);
            if (n > 0)
                MLOG_INFO("Hay %@ operaciones VOL_COMP pendientes de enviar al middleware.", n);
            else
                MLOG_INFO("No hay operaciones VOL_COMP pendientes.");
        } catch (const std::exception& e) {
            MLOG_INFO("Error al enviar las peticiones pendientes de VOL_COMP: %@", e.what());
        }
    });
}

void ZVolumePotential::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    if (leavingStepsDone_) return;
    leavingStepsDone_ = true;
    // The opener recorded the screen and the modal status; both go with it.
    ZSettingController::removeLastController();
    ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
}

void ZVolumePotential::deleteItem() {
    if (!propias_ || viewStatus_ != 0) return;
    kit::TableView* table = propias_->tableView();
    if (dProp_.empty() && dComp_.empty()) {
        kit::AlertView(QStringLiteral("Mensaje"), QStringLiteral("No hay líneas para eliminar"), nullptr,
                       QStringLiteral("Aceptar"))
            .show();
        return;
    }
    if (table->isEditing()) {
        const auto& marked = propias_->selectedPath();
        const auto n = marked ? marked->size() : 0u;
        kit::AlertView(QStringLiteral("Mensaje"), QStringLiteral("Se eliminarán %1 elementos").arg(n), this,
                       QStringLiteral("Cancelar"), {QStringLiteral("Aceptar")})
            .show();
        return;
    }
    table->setAllowsMultipleSelectionDuringEditing(true);
    const int w = view()->width();
    cancelLine_ = ZColorSelector::createFlatButton(view());
    cancelLine_->setTitle(QStringLiteral("Cancelar"));
    cancelLine_->setGeometry(w - 110, 80, 100, 30);
    cancelLine_->addTarget([this](kit::Control*) { cancelDeleteItem(); }, kit::ControlEvent::TouchUpInside, this);
    cancelLine_->show();
    table->setEditing(true, true);
    table->reloadData();
    deleteLine_->setTitle(QStringLiteral("Borrar Selección"));
    createLine_->move(createLine_->x() - 155, createLine_->y());
    deleteLine_->setGeometry(deleteLine_->x() - 155, deleteLine_->y(), 150, deleteLine_->height());
}

void ZVolumePotential::cancelDeleteItem() {
    if (!propias_ || !cancelLine_ || viewStatus_ != 0) return;
    kit::TableView* table = propias_->tableView();
    table->setEditing(false, true);
    table->reloadData();
    deleteLine_->setTitle(kEliminar);
    cancelLine_->deleteLater();
    cancelLine_ = nullptr;
    createLine_->move(createLine_->x() + 155, createLine_->y());
    deleteLine_->setGeometry(deleteLine_->x() + 155, deleteLine_->y(), 100, deleteLine_->height());
    propias_->setSelectedPath(std::nullopt);
}

void ZVolumePotential::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() == kAlertaVolcado) {
        if (index == 1) dumpData();
        return;
    }
    if (viewStatus_ != 0 || !propias_ || (index != 0 && index != 1)) return;
    std::vector<int> rows;
    if (index == 1 && propias_->selectedPath())
        for (const auto& ip : *propias_->selectedPath()) rows.push_back(ip.row);
    cancelDeleteItem();
    if (index == 1) deleteFor(rows);
}

// --- Tabs ------------------------------------------------------------------------------------------------------

void ZVolumePotential::changeDataView() {
    if (!puedeEditar() || !propias_ || !informe_ || !totals_) return;
    QWidget* lineas = propias_->view();
    QWidget* informe = informe_->view();
    const bool aInforme = viewStatus_ == 0;
    viewStatus_ = aInforme ? 1 : 0;
    rightButton_->setTitle(aInforme ? kTitulo : kInforme);
    QList<QPointer<QWidget>> botones = {createLine_, deleteLine_};
    if (cancelLine_) botones << cancelLine_;
    using Anim = kit::ViewAnimation;
    QWidget* totalsView = totals_->view();
    const int desplazamiento = aInforme ? 90 : -90;
    if (aInforme) {
        informe->setParent(view());
        informe->setGeometry(10, 100, view()->width() - 20, view()->height() - 200);
        Anim::setAlpha(informe, 0);
        informe->show();
        informe->lower();
        Anim::animate(
            0.5, 0, Anim::Curve::EaseOut,
            [botones, lineas] {
                for (const auto& b : botones)
                    if (b) Anim::setAlpha(b, 0);
                Anim::setAlpha(lineas, 0);
            },
            [this, botones, lineas, informe](bool) {
                for (const auto& b : botones)
                    if (b) b->hide();
                lineas->hide();
                volcado_->show();
                Anim::animate(0.5, 0, Anim::Curve::EaseOut, [this, informe] {
                    Anim::setAlpha(informe, 1);
                    Anim::setAlpha(volcado_, 1);
                });
            });
        totals_->updateTotals(totalForAccum_);
    } else {
        for (const auto& b : botones)
            if (b) b->show();
        Anim::animate(
            0.5, 0, Anim::Curve::EaseOut,
            [this, botones, informe] {
                Anim::setAlpha(informe, 0);
                Anim::setAlpha(volcado_, 0);
                for (const auto& b : botones)
                    if (b) Anim::setAlpha(b, 1);
            },
            [this, lineas, informe](bool) {
                informe->hide();
                volcado_->hide();
                lineas->show();
                Anim::animate(0.5, 0, Anim::Curve::EaseOut, [lineas] { Anim::setAlpha(lineas, 1); });
            });
        totals_->updateTotals(totales());
    }
    // A collapsed totals panel stays where it is.
    if (!totals_->isOpen()) {
        const QRect to = totalsView->geometry().translated(0, desplazamiento);
        Anim::animate(0.5, 0, Anim::Curve::EaseOut, [totalsView, to] { Anim::setFrame(totalsView, to); });
    }
}

// --- Dump ------------------------------------------------------------------------------------------------------

void ZVolumePotential::showConfirmationForDumpData() {
    kit::AlertView alert(
        QStringLiteral("Mensaje"),
        QStringLiteral("Está seguro de realizar el volcado de los datos. Se modificarán los valores ya existentes"), this,
        QStringLiteral("Cancelar"), {QStringLiteral("Aceptar")});
    alert.setTag(kAlertaVolcado);
    alert.show();
}

namespace {

// What the dump does with the category's billed line (the first own line of type "1", pending deletion included).
void volcarCategoria(const std::shared_ptr<SUP_MIRVOPDV>& root, const std::string& pdvKey, const std::string& category,
                     std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN> line, const mobile::Decimal& suma) {
    // A second look only after a deletion was taken back.
    for (int paso = 0; paso < 2; ++paso) {
        const bool igual = line && line->VOL() && *line->VOL() == suma;
        switch (ZVPLineas::volcado(line != nullptr, line && borrada(*line), igual, line && line->isPending())) {
            case ZVPLineas::Volcado::Crear: {
                auto nueva = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
                nueva->setPDV_KEY(pdvKey);
                nueva->setPDV1(root);
                nueva->setTYPE("1");
                nueva->setVOL(suma);
                nueva->setCAT_PROP(category);
                nueva->CREATE_PDV_VOLPOT_OWN();
                return;
            }
            case ZVPLineas::Volcado::Restaurar:
                if (paso > 0) return;
                line->cancelPending();
                line = SUP_MIRVOPDV_VOL_POT_OWN::find(line->surrogateKey());
                continue;
            case ZVPLineas::Volcado::Nada:
                return;
            case ZVPLineas::Volcado::EnCambio:
                line->setVOL(suma);
                line->updateCore();
                return;
            case ZVPLineas::Volcado::Actualizar:
                line->setVOL(suma);
                try {
                    line->UPDATE_PDV_VOLPOT_OWN();
                } catch (const std::exception& e) {
                    MLOG_INFO("Error %@", e.what());
                }
                return;
        }
    }
}

}  // namespace

void ZVolumePotential::dumpData() {
    if (auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString())) {
        root->clearRelationshipObjects();
        // One line per category with the year of all its rows, as the report totals it; a row without a
        // category names no line.
        std::vector<std::pair<std::string, mobile::Decimal>> sumas;
        std::map<std::string, std::size_t> posicion;
        for (const auto& fila : root->PDVVOLCATACUMs()) {
            const std::string& categoria = fila->CATEGORY_ID();
            if (categoria.empty()) continue;
            auto [at, nueva] = posicion.emplace(categoria, sumas.size());
            if (nueva) sumas.emplace_back(categoria, mobile::Decimal());
            for (const auto& m : ZVTInforme::meses(*fila))
                if (m) sumas[at->second].second += *m;
        }
        // The billed lines are read once; each category has at most one row in `sumas`.
        std::map<std::string, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN>> facturadas;
        for (const auto& line : root->PDVVOLPOTOWNs())
            if (line->TYPE() == "1") facturadas.emplace(line->CAT_PROP(), line);
        for (const auto& [categoria, suma] : sumas) {
            const auto it = facturadas.find(categoria);
            volcarCategoria(root, pdvKey_.toStdString(), categoria, it == facturadas.end() ? nullptr : it->second, suma);
        }
    }
    refrescarLineas();
    if (viewStatus_ == 1) changeDataView();
}
