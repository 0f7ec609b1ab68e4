/*
 * Describes a changeable entity in Spanish and sorts the user's own changes from requests for
 * data. Constant tables drive this: a class is found by its metadata name without the package
 * prefix, and its entry gives the label, whether it counts as work, and how its instance is
 * identified. The text from what() combines that label with a visit, a description or an owner,
 * while values() lists changed fields and operation parameters under the screens' labels. Database
 * lookups that fail with a standard exception fall back on the raw key or on less text, so naming
 * a refusal still yields something to show.
 */
#include "app/sync/RefusalNaming.h"

#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/entity/Structure.h"
#include "mobile/meta/EntityMetaData.h"
#include "mobile/text/TextLines.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <optional>

namespace {
namespace FILE_LOCAL {

// Decides by class alone in isRequestClass; a Work class can still carry a request, which
// isUsersWork finds from the operation.
enum class Kind {
    Work,     // the user's changes
    Request,  // requests for data only: a refusal is the asking screen's failure
};

// Selects the branch of what() that identifies the instance after the label. A class without an
// entry is treated as ByOwner.
enum class Known {
    ByOwner,  // its description (when it has one) and the point of sale or distributor it belongs to
    Visit,    // the visit's day, type and partner
    OfVisit,  // a part of a visit, named by its visit
};

// One row of kClasses. The defaults keep plain rows short: {"TASK", "Tarea"} is the user's work,
// described by its owner. Rows that are requests or concern visits must say so.
struct ClassName {
    const char* name;  // metadata name, without the package
    const char* label;
    Kind kind = Kind::Work;
    Known known = Known::ByOwner;
};

// Every changeable class of the three packages, by the names the screens give them.
constexpr std::array kClasses = std::to_array<ClassName>({
    {"ACTVT_ACTIVE", "Visita", Kind::Work, Known::Visit},
    {"A_ACTVT_COMMENTS", "Comentario de la visita", Kind::Work, Known::OfVisit},
    {"A_ACTVT_OBJECTIVES", "Objetivo de la visita", Kind::Work, Known::OfVisit},
    {"A_ACTVT_RESPONSIBLE", "Gestor de la visita", Kind::Work, Known::OfVisit},
    {"A_ACTVT_RESULTS", "Resultado de la visita", Kind::Work, Known::OfVisit},
    {"ACTVT_ACTIVE_LDCTRL", "Petición de datos de la visita", Kind::Request, Known::OfVisit},
    {"ACTVT_CLOSE_LDCTRL", "Petición de la visita cerrada", Kind::Request, Known::OfVisit},
    {"ACTVT_CLOSED", "Visita cerrada", Kind::Request, Known::Visit},
    {"C_ACTVT_COMMENTS", "Comentario de la visita cerrada", Kind::Request, Known::OfVisit},
    {"C_ACTVT_OBJECTIVES", "Objetivo de la visita cerrada", Kind::Request, Known::OfVisit},
    {"C_ACTVT_RESPONSIBLE", "Gestor de la visita cerrada", Kind::Request, Known::OfVisit},
    {"C_ACTVT_RESULTS", "Resultado de la visita cerrada", Kind::Request, Known::OfVisit},
    {"ALERT_ACTIVE", "Alerta"},
    {"A_ALERT_COMMENTS", "Comentario de la alerta"},
    {"A_ALERT_RESPONSIBLE", "Responsable de la alerta"},
    {"A_ALERT_RESULTS", "Resultado de la alerta"},
    {"CREDIT_LIMIT_JOQ", "Consulta del límite de crédito", Kind::Request},
    {"DEBT_JOQ", "Consulta de la deuda", Kind::Request},
    {"NOTIFICATION", "Aviso"},
    {"NOTIF_COMMENTS", "Comentario del aviso"},
    {"NOTIF_RESPONSIBLE", "Responsable del aviso"},
    {"NOTIF_LDCTRL", "Petición de avisos", Kind::Request},
    {"PDV", "Punto de venta"},
    {"PDV_ADDRESS", "Dirección del punto de venta"},
    {"PDV_CONTACT_PERSON", "Persona de contacto"},
    {"PDV_COMMENT", "Comentario del punto de venta"},
    {"OTHER_DATA", "Otros datos"},
    {"ORIGINS", "Origen del punto de venta"},
    {"REQUESTOR", "Solicitante del punto de venta"},
    {"STATUS", "Estado del punto de venta"},
    {"PDV_RESELLER", "Distribuidor del punto de venta"},
    {"PDV_COMM_COND", "Condición comercial"},
    {"PDV_HEAD", "Frente del punto de venta"},
    {"PDV_HEAD_EXT", "Frente del punto de venta"},
    {"PDV_HEAD_LDCTRL", "Petición de puntos de venta", Kind::Request},
    {"PDV_LDCTRL", "Petición de datos del punto de venta", Kind::Request},
    {"SEGMENTATION", "Segmentación"},
    {"SEGMENTATION_MULTILINE", "Segmentación"},
    {"PDV_VOL_POT_OWN", "Volumen potencial"},
    {"PDV_VOL_POT_COMP", "Volumen potencial de la competencia"},
    {"PDV_VOLCAT_ACUM", "Volumen acumulado por categoría"},
    {"RESELLER", "Distribuidor"},
    {"RESELLER_ADDRESS", "Dirección del distribuidor"},
    {"RESELLER_STORE_ADDRESS", "Dirección del almacén del distribuidor"},
    {"RESELLER_CONTACT_PERSON", "Persona de contacto del distribuidor"},
    {"RESELLER_COMMENTS", "Comentario del distribuidor"},
    {"RESELLER_MANAGER_DATA", "Gestor del distribuidor"},
    {"RESELLER_LOGISTIC_DATA", "Datos logísticos del distribuidor"},
    {"RESELLER_PRESALES_DATA", "Preventa del distribuidor"},
    {"PDV_VTAS_SKU_DW", "Ventas por producto", Kind::Request},
    {"TASK", "Tarea"},
    {"TASK_COMMENTS", "Comentario de la tarea"},
    {"TASK_RESPONSIBLE", "Responsable de la tarea"},
    {"TASK_LDCTRL", "Petición de tareas", Kind::Request},
    {"ACTION", "Acción"},
    {"ACTION_QUOTA_DATA", "Cupo de la acción"},
    {"ACTION_COMMENTS_DATA", "Comentario de la acción"},
    {"ACTION_PROD_DATA", "Producto de la acción"},
    {"ACTION_PROV_DATA", "Provincia de la acción"},
    {"ACTION_FRENTE_DATA", "Frente de la acción"},
    {"ACTION_CHORECA_DATA", "Canal de la acción"},
    {"ACTION_LDCTRL", "Petición de acciones", Kind::Request},
    {"LEAD", "Activación"},
    {"LEAD_LDCTRL", "Petición de activaciones", Kind::Request},
    {"CLIE_SEGMENTACION", "Frente de no cerveza"},
    {"CLIE_TIPOEST", "Tipo de establecimiento"},
    {"CLIE_IMAGEN", "Imagen del cliente"},
});

// The operations that ask the back end for data, search it or reset a request: none of them is a change of the
// user's. Every other declared operation changes what the user works on.
constexpr std::array kRequestOperations = std::to_array<const char*>({
    "LOAD_ACTION_BY_PDV",       "READ_QUOTA",
    "RESET_ACTION_LDCTRL",      "LOAD_ACTION_LDCTRL_BY_PDV",
    "LOAD_LEAD_BY_PDV",         "LOAD_LEAD_LDCTRL_BY_PDV",
    "RESET_LEAD_LDCTRL",        "ACTVT_LOAD_GEN_DATA",
    "LOAD_ACTIVE_ACTVT_LDCTRL", "LOAD_ACTVT_CLOSED",
    "LOAD_ACTVT_GEN_DATA",      "LOAD_ACTVT_COMMENTS",
    "LOAD_ACTVT_OBJECTIVES",    "LOAD_ACTVT_RESPONSIBLE",
    "LOAD_ACTVT_RESULTS",       "CREDIT_LIMIT_JOQ_SEARCH_RESET",
    "CREDIT_LIMIT_JOQ_SEARCH",  "DEBT_JOQ_SEARCH_RESET",
    "DEBT_JOQ_SEARCH",          "LOAD_NOTIF_DATA",
    "LOAD_NOTIF_LDCTRL",        "LOAD_PDV_GEN_DATA",
    "LOAD_PDV_ADDRESS",         "LOAD_PDV_CONTACT_PERSON",
    "LOAD_PDV_COMMENTS",        "LOAD_PDV_OTHER_DATA",
    "LOAD_PDV_ORIGINS",         "LOAD_PDV_REQUESTOR",
    "LOAD_PDV_STATUS",          "LOAD_PDV_RESELLERS",
    "LOAD_PDV_COMM_COND",       "LOAD_PDV_HEAD",
    "PDV_HEAD_EXT_SEARCH",      "PDV_HEAD_EXT_SEARCH_RESET",
    "PDV_HEAD_EXT_SEARCH_V2",   "LOAD_PDV_HEAD_LDCTRL",
    "PDV_HEAD_LDCTRL_RESET",    "PDV_HEAD_LDCTRL_DEL_CDB",
    "LOAD_PDV_LDCTRL",          "PDV_LDCTRL_RESET",
    "PDV_LDCRTL_DEL_CDB",       "LOAD_PDV_SEGMENTATION",
    "LOAD_PDV_SEGM_MULTILINE",  "LOAD_PDV_VOLPOT_OWN",
    "LOAD_PDV_VOLPOT_COMP",     "LOAD_PDV_VOLCAT_ACUM",
    "LOAD_PDV_VTAS_SKU_DW",     "LOAD_TASK_GENDATA",
    "LOAD_TASK_COMMENTS",       "LOAD_TASK_RESPONSIBLE",
    "LOAD_TASK_LDCTRL",
});

// One row of kFields, from an attribute or parameter name to its Spanish label. Several names may
// share a label, as NAME and NAME_FIRST do with "Nombre".
struct FieldName {
    const char* name;
    const char* label;
};

// The fields a user types or chooses, by the names of the screens' rows.
constexpr std::array kFields = std::to_array<FieldName>({
    {"NAME", "Nombre"},
    {"NAME_FIRST", "Nombre"},
    {"NAME_LAST", "Apellidos"},
    {"CP_POSITION", "Cargo"},
    {"TEL_NUMBER", "Teléfono"},
    {"MOB_NUMBER", "Móvil"},
    {"SMT_ADR", "Correo electrónico"},
    {"EMAIL", "Correo electrónico"},
    {"URL_WEB", "Web"},
    {"APERTURE_COMMENT", "Horario de apertura"},
    {"APERTURE_TIME", "Temporalidad"},
    {"APERTURE_DATE_INI", "Inicio de temporada"},
    {"APERTURE_DATE_FIN", "Fin de temporada"},
    {"REST_DAY", "Festivo semanal"},
    {"TEXT", "Texto"},
    {"COMMENTS", "Comentario"},
    {"DESC", "Descripción"},
    {"DESCRIPTION", "Descripción"},
    {"ACTVT_DESC", "Descripción"},
    {"ALERT_DESC", "Descripción"},
    {"TASK_DESC", "Descripción"},
    {"NOTIF_DESC", "Descripción"},
    {"LEAD_DESC", "Descripción"},
    {"DATE_INI", "Fecha de inicio"},
    {"DATE_FIN", "Fecha de fin"},
    {"TIME_INI", "Hora de inicio"},
    {"TIME_FIN", "Hora de fin"},
    {"NEXT_VISIT_DATE_INI", "Fecha de la próxima visita"},
    {"NEXT_VISIT_DATE_FIN", "Fin de la próxima visita"},
    {"NEXT_VISIT_TIME_INI", "Hora de la próxima visita"},
    {"NEXT_VISIT_TIME_FIN", "Hora de fin de la próxima visita"},
    {"CLOUSURE_DATE", "Fecha de cierre"},
    {"CLOUSURE_TIME", "Hora de cierre"},
    {"COMPRO_DATE", "Fecha de compromiso"},
    {"STATUS", "Estado"},
    {"PRIORITY", "Prioridad"},
    {"REASON", "Motivo"},
    {"DECISION", "Decisión"},
    {"RESULT_CODE", "Resultado"},
    {"OBJECTIVE_CODE", "Objetivo"},
    {"FRENTE", "Frente"},
    {"FRENTE_COD", "Frente"},
    {"CLASIFICACION", "O/P/B"},
    {"COD_TIPOEST", "Tipo de establecimiento"},
    {"COD_IMAGEN", "Imagen"},
    {"STREET", "Calle"},
    {"CITY", "Localidad"},
    {"POSTAL_CODE", "Código postal"},
    {"POST_CODE", "Código postal"},
    {"VOL", "Volumen"},
    {"LITROS", "Litros"},
    {"DESCUENTO", "Descuento"},
    {"DISCOUNT", "Descuento"},
    {"QUOTA_ASIG", "Cupo asignado"},
    {"QUOTA_PLAN", "Cupo planificado"},
    {"QUOTA_IMPL", "Cupo implantado"},
    {"AMOUNT", "Importe"},
    {"DISTRIB_PREFER", "Distribuidor preferente"},
});

// References to other objects and codes the system keeps: never typed, so never shown as a value.
constexpr std::array kReferences = std::to_array<const char*>({
    "PDV_KEY",   "BP_NUMBER", "BP_ID",      "BP_ROL",      "BP_ROLE_TYPE", "ACTVT_ID", "ALERT_ID", "TASK_ID",
    "NOTIF_ID",  "LEAD_ID",   "ACTION_ID",  "RESLLER_NUM", "RESELLER_NUM", "CODCLIE",  "PDV",      "ID_PDV",
    "USERID",    "IND",       "TEXTID",     "CP_NUMBER",   "COUNTER",      "CRUSR",    "OBJ_ID",   "CLID",
    "PARENT_ID", "NUMBER",    "ADDRNUMBER", "FLAG_WF",     "CODEGRUPPE",
});

// The limit that shortened() passes on for a value's first line, so that a long comment does not
// fill the list.
constexpr std::size_t kValueLength = 60;

// Finds the table row of a full metadata name, or null. For "SUP_MIRVOPDV_HEAD" the prefix
// "SUP_MIRVO" is removed and "PDV_HEAD" is compared whole, so the row "PDV" does not match it. The
// pointer refers to the constant table and needs no release.
const ClassName* entry(std::string_view className) {
    for (const char* package : {"SUP_MIRVO", "SUP_CMKT", "SUP_JOQ00"}) {
        const std::string_view p(package);
        // The prefix must stand at the start. A name shorter than the prefix fails the comparison
        // as well, since substr then gives the whole shorter name.
        if (className.substr(0, p.size()) != p) continue;
        const std::string_view name = className.substr(p.size());
        for (const ClassName& c : kClasses)
            if (name == c.name) return &c;
    }
    // Reached for a foreign prefix and for a class of a known package that has no row; callers
    // must handle null.
    return nullptr;
}

// Tells whether an attribute index is one of the bookkeeping fields that the metadata lists for
// its class, such as the pending flag or the replay counter. values() leaves these out because
// they describe the state of the change and not what the user entered.
bool isSystem(const mobile::EntityMetaData& m, int index) {
    const auto& s = m.system();
    for (int i : {s.pending, s.pendingChange, s.replayPending, s.replayFailure, s.replayCounter, s.disableSubmit, s.cvpOperation,
                  s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength})
        if (i == index) return true;
    return false;
}

// Compares the whole name, so "PDV_KEY" is a reference while a longer name that merely begins with
// it is not. Parameter names must have lost their "IM_" prefix before they come here.
bool isReference(std::string_view name) {
    return std::any_of(kReferences.begin(), kReferences.end(), [&](const char* r) { return name == r; });
}

// Gives the first line of a text within the limit. The ellipsis appears whenever the head is
// shorter than the text, so it also marks further lines that were dropped after a short first one.
QString shortened(const std::string& text) {
    const auto head = mobile::text::firstLine(text, kValueLength);
    QString out = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
    if (head.size() < text.size()) out += QStringLiteral("…");
    return out;
}

// A stored day ("yyyy-MM-dd") as the screens show it.
QString dayText(const std::string& stored) {
    // Ten characters are just the day, so a stored "2027-01-12T08:30:00" is read as "2027-01-12"
    // and shown as "12/01/2027".
    const QDate day = QDate::fromString(QString::fromStdString(stored).left(10), Qt::ISODate);
    // Text that is not a valid day is shown as stored and not lost.
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromStdString(stored);
}

// Reads an attribute as text, with one answer for undeclared, null and empty: no value. This lets
// callers try a list of attribute names on an entity of any class and take the first that has
// something.
std::optional<std::string> text(mobile::ChangeableEntity& e, const char* attribute) {
    // Asked first so that the value is not requested for an attribute the class does not declare.
    if (!e.metaData().attribute(attribute)) return std::nullopt;
    const auto v = e.getAttributeValue(attribute);
    if (v.isNull()) return std::nullopt;
    std::string t = v.toText();
    if (t.empty()) return std::nullopt;
    return t;
}

// The name of the point of sale or distributor a key stands for; the key itself when neither is on the device.
QString partnerName(const std::string& key) {
    // The finders work on the database in scope, which what() sets to the entity's own before it
    // gets here.
    try {
        // The point of sale is tried first, and a row whose name is null or empty counts as not
        // found, so the distributor lookup gets its turn.
        if (const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key); head && head->NAME() && !head->NAME()->empty())
            return QString::fromStdString(*head->NAME());
        if (const auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(key);
            reseller && reseller->NAME() && !reseller->NAME()->empty())
            return QString::fromStdString(*reseller->NAME());
    } catch (const std::exception&) {
    }
    // Also the result when a finder throws, since the key is still better than no name.
    return QString::fromStdString(key);
}

// Finds whom a change concerns, trying the attributes in the order written: an entity with both
// PDV_KEY and RESLLER_NUM is named by its PDV_KEY. No value means that none of them, nor CODCLIE,
// is filled.
std::optional<QString> ownerName(mobile::ChangeableEntity& e) {
    for (const char* key : {"PDV_KEY", "BP_NUMBER", "ID_PDV", "PDV", "RESLLER_NUM"})
        if (const auto k = text(e, key)) return partnerName(*k);
    // A client code is not a partner key. It is first translated through the client's row to the
    // PDV it belongs to, and that key is then named like the others.
    if (const auto client = text(e, "CODCLIE")) {
        try {
            const auto rows = SUP_JOQ00CLIE_ACTIVOS::findByCODCLIE(*client);
            // With several rows for the client the first one decides; with none, or with an empty
            // PDV, the client code itself is returned below.
            if (!rows.empty() && !rows.front()->PDV().empty()) return partnerName(rows.front()->PDV());
        } catch (const std::exception&) {
        }
        return QString::fromStdString(*client);
    }
    return std::nullopt;
}

// "del 12/01/2027 (Visita comercial) en Bar Manolo"
QString visitText(const std::optional<std::string>& day, const std::optional<std::string>& type,
                  const std::optional<std::string>& partner) {
    // Missing parts are left out with their surrounding words, so a visit with only a partner
    // reads "en Bar Manolo" and one with nothing known gives an empty text.
    QStringList parts;
    if (day) parts << QStringLiteral("del %1").arg(dayText(*day));
    if (type) {
        // Starts as the raw code and is replaced only when the type table has a description, so a
        // failed lookup still leaves "(code)" in the text.
        QString typeText = QString::fromStdString(*type);
        try {
            if (const auto t = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(*type); t && !t->ACTVT_TY_DESC().empty())
                typeText = QString::fromStdString(t->ACTVT_TY_DESC());
        } catch (const std::exception&) {
        }
        parts << QStringLiteral("(%1)").arg(typeText);
    }
    if (partner) parts << QStringLiteral("en %1").arg(partnerName(*partner));
    return parts.join(QLatin1Char(' '));
}

// Names a part of a visit by reading the visit it points to through ACTVT_ID. The result is empty
// when the part has no id or no SUP_MIRVOACTVT_ACTIVE row matches; what() then shows the label
// alone or nothing beyond it.
QString ofVisit(mobile::ChangeableEntity& e) {
    const auto id = text(e, "ACTVT_ID");
    if (!id) return {};
    try {
        if (const auto visit = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(*id)) {
            // The date becomes text here because visitText takes stored text, as it also gets
            // directly from a visit entity; an absent date stays absent.
            auto day = visit->DATE_INI() ? std::optional<std::string>(visit->DATE_INI()->toString()) : std::nullopt;
            return visitText(day, visit->ACTVT_TYPE(), visit->BP_NUMBER());
        }
    } catch (const std::exception&) {
    }
    return {};
}

// Gives the entity's own words, if it has some: a person's name before a description. Name parts
// are used in full, whereas descriptions go through shortened().
QString description(mobile::ChangeableEntity& e) {
    const auto first = text(e, "NAME_FIRST"), last = text(e, "NAME_LAST");
    // The space is added only between two filled parts: "Ana" and "Ruiz" give "Ana Ruiz", and
    // "Ruiz" alone has no leading space.
    if (first || last) return QString::fromStdString(first.value_or("") + (first && last ? " " : "") + last.value_or(""));
    for (const char* d : {"ALERT_DESC", "TASK_DESC", "NOTIF_DESC", "LEAD_DESC"})
        if (const auto t = text(e, d)) return shortened(*t);
    return {};
}

}  // namespace FILE_LOCAL
}  // namespace

