// The data side of Utils: point-of-sale lists, back-end records, fronts and pending segmentation values.
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_LDCTRL.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_JOQ00SOCIEDADES.h"
#include "SUP_JOQ00TIPO_FRENTE_NC.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/settings/ZSettingController.h"
#include "foundation/Dates.h"
#include "mobile/log/Logger.h"
#include "mobile/query/Query.h"
#include "mobile/query/QueryRunner.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// Runs a query object on the class's current database.
template <class T>
mobile::ObjectList<T> run(const mobile::Query& query) {
    // The type chooses both the database and the class of the rows, so callers state only the
    // query.
    return mobile::QueryRunner::findWithQuery<T>(T::currentDatabase(), query);
}

// The heads of the given fronts, ascending by key, less those the user must not be offered.
mobile::ObjectList<SUP_MIRVOPDV_HEAD> headsOfFrontsForUser(const std::vector<std::string>& fronts, const QString& usuario) {
    // Works in three steps: the user's relations other than team leader, the heads of the asked
    // fronts, then the removal in memory of each head that has such a relation. The start time and
    // the counts are logged between the steps.
    MLOG_CONSOLE("INICIO %@", foundation::currentDate().toString(Qt::ISODateWithMs).toStdString());
    // These are the points of sale to take out, not the ones to show. A user with "ZPDVE1" on a
    // point of sale loses it from the list, even when a "ZPDVJE" relation exists on it too.
    const mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL> relations = Utils::pdvNoAsignadosAlUsuario(usuario);
    MLOG_CONSOLE("PDVs con JEFE DE EQUIPO QUE NO ES EL USUARIO %i", relations.size());

    // One equality test for each front, joined by "or": {"FC", "RP"} keeps the heads whose
    // FRENTE_COD is either of the two.
    std::vector<mobile::TestCriteria> anyFront;
    for (const auto& front : fronts) anyFront.push_back(mobile::TestCriteria::equal("c.FRENTE_COD", mobile::Value(front)));
    mobile::Query query;
    query.select("c.*").from("PDV_HEAD", "c").orderBy("c.PDV_KEY").where(mobile::TestCriteria::any(std::move(anyFront)));
    mobile::ObjectList<SUP_MIRVOPDV_HEAD> heads = run<SUP_MIRVOPDV_HEAD>(query);
    MLOG_CONSOLE("Total Pdvs SUP_MIRVOPDV_HEAD %i", heads.size());

    // Plain addresses of objects that the list owns. They serve only for comparison, so they are
    // not followed once the erasing below has begun.
    std::vector<const SUP_MIRVOPDV_HEAD*> removal;
    for (const auto& head : heads) {
        for (const auto& relation : relations) {
            // Null entries on either side are skipped, so a null head is never marked and stays in
            // the list.
            if (head && relation && head->PDV_KEY() == relation->PDV()) {
                removal.push_back(head.get());
                // One relation is enough; going on would add the same head again for each further
                // relation on it.
                break;
            }
        }
    }
    MLOG_CONSOLE("PDVs a borrar %lu", removal.size());
    // Erasing keeps the order of the rest, so the list is still ascending by PDV_KEY.
    std::erase_if(heads,
                  [&](const auto& head) { return std::find(removal.begin(), removal.end(), head.get()) != removal.end(); });
    MLOG_CONSOLE("Total Pdvs que se muestran %lu", heads.size());
    return heads;
}

// Qt text to the UTF-8 std::string that the query values and the generated classes take.
std::string key(const QString& text) { return text.toStdString(); }

