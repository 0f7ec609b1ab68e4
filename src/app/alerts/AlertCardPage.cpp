#include "app/alerts/AlertCardPage.h"

#include "app/shell/ShellConstants.h"
#include "mobile/query/Query.h"

namespace {
namespace FILE_LOCAL {

// The open alerts of a priority as the summary orders them; the key after the expiry date keeps one order from a
// strip's run to the next.
mobile::Query openOf(const std::string& priority) {
    using mobile::TestCriteria;
    mobile::Query q;
    q.where(TestCriteria::equal("PRIORITY", priority) &&
            (TestCriteria::isNull("STATUS") || TestCriteria::notEqual("STATUS", kStatusFinal.toStdString())));
    q.orderBy("EXPIRY_DATE", mobile::SortOrder::Descending).keysetPaging();
    return q;
}

}  // namespace FILE_LOCAL
}  // namespace

int AlertCardPage::count(const std::string& priority) { return SUP_MIRVOALERT_ACTIVE::getSize(FILE_LOCAL::openOf(priority)); }

AlertCardFacts::Alerts AlertCardPage::all(const std::string& priority) {
    return SUP_MIRVOALERT_ACTIVE::findWithQuery(FILE_LOCAL::openOf(priority));
}

AlertCardFacts::Alerts AlertCardPage::firstCards(const std::string& priority) {
    auto q = FILE_LOCAL::openOf(priority);
    q.take(kCards);
    return SUP_MIRVOALERT_ACTIVE::findWithQuery(q);
}

AlertCardPage AlertCardPage::read(const std::string& priority, int skip) {
    AlertCardPage page;
    auto q = FILE_LOCAL::openOf(priority);
    q.skip(skip).take(kCards);
    page.alerts = SUP_MIRVOALERT_ACTIVE::findWithQuery(q);
    page.facts->prepare(page.alerts);
    return page;
}

AlertCardPage AlertCardPage::factsOf(AlertCardFacts::Alerts alerts) {
    AlertCardPage page;
    page.alerts = std::move(alerts);
    page.facts->prepare(page.alerts);
    return page;
}
