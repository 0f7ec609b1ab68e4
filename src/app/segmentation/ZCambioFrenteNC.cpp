#include "app/segmentation/ZCambioFrenteNC.h"

#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "app/common/RowOrder.h"
#include "app/common/Utils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZCambioFrenteVistas.h"
#include "app/segmentation/ZFrenteSegmentationNCRules.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <array>

namespace zcambiofrentenc_detail {

// The fronts of the kind above the classifications; one row of each is chosen.
enum class Seccion { Frentes, Clasificaciones };
constexpr std::array kSecciones{Seccion::Frentes, Seccion::Clasificaciones};
constexpr int kFrentes = rows::indexOf(kSecciones, Seccion::Frentes);
constexpr int kClasificaciones = rows::indexOf(kSecciones, Seccion::Clasificaciones);

}  // namespace zcambiofrentenc_detail

namespace zcfnc = zcambiofrentenc_detail;

ZCambioFrenteNC::ZCambioFrenteNC(int tipo, const std::optional<QString>& codFrente, const std::optional<QString>& codOPB,
                                 QObject* parent)
    : kit::ViewController(parent), tipoFrente_(tipo) {
    if (codFrente && !codFrente->isEmpty()) {
        isNew_ = false;
        codigoFrente_ = *codFrente;
        codigoOPB_ = codOPB.value_or(QString());
    }
    obtenerDatosPosibles();
}

ZCambioFrenteNC::~ZCambioFrenteNC() = default;

QString ZCambioFrenteNC::titulo(int tipo) {
    switch (tipo) {
        case ZFrenteSegmentationNCRules::kVino:
            return QStringLiteral("Cambio de Frente NC: VINO");
        case ZFrenteSegmentationNCRules::kCafe:
            return QStringLiteral("Cambio de Frente NC: CAFE");
        default:
            return QStringLiteral("Cambio de Frente NC: INDIRECTO");
    }
}

// Both sections' rows, read once with the screen: drawing a row reads nothing.
void ZCambioFrenteNC::obtenerDatosPosibles() {
    frentes_ = Utils::getFrentesNC(tipoFrente_);
    clasificaciones_ = SUP_JOQ00VAL_CLASIF_NC::findAll();
}

void ZCambioFrenteNC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QPointer<ZCambioFrenteNC> self(this);
    kit::BarButtonItem* cerrar = nullptr;
    cabecera_ = ZCambioFrenteVistas::barraTitulo(
        view(), titulo(tipoFrente_),
        [self] {
            if (self) self->cerrarVista();
        },
        &cerrar);
    cerrar_ = cerrar;
    // The table ends above "Confirmar" and scrolls: at its full 675 points it ran out of the 620-point sheet, and
    // the rows under the button or past the sheet's edge could not be reached.
    auto* table = new kit::TableView(QRect(10, 55, 520, 512), kit::TableViewStyle::Plain, view());
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorColor(Qt::transparent);
    table->setScrollEnabled(true);
    table->setAllowsMultipleSelection(false);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    contenedor_ = table;
    table->reloadData();
    preseleccionar();

    confirmar_ = ZColorSelector::createFlatButton(view());
    confirmar_->setTitle(ZCambioFrenteVistas::kConfirmar);
    confirmar_->setGeometry(150, 572, 250, 40);
    confirmar_->addTarget(
        [self](kit::Control*) {
            if (self) self->cambiarFrente();
        },
        kit::ControlEvent::TouchUpInside, this);
    confirmar_->show();
    confirmar_->setEnabled(ZFrenteSegmentationNCRules::confirmarAlAbrir(codigoFrente_, frenteSeleccionado_, opbSeleccionado_));
    ZCambioFrenteVistas::fondo(view());
}

// The current codes' rows come up chosen, each the section's last choice.
void ZCambioFrenteNC::preseleccionar() {
    if (!codigoFrente_.isEmpty()) {
        for (int i = 0; i < static_cast<int>(frentes_.size()); ++i) {
            if (!frentes_[i] || QString::fromStdString(frentes_[i]->FRENTE()) != codigoFrente_) continue;
            const kit::IndexPath ip{zcfnc::kFrentes, i};
            contenedor_->selectRowAtIndexPath(ip, true, kit::TableViewScrollPosition::Middle);
            frenteSeleccionado_ = true;
            selFilaFrente_ = oldFilaFrente_ = ip;
        }
    }
    if (!codigoOPB_.isEmpty()) {
        const auto& values = clasificaciones_;
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            if (!values[i] || QString::fromStdString(values[i]->CLASIFICACION()) != codigoOPB_) continue;
            const kit::IndexPath ip{zcfnc::kClasificaciones, i};
            contenedor_->selectRowAtIndexPath(ip, true, kit::TableViewScrollPosition::Middle);
            opbSeleccionado_ = true;
            selFilaBOP_ = oldFilaBOP_ = ip;
        }
    }
}

