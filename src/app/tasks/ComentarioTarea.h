#pragma once
// A task's comment: read back from its comment lines (with the texts their pending operations carry) and
// rewritten into the comment text's lines: one line keeps the whole text, the others go.
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"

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

    // The task's comment lines as stored, without those deleted on the device.
    static mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> lineas(SUP_MIRVOTASK& tarea);
    // Every line's text, in list order, joined without separator.
    static QString texto(const mobile::ObjectList<SUP_MIRVOTASK_COMMENTS>& lineas);
    static QString leer(SUP_MIRVOTASK& tarea) { return texto(lineas(tarea)); }

    enum class Resultado { Guardado, Bloqueado };
    // Rewrites the comment of the stored task. A line awaiting its replay refuses the change: then nothing is
    // deleted either, and the caller tells the user.
    static Resultado guardar(const std::shared_ptr<SUP_MIRVOTASK>& tarea, const std::string& texto);
    // The same over the lines a screen holds (as `lineas` gave them), which follow the rewrite: the line made
    // joins them, the lines deleted leave. Nothing is read.
    static Resultado guardar(const std::shared_ptr<SUP_MIRVOTASK>& tarea, mobile::ObjectList<SUP_MIRVOTASK_COMMENTS>& lineas,
                             const std::string& texto);
};
