#pragma once
// The other-data form of a point of sale: which of its two forms a user gets, the eight fields with their row
// titles and the rows each form shows, and the e-mail check.
#include <QString>

#include <array>
#include <optional>

class PVOtherForm {
public:
    enum class Kind { ReadOnly, Editable };
    enum class Field {
        Temporalidad,
        FechaInicioCierre,
        FechaFinCierre,
        OtrosTelefonos,
        Email,
        Web,
        FestivoSemanal,
        HorarioApertura,
    };
    static constexpr int kFields = 8;
    static constexpr int kRows = 5;
    static constexpr int kTagBase = 200;

    struct FieldText {
        const char* title;
        const char* attribute;
    };
    static const FieldText& text(Field field);

    // Read-only for typology 2 or 3, and for the coffee or wine specialist of a point of sale of typology 1.
    static Kind kindFor(int tipologia, bool especialistaIndirecto);
    // The fields each form shows, row by row: the read-only one from the seasonality to the e-mail, the editable
    // one from the other phones to the opening hours.
    static const std::array<Field, kRows>& rows(Kind kind);
    static std::optional<Field> fieldOfRow(Kind kind, int row);
    static int tagOfField(Field field) { return kTagBase + static_cast<int>(field); }
    static std::optional<Field> fieldOfTag(int tag);
    // The whole text is one address; the dot before the top-level domain is a dot.
    static bool validEmail(const QString& text);
};