// A null string means that the class has no row; what() uses its own general word in that case.
QString RefusalNaming::label(std::string_view className) {
    const FILE_LOCAL::ClassName* c = FILE_LOCAL::entry(className);
    return c ? QString::fromUtf8(c->label) : QString();
}

bool RefusalNaming::knows(std::string_view className) { return FILE_LOCAL::entry(className) != nullptr; }

// An unknown class is not a request, so a class missing from the table counts as work unless its
// operation says otherwise.
bool RefusalNaming::isRequestClass(std::string_view className) {
    const FILE_LOCAL::ClassName* c = FILE_LOCAL::entry(className);
    return c && c->kind == FILE_LOCAL::Kind::Request;
}

// The comparison is exact and case-sensitive, so a new loading or search operation counts as the
// user's change until it is added to kRequestOperations.
bool RefusalNaming::isRequestOperation(std::string_view operation) {
    return std::any_of(FILE_LOCAL::kRequestOperations.begin(), FILE_LOCAL::kRequestOperations.end(),
                       [&](const char* r) { return operation == r; });
}

QStringList RefusalNaming::requestOperations() {
    QStringList out;
    for (const char* r : FILE_LOCAL::kRequestOperations) out << QString::fromLatin1(r);
    return out;
}

// Decides in two steps: a request class is never the user's work, and for other classes the last
// operation settles it. When in doubt the answer is true, so a change is not silently taken for a
// mere request.
bool RefusalNaming::isUsersWork(mobile::ChangeableEntity& entity) {
    const auto& m = entity.metaData();
    if (isRequestClass(m.className())) return false;
    std::string operation;
    try {
        // If this throws, the operation stays empty, matches no request name, and the entity
        // counts as the user's work.
        operation = entity.getLastOperation();
    } catch (const std::exception&) {
    }
    // A plain change is the class's default operation of its kind (its first without parameters): a point of sale
    // created on the device is the load of its general data.
    const bool create = operation == "create", update = operation == "update", del = operation == "delete";
    // These three are kinds of change and not declared names, so they must be translated into the
    // declared operation before the request list can be consulted.
    if (create || update || del) {
        for (const auto& o : m.operations()) {
            // All three flags must agree. For "create" the match is an operation with create set
            // and update and delete clear; static operations and those with parameters are passed
            // over.
            if (o.isStatic || !o.parameters.empty() || o.create != create || o.update != update || o.del != del) continue;
            // The first match settles the answer, so the order of the declared operations matters.
            return !isRequestOperation(o.name);
        }
    }
    // Handles operations recorded by their own name, and plain changes for which no default
    // operation was found; the latter count as work because "create", "update" and "delete" are
    // not in the request list.
    return !isRequestOperation(operation);
}