std::optional<QString> qtext(const std::optional<std::string>& text) {
    // Keeps "no value" apart from an empty text, which comes out as an empty QString.
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

// The kind letter of the pending look-ups: "V", replaced by "C" for 1 and "I" for 2.
std::string pendingKindLetter(int tipo) {
    // Agrees with letraTipoFrente for 0, 1 and 2 but not beyond: 5 gives "V" here and "I" there.
    // The two cannot be swapped without changing the look-ups for such values.
    if (tipo == 1) return "C";
    if (tipo == 2) return "I";
    return "V";
}

std::optional<std::string> pendingFront(SUP_JOQ00CLIE_SEGMENTACION& o) {
    // The object carries separate fields for a queued update and a queued create. Any state other
    // than 'U' reads the create's, so callers should pass an object that has a pending change.
    return o.pendingChange() == u'U' ? o.CLIE_SEGMENTACION_UPDATEIM_FRENTE() : o.CLIE_SEGMENTACION_CREATEIM_FRENTE();
}

std::optional<std::string> pendingKind(SUP_JOQ00CLIE_SEGMENTACION& o) {
    // Must choose between update and create just as pendingFront does, so that front and kind come
    // from the same queued operation.
    return o.pendingChange() == u'U' ? o.CLIE_SEGMENTACION_UPDATEIM_TIPO_FRENTE() : o.CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE();
}

// The load-control rows of a point of sale for the upper-cased synchronization user.
mobile::Query loadControlQuery(const QString& pkPDV) {
    // Holds only the tests, with no select or from, so that the same query serves both
    // load-control classes through run.
    mobile::Query query;
    query.where(mobile::TestCriteria::equal("PDV_NUMBER", mobile::Value(key(pkPDV))) &&
                mobile::TestCriteria::equal("USERID", mobile::Value(key(ZSettingController::upperCaseSyncUser()))));
    return query;
}

template <class T>
void countLine(const char* line) {
    // The rows themselves are loaded to be counted, so the cost grows with the table.
    const auto rows = T::findAll();
    MLOG_CONSOLE(" ");
    // The text is the format itself and must hold exactly one %i for the count.
    MLOG_CONSOLE(line, rows.size());
}

}  // namespace FILE_LOCAL
}  // namespace

mobile::ObjectList<SUP_MIRVOPDV_HEAD> Utils::obtenerPuntosVenta(const QString&, const QString& usuario) {
    // The activity type is left unnamed because the result does not depend on it.
    return FILE_LOCAL::headsOfFrontsForUser({"FA", "RF", "RC"}, usuario);
}

mobile::ObjectList<SUP_MIRVOPDV_HEAD> Utils::obtenerPuntosVentaPotenciales(const QString&, const QString& usuario) {
    return FILE_LOCAL::headsOfFrontsForUser({"FC", "RP"}, usuario);
}

mobile::ObjectList<SUP_MIRVOPDV_HEAD> Utils::obtenerPuntosVentaIndirecto(const QString&, const QString&) {
    mobile::Query query;
    // No test on front or user, so nothing is taken out here, unlike in the two lists above.
    query.select("c.*").distinct().from("PDV_HEAD", "c").orderBy("c.NAME");
    return FILE_LOCAL::run<SUP_MIRVOPDV_HEAD>(query);
}

mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL> Utils::pdvNoAsignadosAlUsuario(const QString& usuario) {
    using FILE_LOCAL::key;
    mobile::Query query;
    query.select("d.*").distinct().from("PDV_JOQ_REL", "d").orderBy("d.PDV");
    // Both tests apply to the same row: it must belong to this user and have a type other than
    // "ZPDVJE". Types without a role number, which rolDeRelacion answers with none, are therefore
    // included too.
    query.where(mobile::TestCriteria::notEqual("d.RELTYP", mobile::Value(key(kRelJefeEquipo))) &&
                mobile::TestCriteria::equal("d.USERID", mobile::Value(key(usuario))));
    return FILE_LOCAL::run<SUP_JOQ00PDV_JOQ_REL>(query);
}

std::shared_ptr<SUP_JOQ00PDV_JOQ> Utils::getPDV_JOQ(const std::optional<QString>& pkPDV) {
    // No key means no look-up at all; getTipologia relies on this null to answer kTipologiaOtra.
    if (!pkPDV) return nullptr;
    return SUP_JOQ00PDV_JOQ::findByPrimaryKey(pkPDV->toStdString());
}

std::int32_t Utils::getTipologia(const std::optional<QString>& pkPDV) {
    const auto record = getPDV_JOQ(pkPDV);
    // A missing record gives the same number as an unknown code, so a caller cannot tell the two
    // apart by the result.
    if (!record) return kTipologiaOtra;
    return tipologiaDeCodigo(QString::fromStdString(record->TIPOLOGIA()));
}

std::optional<mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL>> Utils::getTipologia_Usuarios(const std::optional<QString>& pkPDV) {
    // None says that no question was asked; a point of sale without relations gives a list, which
    // may be empty.
    if (!pkPDV) return std::nullopt;
    return SUP_JOQ00PDV_JOQ_REL::findByPDV(pkPDV->toStdString());
}

