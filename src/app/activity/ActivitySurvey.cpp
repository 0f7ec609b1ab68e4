/*
 * Chooses the evaluation survey for a point of sale and carries its answers through to a "done"
 * mark. hayEncuesta gathers the place and the rule rows from the device and hands them to elegir,
 * which filters with aplica and ranks with antes. enviarRespuestas runs a two-step intent, answers
 * first and mark second, whose only stored input is the activity id. The mark is a key in the user
 * defaults, which hecha reads and olvidarHecha removes.
 */
#include "app/activity/ActivitySurvey.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTEVAL_RULE.h"
#include "SUP_CMKTEVAL_ZP.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SurveyAnswers.h"
#include "app/operations/Intents.h"
#include "foundation/UserDefaults.h"
#include "mobile/values/DateTime.h"

#include <algorithm>
#include <charconv>

namespace {
namespace FILE_LOCAL {

const std::string kAny = "*";

// The wildcard accepts a missing value as well; any other column needs a value equal to it.
bool matches(const std::string& column, const std::optional<std::string>& value) {
    return column == kAny || (value && column == *value);
}

// The whole text must be a number: "10" gives 10 and "007" gives 7, while "", " 9", "+9", "9a" and
// a value too large for long long give none.
std::optional<long long> number(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

}  // namespace FILE_LOCAL
}  // namespace

// "28013" gives "28"; the characters are not checked to be digits.
std::optional<std::string> ActivitySurvey::provincia(const std::optional<std::string>& postalCode) {
    if (!postalCode || postalCode->size() < 2) return std::nullopt;
    return postalCode->substr(0, 2);
}

bool ActivitySurvey::aplica(const SurveyRule& r, const SurveyPlace& place, const mobile::Date& today) {
    using FILE_LOCAL::matches;
    if (r.tipo != "*" && r.tipo != "JE") return false;
    // A rule that names a zone is placed by that zone alone and its province column is not
    // consulted. The province, or its wildcard, counts only when the zone is empty.
    const bool porProvincia = matches(r.bland, place.provincia) && r.zona.empty();
    const bool porZona = !r.zona.empty() && std::find(place.zonas.begin(), place.zonas.end(), r.zona) != place.zonas.end();
    if (!porProvincia && !porZona) return false;
    if (!matches(r.frente, place.frente) || !matches(r.canal, place.canal)) return false;
    // A rule holds from its first day through its last.
    return r.desde && r.hasta && *r.desde <= today && today <= *r.hasta;
}

// A strict ordering, as the sort in elegir requires: "10", "A", "9" sort as "9", "10", "A", and
// "07" ties with "7".
bool ActivitySurvey::antes(const std::string& a, const std::string& b) {
    const auto na = FILE_LOCAL::number(a), nb = FILE_LOCAL::number(b);
    if (na && nb) return *na < *nb;
    // Reached with at most one number, so a difference here means exactly one side is numeric, and
    // that side goes first.
    if (na != nb) return na.has_value();
    return a < b;
}

// The rules are taken by value because the filter and the sort rearrange them in place.
std::optional<std::string> ActivitySurvey::elegir(std::vector<SurveyRule> rules, const SurveyPlace& place,
                                                  const mobile::Date& today) {
    rules.erase(std::remove_if(rules.begin(), rules.end(), [&](const SurveyRule& r) { return !aplica(r, place, today); }),
                rules.end());
    if (rules.empty()) return std::nullopt;
    // Stable, so among equal ranks the rule that came first in the input wins.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const SurveyRule& a, const SurveyRule& b) { return antes(a.orden, b.orden); });
    // Only the best rule is looked at. If its survey is empty or zero ("0", "000"), the answer is
    // none even when a lower-ranked rule names a survey.
    const std::string& survey = rules.front().survey;
    const auto n = FILE_LOCAL::number(survey);
    if (survey.empty() || (n && *n == 0)) return std::nullopt;
    return survey;
}

bool ActivitySurvey::esTipoEvaluable(const std::optional<std::string>& type) { return type == "ZS10" || type == "ZS20"; }

bool ActivitySurvey::pideEncuesta(const std::optional<std::string>& type, int tipologia, bool jefeDeEquipo,
                                  const std::optional<std::string>& survey, bool done) {
    return esTipoEvaluable(type) && tipologia == 1 && jefeDeEquipo && survey.has_value() && !done;
}

// The main record of the point of sale is tried first and the extended one only when it is absent;
// with neither, there is no survey.
std::optional<std::string> ActivitySurvey::hayEncuesta(const std::string& pdvKey) {
    SurveyPlace place;
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey)) {
        place.provincia = provincia(head->POSTAL_CODE());
        place.frente = head->FRENTE_COD();
        place.canal = head->HORECA_COD();
    } else {
        const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey);
        if (ext.empty() || !ext.front()) return std::nullopt;
        place.provincia = provincia(ext.front()->POSTAL_CODE());
        place.frente = ext.front()->FRENTE_COD();
        place.canal = ext.front()->HORECA_COD();
    }
    // Without a province no rule can be placed: no survey.
    if (!place.provincia) return std::nullopt;
    for (const auto& z : SUP_CMKTEVAL_ZP::findByBLAND(*place.provincia))
        if (z) place.zonas.push_back(z->ZONA());
    std::vector<SurveyRule> rules;
    for (const auto& r : SUP_CMKTEVAL_RULE::findAll())
        if (r)
            rules.push_back({r->TIPO(), r->ZONA(), r->BLAND(), r->FRENTE(), r->CANAL_HORECA(), r->F_DESDE(), r->F_HASTA(),
                             r->ID_SURVEY(), r->ORDEN()});
    return elegir(std::move(rules), place, mobile::DateTime::now().date());
}

