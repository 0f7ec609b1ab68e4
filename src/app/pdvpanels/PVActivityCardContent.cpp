/*
 * Turns a stored activity into the titled sections and text rows that the card draws. Codes are
 * resolved to descriptions through customizing tables, and every lookup happens while the content
 * is built, so drawing needs no further query. The last and the next activity share the same
 * shape: type and date, managers, then results or objectives closed by a comment row. The helpers
 * are templates because open and closed activities are separate classes whose accessors agree.
 */
#include "app/pdvpanels/PVActivityCardContent.h"

#include "app/common/OptionalText.h"
#include "app/common/StoredText.h"
#include "app/pdvpanels/PVPanelCells.h"

#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"

namespace {
namespace FILE_LOCAL {

using Row = PVActivityCardContent::Row;
using Section = PVActivityCardContent::Section;

// Row is filled by position, so the order of its members matters here and in the other helpers. A
// missing or unknown type leaves the value blank but keeps the row.
template <class Activity>
Section head(const Activity& a, const QString& title) {
    QString type;
    if (a.ACTVT_TYPE())
        if (auto entry = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(*a.ACTVT_TYPE()))
            type = QString::fromStdString(entry->ACTVT_TY_DESC());
    return {title,
            {Row{QStringLiteral("Tipo de actividad"), type, {}, false, {}, {}},
             Row{QStringLiteral("Fecha"), PVPanelCells::dateText(a.DATE_INI()), {}, false, {}, {}}}};
}

// The last responsible marked "X" is the main manager, the last other one the additional one.
template <class List>
Section managers(const List& responsibles) {
    Section s{QStringLiteral("Gestores"), {}};
    // An empty list gives a single notice row in place of managers.
    if (responsibles.empty()) {
        s.rows << Row{QStringLiteral("No tiene responsable asociado"), {}, {}, false, {}, {}};
        return s;
    }
    // With A marked "X" followed by B and C unmarked, main ends as A and additional as C. A
    // responsible lacking a first or last name counts as an empty name, and still replaces an
    // earlier one.
    QString main, additional;
    for (const auto& r : responsibles) {
        const QString name = r->NAME_FIRST() && r->NAME_LAST()
                                 ? QStringLiteral("%1 %2").arg(textOf(r->NAME_FIRST()), textOf(r->NAME_LAST()))
                                 : QString();
        (r->ISMAIN() == std::optional<std::string>("X") ? main : additional) = name;
    }
    // One row per responsible, titled by position and not by who stands there: three responsibles
    // give the main row, the additional row and a blank one.
    for (std::size_t i = 0; i < responsibles.size(); ++i) {
        if (i == 0)
            s.rows << Row{QStringLiteral("Gestor principal"), main, {}, false, {}, {}};
        else if (i == 1)
            s.rows << Row{QStringLiteral("Gestor adicional"), additional, {}, false, {}, {}};
        else
            s.rows << Row{};  // only two managers are named
    }
    return s;
}

template <class List>
QString commentOf(const List& comments, const char* textId) {
    std::vector<std::string> rows;
    // Keeps the comments of one text id, in their stored order, without those marked as gone. A
    // comment without text joins as an empty string.
    for (const auto& c : comments)
        if (c->TEXTID() == textId && !StoredText::gone(*c)) rows.push_back(c->TEXT().value_or(std::string()));
    return StoredText::joined(rows);
}

template <class Activity, class Results, class Comments, class Responsibles>
PVActivityCardContent last(const Activity& a, const Results& results, const Comments& comments,
                           const Responsibles& responsibles) {
    PVActivityCardContent content;
    content.sections << head(a, QStringLiteral("Última actividad finalizada")) << managers(responsibles);
    const std::string type = a.ACTVT_TYPE().value_or(std::string());
    // The results of this activity type that concern leads, read once before the loop rather than
    // for each result.
    const auto activation = SUP_MIRVOACTVT_RESULT_CUST::getResultsRelatedToLeadsByActvt(type);
    Section s{QStringLiteral("Resultados"), {}};
    for (const auto& r : results) {
        // Compares with the four-letter text "NULL", not with an absent value; such a result gets
        // no row.
        if (r->RESULT_CODE() == "NULL") continue;
        Row row;
        // The entry is looked up by type, code and code group together. If none matches, the row
        // is still added, with a blank title.
        if (auto entry = SUP_MIRVOACTVT_RESULT_CUST::findByActvtTypeAndResCode(type, r->RESULT_CODE(), r->CODEGRUPPE())) {
            row.title = QString::fromStdString(entry->RESULT_DESC());
            const bool refersToLead = std::any_of(activation.begin(), activation.end(),
                                                  [&](const auto& e) { return e->RESULT_CODE() == entry->RESULT_CODE(); });
            // The lead's description needs a lead-related code, an object id and a lead that is
            // held; if one is lacking the detail stays empty, and the card then picks its plain
            // cell style.
            if (refersToLead && !r->RESULT_CODE().empty() && r->OBJ_ID())
                if (auto lead = SUP_CMKTLEAD::findByPrimaryKey(*r->OBJ_ID())) row.detail = textOf(lead->LEAD_DESC());
        }
        s.rows << row;
    }
    // Added even without results, so the section always ends in a comment row. "ZP02" selects the
    // result comments, as "ZP01" does the objective ones in nextActivity.
    s.rows << Row{{}, {}, {}, true, QStringLiteral("Comentario Resultados"), commentOf(comments, "ZP02")};
    content.sections << s;
    return content;
}

}  // namespace FILE_LOCAL
}  // namespace

PVActivityCardContent PVActivityCardContent::lastActivity(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& closed) {
    // Null gives content without sections, which the card draws as an empty table.
    if (!closed) return {};
    return FILE_LOCAL::last(*closed, closed->CACTVTRESULTSs(), closed->CACTVTCOMMENTSs(), closed->CACTVTRESPONSIBLEs());
}

// The same card for an activity still held as active; just the names of its child lists differ.
PVActivityCardContent PVActivityCardContent::lastActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open) {
    if (!open) return {};
    return FILE_LOCAL::last(*open, open->AACTVTRESULTSs(), open->AACTVTCOMMENTSs(), open->AACTVTRESPONSIBLEs());
}

PVActivityCardContent PVActivityCardContent::nextActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open) {
    PVActivityCardContent content;
    if (!open) return content;
    content.sections << FILE_LOCAL::head(*open, QStringLiteral("Siguiente actividad planificada"))
                     << FILE_LOCAL::managers(open->AACTVTRESPONSIBLEs());
    const std::string type = open->ACTVT_TYPE().value_or(std::string());
    Section s{QStringLiteral("Objetivos"), {}};
    // Same rules as for results, without a lead: codes A, "NULL" and B give rows for A and B, and
    // the comment row comes third.
    for (const auto& o : open->AACTVTOBJECTIVESs()) {
        if (o->OBJECTIVE_CODE() == "NULL") continue;
        Row row;
        if (auto entry = SUP_MIRVOACTVT_OBJECTIVE_CUST::findByActvtTypeAndObjCode(type, o->OBJECTIVE_CODE(), o->CODEGRUPPE()))
            row.title = QString::fromStdString(entry->OBJECTIVE_DESC());
        s.rows << row;
    }
    s.rows << Row{
        {}, {}, {}, true, QStringLiteral("Comentario Objetivo"), FILE_LOCAL::commentOf(open->AACTVTCOMMENTSs(), "ZP01")};
    content.sections << s;
    return content;
}
