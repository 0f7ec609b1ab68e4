/*
 * Answers the lookups of the commercial-terms models with keyed reads of the local tables, keeping
 * nothing between calls. A code that has no row gives an empty text instead of an error, so a
 * screen can show the line anyway. Since every call reads again, a caller that meets the same code
 * on many lines has to hold the text itself, as CTListModel::leer does.
 */
#include "app/commterms/CTLookup.h"

#include "app/common/OptionalText.h"
#include "app/common/PdVItemSeleccionado.h"
#include "foundation/Dates.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCOMMTERMS_DISTYPE_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"

std::optional<CTLookup::Cabecera> CTLookup::cabecera(const QString& pdvKey) {
    if (pdvKey.isEmpty()) return std::nullopt;
    const std::string key = pdvKey.toStdString();
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key))
        return Cabecera{textOf(head->NAME()), optionalText(head->FRENTE_COD())};
    // This search can give several rows, so emptiness is tested before front() is used.
    const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key);
    if (ext.empty()) return std::nullopt;
    return Cabecera{textOf(ext.front()->NAME()), optionalText(ext.front()->FRENTE_COD())};
}

CTLookup::PuntoDeVenta CTLookup::puntoDeVenta(const QString& pdvKey, const QString& usuario) {
    // The braces fill PuntoDeVenta by position: changing the order of its fields would silently
    // swap the two flags. An empty key gives no head and both flags false.
    return {cabecera(pdvKey), !pdvKey.isEmpty() && SUP_MIRVOPDV::findByPrimaryKey(pdvKey.toStdString()) != nullptr,
            !pdvKey.isEmpty() && PdVItemSeleccionado::esSoloConsulta(pdvKey, usuario)};
}

QString CTLookup::material(const std::string& productId) {
    auto row = SUP_MIRVOMATERIAL_CUST::findByProductId(productId);
    return row ? QString::fromStdString(row->PRODUCT_DESC()) : QString();
}

QString CTLookup::tipoDescuento(const std::string& discountType) {
    auto row = SUP_MIRVOCOMMTERMS_DISTYPE_CUST::findByPrimaryKey(discountType);
    return row ? QString::fromStdString(row->DISCOUNT_DESC()) : QString();
}

QString CTLookup::contenedor(const std::string& containerId) {
    // The wildcard of a threshold row is shown as itself and must not be looked up as a code.
    if (containerId == "*") return QStringLiteral("*");
    auto row = SUP_MIRVOCATHIER_OWN_CUST::findByContainerId(containerId);
    return row ? QString::fromStdString(row->CONTAINER()) : QString();
}

QString CTLookup::marca(const std::string& markId) {
    if (markId == "*") return QStringLiteral("*");
    auto row = SUP_MIRVOCATHIER_OWN_CUST::findByMarkId(markId);
    return row ? QString::fromStdString(row->MARK()) : QString();
}

// Container, mark and format come from the same table; here the code is its primary key.
QString CTLookup::formato(const std::string& categoryId) {
    if (categoryId == "*") return QStringLiteral("*");
    auto row = SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey(categoryId);
    return row ? QString::fromStdString(row->CAT_FORMAT()) : QString();
}

QString CTLookup::fecha(const std::optional<mobile::Date>& date) {
    if (!date) return {};
    return qdate(*date).toString(QStringLiteral("dd/MM/yyyy"));
}

QDate CTLookup::hoy() { return foundation::today(); }