namespace {
namespace FILE_LOCAL {

const QString kId = QStringLiteral("id");

// What the survey's steps work from, as the journal keeps it.
struct SurveyInputs {
    std::string activity;

    // Must read back what toMap writes, since the id is all that a resumed intent has to work
    // from.
    static SurveyInputs fromMap(const QVariantMap& m) { return {m.value(kId).toString().toStdString()}; }
    QVariantMap toMap() const { return {{kId, QString::fromStdString(activity)}}; }
};

// The answers of the visit are submitted; ones stored and never submitted (an earlier build stored them in two
// commits) are submitted now: the survey counts as done only once its answers go out.
bool queued(const std::string& actvtId) {
    // True when at least one pending answer belongs to the activity, whether it was submitted
    // before or just now.
    bool found = false;
    for (const auto& answer : SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects()) {
        if (!answer || answer->IM_TASK_ID() != actvtId) continue;
        found = true;
        if (answer->isSubmitted()) continue;
        auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
        answer->submitPending();
        unit.finish();
    }
    return found;
}

// Carried at the start: the answers reached the database, or the action never happened (they live only in the
// screen that was closed) and the survey is asked for again.
bool answersQueued(SurveyInputs& in) { return queued(in.activity); }

// Can be repeated without harm: it sets the same key to the same value.
bool mark(SurveyInputs& in) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setBool(true, ActivitySurvey::claveHecha(in.activity));
    defaults.synchronize();
    return true;
}

}  // namespace FILE_LOCAL
}  // namespace

const IntentKind& ActivitySurvey::intent() {
    // Built once and shared. The answers step must stay first, because enviarRespuestas replaces
    // the front step by position.
    static const IntentKind kind = typedIntentKind<FILE_LOCAL::SurveyInputs>(
        kIntent, {{"answers", FILE_LOCAL::answersQueued}, {"marked", FILE_LOCAL::mark}});
    return kind;
}

// The presence of the key is what counts, not its value: a stored false would still read as done,
// which is why olvidarHecha removes the key.
bool ActivitySurvey::hecha(const std::string& actvtId) {
    return foundation::UserDefaults::standard().objectForKey(claveHecha(actvtId)).isValid();
}

void ActivitySurvey::enviarRespuestas(
    const std::string& surveyId, const std::string& actvtId, const std::string& actvtType,
    const std::vector<std::shared_ptr<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>>& answers, const mobile::Date& day) {
    // The declared steps, the first one sending the answers this screen holds.
    IntentKind live = intent();
    // Changes only the local copy; the shared kind keeps answersQueued for an intent resumed
    // later, when the answers are no longer in memory. The lambda captures the arguments by
    // reference, so it must not be used after this call returns.
    live.steps.front().run = [&](Intent&) {
        SurveyAnswers::send(surveyId, actvtId, actvtType, SurveyAnswers::Lines(answers.begin(), answers.end()), day);
        return true;
    };
    Intents::run(live, FILE_LOCAL::SurveyInputs{actvtId}.toMap());
}

void ActivitySurvey::olvidarHecha(const std::string& actvtId) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(claveHecha(actvtId));
    defaults.synchronize();
}
