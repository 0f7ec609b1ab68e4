/*
 * Turns one AccionCabecera, held by value, into a table of titled sections and text rows. Which
 * sections exist and how many rows they have is asked of AccionReglas with the current number of
 * channels, so seccionEn has to translate a section index before it is used. Cells go through
 * celdaParaFila, which picks the field, and celda, which styles it. mostrar replaces the data as a
 * whole and redraws.
 */
#include "app/actions/ZCabeceraAccion.h"

#include "app/actions/AccionReglas.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

#include <algorithm>
#include <utility>

ZCabeceraAccion::ZCabeceraAccion(kit::TableViewStyle style, AccionCabecera accion, QObject* parent)
    : kit::TableViewController(style, parent), accion_(std::move(accion)) {}

void ZCabeceraAccion::mostrar(AccionCabecera accion) {
    accion_ = std::move(accion);
    // Before the view is loaded it is enough to store the action, as the cells read accion_ when
    // they are built.
    if (isViewLoaded()) tableView()->reloadDataInPlace();
}

void ZCabeceraAccion::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget());
    // Its rows run below the height the detail gives it: the quota is reached by scrolling the header.
    tableView()->setScrollEnabled(true);
}

std::optional<AccionReglas::SeccionCabecera> ZCabeceraAccion::seccionEn(int section) const {
    // The list of sections is worked out on each call, so the same index can stand for another
    // section after mostrar brings an action with or without channels.
    return rows::at(AccionReglas::seccionesCabecera(canales()), section);
}

int ZCabeceraAccion::numberOfSections(kit::TableView*) { return rows::count(AccionReglas::seccionesCabecera(canales())); }

int ZCabeceraAccion::numberOfRowsInSection(kit::TableView*, int section) {
    const auto seccion = seccionEn(section);
    // An index without a section has no rows.
    return seccion ? AccionReglas::filasCabecera(canales(), *seccion) : 0;
}

int ZCabeceraAccion::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AccionReglas::kAlturaFilaCabecera; }

int ZCabeceraAccion::heightForHeaderInSection(kit::TableView*, int) { return AccionReglas::kAlturaTituloCabecera; }

int ZCabeceraAccion::heightForFooterInSection(kit::TableView*, int) { return AccionReglas::kPieCabecera; }

QWidget* ZCabeceraAccion::viewForHeaderInSection(kit::TableView*, int section) {
    const auto seccion = seccionEn(section);
    auto* header = new CustomFlatHeader();
    header->titleLabel()->setText(seccion ? AccionReglas::tituloCabecera(*seccion, accion_.descripcion) : QString());
    return header;
}

kit::TableViewCell* ZCabeceraAccion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return celdaParaFila(indexPath);
}

kit::RowKey ZCabeceraAccion::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    using Seccion = AccionReglas::SeccionCabecera;
    const auto seccion = seccionEn(indexPath.section);
    if (!seccion) return {};
    // The action's own fields are named by where they stand; a channel by its code, as the action lists it.
    if (*seccion == Seccion::Canales) return accion_.clavesCanales.value(indexPath.row);
    // The key uses the section's own value, not its index in the table, so it stays the same when
    // the channel section comes or goes. It also leaves out the text, so a row whose value changed
    // is still the same row.
    return QStringLiteral("%1/%2").arg(static_cast<int>(*seccion)).arg(indexPath.row);
}

void ZCabeceraAccion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
}

kit::TableViewCell* ZCabeceraAccion::celda(const QString& identificador, const QString& texto, const QString& detalle) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, identificador);
    cell->textLabel()->setText(texto);
    cell->detailTextLabel()->setText(detalle);
    // Without a delegate the header is drawn as in the detail, with size 18 instead of 15.
    const bool esDetalle = !delegado_ || delegado_->esDetalle();
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(esDetalle ? 18 : 15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
    return cell;
}

kit::TableViewCell* ZCabeceraAccion::celdaParaFila(const kit::IndexPath& indexPath) {
    const AccionCabecera& a = accion_;
    using Seccion = AccionReglas::SeccionCabecera;
    // An index outside the sections is treated as the quota, so a cell is returned for every path.
    switch (seccionEn(indexPath.section).value_or(Seccion::Cupo)) {
        case Seccion::Accion: {
            using Fila = AccionReglas::FilaAccion;
            // A row outside the list falls back to the plan name.
            switch (rows::at(AccionReglas::kFilasAccion, indexPath.row).value_or(Fila::NombrePlan)) {
                case Fila::Tipo:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Tipo Acción"), a.tipo);
                case Fila::FechaInicio:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Fecha Inicio"), a.fechaInicio);
                case Fila::FechaFin:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Fecha Fin"), a.fechaFin);
                case Fila::Estatus:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Estatus"), a.estatus);
                case Fila::NombrePlan:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Nombre Plan"), a.nombrePlan);
            }
            break;
        }
        case Seccion::Objetivo: {
            using Fila = AccionReglas::FilaObjetivo;
            // A row outside the list compares unequal to DetalleTipo and is drawn as the
            // objective.
            if (rows::at(AccionReglas::kFilasObjetivo, indexPath.row) == Fila::DetalleTipo)
                return celda(QStringLiteral("OBJETIVO"), QStringLiteral("Detalle Tipo"), a.detalleTipo);
            return celda(QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo"), a.objetivo);
        }
        case Seccion::Canales:
            // value() gives an empty text for a row beyond the channels instead of reading out of
            // bounds.
            return celda(QStringLiteral("ORIGENES"), a.canales.value(indexPath.row), QString());
        case Seccion::Cupo:
            // The quota is drawn by the shared return after the switch, which also serves as the
            // way out for the other cases.
            break;
    }
    return celdaParaCupo(indexPath.row);
}

kit::TableViewCell* ZCabeceraAccion::celdaParaCupo(int fila) {
    // The texts stand in the order of accion_.cupo: entry i names amount i, so both have to be
    // changed together.
    static const QString kTextos[] = {QStringLiteral("Planificado"), QStringLiteral("Disponible"), QStringLiteral("Asignado"),
                                      QStringLiteral("Implementado"), QStringLiteral("Coste")};
    // The row is brought into range before it indexes both arrays: -1 draws "Planificado", and a
    // row past the end draws the last one.
    const int i = std::clamp(fila, 0, AccionReglas::kFilasCupo - 1);
    return celda(QStringLiteral("CUPOS"), kTextos[i], accion_.cupo[static_cast<std::size_t>(i)]);
}