// Empty for a name without a label; values() then shows the value without a heading.
QString RefusalNaming::fieldLabel(std::string_view attribute) {
    for (const FILE_LOCAL::FieldName& f : FILE_LOCAL::kFields)
        if (attribute == f.name) return QString::fromUtf8(f.label);
    return {};
}

// Builds one line from the label and whatever identifies the instance, for example "Tarea"
// followed by its description and "de Bar Manolo". Unknown classes begin with "Cambio", and if
// nothing identifies the instance the label stands alone.
QString RefusalNaming::what(mobile::ChangeableEntity& entity) {
    const auto& m = entity.metaData();
    // The finders used below take no database argument, so the entity's own must be in scope
    // before the first of them and remain so until the text is finished.
    mobile::DatabaseScope scope(entity.database());
    const FILE_LOCAL::ClassName* c = FILE_LOCAL::entry(m.className());
    QString out = c ? QString::fromUtf8(c->label) : QStringLiteral("Cambio");
    const FILE_LOCAL::Known known = c ? c->known : FILE_LOCAL::Known::ByOwner;
    QString who;
    if (known == FILE_LOCAL::Known::Visit) {
        who = FILE_LOCAL::visitText(FILE_LOCAL::text(entity, "DATE_INI"), FILE_LOCAL::text(entity, "ACTVT_TYPE"),
                                    FILE_LOCAL::text(entity, "BP_NUMBER"));
    } else if (known == FILE_LOCAL::Known::OfVisit) {
        who = FILE_LOCAL::ofVisit(entity);
    } else {
        const QString described = FILE_LOCAL::description(entity);
        const auto owner = FILE_LOCAL::ownerName(entity);
        // A point of sale or distributor is itself the owner its key names.
        const bool isPartner = m.className() == "SUP_MIRVOPDV" || m.className() == "SUP_MIRVORESELLER";
        QStringList parts;
        if (!described.isEmpty()) parts << described;
        // Gives "Punto de venta Bar Manolo" for the partner itself, but "Comentario del punto de
        // venta de Bar Manolo" for something of its own.
        if (owner) parts << (isPartner ? *owner : QStringLiteral("de %1").arg(*owner));
        who = parts.join(QLatin1Char(' '));
    }
    if (!who.isEmpty()) out += QLatin1Char(' ') + who;
    return out;
}

