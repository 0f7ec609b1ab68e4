/*
 * Builds the detail's model from the stored rows in one pass. The row is looked up again by id,
 * its fields replace the caller's, and the lines, comments and responsibles come from the tables
 * that go with an open or a closed row. The value lists of the activity's type then give the lines
 * their texts, and the header and title are put together from what was gathered. The order counts:
 * children are found by the fields' id, value lists by their type. The rows handed to the editing
 * form pass through the same filter as the lines on screen.
 */
#include "app/activity/ActivityDetailModel.h"

#include "SUP_CMKTACTION.h"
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
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "SUP_MIRVOEMPLOYEE.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/common/OptionalText.h"
#include "app/common/StoredText.h"

#include <algorithm>
#include <type_traits>

namespace {
namespace FILE_LOCAL {

using Model = ActivityDetailModel;

// A code column can hold this literal text. linesOf treats such a row as one without a code and
// leaves it out.
const std::string kNull = "NULL";

// The lines of `rows` the detail shows: coded, not deleted, results without a recorded deletion, objectives once a
// code and group. `kept` receives the rows the lines come from.
template <class Rows, class Kept = std::nullptr_t>
std::vector<Model::Line> linesOf(const Rows& rows, bool dedupe, bool skipDeletes, Kept* kept = nullptr) {
    // When a list is passed in `kept`, it grows in step with the result: entry i of a list that
    // began empty is the row behind line i. A new filter has to stand before both pushes to keep
    // that pairing.
    std::vector<Model::Line> out;
    for (const auto& r : rows) {
        std::string code;
        if constexpr (requires { r->OBJECTIVE_CODE(); })
            code = r->OBJECTIVE_CODE();
        else
            code = r->RESULT_CODE();
        if (code == kNull || r->isDeleted()) continue;
        // The requires test lets the template take row types that have no pendingChange; for
        // those, skipDeletes has no effect.
        if constexpr (requires { r->pendingChange(); })
            if (skipDeletes && r->pending() && r->pendingChange() == u'D') continue;
        // The first row of a code and group wins and later ones are dropped. Rows 0010/A, 0010/A
        // and 0010/B give two lines, 0010/A and 0010/B.
        if (dedupe &&
            std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.code == code && o.group == r->CODEGRUPPE(); }))
            continue;
        Model::Line line;
        line.code = code;
        line.group = r->CODEGRUPPE();
        line.objType = r->OBJ_TYPE();
        line.objId = r->OBJ_ID();
        out.push_back(std::move(line));
        // Without a list to fill, Kept stays nullptr_t, which has no push_back, so this step must
        // be compiled out rather than skipped at run time.
        if constexpr (!std::is_same_v<Kept, std::nullptr_t>)
            if (kept) kept->push_back(r);
    }
    return out;
}

// Each line's description in the type's value list, read once for all lines.
template <class Values>
void describe(std::vector<Model::Line>& lines, const Values& values) {
    // Code and group must both match, since one code may occur in several groups. The first match
    // ends the search for that line, and a line without a match keeps an empty text.
    for (auto& line : lines)
        for (const auto& v : values) {
            std::string code;
            std::string desc;
            if constexpr (requires { v->OBJECTIVE_CODE(); }) {
                code = v->OBJECTIVE_CODE();
                desc = v->OBJECTIVE_DESC();
            } else {
                code = v->RESULT_CODE();
                desc = v->RESULT_DESC();
            }
            if (code == line.code && v->CODEGRUPPE() == line.group) {
                line.text = QString::fromStdString(desc);
                break;
            }
        }
}

// What an activation result answers: the action or activation it names.
void answer(Model::Line& line) {
    // Relies on leadRelated, so read sets that flag before it calls this. An objType of 1 makes
    // objId the key of an action, 2 that of an activation; with another type, or when the row is
    // not found, answeredBy stays empty.
    if (!line.leadRelated || !line.objId || line.objId->empty()) return;
    if (line.objType == "1") {
        if (auto a = SUP_CMKTACTION::findByPrimaryKey(*line.objId)) line.answeredBy = textOf(a->DESCRIPTION());
    } else if (line.objType == "2") {
        if (auto l = SUP_CMKTLEAD::findByPrimaryKey(*line.objId)) line.answeredBy = textOf(l->LEAD_DESC());
    }
}

template <class Responsibles>
std::vector<ResponsibleName> namesOf(const Responsibles& rows) {
    std::vector<ResponsibleName> out;
    for (const auto& r : rows) out.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    return out;
}

