#pragma once
// The distributor screens' rules, pure and tested by tables: the list's name order and sections, the filter's
// query, the header's e-mail check and what an edit saves, and the logistic-data sections.
#include "mobile/query/Query.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class DistributorRules {
public:
    DistributorRules() = delete;

    static inline const QString kSubConcesionarios = QStringLiteral("SubConcesionarios");
    static inline const QString kSubDistribuidores = QStringLiteral("SubDistribuidores");
    static inline const std::string kSubcon = "ZDISSC";
    static inline const std::string kSubdist = "ZDISSD";

    // Name order: character codes one after the other, no locale and no case folding; an accented letter
    // compares the same however it is encoded.
    static bool nameLess(const QString& a, const QString& b);
    // A section: its title (the name's first character upper-cased; empty for a name without one, which gets
    // a section of its own) and the indexes of its names in the given order.
    struct Section {
        QString title;
        std::vector<int> rows;
    };
    // Sections of names already in name order, titles in name order.
    static std::vector<Section> sections(const QStringList& sortedNames);

    // The filter's query: one match test per given value (name, town, postal code, type description), joined
    // by AND from left to right; nothing when no value is given (every distributor). Values reach the query
    // only as the tests' bound values.
    static std::optional<mobile::Query> dinamicQueryWith(const std::optional<QString>& nombre,
                                                         const std::optional<QString>& localidad,
                                                         const std::optional<QString>& codigo,
                                                         const std::optional<QString>& tipo);

    // An e-mail address: letters, digits and ._%+- before "@", a domain, a dot and 2 to 4 letters (any case).
    static bool validEmail(const QString& text);
    // What leaving the header saves: the edited address when the field was edited, differs from the stored one
    // and is valid; nothing otherwise (an invalid address keeps the stored one).
    static std::optional<QString> emailToSave(const std::optional<QString>& stored, const QString& edited, bool wasEdited);

    // A comment row as the comment panel reads it.
    struct CommentRow {
        std::string ind;  // the line indicator
        std::optional<std::string> text, pendingUpdate, pendingCreate;
        bool deleted = false;
    };
    // The comment as shown: rows in indicator order, deleted ones left out, a pending text before the stored
    // one; the rows of one long text joined as they were cut, rows written apart separated by one space.
    static QString commentText(std::vector<CommentRow> rows);
    // What saving an edited comment over `rows` stored rows does: the rows after the first (in indicator order)
    // are deleted at the back end, the first is updated or, without rows, one is created with indicator "00";
    // the distributor's own update is queued only when it has no pending change of its own (one would refuse
    // it), and then everything is submitted. Nothing when the text was not edited.
    struct CommentSave {
        bool create = false;
        std::size_t deletes = 0;  // rows 1 .. deletes
        bool updateReseller = false;
    };
    static std::optional<CommentSave> commentSave(std::size_t rows, bool modified, bool resellerPending);

    // The logistic-data sections: title and relation type, in section order.
    static const std::vector<std::pair<QString, std::string>>& logisticSections();
};
