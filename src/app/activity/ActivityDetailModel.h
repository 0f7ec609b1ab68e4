#pragma once
// What the activity detail shows, read in one go off the main thread: the activity's own fields, the header's rows
// with their values, the objectives and results with their descriptions, the three comments and the title.
#include "app/activity/ActivityHeader.h"
#include "mobile/values/Date.h"
#include "mobile/values/Lists.h"
#include "mobile/values/Time.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
class SUP_MIRVOA_ACTVT_OBJECTIVES;
class SUP_MIRVOA_ACTVT_RESULTS;

struct ActivityDetailModel {
    // The activity's own columns, from its open or its closed row.
    struct Fields {
        std::string id;
        std::optional<std::string> type, description, partner, partnerRole, status;
        std::string companyName, street, postCode;
        std::optional<mobile::Date> startDate, nextVisitDate;
        std::optional<mobile::Time> startTime, nextVisitTime;

        static Fields of(const SUP_MIRVOACTVT_ACTIVE* open, const SUP_MIRVOACTVT_CLOSED* closed);
    };
    struct HeaderRow {
        ActivityHeader::Field field;
        QString value;
    };
    // An objective or a result line, with the description its code has in the type's value list.
    struct Line {
        std::string code;
        std::string group;
        std::optional<std::string> objType, objId;
        QString text;
        bool leadRelated = false;  // a result that an action or an activation answers
        QString answeredBy;        // the description of that action or activation
    };
    // The comments by text id.
    enum class Comment { Objective, Result, NextVisit };
    static const char* textId(Comment comment);

    // What the read takes from the main thread: the user and whether the activity waits to be closed.
    struct Context {
        QString user;
        bool pendingClose = false;
    };

    Fields fields;
    QString title;
    std::vector<HeaderRow> header;
    std::vector<Line> objectives;
    std::vector<Line> results;
    bool typeHasObjectives = false;
    bool typeHasResults = false;
    std::string comments[3];

    const std::string& comment(Comment c) const { return comments[static_cast<int>(c)]; }

    // Reads the activity `fields.id` again: the device's A_ rows when `open`, else its C_ rows. A row gone keeps
    // `fields`.
    static ActivityDetailModel read(const Fields& fields, bool open, const Context& context);

    // The open activity's objective and result rows its lines are drawn from, for the form that edits them.
    struct EditableRows {
        mobile::ObjectList<SUP_MIRVOA_ACTVT_OBJECTIVES> objectives;
        mobile::ObjectList<SUP_MIRVOA_ACTVT_RESULTS> results;
    };
    static EditableRows editableRows(const std::string& id);
};
