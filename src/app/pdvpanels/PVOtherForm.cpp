#include "app/pdvpanels/PVOtherForm.h"

#include <QRegularExpression>

const std::array<PVOtherForm::Field, 8>& PVOtherForm::fields() {
    static const std::array<Field, 8> kFields{{
        {"Temporalidad", "APERTURE_TIME"},
        {"Fecha inicio cierre", "APERTURE_DATE_INI"},
        {"Fecha fin cierre", "APERTURE_DATE_FIN"},
        {"Otros teléfonos", "TEL_NUMBER"},
        {"Email", "SMT_ADR"},
        {"Web", "URL_WEB"},
        {"Festivo Semanal", "REST_DAY"},
        {"Horario Apertura", "APERTURE_COMMENT"},
    }};
    return kFields;
}

PVOtherForm::Kind PVOtherForm::kindFor(int tipologia, bool especialistaIndirecto) {
    if (tipologia == 2 || tipologia == 3 || especialistaIndirecto) return Kind::ReadOnly;
    return Kind::Editable;
}

bool PVOtherForm::validEmail(const QString& text) {
    static const QRegularExpression kPattern(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return kPattern.match(text).hasMatch();
}
