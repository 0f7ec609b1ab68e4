#include "app/actions/AccionReglas.h"

#include "app/common/ZDecimalFormatter.h"

#include <QDate>

#include <cmath>

QString AccionReglas::textoFecha(const std::optional<mobile::Date>& fecha) {
    if (!fecha) return {};
    return QDate(fecha->year(), fecha->month(), fecha->day()).toString(QStringLiteral("dd/MM/yyyy"));
}

QString AccionReglas::textoValidez(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin) {
    if (inicio && fin) return QStringLiteral("Periodo validez [%1 a %2]  ").arg(textoFecha(inicio), textoFecha(fin));
    if (inicio) return QStringLiteral("Fecha inicio validez: %1 ").arg(textoFecha(inicio));
    if (fin) return QStringLiteral("Fecha fin validez: %1 ").arg(textoFecha(fin));
    return QStringLiteral("Sin periodo de validez ");
}

QString AccionReglas::textoCoste(const std::optional<mobile::Decimal>& coste, const std::optional<std::string>& moneda) {
    if (!coste) return {};
    // Every decimal the back end sent: a cost is money, not a count.
    const QString numero = ZDecimalFormatter::format(*coste, 0, mobile::Decimal::kScale);
    if (!moneda || moneda->empty()) return numero;
    return numero + QLatin1Char(' ') + QString::fromStdString(*moneda);
}

std::array<QString, AccionReglas::kFilasCupo> AccionReglas::textosCupo(const ZCuota& cuota,
                                                                       const std::optional<mobile::Decimal>& coste,
                                                                       const std::optional<std::string>& moneda) {
    if (!cuota) return {};
    const auto num = [](std::int64_t v) { return QString::number(v); };
    const std::int64_t plan = cuota.QUOTA_PLAN().value_or(0);
    const std::int64_t asig = cuota.QUOTA_ASIG().value_or(0);
    const std::int64_t impl = cuota.QUOTA_IMPL().value_or(0);
    return {cuota.QUOTA_PLAN() ? num(plan) : QString(), num(plan - asig - impl), num(asig), num(impl), textoCoste(coste, moneda)};
}

std::vector<AccionReglas::SeccionCabecera> AccionReglas::seccionesCabecera(int canales) {
    if (canales > 0) return {SeccionCabecera::Accion, SeccionCabecera::Objetivo, SeccionCabecera::Canales, SeccionCabecera::Cupo};
    return {SeccionCabecera::Accion, SeccionCabecera::Objetivo, SeccionCabecera::Cupo};
}

int AccionReglas::filasCabecera(int canales, SeccionCabecera seccion) {
    switch (seccion) {
        case SeccionCabecera::Accion:
            return static_cast<int>(kFilasAccion.size());
        case SeccionCabecera::Objetivo:
            return static_cast<int>(kFilasObjetivo.size());
        case SeccionCabecera::Canales:
            return canales;
        case SeccionCabecera::Cupo:
            return kFilasCupo;
    }
    return 0;
}

QString AccionReglas::tituloCabecera(SeccionCabecera seccion, const QString& descripcion) {
    switch (seccion) {
        case SeccionCabecera::Accion:
            return descripcion;
        case SeccionCabecera::Objetivo:
            return QStringLiteral("Objetivo");
        case SeccionCabecera::Canales:
            return QStringLiteral("Canal Horeca");
        case SeccionCabecera::Cupo:
            return QStringLiteral("Cupo del gestor");
    }
    return {};
}

int AccionReglas::alturaCabecera(bool esDetalle, int canales) {
    if (!esDetalle) return 280;
    return canales > 0 ? 440 + 50 + 50 * canales : 440;
}

std::optional<QString> AccionReglas::lineaDireccion(const std::optional<std::string>& tipoVia,
                                                    const std::optional<std::string>& calle,
                                                    const std::optional<std::string>& numero,
                                                    const std::optional<std::string>& ciudad) {
    if (!tipoVia || !calle || !numero || !ciudad) return std::nullopt;
    return QStringLiteral("%1 ").arg(QString::fromStdString(*tipoVia)) + QString::fromStdString(*calle) +
           QStringLiteral(" ,Nº %1").arg(QString::fromStdString(*numero)) +
           QStringLiteral(" en %1").arg(QString::fromStdString(*ciudad));
}

bool AccionReglas::contiene(const std::optional<QString>& valor, const QString& criterio) {
    if (!valor) return false;
    return valor->toLower().contains(criterio.toLower(), Qt::CaseSensitive);
}

int AccionReglas::paginaComentario(int desplazamiento, int ancho) {
    if (ancho <= 0) return 0;
    return static_cast<int>(std::floor((desplazamiento - ancho / 2.0) / ancho)) + 1;
}

std::optional<AccionReglas::SeccionFiltro> AccionReglas::seccionFiltro(int section) {
    if (section < 0 || section >= static_cast<int>(kSeccionesFiltro.size())) return std::nullopt;
    return kSeccionesFiltro[static_cast<std::size_t>(section)];
}

AccionReglas::EstadoFiltro AccionReglas::tocarFila(EstadoFiltro estado, SeccionFiltro seccion) {
    switch (seccion) {
        case SeccionFiltro::Tipo:
            if (estado.abierta == ListaAbierta::Tipo) return {ListaAbierta::Ninguna, kTamanoCerrado};
            return {ListaAbierta::Tipo, kTamanoAbierto};
        case SeccionFiltro::Estatus:
            if (estado.abierta == ListaAbierta::Estatus) return {ListaAbierta::Ninguna, kTamanoCerrado};
            return {ListaAbierta::Estatus, kTamanoAbierto};
        case SeccionFiltro::Marca:
        case SeccionFiltro::Canal:
            return {ListaAbierta::Ninguna, estado.tamano};
        case SeccionFiltro::Limpiar:
        case SeccionFiltro::Buscar:
            break;
    }
    return estado;
}

AccionReglas::EstadoFiltro AccionReglas::elegir(EstadoFiltro) { return {ListaAbierta::Ninguna, kTamanoCerrado}; }
