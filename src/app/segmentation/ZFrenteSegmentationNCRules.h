#pragma once
// The non-beer fronts of a point of sale as plain answers: which kind a table section shows, who may change a
// kind ("Modificar"), which codes each kind shows (a change queued on the device over the downloaded row), and
// when the change screen's "Confirmar" is offered.
#include <QString>

#include <array>
#include <optional>
#include <vector>

class ZFrenteSegmentationNCRules {
public:
    // Kind numbers, as the change screen and the front look-ups number them.
    static constexpr int kVino = 0;
    static constexpr int kCafe = 1;
    static constexpr int kIndirecto = 2;
    static constexpr int kSecciones = 3;

    // Sections show coffee, wine, indirect, in this order; each shows its front above its classification.
    static constexpr std::array<int, kSecciones> kTiposDeSeccion{kCafe, kVino, kIndirecto};
    enum class Campo { Frente, OPB };
    static constexpr std::array kCampos{Campo::Frente, Campo::OPB};
    static int tipoDeSeccion(int section);
    static int seccionDeTipo(int tipo);
    // "V", "C" or "I".
    static QString letra(int tipo);

    struct Roles {
        bool jefeEquipo = false;        // the user is team leader on the point of sale
        bool especialistaCafe = false;  // the user is its coffee specialist
        bool especialistaVino = false;  // the user is its wine specialist
        bool hayEspecialistaCafe = false;
        bool hayEspecialistaVino = false;
        bool hayJefeEquipo = false;
        int tipologia = 0;
    };
    // Whether a section's header carries "Modificar" (the specialist's own kind, or the team leader's).
    static bool botonModificar(int section, const Roles& r);

    struct Codigos {
        QString frente;
        QString opb;
        bool operator==(const Codigos&) const = default;
    };
    struct Fila {
        QString tipoFrente;
        QString frente;
        QString clasificacion;
    };
    // The codes each section shows: a kind's pending change when it has one, else the first downloaded row of its
    // letter; a kind with neither shows empty codes.
    static std::array<Codigos, kSecciones> codigosMostrados(const std::array<std::optional<Codigos>, kSecciones>& pendientes,
                                                            const std::vector<Fila>& filas);

    // The change screen's "Confirmar" as it opens: a current front code of more than one character with both of
    // its rows found and chosen.
    static bool confirmarAlAbrir(const QString& codigoFrente, bool frenteElegido, bool opbElegido) {
        return codigoFrente.size() > 1 && frenteElegido && opbElegido;
    }
};
