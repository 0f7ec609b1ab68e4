#pragma once
// A task's comment: read back from its comment lines (with the texts their pending operations carry) and
// rewritten into the comment text's lines: one line keeps the whole text, the others go.
#include "SUP_MIRVOTASK.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ComentarioTarea {
public:
    // What the rewrite needs to know of a line.
    struct Linea {
        std::string textId;
        std::string ind;
        bool creacionSinEnviar = false;  // created on the device, not yet submitted
    };
    // The rewrite: the line that takes the text (by index into the lines given), the lines deleted, and
    // whether the text goes into a new line or rewrites an unsubmitted creation.
    struct Plan {
        std::optional<std::size_t> destino;
        std::vector<std::size_t> borrar;
        bool reescribirCreacion = false;
        bool crearNueva = false;
        bool operator==(const Plan&) const = default;
    };
    // The comment text's lines in IND order; line "00" (else the first) takes the text.
    static Plan planificar(const std::vector<Linea>& lineas);

    // Every line's text, in list order, joined without separator; lines deleted on the device are gone.
    static QString leer(SUP_MIRVOTASK& tarea);

    enum class Resultado { Guardado, Bloqueado };
    // Rewrites the comment of the stored task. A line awaiting its replay refuses the change: then nothing is
    // deleted either, and the caller tells the user.
    static Resultado guardar(const std::shared_ptr<SUP_MIRVOTASK>& tarea, const std::string& texto);
};
