#pragma once
// The line operations' rules: what a new line is refused for (missing category, duplicate), what deleting a
// line in each pending state does, which list entry each marked row names while earlier ones are removed, and
// what the dump of the monthly volumes does with a category's billed line.
#include <QString>

#include <optional>
#include <vector>

class ZVPLineas {
public:
    static inline const QString kmParalelo = QStringLiteral("Paralelo");
    static inline const QString kmFactDist = QStringLiteral("Fact por Distribuidor");
    static inline const QString kmCompetencia = QStringLiteral("Competencia");
    static inline const QString kLineaExiste = QStringLiteral("La línea ya existe");
    static inline const QString kFaltanCampos = QStringLiteral("Debe informar todos los campos");

    // The stored TYPE of a new own line: "2" for a parallel line, "1" for one billed through a distributor.
    static QString tipoNuevo(const QString& tipo) { return tipo == kmParalelo ? QStringLiteral("2") : QStringLiteral("1"); }

    struct Propia {
        QString categoria;
        QString tipo;  // as stored
    };
    struct Competencia {
        QString formato;
        QString material;
    };
    // A line of the same category and the same kind exists (a stored type that reads as neither kind matches
    // every new line of its category).
    static bool propExiste(const std::vector<Propia>& lineas, const QString& categoria, const QString& tipo);
    static bool compExiste(const std::vector<Competencia>& lineas, const QString& formato, const QString& material);

    enum class Borrado { Operacion, Cancelar, Nada };
    static Borrado borrado(bool pendiente, char16_t cambio, bool borrada);

    // The marked rows, ascending, mapped onto the lists as each earlier entry is removed: own entries first,
    // then competitor entries. `indice` is -1 when the row names nothing.
    struct Destino {
        bool propia = false;
        int indice = -1;
    };
    static std::vector<Destino> destinosBorrado(std::vector<int> filas, int propias, int competencia);

    // What the dump does with the billed line of a category: make one, take a pending deletion back (the line
    // is then looked at again), leave an equal volume alone, write the new volume into a change still to send,
    // or record an update.
    enum class Volcado { Crear, Restaurar, Nada, EnCambio, Actualizar };
    static Volcado volcado(bool existe, bool borrada, bool igual, bool pendiente);
};
