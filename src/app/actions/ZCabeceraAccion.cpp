#include "app/actions/ZCabeceraAccion.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/quotas/ZControlCupo.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"

#include <QDate>
#include <QLocale>

ZCabeceraAccion::ZCabeceraAccion(kit::TableViewStyle style, const std::optional<QString>& claveAccion, QObject* parent)
    : kit::TableViewController(style, parent), claveAccion_(claveAccion) {
    if (claveAccion_) {
        try {
            accion_ = SUP_CMKTACTION::findByPrimaryKey(claveAccion_->toStdString());
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo leer la accion %@: %@", claveAccion_->toStdString(), e.what());
        }
    }
}

void ZCabeceraAccion::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget());
    // Its rows run below the height the detail gives it: the quota is reached by scrolling the header.
    tableView()->setScrollEnabled(true);
}

QString ZCabeceraAccion::formatoFechasCon(const QString& formato, const std::optional<mobile::Date>& fecha) {
    if (!fecha) return {};
    return QLocale::system().toString(QDate(fecha->year(), fecha->month(), fecha->day()), formato);
}

int ZCabeceraAccion::canales() {
    auto* d = delegado_.get();
    return d ? static_cast<int>(d->canalHoreca().size()) : 0;
}

std::optional<AccionReglas::SeccionCabecera> ZCabeceraAccion::seccionEn(int section) {
    return rows::at(AccionReglas::seccionesCabecera(canales()), section);
}

int ZCabeceraAccion::numberOfSections(kit::TableView*) { return rows::count(AccionReglas::seccionesCabecera(canales())); }

int ZCabeceraAccion::numberOfRowsInSection(kit::TableView*, int section) {
    const auto seccion = seccionEn(section);
    return seccion ? AccionReglas::filasCabecera(canales(), *seccion) : 0;
}

int ZCabeceraAccion::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AccionReglas::kAlturaFilaCabecera; }

int ZCabeceraAccion::heightForHeaderInSection(kit::TableView*, int) { return AccionReglas::kAlturaTituloCabecera; }

int ZCabeceraAccion::heightForFooterInSection(kit::TableView*, int) { return AccionReglas::kPieCabecera; }

QWidget* ZCabeceraAccion::viewForHeaderInSection(kit::TableView*, int section) {
    const auto seccion = seccionEn(section);
    QString descripcion;
    if (seccion == AccionReglas::SeccionCabecera::Accion && claveAccion_) {
        const auto accion = SUP_CMKTACTION::findByPrimaryKey(claveAccion_->toStdString());
        if (accion) descripcion = textOf(accion->DESCRIPTION());
    }
    auto* header = new CustomFlatHeader();
    header->titleLabel()->setText(seccion ? AccionReglas::tituloCabecera(*seccion, descripcion) : QString());
    return header;
}

kit::TableViewCell* ZCabeceraAccion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return celdaParaFila(indexPath);
}

void ZCabeceraAccion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
}

kit::TableViewCell* ZCabeceraAccion::celda(const QString& identificador, const QString& texto, const QString& detalle) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, identificador);
    cell->textLabel()->setText(texto);
    cell->detailTextLabel()->setText(detalle);
    const bool esDetalle = !delegado_ || delegado_->esDetalle();
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(esDetalle ? 18 : 15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
    return cell;
}

