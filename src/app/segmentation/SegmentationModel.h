#pragma once
// What the segmentation panel shows, read in one go off the main thread: the point of sale's key and front, the
// four segmentation fields with their shown texts and authorizations, the value lists its pickers offer, and the
// stored seasonality. The panel's own choices live beside it and outlive every read.
// Qt's headers first: the meta-object compiler reads the date's standard headers only after Qt's set-up.
#include <QString>

#include "app/common/ZCustoValue.h"
#include "app/segmentation/ZSegmentacionRules.h"
#include "mobile/values/Date.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SegmentationModel {
    // The fields of the first section, in their rows.
    using Field = ZSegmentacionRules::Campo;
    static constexpr int kFields = 4;
    // The segmentation attribute each field is stored in.
    static const QString& attribute(Field field);

    // What the read takes from the main thread: the chosen point of sale's context (its head front is read).
    struct Context {
        QString frente;
        int tipologia = 0;
        bool jefeEquipo = false;
        bool clienteActivo = false;
        std::string cliente;
        bool soloConsulta = false;
    };

    struct FieldRow {
        QString stored;           // the text of the stored value
        bool authorized = false;  // the user's relation authorizes changing it
        std::vector<ZCustoValue> options;
    };
    // The stored seasonality.
    struct Other {
        QString flag;  // "X" when seasonal
        std::optional<mobile::Date> start, end;
        std::optional<std::string> type;
    };

    std::optional<QString> pdvKey;  // none when the point of sale is not on the device
    QString frenteCabecera;
    bool hasSegmentation = false;
    std::array<FieldRow, kFields> fields;
    std::optional<Other> other;
    std::vector<ZCustoValue> seasonalityTypes;

    ZSegmentacionRules::Contexto contexto(const Context& c) const {
        return {c.frente, frenteCabecera, c.tipologia, c.jefeEquipo, c.clienteActivo, c.soloConsulta};
    }
    const FieldRow& field(Field f) const { return fields[static_cast<std::size_t>(f)]; }
    // The text of a seasonality type; empty when it is not in the list.
    QString seasonalityText(const QString& code) const;
    // The text of the value `code` of a field, as its list shows it.
    QString optionText(Field f, const QString& code) const;

    // The lists a picker's value comes from, besides the segmentation attributes.
    static inline const QString kListaTipoEstablecimiento = QStringLiteral("VAL_TIPOESTABLECIM");
    static inline const QString kListaNivelImagen = QStringLiteral("VAL_NIVELIMAGEN");
    static inline const QString kListaTemporalidad = QStringLiteral("TEMPORALIDAD");

    static SegmentationModel read(const QString& pdvKey, const Context& context);
};
