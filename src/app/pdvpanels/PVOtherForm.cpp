/*
 * Holds the fixed tables and rules of the form: titles and record attributes by field, the rows of
 * each form, and the mapping between rows, tags and fields. The order of Field ties them together,
 * because its numeric value indexes the text table and is added to kTagBase to make a tag.
 */
#include "app/pdvpanels/PVOtherForm.h"

#include "app/common/RowOrder.h"

#include <QRegularExpression>

const PVOtherForm::FieldText& PVOtherForm::text(Field field) {
    // In the order of Field.
    static const std::array<FieldText, kFields> kTexts{{
        {"Temporalidad", "APERTURE_TIME"},
        {"Fecha inicio cierre", "APERTURE_DATE_INI"},
        {"Fecha fin cierre", "APERTURE_DATE_FIN"},
        {"Otros teléfonos", "TEL_NUMBER"},
        {"Email", "SMT_ADR"},
        {"Web", "URL_WEB"},
        {"Festivo Semanal", "REST_DAY"},
        {"Horario Apertura", "APERTURE_COMMENT"},
    }};
    return kTexts.at(static_cast<std::size_t>(field));
}

PVOtherForm::Kind PVOtherForm::kindFor(int tipologia, bool especialistaIndirecto) {
    // Either condition is enough: a specialist gets the read-only form whatever typology is passed
    // in.
    if (tipologia == 2 || tipologia == 3 || especialistaIndirecto) return Kind::ReadOnly;
    return Kind::Editable;
}

const std::array<PVOtherForm::Field, PVOtherForm::kRows>& PVOtherForm::rows(Kind kind) {
    static constexpr std::array<Field, kRows> kReadOnly{Field::Temporalidad, Field::FechaInicioCierre, Field::FechaFinCierre,
                                                        Field::OtrosTelefonos, Field::Email};
    static constexpr std::array<Field, kRows> kEditable{Field::OtrosTelefonos, Field::Email, Field::Web, Field::FestivoSemanal,
                                                        Field::HorarioApertura};
    // Phones and e-mail appear in both forms but at different rows: Email is row 4 when read-only
    // and row 1 when editable, so a row means nothing without its kind.
    return kind == Kind::Editable ? kEditable : kReadOnly;
}

std::optional<PVOtherForm::Field> PVOtherForm::fieldOfRow(Kind kind, int row) { return rows::at(rows(kind), row); }

std::optional<PVOtherForm::Field> PVOtherForm::fieldOfTag(int tag) {
    const int index = tag - kTagBase;
    // Tag 204 gives index 4, Email; 199 gives -1 and 208 gives 8, and both yield no field.
    if (index < 0 || index >= kFields) return std::nullopt;
    return static_cast<Field>(index);
}

bool PVOtherForm::validEmail(const QString& text) {
    static const QRegularExpression kPattern(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return kPattern.match(text).hasMatch();
}
