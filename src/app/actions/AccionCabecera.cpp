#include "app/actions/AccionCabecera.h"

#include "app/actions/AccionTextos.h"
#include "app/common/OptionalText.h"
#include "app/common/StoredRowKey.h"
#include "app/quotas/ZControlCupo.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTACTION_OBJECTIVE_CUST.h"
#include "SUP_CMKTACTION_STATUS_CUST.h"
#include "SUP_CMKTACTION_TYDET_CUST.h"
#include "SUP_CMKTACTION_TYPE_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"

#include <QDate>
#include <QLocale>

namespace {

// The text of `codigo` in a value list; empty for no code, a code the list lacks, or a list that cannot be read.
template <class Fila, class Leer>
QString descripcionEn(const std::optional<std::string>& codigo, Leer leer) {
    if (!codigo) return {};
    for (const auto& f : Fila::findAll()) {
        if (!f) continue;
        const auto [cod, texto] = leer(*f);
        if (cod == *codigo) return QString::fromStdString(texto);
    }
    return {};
}

}  // namespace

QString AccionCabecera::formatoFechasCon(const QString& formato, const std::optional<mobile::Date>& fecha) {
    if (!fecha) return {};
    return QLocale::system().toString(QDate(fecha->year(), fecha->month(), fecha->day()), formato);
}

AccionCabecera AccionCabecera::leer(const QString& claveAccion) {
    AccionCabecera out;
    out.clave = claveAccion;
    const auto accion = SUP_CMKTACTION::findByPrimaryKey(claveAccion.toStdString());
    if (!accion) return out;
    out.encontrada = true;
    out.descripcion = textOf(accion->DESCRIPTION());
    out.tipo = descripcionEn<SUP_CMKTACTION_TYPE_CUST>(accion->ACTION_TYPE(), [](const SUP_CMKTACTION_TYPE_CUST& f) {
        return std::pair<std::string, std::string>(f.ACTION_TYPE(), f.TYPE_DESCR());
    });
    out.fechaInicio = formatoFechasCon(QStringLiteral("dd/MM/yyyy"), accion->PLANNED_START_DATE());
    out.fechaFin = formatoFechasCon(QStringLiteral("dd/MM/yyyy"), accion->PLANNED_END_DATE());
    out.estatus = descripcionEn<SUP_CMKTACTION_STATUS_CUST>(accion->STATUS(), [](const SUP_CMKTACTION_STATUS_CUST& f) {
        return std::pair<std::string, std::string>(f.ACTION_STS_COD(), f.ACTION_STS_DESC());
    });
    out.nombrePlan = textOf(accion->PARENT_DESCR());
    out.detalleTipo = descripcionEn<SUP_CMKTACTION_TYDET_CUST>(
        std::optional<std::string>(accion->TYPE_DETAIL()),
        [](const SUP_CMKTACTION_TYDET_CUST& f) { return std::pair<std::string, std::string>(f.TYPE_DETAIL(), f.TYDET_DESCR()); });
    const auto objetivo = accion->OBJECTIVE();
    if (objetivo && !objetivo->empty())
        out.objetivo = descripcionEn<SUP_CMKTACTION_OBJECTIVE_CUST>(objetivo, [](const SUP_CMKTACTION_OBJECTIVE_CUST& f) {
            return std::pair<std::string, std::string>(f.OBJECTIVE(), f.OBJ_DESCR());
        });
    for (const auto& canal : accion->ACTIONCHORECADATAs()) {
        const auto fila = canal ? SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey(canal->HORECA_COD()) : nullptr;
        out.canales << (fila ? QString::fromStdString(fila->HORECA_DESC()) : AccionTextos::kSinDescripcion);
        out.clavesCanales << storedRowKey(canal ? QString::fromStdString(canal->HORECA_COD()) : QString(), canal);
    }
    const ZCuota cuota = ZControlCupo::obtenerCupoParaAccion(accion->ACTION_ID(), std::nullopt);
    out.cupo = AccionReglas::textosCupo(cuota, accion->UNIT_COST(), accion->UNIT_COST_CURRENCY());
    return out;
}
