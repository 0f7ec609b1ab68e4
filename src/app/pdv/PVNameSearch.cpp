#include "app/pdv/PVNameSearch.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdv/PVListRows.h"
#include "mobile/query/Query.h"
#include "mobile/query/TextSearchCount.h"
#include "mobile/text/CaseFold.h"

#include <utility>

namespace {
namespace FILE_LOCAL {

bool holdsForEveryRow(const mobile::TestCriteria& test) {
    return test.kind() == mobile::TestCriteria::Kind::Composite && test.compositeOp() == mobile::CompositeOperator::And &&
           test.operands().empty();
}

}  // namespace FILE_LOCAL
}  // namespace

PVNameSearch::PVNameSearch(mobile::TestCriteria list, std::size_t listRows, const QString& typed)
    : list_(std::move(list)), listRows_(listRows), typed_(typed.toStdString()) {}

bool PVNameSearch::nameContains(const std::optional<std::string>& name, const std::string& typed) {
    return name && mobile::text::containsFoldedCase(*name, typed);
}

std::size_t PVNameSearch::count() const {
    if (FILE_LOCAL::holdsForEveryRow(list_))
        if (const auto n = mobile::TextSearchCount::read(SUP_MIRVOPDV_HEAD::currentDatabase(), SUP_MIRVOPDV_HEAD::metaData(),
                                                         "NAME", typed_))
            return static_cast<std::size_t>(*n);
    mobile::Query q;
    q.where(mobile::TestCriteria::all({list_, mobile::TestCriteria::contains("NAME", typed_, mobile::TextRule::CaseFolded)}));
    return static_cast<std::size_t>(SUP_MIRVOPDV_HEAD::getSize(q));
}

mobile::TestCriteria PVNameSearch::test(std::size_t found) const {
    // Walking the list meets a row that holds the text every listRows / found rows, so a page costs
    // kPageRows * listRows / found rows tested; through the index it costs the `found` rows read and sorted.
    const auto page = static_cast<std::size_t>(PVListRows::kPageRows);
    const bool walk = found > 0 && found * found > page * listRows_;
    const auto rule = walk ? mobile::TextRule::CaseFoldedEachRow : mobile::TextRule::CaseFolded;
    return mobile::TestCriteria::all({list_, mobile::TestCriteria::contains("NAME", typed_, rule)});
}