std::optional<std::vector<int>> Utils::getTipologia_Usuarios(const QString& pkPDV, const QString& userID) {
    using FILE_LOCAL::key;
    mobile::Query query;
    query.where(mobile::TestCriteria::equal("PDV", mobile::Value(key(pkPDV))) &&
                mobile::TestCriteria::equal("USERID", mobile::Value(key(userID))));
    // The query sets no order, so the roles follow the order in which the database returns the
    // rows.
    const auto rows = FILE_LOCAL::run<SUP_JOQ00PDV_JOQ_REL>(query);
    std::vector<int> roles;
    roles.reserve(rows.size());
    for (const auto& row : rows) {
        if (!row) continue;
        MLOG_CONSOLE("El usuario %@ es %@ en %@", row->USERID(), row->RELTYP(), row->PDV());
        // Rows of types "ZPDVJE", another one and "ZPDVE2" give {0, 2}. A role is repeated if
        // several rows carry it, and the result's size may be below the number of rows.
        if (const auto role = rolDeRelacion(QString::fromStdString(row->RELTYP()))) roles.push_back(*role);
    }
    // Always holds a vector, empty when the user has no known role; none is not returned by this
    // overload.
    return roles;
}

std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> Utils::getCliSegmentacion(const QString& codCliente, int tipoFrente) {
    // The key has two parts, client and kind letter, so a client can have one row for each kind.
    // Kind 1 looks for the client with "C".
    return SUP_JOQ00CLIE_SEGMENTACION::findByPrimaryKey(codCliente.toStdString(), letraTipoFrente(tipoFrente).toStdString());
}

bool Utils::esClienteActivo(const QString& pkPDV) {
    const auto rows = SUP_JOQ00CLIE_ACTIVOS::findByPDV(pkPDV.toStdString());
    // Being active means having at least one row in this table; the contents of the rows are not
    // looked at.
    if (rows.empty()) return false;
    MLOG_CONSOLE("HAY %i REGISTROS EN SUP_JOQ00CLIE_ACTIVOS DEL PDV %@", rows.size(), pkPDV.toStdString());
    return true;
}

std::shared_ptr<SUP_MIRVOPDV_LDCTRL> Utils::dinamicQueryPdvLdctrl(const QString& pkPDV) {
    const auto rows = FILE_LOCAL::run<SUP_MIRVOPDV_LDCTRL>(FILE_LOCAL::loadControlQuery(pkPDV));
    // The first row stands for the result. The query has no order, so if several rows matched,
    // which one comes first would be up to the database.
    return rows.empty() ? nullptr : rows.front();
}

std::shared_ptr<SUP_MIRVOPDV_HEAD_LDCTRL> Utils::dinamicQueryPdvHeadLdctrl(const QString& pkPDV) {
    const auto rows = FILE_LOCAL::run<SUP_MIRVOPDV_HEAD_LDCTRL>(FILE_LOCAL::loadControlQuery(pkPDV));
    return rows.empty() ? nullptr : rows.front();
}

QString Utils::obtenerCodigoFrente(const SUP_JOQ00CLIE_SEGMENTACION& row) {
    MLOG_CONSOLE("obtenerCodigoFrente %@.-%@", row.FRENTE(), row.TIPO_FRENTE());
    // The row holds plain texts, so an empty front plays the part that an absent one has in the
    // overload with optionals. The label is built alike: kind "C" with front "RF" gives "CF".
    if (row.FRENTE().empty()) return QString();
    const QString front = QString::fromStdString(row.FRENTE());
    const QString kind = QString::fromStdString(row.TIPO_FRENTE());
    if (front == QLatin1String("FA")) return kind + QLatin1Char('A');
    if (front == QLatin1String("FC")) return kind + QLatin1Char('C');
    if (front == QLatin1String("RF")) return kind + QLatin1Char('F');
    return QString();
}

QColor Utils::obtenerColorFrente(const SUP_JOQ00CLIE_SEGMENTACION* row) {
    // A null row becomes an absent front, which the other overload paints orange; screens can pass
    // a failed look-up straight in.
    return obtenerColorFrente(row ? std::optional<QString>(QString::fromStdString(row->FRENTE())) : std::nullopt);
}

QString Utils::traducirOPB(const std::optional<QString>& codigo) {
    if (!codigo) return QString();
    const auto row = SUP_JOQ00VAL_CLASIF_NC::findByPrimaryKey(codigo->toStdString());
    // A code that is not in the table gives the empty text, not the code itself.
    return row ? QString::fromStdString(row->DESCRIPCION()) : QString();
}

QString Utils::traducirFRENTE(const std::optional<QString>& frente, int tipoFrente) {
    mobile::Query query;
    // The same front can have a description for each kind, so both are needed: front "FA" with
    // index 1 looks for TIPO_FRENTE "C" and FRENTE "FA". An absent front is passed as a null
    // value, not as an empty text.
    query.where(mobile::TestCriteria::equal("TIPO_FRENTE", mobile::Value(letraTipoFrente(tipoFrente).toStdString())) &&
                mobile::TestCriteria::equal("FRENTE", frente ? mobile::Value(frente->toStdString()) : mobile::Value()));
    const auto rows = FILE_LOCAL::run<SUP_JOQ00VAL_FRENTE_NC>(query);
    // The list is tested before its first entry, and that entry before it is read, since front()
    // on an empty list is undefined.
    return rows.empty() || !rows.front() ? QString() : QString::fromStdString(rows.front()->DESCRI());
}

