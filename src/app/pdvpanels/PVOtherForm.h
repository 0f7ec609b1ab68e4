#pragma once
// The other-data form of a point of sale: which of its two forms a user gets, the eight fields with their row
// titles and the rows each form shows, and the e-mail check.
#include <QString>

#include <array>

class PVOtherForm {
public:
    enum class Kind { ReadOnly, Editable };
    static constexpr int kRows = 5;
    static constexpr int kPrimerElemento = 3;  // the editable form starts at the other phones
    static constexpr int kTagBase = 200;

    struct Field {
        const char* title;
        const char* attribute;
    };
    static const std::array<Field, 8>& fields();

    // Read-only for typology 2 or 3, and for the coffee or wine specialist of a point of sale of typology 1.
    static Kind kindFor(int tipologia, bool especialistaIndirecto);
    // The field a row of the form shows.
    static int fieldOfRow(Kind kind, int row) { return kind == Kind::Editable ? row + kPrimerElemento : row; }
    static int tagOfField(int field) { return kTagBase + field; }
    static int fieldOfTag(int tag) { return tag - kTagBase; }
    // The whole text is one address; the dot before the top-level domain is a dot.
    static bool validEmail(const QString& text);
};