std::vector<Model::HeaderRow> header(const Model::Fields& f, const std::vector<ResponsibleName>& responsibles,
                                     const Model::Context& context) {
    using Field = ActivityHeader::Field;
    // The secondary managers are worked out before the fields, because their number goes into the
    // choice of fields. The counter below then hands them out in order, one to each
    // SecondaryManager field.
    const auto secondaries = ActivityHeader::secundarios(responsibles);
    std::vector<Model::HeaderRow> out;
    std::size_t secondary = 0;
    for (const Field field : ActivityHeader::crearCamposCabecera(f.type, f.partner, secondaries.size())) {
        QString value;
        switch (field) {
            case Field::Type:
                if (const auto t = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(f.type.value_or("")))
                    value = QString::fromStdString(t->ACTVT_TY_DESC());
                break;
            case Field::Account:
                value = textOf(f.partner);
                break;
            case Field::Description:
                value = textOf(f.description);
                break;
            case Field::Street:
                value = QString::fromStdString(f.street);
                break;
            case Field::PostCode:
                value = QString::fromStdString(f.postCode);
                break;
            case Field::CompanyName:
                value = QString::fromStdString(f.companyName);
                break;
            case Field::Status:
                value = ActivityHeader::obtenerEstado(f.status, context.pendingClose);
                break;
            case Field::DateTime:
                value = ActivityHeader::obtenerFecha(f.startDate, f.startTime);
                break;
            case Field::MainManager: {
                // The user's own employee row is passed on beside the responsibles. Without such a
                // row both name parts go in as nullopt and the user id is what remains to name the
                // manager.
                const auto employee = SUP_MIRVOEMPLOYEE::findByPrimaryKey(context.user.toStdString());
                value = ActivityHeader::obtenerNombreGestorPrincipal(responsibles, employee ? employee->FNAME() : std::nullopt,
                                                                     employee ? employee->LNAME() : std::nullopt, context.user);
                break;
            }
            case Field::SecondaryManager:
                // With two secondary managers the first such field takes entry 0 and the second
                // entry 1; a further one would stay empty instead of reading past the list.
                if (secondary < secondaries.size()) value = ActivityHeader::nombre(secondaries[secondary++]);
                break;
        }
        // A row is added even when its value is empty, so the header keeps the fields and the
        // order that crearCamposCabecera gave.
        out.push_back({field, value});
    }
    return out;
}

// The role decides which table the partner number is a key of. For another role, or when no row is
// found, the partner name goes on as nullopt and the title is made from the activity's own fields.
QString title(const Model::Fields& f) {
    std::optional<std::string> partner;
    const std::string number = f.partner.value_or("");
    if (f.partnerRole == "ZCRPDV") {
        if (auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(number)) partner = h->NAME();
    } else if (f.partnerRole == "ZMVDIS") {
        if (auto r = SUP_MIRVORESELLER::findByPrimaryKey(number)) partner = r->NAME();
    }
    return ActivityHeader::obtenerTituloDetalle(f.type, f.description, f.companyName, partner);
}

template <class Comments>
std::string commentOf(const Comments& rows, const char* textId) {
    // Several rows may carry the same text id; their texts are gathered in row order and joined
    // into one comment. Open rows have separate update and upsert texts, offered to firstOf ahead
    // of the plain text, while closed rows have the plain text alone, and a missing one counts as
    // an empty string.
    std::vector<std::string> texts;
    for (const auto& c : rows) {
        if (c->TEXTID() != textId || StoredText::gone(*c)) continue;
        if constexpr (requires { c->ACTVT_UPSERT_COMMENTIM_TEXT(); })
            texts.push_back(
                StoredText::firstOf({c->ACTVT_UPDATE_COMMENTSIM_TEXT(), c->ACTVT_UPSERT_COMMENTIM_TEXT(), c->TEXT()}));
        else
            texts.push_back(c->TEXT().value_or(std::string()));
    }
    return mobile::text::joinLines(texts);
}

template <class Comments>
void readComments(const Comments& rows, Model& m) {
    // The enum value is the index into m.comments, which has three places. Another kind of comment
    // needs a place there, an entry in this list and a text id.
    for (const auto c : {Model::Comment::Objective, Model::Comment::Result, Model::Comment::NextVisit})
        m.comments[static_cast<int>(c)] = commentOf(rows, Model::textId(c));
}

// The lines, comments and responsibles of an open or closed row.
template <class Row>
void readChildren(Row& row, Model& m, std::vector<ResponsibleName>& responsibles) {
    // The open and closed row classes have differently named accessors, so the branch is chosen at
    // compile time. m.fields must already come from this row, because the lines are looked up by
    // m.fields.id. Both branches pass the same switches: objectives are merged by code and group,
    // results keep their repeats but lose those waiting to be deleted.
    if constexpr (std::is_same_v<Row, SUP_MIRVOACTVT_ACTIVE>) {
        m.objectives = linesOf(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(m.fields.id), true, false);
        m.results = linesOf(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(m.fields.id), false, true);
        responsibles = namesOf(row.AACTVTRESPONSIBLEs());
        readComments(row.AACTVTCOMMENTSs(), m);
    } else {
        m.objectives = linesOf(SUP_MIRVOC_ACTVT_OBJECTIVES::findByACTVT_ID(m.fields.id), true, false);
        m.results = linesOf(SUP_MIRVOC_ACTVT_RESULTS::findByACTVT_ID(m.fields.id), false, true);
        responsibles = namesOf(row.CACTVTRESPONSIBLEs());
        readComments(row.CACTVTCOMMENTSs(), m);
    }
}

}  // namespace FILE_LOCAL
}  // namespace