mobile::ObjectList<SUP_JOQ00VAL_FRENTE_NC> Utils::getFrentesNC(int tipo) {
    // Stays empty for an index outside 0 to 2, which the test further down takes as "no filter".
    // letraTipoFrente would give "I" there and narrow the list.
    std::string letter;
    if (tipo == 0)
        letter = "V";
    else if (tipo == 1)
        letter = "C";
    else if (tipo == 2)
        letter = "I";
    mobile::Query query;
    // Another index adds no test: every front.
    if (!letter.empty()) query.where(mobile::TestCriteria::all({mobile::TestCriteria::contains("TIPO_FRENTE", letter)}));
    return FILE_LOCAL::run<SUP_JOQ00VAL_FRENTE_NC>(query);
}

std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> Utils::isPendingItemClieSegmentacion(const QString& codCliente, int tipoFrenteNC) {
    const auto pending = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
    const std::string client = FILE_LOCAL::key(codCliente);
    // Uses the pending letters, whose default is "V", so that an unknown index looks for that
    // kind.
    const std::string kind = FILE_LOCAL::pendingKindLetter(tipoFrenteNC);
    // From the last to the first: the newest queued change of the client and kind wins.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const auto& o = *it;
        if (!o) continue;
        bool match = false;
        // Only the fields of the operation that is queued are compared; those of the other could
        // hold values that are not being sent. An object in any other state never matches.
        if (o->pendingChange() == u'U')
            match = o->CLIE_SEGMENTACION_UPDATEIM_CODCLIE() == client && o->CLIE_SEGMENTACION_UPDATEIM_TIPO_FRENTE() == kind;
        else if (o->pendingChange() == u'C')
            match = o->CLIE_SEGMENTACION_CREATEIM_CODCLIE() == client && o->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE() == kind;
        if (match) {
            MLOG_CONSOLE("Objecto Pendiente %@", o->keyText());
            // The list is a local copy, but the shared pointer keeps the object alive for the
            // caller.
            return o;
        }
    }
    // Null is what tells the callers below to answer none.
    return nullptr;
}

std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> Utils::isPendingItemClieSegmentacion(
    const std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION>& row) {
    // A null row comes back as null, before its front is read further down.
    if (!row) return row;
    // The client comes from the selection shared by the whole application, not from the row, so
    // the selection must already be set to the row's client when this is called.
    const auto& selected = PdVItemSeleccionado::getInstance().codCLIENTE();
    // A context never re-targeted has no client: nothing of it can be pending.
    if (!selected) return row;
    const std::string client = selected->toStdString();
    const auto pending = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const auto& o = *it;
        if (!o) continue;
        // Here the values of the queued update and of the queued create are both accepted, without
        // looking at the pending change first.
        const bool sameClient =
            o->CLIE_SEGMENTACION_UPDATEIM_CODCLIE() == client || o->CLIE_SEGMENTACION_CREATEIM_CODCLIE() == client;
        const bool sameFront =
            o->CLIE_SEGMENTACION_UPDATEIM_FRENTE() == row->FRENTE() || o->CLIE_SEGMENTACION_CREATEIM_FRENTE() == row->FRENTE();
        // The pending object takes the row's place, so a caller that shows the result shows what
        // the user last queued.
        if (sameClient && sameFront) return o;
    }
    // Nothing pending for that client and front: the caller gets back the very row it passed.
    return row;
}

std::optional<QString> Utils::getCodFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object) {
    if (!object) return std::nullopt;
    // None can mean a null object or a queued operation without a front.
    return FILE_LOCAL::qtext(FILE_LOCAL::pendingFront(*object));
}

std::optional<QString> Utils::getTipoFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object, int) {
    if (!object) return std::nullopt;
    // The kind comes from the queued operation alone; the number is not used and is left unnamed.
    return FILE_LOCAL::qtext(FILE_LOCAL::pendingKind(*object));
}

std::optional<QString> Utils::getFrente_CliSegmentacion(const QString& codCliente, int tipoFrenteNC) {
    // Holds the shared pointer for the length of the call, since the overload below takes a plain
    // pointer and keeps no ownership.
    const auto pending = isPendingItemClieSegmentacion(codCliente, tipoFrenteNC);
    if (!pending) return std::nullopt;
    return getFrente_CliSegmentacion(pending.get(), tipoFrenteNC);
}

