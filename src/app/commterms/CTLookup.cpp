#include "app/commterms/CTLookup.h"

#include "app/common/OptionalText.h"
#include "foundation/Dates.h"
#include "mobile/query/Query.h"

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
    const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key);
    if (ext.empty()) return std::nullopt;
    return Cabecera{textOf(ext.front()->NAME()), optionalText(ext.front()->FRENTE_COD())};
}

QString CTLookup::titulo(const QString& pdvKey) {
    const auto head = cabecera(pdvKey);
    return head ? kTituloPara.arg(head->nombre) : kTitulo;
}

bool CTLookup::raizEnDispositivo(const QString& pdvKey) {
    return !pdvKey.isEmpty() && SUP_MIRVOPDV::findByPrimaryKey(pdvKey.toStdString()) != nullptr;
}

QString CTLookup::material(const std::string& productId) {
    auto row = SUP_MIRVOMATERIAL_CUST::findByProductId(productId);
    return row ? QString::fromStdString(row->PRODUCT_DESC()) : QString();
}

void CTLookup::TextosDeLineas::leer(const mobile::ObjectList<SUP_MIRVOPDV_COMM_COND>& lineas) {
    materiales_.clear();
    tiposDescuento_.clear();
    for (const auto& line : lineas) {
        if (!line) continue;
        material(line->PRODUCT_ID());
        tipoDescuento(line->DISCOUNT_TYPE());
    }
}

QString CTLookup::TextosDeLineas::material(const std::string& productId) const {
    auto found = materiales_.find(productId);
    if (found == materiales_.end()) found = materiales_.emplace(productId, CTLookup::material(productId)).first;
    return found->second;
}

QString CTLookup::TextosDeLineas::tipoDescuento(const std::string& discountType) const {
    auto found = tiposDescuento_.find(discountType);
    if (found == tiposDescuento_.end())
        found = tiposDescuento_.emplace(discountType, CTLookup::tipoDescuento(discountType)).first;
    return found->second;
}

QString CTLookup::tipoDescuento(const std::string& discountType) {
    auto row = SUP_MIRVOCOMMTERMS_DISTYPE_CUST::findByPrimaryKey(discountType);
    return row ? QString::fromStdString(row->DISCOUNT_DESC()) : QString();
}

QString CTLookup::contenedor(const std::string& containerId) {
    if (containerId == "*") return QStringLiteral("*");
    auto row = SUP_MIRVOCATHIER_OWN_CUST::findByContainerId(containerId);
    return row ? QString::fromStdString(row->CONTAINER()) : QString();
}

QString CTLookup::marca(const std::string& markId) {
    if (markId == "*") return QStringLiteral("*");
    auto row = SUP_MIRVOCATHIER_OWN_CUST::findByMarkId(markId);
    return row ? QString::fromStdString(row->MARK()) : QString();
}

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
mobile::ObjectList<SUP_MIRVOPDV_COMM_COND> CTLookup::condiciones(const QString& pdvKey, CommTermsRules::Lista lista,
                                                                 const QDate& hoy) {
    // Read whole and split by the list rule: a condition without an end or without a status belongs to a list too.
    mobile::Query q;
    q.from("PDV_COMM_COND", "x")
        .select("x.*")
        .where(mobile::TestCriteria::equal("x.PDV_KEY", mobile::Value(pdvKey.toStdString())));
    mobile::ObjectList<SUP_MIRVOPDV_COMM_COND> out;
    for (const auto& c : SUP_MIRVOPDV_COMM_COND::findWithQuery(q)) {
        const auto fin = c->DATE_FIN();
        if (CommTermsRules::lista(fin ? std::optional<QDate>(qdate(*fin)) : std::nullopt, c->STATUS(), hoy) == lista)
            out.push_back(c);
    }
    return out;
}
