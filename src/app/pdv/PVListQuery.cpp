#include "app/pdv/PVListQuery.h"

#include "SUP_JOQ00JOQ00DB.h"
#include "app/pdv/PVQueryCriteria.h"
#include "mobile/log/Logger.h"

namespace pvlistquery_detail {

mobile::Query sortedByName() {
    mobile::Query q;
    q.orderBy("NAME", mobile::SortOrder::Ascending, mobile::TextRule::Literal);
    return q;
}

}  // namespace pvlistquery_detail

PVListQuery::Rows PVListQuery::obtenerPuntosVentaOrdenados() {
    return SUP_MIRVOPDV_HEAD::findWithQuery(pvlistquery_detail::sortedByName());
}

std::optional<PVListQuery::Rows> PVListQuery::dinamicQuery(const PVFilterValues& values) {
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
    mobile::Query q = pvlistquery_detail::sortedByName();
    if (auto test = PVQueryCriteria::headTest(values, keys)) q.where(*test);
    return SUP_MIRVOPDV_HEAD::findWithQuery(q);
}