// Lists what the change would write, first from the entity's attributes and then from the
// operation's parameters. Both go through the same add step, so a value found in both places under
// one label appears once.
QStringList RefusalNaming::values(mobile::ChangeableEntity& entity) {
    const auto& m = entity.metaData();
    // Stays null when there is no downloaded state or reading it fails; there is then nothing to
    // compare with, and filled attributes are listed whether changed or not.
    std::shared_ptr<mobile::ChangeableEntity> delivered;
    try {
        delivered = entity.downloadState();
    } catch (const std::exception&) {
    }
    QStringList out;
    const auto add = [&](std::string_view name, const QString& value) {
        if (value.isEmpty()) return;
        const QString field = fieldLabel(name);
        // A field without a label shows only its value, since the raw attribute name would mean
        // nothing to the user.
        const QString line = field.isEmpty() ? value : QStringLiteral("%1: %2").arg(field, value);
        // The whole line is compared: NAME and NAME_FIRST, both labelled "Nombre", give one line
        // for equal values and two for different ones.
        if (!out.contains(line)) out << line;
    };
    for (int i : m.updatedAttributes()) {
        const auto& a = m.attribute(i);
        // Leaves bookkeeping fields, values not stored as text and reference codes out before a
        // value is read.
        if (FILE_LOCAL::isSystem(m, i) || !a.dataType().storedAsText() || FILE_LOCAL::isReference(a.name())) continue;
        const auto now = entity.getAttributeValue(a.name());
        // A null has no text to show, so a field that was cleared to null does not appear.
        if (now.isNull()) continue;
        // Compares the full values and not the displayed text; a difference beyond the shortened
        // part therefore still counts as a change.
        if (delivered && delivered->getAttributeValue(a.name()) == now) continue;
        const std::string t = now.toText();
        // Only the date type is turned into the screens' day format; other values are cut to their
        // first line.
        add(a.name(), a.dataType().base() == mobile::TypeBase::Date ? FILE_LOCAL::dayText(t) : FILE_LOCAL::shortened(t));
    }
    // What the operation carries as its own parameters (a comment's text, a front's codes).
    try {
        if (m.hasOperationHeader()) {
            if (const auto header = entity.cvpOperation().value()) {
                // The last argument turns off parse exceptions, so malformed text gives a
                // discarded value that fails the object check below.
                const mobile::Json j = mobile::Json::parse(*header, nullptr, false);
                if (j.is_object() && j.contains("cvp_params") && j["cvp_params"].is_object()) {
                    for (const auto& [name, value] : j["cvp_params"].items()) {
                        std::string field = name;
                        // "IM_TEXT" becomes "TEXT" and so gets the label "Texto", while
                        // "IM_PDV_KEY" becomes a reference and is skipped. Only a leading prefix
                        // is removed.
                        if (field.rfind("IM_", 0) == 0) field = field.substr(3);
                        if (FILE_LOCAL::isReference(field)) continue;
                        // Strings and numbers are shown; nulls, booleans and nested values are
                        // passed over.
                        if (value.is_string())
                            add(field, FILE_LOCAL::shortened(value.get<std::string>()));
                        else if (value.is_number())
                            add(field, QString::fromStdString(value.dump()));
                    }
                }
            }
        }
    } catch (const std::exception&) {
    }
    // Lines collected before a failure in the parameters are kept, so the attributes are still
    // shown.
    return out;
}
