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
#include "app/segmentation/ZVPOrden.h"
#include "app/settings/ZSettingController.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"

#include <map>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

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
    return QStringLiteral("Volumen Potencial para %1").arg(q(*name));
}

void ZVolumePotential::createDataForContainer() {
    dProp_.clear();
    dComp_.clear();
    auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString());
    if (!root) return;
    // Each category list is read once for the whole build.
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST>> own;
    for (const auto& r : SUP_MIRVOCATHIER_OWN_CUST::findAll()) own[q(r->CATEGORY_ID())] = r;
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_COMP_MAT_CUST>> material;
    for (const auto& r : SUP_MIRVOCATHIER_COMP_MAT_CUST::findAll()) material[q(r->CATEGORY_ID())] = r;
    std::map<QString, std::shared_ptr<SUP_MIRVOCATHIER_COMP_FORMAT_CUST>> format;
    for (const auto& r : SUP_MIRVOCATHIER_COMP_FORMAT_CUST::findAll()) format[q(r->CATEGORY_ID())] = r;

    std::map<std::int64_t, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN>> ownLines;
    std::vector<ZProp> facturadas, otras;
    for (const auto& line : root->PDVVOLPOTOWNs()) {
        ZProp row{line->surrogateKey(), q(line->CAT_PROP()), {}, {}, {}};
        if (auto it = own.find(row.categoryId); it != own.end())
            row = {row.key, row.categoryId, q(it->second->CONTAINER()), q(it->second->SEGMENT()), q(it->second->MARK())};
        ownLines[row.key] = line;
        (ZVPCalculos::tipoLinea(q(line->TYPE())) == ZVPCalculos::kFacturado ? facturadas : otras).push_back(row);
    }
    for (std::int64_t key : ZVPOrden::ordenPropias(facturadas, otras)) {
        const auto& line = ownLines[key];
        if (!borrada(*line) && !line->CAT_PROP().empty()) dProp_.push_back(line);
    }

    std::map<std::int64_t, std::shared_ptr<SUP_MIRVOPDV_VOL_POT_COMP>> compLines;
    std::vector<ZComp> comp;
    for (const auto& line : root->PDVVOLPOTCOMPs()) {
        ZComp row{line->surrogateKey(), {}, {}, {}};
        if (auto it = format.find(q(line->CAT_COMP_FORMAT())); it != format.end()) row.container = q(it->second->CONTAINER());
        if (auto it = material.find(q(line->CAT_COMP_MAT())); it != material.end()) {
            row.segment = q(it->second->SEGMENT());
            row.mark = q(it->second->MARK());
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
        // Creating and deleting lines come with the line editor; until then the buttons stay off.
        b->setEnabled(false);
        return b;
    };
    createLine_ = boton(kNuevaLinea, QRect(w - 215, 80, 100, 30));
    deleteLine_ = boton(kEliminar, QRect(w - 110, 80, 100, 30));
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
    // The line editor is not on the device yet: the row only stays selected until it is deselected here.
    if (propias_) propias_->tableView()->deselectRowAtIndexPath({0, row}, true);
}

void ZVolumePotential::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    if (leavingStepsDone_) return;
    leavingStepsDone_ = true;
    // The opener recorded the screen and the modal status; both go with it.
    ZSettingController::removeLastController();
    ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
}
