#include "app/segmentation/ZVolumePotential.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVPOrden.h"
#include "app/settings/ZSettingController.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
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
            row = {row.key, row.categoryId, textoVP(it->second->CONTAINER()), textoVP(it->second->SEGMENT()), textoVP(it->second->MARK())};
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
        if (auto it = format.find(textoVP(line->CAT_COMP_FORMAT())); it != format.end()) row.container = textoVP(it->second->CONTAINER());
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
    auto* informe = new kit::BarButtonItem(kInforme, kit::BarButtonItem::Style::Bordered, [] {});
    // The monthly report tab is not on the device yet: the button stays off.
    informe->setEnabled(false);
    item->setRightBarButtonItem(informe);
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

    const auto boton = [this](const QString& title, const QRect& frame) {
        auto* b = ZColorSelector::createFlatButton(view());
        b->setTitle(title);
        b->setGeometry(frame);
        kit::LayerStyle::of(b)->setBorder(1, Qt::black);
        b->setEnabled(puedeEditar());
        return b;
    };
    createLine_ = boton(kNuevaLinea, QRect(w - 215, 80, 100, 30));
    // New lines are chosen in the line editor, which is not on the device yet.
    createLine_->setEnabled(false);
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
    if (fila.propia) selectedForUpdate_ = dProp_[static_cast<std::size_t>(fila.indice)];
    else selectedForUpdate_ = dComp_[static_cast<std::size_t>(fila.indice)];
    // The line editor is not on the device yet: the row is deselected at once, as when the editor is cancelled.
    if (propias_) propias_->tableView()->deselectRowAtIndexPath({0, row}, true);
}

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
        if (line.isPending()) line.updateCore();
        else (line.*update)();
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
    case ZVPLineas::Borrado::Operacion: (line.*operation)(); break;
    case ZVPLineas::Borrado::Cancelar: line.cancelPending(); break;
    case ZVPLineas::Borrado::Nada: break;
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

void ZVolumePotential::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    if (leavingStepsDone_) return;
    leavingStepsDone_ = true;
    // The opener recorded the screen and the modal status; both go with it.
    ZSettingController::removeLastController();
    ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
}

void ZVolumePotential::deleteItem() {
    if (!propias_) return;
    kit::TableView* table = propias_->tableView();
    if (dProp_.empty() && dComp_.empty()) {
        kit::AlertView(QStringLiteral("Mensaje"), QStringLiteral("No hay líneas para eliminar"), nullptr, QStringLiteral("Aceptar")).show();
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
    if (!propias_ || !cancelLine_) return;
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

void ZVolumePotential::clickedButtonAtIndex(kit::AlertView&, int index) {
    if (!propias_ || (index != 0 && index != 1)) return;
    std::vector<int> rows;
    if (index == 1 && propias_->selectedPath())
        for (const auto& ip : *propias_->selectedPath()) rows.push_back(ip.row);
    cancelDeleteItem();
    if (index == 1) deleteFor(rows);
}
