/*
 * Turns the filter form's values into query objects and plain checks, keeping no state between
 * calls. Each chosen front gives one query for point-of-sale keys; the key lists those queries
 * yield are cut down by intersect to the keys they share, and headTest adds that result to the
 * tests on the head rows' own columns. Manager names are compared in memory by managerMatches,
 * apart from the head test.
 */
#include "app/pdv/PVQueryCriteria.h"

#include <QSet>

using mobile::TestCriteria;

namespace {
namespace FILE_LOCAL {

// An unset value and an empty text both count as no criterion.
bool given(const std::optional<QString>& s) { return s && !s->isEmpty(); }

}  // namespace FILE_LOCAL
}  // namespace

std::vector<PVQueryCriteria::Front> PVQueryCriteria::fronts(const PVFilterValues& v) {
    std::vector<Front> out;
    if (v.fcodFrenteCafe) out.push_back({QStringLiteral("C"), *v.fcodFrenteCafe});
    if (v.fcodFrenteVino) out.push_back({QStringLiteral("V"), *v.fcodFrenteVino});
    if (v.fcodFrenteIndirecto) out.push_back({QStringLiteral("I"), *v.fcodFrenteIndirecto});
    return out;
}

mobile::Query PVQueryCriteria::frontQuery(const Front& front) {
    mobile::Query q;
    q.select("c.PDV").from("CLIE_ACTIVOS", "c").join("CLIE_SEGMENTACION", "d", "c.CODCLIE", "d.CODCLIE");
    q.where(TestCriteria::all({TestCriteria::match("d.TIPO_FRENTE", front.kind.toStdString()),
                               TestCriteria::match("d.FRENTE", front.code.toStdString())}));
    return q;
}

// The first list sets the order and the others serve as hash sets. With {A, B, A, C} and {C, A}
// the result is A, C: B is missing from the second list and the repeated A is skipped through
// `seen`. No lists, or one empty list among them, give no keys.
std::vector<QString> PVQueryCriteria::intersect(const std::vector<std::vector<QString>>& keyLists) {
    if (keyLists.empty()) return {};
    std::vector<QString> out;
    std::vector<QSet<QString>> others;
    for (std::size_t i = 1; i < keyLists.size(); ++i) others.emplace_back(keyLists[i].begin(), keyLists[i].end());
    QSet<QString> seen;
    for (const QString& k : keyLists.front()) {
        if (seen.contains(k)) continue;
        bool everywhere = true;
        for (const auto& o : others) everywhere = everywhere && o.contains(k);
        if (everywhere) {
            out.push_back(k);
            seen.insert(k);
        }
    }
    return out;
}

std::optional<TestCriteria> PVQueryCriteria::headTest(const PVFilterValues& v, const std::optional<std::vector<QString>>& keys) {
    using FILE_LOCAL::given;
    std::vector<TestCriteria> criteria;
    // Several channels are alternatives to each other but form one criterion: channels 1 and 2
    // with a city give (1 or 2) and the city.
    if (!v.horeca.isEmpty()) {
        std::vector<TestCriteria> channels;
        for (const QString& code : v.horeca) channels.push_back(TestCriteria::match("HORECA_COD", code.toStdString()));
        criteria.push_back(TestCriteria::any(std::move(channels)));
    }
    if (given(v.fNombre)) criteria.push_back(TestCriteria::contains("NAME", v.fNombre->toStdString()));
    if (given(v.fLocalidad)) criteria.push_back(TestCriteria::contains("CITY", v.fLocalidad->toStdString()));
    if (given(v.fCP)) criteria.push_back(TestCriteria::match("POSTAL_CODE", v.fCP->toStdString()));
    if (v.fcodFrente) criteria.push_back(TestCriteria::match("FRENTE_COD", v.fcodFrente->toStdString()));
    if (given(v.fCalle)) criteria.push_back(TestCriteria::contains("STREET", v.fCalle->toStdString()));
    if (v.fBotella && !v.fBotella->isEmpty()) {
        std::vector<TestCriteria> codes;
        for (const QString& c : *v.fBotella) codes.push_back(TestCriteria::contains("CLASIFIC_COD", c.toStdString()));
        criteria.push_back(TestCriteria::any(std::move(codes)));
    }
    // An empty key list still adds its test, unlike an absent one: fronts were chosen and no key
    // met them all, which must not widen to every row.
    if (keys) {
        std::vector<mobile::Value> values;
        values.reserve(keys->size());
        for (const QString& k : *keys) values.emplace_back(k.toStdString());
        criteria.push_back(TestCriteria::in("PDV_KEY", std::move(values)));
    }
    // No criterion gives nothing rather than an empty conjunction, and a single one is returned
    // unwrapped.
    if (criteria.empty()) return std::nullopt;
    if (criteria.size() == 1) return criteria.front();
    return TestCriteria::all(std::move(criteria));
}

bool PVQueryCriteria::managerMatches(const PVFilterValues& values, const std::optional<QString>& firstName,
                                     const std::optional<QString>& lastName) {
    // A criterion that is not given passes even when the name is missing; one that is given fails
    // on a missing name.
    auto meets = [](const std::optional<QString>& criterion, const std::optional<QString>& name) {
        if (!criterion || criterion->isEmpty()) return true;
        return name && name->contains(*criterion, Qt::CaseInsensitive);
    };
    return meets(values.fNomGC, firstName) && meets(values.fAppGC, lastName);
}
