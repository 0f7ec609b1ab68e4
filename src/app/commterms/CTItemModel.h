#pragma once
// What the condition editor shows and picks from, read in one go off the main thread: the category hierarchy, the
// materials, the discount types, the thresholds and the point of sale's sales front. The editor's lists, its
// threshold lookup and the texts of a stored line are answered from it, so choosing reads nothing.
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTContainerProtocol.h"
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOPDV_COMM_COND;

// A row of the category hierarchy: container, segment, brand group and format with their codes.
struct CTCategoria {
    std::string envase, segmento, marca, formato;
    std::string categoryId, containerId, markId;
};

struct CTMaterial {
    std::string productId, descripcion, umeasure, umeasureDesc, categoryId;
};

// A discount type with its date rules ("X": today, "-": picked or the default) and its default discount.
struct CTTipoDescuento {
    std::string discountType, descripcion, actInitDate, actFinDate;
    std::optional<mobile::Date> defInitDate, defFinDate;
    mobile::Decimal defDiscount;
};

struct CTUmbral {
    CommTermsRules::Claves claves;
    mobile::Decimal porcentaje, eurosLitro;
};

// A stored line as the editor shows it.
struct CTLinea {
    std::string productId, discountType;
    std::optional<mobile::Date> dateIni, dateFin;
    std::optional<mobile::Decimal> discount, treshold, orderCuant;
    std::optional<std::string> discountUnit, comments;

    static CTLinea of(const SUP_MIRVOPDV_COMM_COND& line);
};

// One entry of a pick list: its text and the snapshot row it stands for.
struct CTEntrada {
    QString texto;
    std::size_t fila = 0;
};

struct CTItemModel {
    std::vector<CTCategoria> categorias;  // in the store's order
    std::vector<CTMaterial> materiales;
    std::vector<CTTipoDescuento> tipos;
    std::vector<CTUmbral> umbrales;
    std::string frente;  // empty when the point of sale has no known front
    // The stored line looked at, as it is stored now; none when composing, or when the line is no longer stored.
    std::optional<CTLinea> linea;

    // Runs on the worker with the main package bound. `clave`: the stored line looked at.
    static CTItemModel leer(const QString& pdvKey, std::optional<std::int64_t> clave = std::nullopt);

    // The entries of one list given the levels chosen above it: the hierarchy's levels keep the first row of each
    // distinct text in the level's order, the materials are those of `categoryId`, the types all of them.
    std::vector<CTEntrada> lista(CTLista tipo, const std::string& envase, const std::string& segmento, const std::string& marca,
                                 const std::string& categoryId) const;
    // The threshold that applies to a format for `manager`, the most specific one; none when no row applies.
    std::optional<CTUmbral> umbralPara(const CTCategoria& formato, const std::string& manager) const;
    const CTCategoria* categoria(const std::string& categoryId) const;
    const CTMaterial* material(const std::string& productId) const;
    const CTTipoDescuento* tipo(const std::string& discountType) const;
};