void ZCambioFrenteNC::actualizarBoton() {
    if (confirmar_) confirmar_->setEnabled(frenteSeleccionado_ && opbSeleccionado_);
}

void ZCambioFrenteNC::cambiarFrente() {
    // Both sections must have a chosen row: a current code without its row leaves nothing to hand over.
    if (!frenteSeleccionado_ || !opbSeleccionado_ || !selFilaFrente_ || !selFilaBOP_) return;
    const int f = selFilaFrente_->row, o = selFilaBOP_->row;
    const auto& values = clasificaciones_;
    if (f < 0 || f >= static_cast<int>(frentes_.size()) || o < 0 || o >= static_cast<int>(values.size())) return;
    const auto frente = frentes_[f];
    const QString codigo = QString::fromStdString(values[o]->CLASIFICACION());
    if (auto* d = delegado_.get()) d->cambiarFrente(frente, codigo, isNew_);
    cerrarVista();
}

void ZCambioFrenteNC::cerrarVista() { dismissViewController(true); }

int ZCambioFrenteNC::numberOfSections(kit::TableView*) { return rows::count(zcfnc::kSecciones); }

int ZCambioFrenteNC::numberOfRowsInSection(kit::TableView*, int section) {
    const auto shown = rows::at(zcfnc::kSecciones, section);
    if (shown == zcfnc::Seccion::Frentes) return static_cast<int>(frentes_.size());
    if (shown == zcfnc::Seccion::Clasificaciones) return static_cast<int>(clasificaciones_.size());
    return 0;
}

kit::TableViewCell* ZCambioFrenteNC::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    ZCambioFrenteVistas::estiloCelda(cell);
    QString text;
    const auto shown = rows::at(zcfnc::kSecciones, ip.section);
    if (shown == zcfnc::Seccion::Frentes && ip.row < static_cast<int>(frentes_.size()) && frentes_[ip.row]) {
        text = QString::fromStdString(frentes_[ip.row]->DESCRI());
    } else if (shown == zcfnc::Seccion::Clasificaciones) {
        const auto& values = clasificaciones_;
        if (ip.row < static_cast<int>(values.size()) && values[ip.row])
            text = QString::fromStdString(values[ip.row]->DESCRIPCION());
    }
    cell->textLabel()->setText(text);
    cell->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return cell;
}

int ZCambioFrenteNC::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 50; }

int ZCambioFrenteNC::heightForHeaderInSection(kit::TableView*, int section) {
    const auto shown = rows::at(zcfnc::kSecciones, section);
    if (shown == zcfnc::Seccion::Frentes) return 40;
    if (shown == zcfnc::Seccion::Clasificaciones) return 70;
    return 0;
}

QWidget* ZCambioFrenteNC::viewForHeaderInSection(kit::TableView*, int section) {
    const auto shown = rows::at(zcfnc::kSecciones, section);
    if (shown == zcfnc::Seccion::Frentes) return ZCambioFrenteVistas::cabeceraSeccion(kFrente, 40, 5);
    if (shown == zcfnc::Seccion::Clasificaciones) return ZCambioFrenteVistas::cabeceraSeccion(kOPB, 70, 30);
    return nullptr;
}

std::optional<kit::IndexPath> ZCambioFrenteNC::willSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    if (rows::at(zcfnc::kSecciones, ip.section) == zcfnc::Seccion::Frentes) {
        frenteSeleccionado_ = true;
        selFilaFrente_ = ip;
    } else {
        opbSeleccionado_ = true;
        selFilaBOP_ = ip;
    }
    actualizarBoton();
    return ip;
}

void ZCambioFrenteNC::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    auto& old = rows::at(zcfnc::kSecciones, ip.section) == zcfnc::Seccion::Frentes ? oldFilaFrente_ : oldFilaBOP_;
    // One row per section: the earlier choice is released; a release by the screen changes no flag.
    if (old && old->row != ip.row) table->deselectRowAtIndexPath(*old, true);
    old = ip;
}

std::optional<kit::IndexPath> ZCambioFrenteNC::willDeselectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    if (rows::at(zcfnc::kSecciones, ip.section) == zcfnc::Seccion::Frentes)
        frenteSeleccionado_ = false;
    else
        opbSeleccionado_ = false;
    actualizarBoton();
    return ip;
}

kit::TableViewCellEditingStyle ZCambioFrenteNC::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}
