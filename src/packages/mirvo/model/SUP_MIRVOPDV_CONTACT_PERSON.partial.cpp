// Numbers of contact persons created on the device: ten digits, as the back end's numbers, and
// unique among the rows of the point of sale that the device holds in any state.
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"

#include "mobile/core/Clock.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"
#include "mobile/values/DateTime.h"

#include <cstdio>

namespace {
namespace FILE_LOCAL {

constexpr std::int64_t kNumbers = 10'000'000'000;  // ten digits

std::string tenDigits(std::int64_t n) {
    char text[24];  // room for any 64-bit value, so nothing is cut off
    std::snprintf(text, sizeof text, "%010lld", static_cast<long long>(n));
    return text;
}

// The local day and time as ddMMHHmmss, on the 24-hour clock.
std::int64_t timeNumber() {
    const auto now = mobile::DateTime::fromSystemTime(mobile::Clock::current().now());
    const auto& d = now.date();
    const auto& t = now.time();
    return ((((std::int64_t{d.day()} * 100 + d.month()) * 100 + t.hour()) * 100 + t.minute()) * 100) + t.second();
}

}  // namespace FILE_LOCAL
}  // namespace

std::string SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER(const std::string& bpNumber) {
    const auto& m = metaData();
    // Every row of the table counts (delivered, pending, and the original states kept beside them),
    // so that a number is never given twice within a point of sale.
    static const std::string kSql = "select 1 from \"" + m.table() + "\" where \"" + m.attribute("CP_NUMBER")->column() +
                                    "\" = ? and \"" + m.attribute("BP_NUMBER")->column() + "\" = ?";
    auto db = currentDatabase();
    std::int64_t n = FILE_LOCAL::timeNumber();
    for (int tries = 0; tries < 100000; ++tries, n = (n + 1) % FILE_LOCAL::kNumbers) {
        std::string candidate = FILE_LOCAL::tenDigits(n);
        bool taken = false;
        mobile::Finder::run(*db, kSql, {mobile::Value(candidate), mobile::Value(bpNumber)}, 0, 1,
                            [&](const mobile::Statement&) { taken = true; });
        if (!taken) return candidate;
    }
    throw mobile::PersistenceError(mobile::errc::kCreateRefused, "no free contact-person number", {bpNumber});
}
