#pragma once
// The criteria of the pending list's filter popover and the selection they make, over plain records read
// once per planner: no query per criterion or per candidate. Name criteria match as the database's LIKE
// "%text%" does, with "%" and "_" typed by the user matching themselves.
#include "mobile/values/Date.h"
#include "mobile/values/DateTime.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

struct FilterCriteria {
    std::optional<QString> localidad;
    std::optional<QString> cp;
    std::optional<QString> distrib;
    std::optional<QString> nomPdv;
    std::optional<QString> nomGC;
    std::optional<QString> appGC;
    int fecha = -1;  // -1 none, 0 "Pasado", 1 "Sem.Actual", 2 "Futuro"

    // A field typed in and then emptied counts as not set.
    static std::optional<QString> fieldValue(const std::optional<QString>& text);
    FilterCriteria normalized() const;
    bool anySet() const;
};

// What the criteria read of an unplanned activity and its partners.
struct PendingCandidate {
    std::string bpRol;
    std::optional<mobile::Date> dateMaxIni;
    std::optional<std::string> city;          // of the partner: point-of-sale head or distributor
    std::optional<std::string> postalCode;    // likewise
    std::optional<std::string> resellerName;  // NAME of the distributor keyed by BP_NUMBER, whatever the role
    std::optional<std::string> pdvName;       // NAME of the point-of-sale head keyed by BP_NUMBER
    std::optional<std::string> gcFname;       // the point of sale's manager, for role "ZCRPDV"
    std::optional<std::string> gcLname;
};

class PendingFilter {
public:
    PendingFilter() = delete;

    // The LIKE pattern of a typed name: "%" + the text with "%", "_" and "\" escaped + "%" (escape "\").
    static std::string namePattern(const QString& text);
    // The indexes of the candidates that meet every set criterion, in the candidates' order. The time
    // windows: 0 before now, 1 inside [weekFirst, weekLast], 2 after now; no DATE_MAX_INI meets none.
    static std::vector<std::size_t> apply(const std::vector<PendingCandidate>& candidates, const FilterCriteria& criteria,
                                          const mobile::Date& weekFirst, const mobile::Date& weekLast,
                                          const mobile::DateTime& now);
    static bool meets(const PendingCandidate& c, const FilterCriteria& criteria, const mobile::Date& weekFirst,
                      const mobile::Date& weekLast, const mobile::DateTime& now);
};
