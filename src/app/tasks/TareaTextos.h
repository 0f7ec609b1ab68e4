/*
 * Holds the codes compared with and written to stored records, and the Spanish texts the screens
 * show, so that rules and screens share one definition. Codes are plain C strings that std::string
 * compares by content; texts are QString objects built once for the whole program. TareaReglas
 * maps the codes to the texts, and ZEncuesta takes from here its button titles, its switch texts
 * and the values it stores.
 */
#pragma once
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/TypedDrafts.h"
// The texts and codes of the task, questionnaire and survey screens, in one place.
#include <QString>

// The members are inline, so each is one object however many sources include this header. The
// headers included above define the constants borrowed here, which places those ahead in the
// initialization order.
struct TareaTextos {
    // Codes.
    static constexpr const char* kCuestionario = "ZT03";
    // TareaReglas::interlocutor compares a partner's role with this one; a match gives the bar its
    // kVerPdV button.
    static constexpr const char* kRolPdv = "ZCRPDV";
    // Status codes as stored. TareaReglas::estado turns kPendiente, kRealizada and kAnulada into
    // the header's texts, so a changed code would leave that row empty.
    static constexpr const char* kPendiente = "E0001";
    static constexpr const char* kRealizada = "E0003";
    static constexpr const char* kAnulada = "E0009";
    static constexpr const char* kCancelada = "E0010";
    static constexpr const char* kTextoComentario = "A001";
    static constexpr const char* kPrimeraLinea = "00";
    // The stored answer to a yes/no question. ZEncuesta writes kSi or kNo and reads an answer as
    // yes only when it equals kSi.
    static constexpr const char* kSi = "X";
    // A "no" has a value of its own because an unanswered question has no answer line at all; the
    // two must stay distinguishable.
    static constexpr const char* kNo = "-";

    // The list.
    static inline const QString kTareas = QStringLiteral("Tareas");
    static inline const QString kNoExistenTareas = QStringLiteral("No existen Tareas");
    // The marker takes the date as TareaReglas::fecha writes it, as in "Vencimiento: 05/03/2024".
    // Filling it returns a new string and leaves this one as it is.
    static inline const QString kVencimiento = QStringLiteral("Vencimiento: %1");

    // The detail.
    static inline const QString kTarea = QStringLiteral("Tarea");
    // Used when the partner has a name; without one the bar shows the plain kTarea.
    static inline const QString kTareaEn = QStringLiteral("Tarea en %1");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString kVerPdV = QStringLiteral("Ver PdV");
    static inline const QString kVerDistribuidor = QStringLiteral("Ver Distribuidor");
    static inline const QString kVerActividad = QStringLiteral("Ver Actividad");
    static inline const QString kComentario = QStringLiteral("Comentario");
    static inline const QString kRealizarEvaluacion = QStringLiteral("Realizar Evaluación");
    // The text on screen, not to be mixed up with kRealizada, the stored code "E0003".
    static inline const QString kRealizadaBoton = QStringLiteral("Realizada");
    static inline const QString kAnular = QStringLiteral("Anular");
    static inline const QString kEnviarEvaluacion = QStringLiteral("Enviar Evaluación");
    // A reference to the shared title, not a copy: a change there shows here too.
    static inline const QString& kError = AlertTitles::kError;
    static inline const QString kAviso = QStringLiteral("Aviso");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    // Keep the %1 when rewording: without a marker QString::arg has nowhere to put the description
    // and drops it with a warning.
    static inline const QString kErrorCerrar =
        QStringLiteral("Se ha producido un error al cerrar la tarea. Descripción del error '%1'");
    static inline const QString kErrorEnviar = QStringLiteral("Error al enviar la tarea %1");
    static inline const QString kErrorGuardarRespuestas =
        QStringLiteral("No se han podido guardar las respuestas de la evaluación. Descripción del error '%1'");
    // What was typed is kept, also once the sheet has gone: opened again for the task, the sheet shows it and saves it.
    static inline const QString kComentarioBloqueado =
        QStringLiteral("El comentario se encuentra bloqueado por otra transacción.") +
        TypedDrafts::keptSentence(QStringLiteral("de la tarea"));
    static inline const QString kFaltanObligatorias = QStringLiteral("Debe responder a todas las preguntas obligatorias");
    // Beside a question the user has not answered yet.
    static inline const QString kSinResponder = QStringLiteral("Sin responder");

    // The header.
    static inline const QString kInformacionAlerta = QStringLiteral("Información de la Alerta");
    static inline const QString kImportancia = QStringLiteral("Importancia");
    static inline const QString kTituloTarea = QStringLiteral("Titulo de la Tarea");
    static inline const QString kFechaCreacion = QStringLiteral("Fecha de Creación");
    static inline const QString kFechaVencimiento = QStringLiteral("Fecha de Vencimiento");
    static inline const QString kGestor = QStringLiteral("Gestor");
    static inline const QString kEstado = QStringLiteral("Estado");
    // The four values beside kImportancia. TareaReglas::importancia picks them for the priorities
    // "1", "3", "5" and "9", in this order.
    static inline const QString kCritica = QStringLiteral("Critica");
    static inline const QString kAlta = QStringLiteral("Alta");
    static inline const QString kMedia = QStringLiteral("Media");
    static inline const QString kBaja = QStringLiteral("Baja");
    static inline const QString kEstadoPendiente = QStringLiteral("Pendiente");
    static inline const QString kEstadoAnulada = QStringLiteral("Anulada");
    // What the header shows for kRealizada, though the button that carries the code's name reads
    // "Realizada".
    static inline const QString kEstadoFinalizada = QStringLiteral("Finalizada");

    // The survey screens.
    static inline const QString kFinalizar = QStringLiteral("Finalizar");
    // What the switch shows; the stored value is kSi, "X", so this text can change without
    // touching stored answers.
    static inline const QString kSiTexto = QStringLiteral("Si");
    static inline const QString kNoTexto = QStringLiteral("No");
    static inline const QString kNoAplica = QStringLiteral("No Aplica");
    static inline const QString kEncuestaRealizadaClave = QStringLiteral("surveydoneprefskey");
    static inline const QString kSeleccioneRespuesta = QStringLiteral("Seleccione la respuesta");
    static inline const QString kEscribaRespuesta = QStringLiteral("Escriba la respuesta");
    static inline const QString kObligatoria = QStringLiteral("Obligatoria");
    static inline const QString kIntroduceRespuesta = QStringLiteral("Introduce la respuesta aquí");
    static inline const QString kCategorias = QStringLiteral("Categorías");
};
