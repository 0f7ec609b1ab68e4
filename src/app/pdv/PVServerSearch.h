#pragma once
// The server search of other points of sale: a reset request and a search request on the extended head object,
// each followed by a synchronization, and the result rows the back end sends down. Runs on the calling thread
// with the calling thread's databases; the list starts it on a thread of its own.
#include "app/pdv/PVListRow.h"
#include "app/pdvfilters/PVFilterValues.h"

#include <optional>
#include <string>
#include <vector>

class PVServerSearch {
public:
    static inline const char* kGroup = "SyncGrpPdvHdExtSearch";

    struct Criteria {
        std::optional<std::string> cp, nombre, localidad, calle, clasific, codFrente;
        bool operator==(const Criteria&) const = default;
    };
    // The request's criteria: channels and non-beer fronts take no part; the classification is the single
    // bottle-development code when the bottle switch was on, else the empty text.
    static Criteria criteria(const PVFilterValues& values, const QString& singleBottleCode);
    // Queues the reset and the search and synchronizes them. A failure raises.
    static void run(const Criteria& criteria, const std::string& user);
    // What a replay answer does while a search runs: the first one (the reset request's) is only counted; once
    // counted, the answer on a server-search row (the search request's) shows the results; others do nothing.
    enum class ReplayAnswer { Count, ShowResults, Ignore };
    static ReplayAnswer replayAnswer(int counted, bool serverSearchRow);
    // The result rows sorted by name literally; the first one is dropped when it is a request row (empty key).
    static std::vector<PVListRow> results();
};
