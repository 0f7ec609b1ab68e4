#pragma once
// The line editor's rules: the line kinds and their names, the category levels that fill from top to bottom (a
// choice clears every level below it), which rows are drawn inactive or open a list, what the volume field lets
// through, when a line is complete and how its volume text is handed over. An empty value counts as not chosen.
#include "kit/controls/TextField.h"

#include <QString>
#include <QStringList>

#include <optional>

class ZVPItemRules {
public:
    enum Tipo { kNinguno = 0, kParalelo = 1, kFactDist = 2, kCompetencia = 3 };
    // Rows of the create mode; the value lists' levels are the rows 0 to 4.
    enum Fila { kFilaTipo = 0, kFilaEnvase = 1, kFilaSegmento = 2, kFilaMarca = 3, kFilaFormato = 4, kFilaVolumen = 5 };
    static constexpr int kFilasCrear = 6;

    // "Paralelo", "Fact por Distribuidor", "Competencia"; empty for none.
    static QString nombreTipo(int tipo);
    // The kind of a name; 0 for any other text.
    static int tipoDeNombre(const QString& nombre);
    static QStringList nombresTipo();

    struct Seleccion {
        int tipo = kNinguno;
        std::optional<QString> tEnvase;
        std::optional<QString> segmento;
        std::optional<QString> aMarca;
        std::optional<QString> formato;
        bool operator==(const Seleccion&) const = default;
    };
    // A value chosen at a level: the levels below are cleared when it differs from the one chosen before. An
    // empty value changes nothing.
    static Seleccion elegir(Seleccion s, int nivel, const QString& valor);
    // Drawn light grey with an empty detail.
    static bool filaInactiva(int fila, const Seleccion& s);
    // A tap opens the row's value list.
    static bool abreLista(int fila, const Seleccion& s);
    // The competitor lists for the kind "Competencia", the own hierarchy for the others.
    static bool listasCompetencia(const Seleccion& s) { return s.tipo == kCompetencia; }

    // Each value once, in the order of its first row.
    static QStringList unicos(const QStringList& valores);
    // A change of the volume text (a positive Spanish number): a deletion, a typed digit or comma that keeps it
    // a number in progress, or a pasted text that leaves a number.
    static bool aceptaCambio(const QString& actual, kit::TextRange rango, const QString& reemplazo);
    // A kind, the four levels and a volume that reads as a number.
    static bool completo(const Seleccion& s, const QString& volumen);
};