const char* ActivityDetailModel::textId(Comment comment) {
    // In the order of Comment.
    static constexpr const char* kTextIds[] = {"ZP01", "ZP02", "ZP03"};
    // The index is not checked, so a new Comment value must get its entry in the table at the same
    // place.
    return kTextIds[static_cast<int>(comment)];
}

// The open row wins when both are given, and with neither the result is a default Fields with an
// empty id.
ActivityDetailModel::Fields ActivityDetailModel::Fields::of(const SUP_MIRVOACTVT_ACTIVE* open,
                                                            const SUP_MIRVOACTVT_CLOSED* closed) {
    Fields f;
    // One generic lambda serves both row classes, so a column added here must have an accessor of
    // the same name in each of them.
    const auto copy = [&f](const auto& a) {
        f.id = a.ACTVT_ID();
        f.type = a.ACTVT_TYPE();
        f.description = a.ACTVT_DESC();
        f.partner = a.BP_NUMBER();
        f.partnerRole = a.BP_ROL();
        f.status = a.STATUS();
        f.companyName = a.COMPANY_NAME();
        f.street = a.STREET();
        f.postCode = a.POST_CODE();
        f.startDate = a.DATE_INI();
        f.startTime = a.TIME_INI();
        f.nextVisitDate = a.NEXT_VISIT_DATE_INI();
        f.nextVisitTime = a.NEXT_VISIT_TIME_INI();
    };
    if (open)
        copy(*open);
    else if (closed)
        copy(*closed);
    return f;
}

ActivityDetailModel ActivityDetailModel::read(const Fields& fields, bool open, const Context& context) {
    ActivityDetailModel m;
    m.fields = fields;
    std::vector<ResponsibleName> responsibles;
    if (open) {
        // If the row is gone, the fields passed in stay and the lines and comments remain empty,
        // yet the header and title below are still built from those fields.
        if (const auto row = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(fields.id)) {
            // The fields are replaced before the children are read, so that id, type and texts
            // come from the same stored row.
            m.fields = Fields::of(row.get(), nullptr);
            FILE_LOCAL::readChildren(*row, m, responsibles);
        }
    } else if (const auto row = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(fields.id)) {
        m.fields = Fields::of(nullptr, row.get());
        FILE_LOCAL::readChildren(*row, m, responsibles);
    }
    // Taken from the fields just read and not from the argument, as the stored type decides which
    // value lists apply.
    const std::string type = m.fields.type.value_or("");
    const auto objectiveValues = SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(type);
    const auto resultValues = SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(type);
    // These flags tell whether the type offers values at all, which is separate from whether this
    // activity has lines: a type with values and an activity without lines gives true and an empty
    // list.
    m.typeHasObjectives = !objectiveValues.empty();
    m.typeHasResults = !resultValues.empty();
    FILE_LOCAL::describe(m.objectives, objectiveValues);
    FILE_LOCAL::describe(m.results, resultValues);
    // The query for the lead related results is spared when there is no result line to mark.
    if (!m.results.empty()) {
        const auto leads = SUP_MIRVOACTVT_RESULT_CUST::getResultsRelatedToLeadsByActvt(type);
        for (auto& line : m.results) {
            // A result is lead related when its code and group both occur among the type's lead
            // results. This must be settled before answer, which returns at once for an unmarked
            // line.
            line.leadRelated = std::any_of(leads.begin(), leads.end(), [&](const auto& r) {
                return r && r->RESULT_CODE() == line.code && r->CODEGRUPPE() == line.group;
            });
            FILE_LOCAL::answer(line);
        }
    }
    m.header = FILE_LOCAL::header(m.fields, responsibles, context);
    m.title = FILE_LOCAL::title(m.fields);
    return m;
}

ActivityDetailModel::EditableRows ActivityDetailModel::editableRows(const std::string& id) {
    EditableRows rows;
    // The lines returned are dropped; the call is made for the rows it keeps. The switches must
    // stay equal to those in readChildren, or the form would edit other rows than the detail
    // shows.
    FILE_LOCAL::linesOf(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id), true, false, &rows.objectives);
    FILE_LOCAL::linesOf(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id), false, true, &rows.results);
    return rows;
}