kit::TableViewCell* ZCabeceraAccion::celdaParaFila(const kit::IndexPath& indexPath) {
    ZCabeceraAccionDelegate* d = delegado_.get();
    const auto texto = [&](auto describir, const std::optional<std::string>& codigo) {
        return (accion_ && d) ? describir(d, codigo) : QString();
    };
    using Seccion = AccionReglas::SeccionCabecera;
    switch (seccionEn(indexPath.section).value_or(Seccion::Cupo)) {
        case Seccion::Accion: {
            using Fila = AccionReglas::FilaAccion;
            switch (rows::at(AccionReglas::kFilasAccion, indexPath.row).value_or(Fila::NombrePlan)) {
                case Fila::Tipo:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Tipo Acción"),
                                 texto([](auto* x, const auto& c) { return x->obtenerDescripcionParaTipo(c); },
                                       accion_ ? accion_->ACTION_TYPE() : std::nullopt));
                case Fila::FechaInicio:
                    return celda(
                        QStringLiteral("INF_GENERAL"), QStringLiteral("Fecha Inicio"),
                        accion_ ? formatoFechasCon(QStringLiteral("dd/MM/yyyy"), accion_->PLANNED_START_DATE()) : QString());
                case Fila::FechaFin:
                    return celda(
                        QStringLiteral("INF_GENERAL"), QStringLiteral("Fecha Fin"),
                        accion_ ? formatoFechasCon(QStringLiteral("dd/MM/yyyy"), accion_->PLANNED_END_DATE()) : QString());
                case Fila::Estatus:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Estatus"),
                                 texto([](auto* x, const auto& c) { return x->obtenerDescripcionParaEstado(c); },
                                       accion_ ? accion_->STATUS() : std::nullopt));
                case Fila::NombrePlan:
                    return celda(QStringLiteral("INF_GENERAL"), QStringLiteral("Nombre Plan"),
                                 accion_ ? textOf(accion_->PARENT_DESCR()) : QString());
            }
            break;
        }
        case Seccion::Objetivo: {
            using Fila = AccionReglas::FilaObjetivo;
            if (rows::at(AccionReglas::kFilasObjetivo, indexPath.row) == Fila::DetalleTipo)
                return celda(QStringLiteral("OBJETIVO"), QStringLiteral("Detalle Tipo"),
                             texto([](auto* x, const auto& c) { return x->obtenerDescripcionParaDetalleTipo(c); },
                                   accion_ ? std::optional<std::string>(accion_->TYPE_DETAIL()) : std::nullopt));
            const auto objetivo = accion_ ? accion_->OBJECTIVE() : std::nullopt;
            return celda(QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo"),
                         (objetivo && !objetivo->empty())
                             ? texto([](auto* x, const auto& c) { return x->obtenerDescripcionParaObjectivo(c); }, objetivo)
                             : QString());
        }
        case Seccion::Canales: {
            const auto lista = d ? d->canalHoreca() : decltype(d->canalHoreca()){};
            const auto canal = rows::at(lista, indexPath.row);
            const auto fila = canal && *canal ? SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey((*canal)->HORECA_COD()) : nullptr;
            return celda(QStringLiteral("ORIGENES"),
                         fila ? QString::fromStdString(fila->HORECA_DESC()) : AccionTextos::kSinDescripcion, QString());
        }
        case Seccion::Cupo:
            break;
    }
    return celdaParaCupo(indexPath.row);
}

kit::TableViewCell* ZCabeceraAccion::celdaParaCupo(int fila) {
    static const QString kTextos[] = {QStringLiteral("Planificado"), QStringLiteral("Disponible"), QStringLiteral("Asignado"),
                                      QStringLiteral("Implementado"), QStringLiteral("Coste")};
    ZCuota cuota;
    if (accion_) {
        try {
            cuota = ZControlCupo::obtenerCupoParaAccion(accion_->ACTION_ID(), std::nullopt);
        } catch (const std::exception& e) {
            MLOG_ERROR("ERROR: Problema al obtener cupos %@", e.what());
        }
    }
    const auto detalles = AccionReglas::textosCupo(cuota, accion_ ? accion_->UNIT_COST() : std::nullopt,
                                                   accion_ ? accion_->UNIT_COST_CURRENCY() : std::nullopt);
    const int i = std::clamp(fila, 0, 4);
    return celda(QStringLiteral("CUPOS"), kTextos[i], detalles[static_cast<std::size_t>(i)]);
}
