/*
 * Turns a filter into the query that lists its head rows. Each front of the filter runs a query of
 * its own for the matching keys; the key lists are intersected, and what is left joins the other
 * filter values in one test. That test is read in name order here, or handed to a caller that
 * pages through it. A front query that fails ends the work with no value, which is kept apart from
 * an empty result.
 */
#include "app/pdv/PVListQuery.h"

#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOPDV.h"
#include "app/common/OptionalText.h"
#include "app/pdv/PVQueryCriteria.h"
#include "mobile/log/Logger.h"

mobile::Query PVListQuery::sortedByName(const mobile::TestCriteria& test) {
    mobile::Query q;
    q.orderBy("NAME", mobile::SortOrder::Ascending, mobile::TextRule::Literal).keysetPaging().where(test);
    return q;
}

mobile::TestCriteria PVListQuery::listTest(std::string_view appGes) {
    if (appGes == "GC") return mobile::TestCriteria::all({});
    return mobile::TestCriteria::equal("FRENTE_COD", mobile::Value(std::string("FA")));
}

PVListQuery::Rows PVListQuery::narrowByManager(const Rows& rows, const PVFilterValues& values) {
    // An empty name counts as not given; with neither name the rows come back as they are and no
    // root is read.
    const bool given = (values.fNomGC && !values.fNomGC->isEmpty()) || (values.fAppGC && !values.fAppGC->isEmpty());
    if (!given) return rows;
    Rows out;
    for (const auto& row : rows) {
        // A row without a root is still put to the test, with both names absent.
        std::optional<QString> first, last;
        if (const auto root = SUP_MIRVOPDV::findByPrimaryKey(row->PDV_KEY())) {
            first = optionalText(root->GC_FNAME());
            last = optionalText(root->GC_LNAME());
        }
        if (PVQueryCriteria::managerMatches(values, first, last)) out.push_back(row);
    }
    return out;
}

std::optional<mobile::TestCriteria> PVListQuery::filterTest(const PVFilterValues& values) {
    // Stays without a value when the filter has no front; an empty list instead means that fronts
    // were asked for and left no key.
    std::optional<std::vector<QString>> keys;
    const auto fronts = PVQueryCriteria::fronts(values);
    if (!fronts.empty()) {
        std::vector<std::vector<QString>> perFront;
        for (const auto& front : fronts) {
            const auto result = SUP_JOQ00JOQ00DB::executeQuery(PVQueryCriteria::frontQuery(front));
            if (!result) {
                MLOG_INFO("executeQuery Failed !!");
                return std::nullopt;
            }
            MLOG_INFO("========================= PDV =================================");
            std::vector<QString> found;
            found.reserve(result->size());
            for (std::size_t i = 0; i < result->size(); ++i) {
                const mobile::Value& v = result->value(i, 0);
                const QString key = v.isNull() ? QString() : QString::fromStdString(v.toText());
                MLOG_DEBUG("PDV_KEY = %@ ", key.toStdString());
                found.push_back(key);
            }
            perFront.push_back(std::move(found));
        }
        keys = PVQueryCriteria::intersect(perFront);
    }
    // No head test means no restriction, so the filter then lists all head rows.
    return PVQueryCriteria::headTest(values, keys).value_or(mobile::TestCriteria::all({}));
}

std::optional<PVListQuery::Rows> PVListQuery::dinamicQuery(const PVFilterValues& values) {
    const auto test = filterTest(values);
    if (!test) return std::nullopt;
    return SUP_MIRVOPDV_HEAD::findWithQuery(sortedByName(*test));
}