std::optional<QString> Utils::getTipoFrente_CliSegmentacion(const QString& codCliente, int tipoFrenteNC) {
    const auto pending = isPendingItemClieSegmentacion(codCliente, tipoFrenteNC);
    if (!pending) return std::nullopt;
    return getTipoFrente_CliSegmentacion(pending.get(), tipoFrenteNC);
}

std::optional<QString> Utils::getFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object, int tipo) {
    if (!object) return std::nullopt;
    // The front comes from the object but the kind from the argument: a pending "FC" with 1 is
    // described by the row of kind "C". A front without a description gives the empty text, while
    // none is kept for a null object.
    return traducirFRENTE(getCodFrente_CliSegmentacion(object), tipo);
}

void Utils::getStatusMBO() {
    // Reads and logs one table after another on the calling thread; logStatusMBO is the way in for
    // code that must not wait.
    MLOG_CONSOLE("==================== INICIO TOTALES JOQ ===============================");
    FILE_LOCAL::countLine<SUP_JOQ00SOCIEDADES>("SOCIEDADES %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00CLIE_ACTIVOS>("CLIE_ACTIVOS %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00CLIE_SEGMENTACION>("SUP_JOQ00CLIE_SEGMENTACION %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00CLIE_IMAGEN>("SUP_JOQ00CLIE_IMAGEN %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00CLIE_TIPOEST>("SUP_JOQ00CLIE_TIPOEST %i registros");
    {
        // The braces end the life of the rows, so one table's list is released before the next is
        // loaded. The value lists are written out here instead of through countLine because their
        // rows are logged too.
        const auto rows = SUP_JOQ00VAL_NIVELIMAGEN::findAll();
        MLOG_CONSOLE(" ");
        MLOG_CONSOLE("SUP_JOQ00VAL_NIVELIMAGEN %i registros", rows.size());
        for (const auto& r : rows)
            if (r) MLOG_CONSOLE("SUP_JOQ00VAL_NIVELIMAGEN %@ -> %@", r->COD_IMAGEN(), r->DESCRIPCION());
    }
    {
        const auto rows = SUP_JOQ00VAL_TIPOESTABLECIM::findAll();
        MLOG_CONSOLE(" ");
        MLOG_CONSOLE("SUP_JOQ00VAL_TIPOESTABLECIM %i registros", rows.size());
        for (const auto& r : rows)
            if (r) MLOG_CONSOLE("SUP_JOQ00VAL_TIPOESTABLECIM %@ -> %@", r->COD_TIPOEST(), r->DESCRIPCION());
    }
    FILE_LOCAL::countLine<SUP_JOQ00PDV_JOQ>("SUP_JOQ00PDV_JOQ %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00TIPO_FRENTE_NC>("SUP_JOQ00TIPO_FRENTE_NC %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00VAL_CLASIF_NC>("SUP_JOQ00VAL_CLASIF_NC %i registros");
    {
        const auto rows = SUP_JOQ00VAL_FRENTE_NC::findAll();
        MLOG_CONSOLE(" ");
        MLOG_CONSOLE("SUP_JOQ00VAL_FRENTE_NC %i registros", rows.size());
        for (const auto& r : rows)
            if (r) MLOG_CONSOLE("SUP_JOQ00VAL_FRENTE_NC %@ -> %@ %@", r->TIPO_FRENTE(), r->DESCRI(), r->FRENTE());
    }
    FILE_LOCAL::countLine<SUP_JOQ00PDV_JOQ_LDCTRL>("SUP_JOQ00PDV_JOQ_LDCTRL %i registros");
    FILE_LOCAL::countLine<SUP_JOQ00PDV_JOQ_REL>("SUP_JOQ00PDV_JOQ_REL %i registros");
    MLOG_CONSOLE("");
    MLOG_CONSOLE("==================== FIN TOTALES JOQ ===============================");
    // The last two lists are temporaries, released as soon as their count has been written.
    MLOG_CONSOLE("SUP_MIRVOPDV %i registros", SUP_MIRVOPDV::findAll().size());
    MLOG_CONSOLE("SUP_MIRVOPDV_HEAD %i registros", SUP_MIRVOPDV_HEAD::findAll().size());
}

void Utils::logStatusMBO() {
    // The function captures nothing, so it stays valid on the worker after the screen that asked
    // for it has gone.
    PackageDataWorker::start("de los totales de registros", [] { getStatusMBO(); });
}
