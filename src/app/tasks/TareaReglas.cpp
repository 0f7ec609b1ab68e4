/*
 * Turns a task's stored codes and optional fields into what the task screens show and allow. The
 * functions keep no state: each result follows from the arguments and the constants of
 * TareaTextos. The bar builds on the partner's kind, cancelling builds on the follow-up test, and
 * the due line builds on the date format. A missing value gives an empty text or a default, never
 * an error.
 */
#include "app/tasks/TareaReglas.h"

#include "app/tasks/TareaTextos.h"

#include <QDate>

#include <array>

namespace {
namespace FILE_LOCAL {

const std::array<const char*, 9> kSeguimiento = {"ZP60", "ZA60", "ZS60", "ZP61", "ZA61", "ZS61", "ZP62", "ZA62", "ZS62"};

}  // namespace FILE_LOCAL
}  // namespace

// The whole code must match, in the same case; a missing type is no follow-up.
bool TareaReglas::esActividadDeSeguimiento(const std::optional<std::string>& tipo) {
    if (!tipo) return false;
    for (const char* t : FILE_LOCAL::kSeguimiento)
        if (*tipo == t) return true;
    return false;
}

bool TareaReglas::sePuedeAnular(const Actividad& a) {
    // An open activity settles it alone: open "ZP60" forbids cancelling whatever type the closed
    // one has. An activity stored without a type allows it.
    if (a.abierta) return !esActividadDeSeguimiento(a.tipoAbierta);
    if (a.cerrada) return !esActividadDeSeguimiento(a.tipoCerrada);
    return false;
}

// An id alone is not enough: the activity it names must also be stored, open or closed.
bool TareaReglas::tieneActividad(const std::optional<std::string>& actvtId, const Actividad& a) {
    return actvtId && !actvtId->empty() && (a.abierta || a.cerrada);
}

TareaReglas::Interlocutor TareaReglas::interlocutor(const std::optional<std::string>& rol) {
    // Tested before the code, as an empty role would otherwise fall through to the distributor.
    if (rol && rol->empty()) return Interlocutor::Ninguno;
    if (rol && *rol == TareaTextos::kRolPdv) return Interlocutor::PuntoDeVenta;
    return Interlocutor::Distribuidor;
}

TareaReglas::Barra TareaReglas::barra(const std::optional<std::string>& rol, const std::optional<std::string>& nombre,
                                      const std::optional<std::string>& descripcion, bool actividad) {
    using T = TareaTextos;
    Barra b;
    const Interlocutor quien = interlocutor(rol);
    if (quien == Interlocutor::Ninguno) {
        b.titulo = descripcion && !descripcion->empty() ? QString::fromStdString(*descripcion) : T::kTarea;
    } else {
        b.titulo = nombre && !nombre->empty() ? T::kTareaEn.arg(QString::fromStdString(*nombre)) : T::kTarea;
        b.botonInterlocutor = quien == Interlocutor::PuntoDeVenta ? T::kVerPdV : T::kVerDistribuidor;
    }
    b.verActividad = actividad;
    // With a point of sale and an activity the count is 2 and the toolbar keeps the frame Barra
    // starts with, 200 by 41 at y 3. One button gets the smaller frame below; none leaves
    // conToolbar false.
    const int botones = (b.botonInterlocutor.isEmpty() ? 0 : 1) + (actividad ? 1 : 0);
    if (botones == 1) {
        b.anchoToolbar = 135;
        b.altoToolbar = 45;
        b.yToolbar = 0;
    }
    b.conToolbar = botones > 0;
    return b;
}

QString TareaReglas::importancia(const std::optional<std::string>& p) {
    if (!p) return {};
    if (*p == "1") return TareaTextos::kCritica;
    if (*p == "3") return TareaTextos::kAlta;
    if (*p == "5") return TareaTextos::kMedia;
    if (*p == "9") return TareaTextos::kBaja;
    return {};
}

QString TareaReglas::estado(const std::optional<std::string>& s) {
    if (!s) return {};
    if (*s == TareaTextos::kPendiente) return TareaTextos::kEstadoPendiente;
    if (*s == TareaTextos::kAnulada) return TareaTextos::kEstadoAnulada;
    if (*s == TareaTextos::kRealizada) return TareaTextos::kEstadoFinalizada;
    return {};
}

QString TareaReglas::gestor(const std::vector<Responsable>& responsables) {
    for (const Responsable& r : responsables) {
        if (r.isMain != std::optional<std::string>("X")) continue;
        // A main responsible lacking either name gives an empty text; the search does not go on to
        // a later one.
        if (!r.nombre || !r.apellido) return {};
        return QStringLiteral("%1 %2").arg(QString::fromStdString(*r.nombre), QString::fromStdString(*r.apellido));
    }
    return {};
}

// Only a missing description takes the default; an empty one stays empty.
QString TareaReglas::categoria(const std::optional<std::string>& descripcion) {
    return descripcion ? QString::fromStdString(*descripcion) : TareaTextos::kInformacionAlerta;
}

QString TareaReglas::fecha(const std::optional<mobile::Date>& f) {
    if (!f) return {};
    // Day and month are padded to two digits: 5 March 2024 reads "05/03/2024".
    return QDate(f->year(), f->month(), f->day()).toString(QStringLiteral("dd/MM/yyyy"));
}

// Only white space starts a word: "ANA MARIA" becomes "Ana Maria", but "ANA-MARIA" becomes
// "Ana-maria".
QString TareaReglas::capitalizado(const QString& nombre) {
    QString out = nombre.toLower();
    bool inicio = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            inicio = true;
        } else if (inicio) {
            c = c.toUpper();
            inicio = false;
        }
    }
    return out;
}

QString TareaReglas::vencimiento(const std::optional<mobile::Date>& f) {
    return f ? TareaTextos::kVencimiento.arg(fecha(f)) : QString();
}
