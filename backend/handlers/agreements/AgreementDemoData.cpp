/*
 * Makes up reproducible rows for one point of sale at a time and writes them to the back end in
 * one batch per table. A Builder, seeded from the options and the point's key, collects JSON rows
 * by entity; the point's place in the list decides which groups of rows it gets. Fixed tables
 * walked by a turn number choose the cases to show, while the random stream fills in the amounts.
 * loadAgreementDemoData merges the rows of the points first and only then upserts them, so a
 * malformed day stops the load before anything is written.
 */
#include "backend/handlers/agreements/AgreementDemoData.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace chr = std::chrono;

chr::year_month_day parseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        throw std::invalid_argument("a day is written yyyy-MM-dd: " + text);
    // sscanf only proves that three numbers were there; ok() checks them against the calendar, so
    // 2023-02-30 is refused while 2024-02-29 passes.
    chr::year_month_day out{chr::year{y}, chr::month{m}, chr::day{d}};
    if (!out.ok()) throw std::invalid_argument("no such day: " + text);
    return out;
}

// A day past the end of the month falls back to the month's last day, so callers pass 31 to mean
// month end: February 2024 with 31 gives "2024-02-29".
std::string dayText(chr::year_month ym, unsigned day) {
    chr::year_month_day d{ym / chr::day{day}};
    if (!d.ok()) d = ym / chr::last;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buf;
}

// A decimal text with two digits after the point, from hundredths.
std::string money(long long hundredths) {
    // The sign is taken off first because division and remainder both truncate towards zero: -46
    // would lose its sign in the whole part and show it after the point. This way -46 gives
    // "-0.46" and -8050 gives "-80.50".
    const bool negative = hundredths < 0;
    const long long a = negative ? -hundredths : hundredths;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", negative ? "-" : "", a / 100, a % 100);
    return buf;
}

struct Kind {
    const char* type;
    std::vector<const char*> units;  // of the conditions
};

// The statuses in turn: the live ones, empty, absent (null) and two closed ones.
const std::vector<std::optional<std::string>>& statuses() {
    static const std::vector<std::optional<std::string>> all{"A", "B", std::nullopt, "C", "D", "E", "", "X"};
    return all;
}

class Builder {
public:
    // The seed is mixed with the point's key, so each point has its own random stream and its
    // figures don't depend on how many points were built before it.
    Builder(const std::string& pdvKey, std::size_t index, const AgreementDemoOptions& options)
        : pdv_(pdvKey),
          index_(index),
          today_(parseDay(options.today)),
          rng_(options.seed ^ static_cast<unsigned>(std::hash<std::string>{}(pdvKey))) {}

    // Places 0, 4, 8 get agreements and terms, places 1 and 2 of each four get terms only, and
    // place 3 gets an empty map. The rows are moved out, so a Builder is good for one call.
    std::map<std::string, std::vector<json>> build() {
        if (index_ % 4 == 0) agreements();
        if (index_ % 4 != 3) termsAndRappels();
        return std::move(out_);
    }

private:
    // Both bounds are included. Each call advances the shared stream, so adding, removing or
    // reordering a draw changes the figures that follow it for the same point.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // The returned reference points into the entity's vector and holds only until the next add for
    // that same entity; rows of other entities don't disturb it. Pass surrogate as false for the
    // tables that agreementKeyedLayouts keys naturally; identity is then ignored. Otherwise
    // identity has to be unique within the entity and point.
    json& add(const std::string& entity, const std::string& identity, bool surrogate = true) {
        json row = json::object();
        if (surrogate) row["surrogateKey"] = backEndSurrogateKey(entity, pdv_, identity);
        return out_[entity].emplace_back(std::move(row));
    }

    // Works on year and month alone, so it crosses years without day trouble: 14 months back from
    // September 2024 is July 2023.
    chr::year_month monthsBack(int n) const { return chr::year_month{today_.year(), today_.month()} - chr::months{n}; }

    // The agreement number: the point of sale's last eight digits and a two-digit serial, unique per agreement.
    std::string code(int serial) const {
        // For the key "0012345678" serial 1 gives "1234567801". A shorter key is used whole. The
        // serial has room for 0 to 99.
        std::string digits = pdv_.size() > 8 ? pdv_.substr(pdv_.size() - 8) : pdv_;
        return digits + static_cast<char>('0' + serial / 10 % 10) + static_cast<char>('0' + serial % 10);
    }

    void agreements() {
        static const char* const kTypes[] = {"YFPE", "ZPEX", "YPRA", "ZDEP"};
        // Accumulated provisions around both thresholds, profitabilities around both bounds, unpaid instalments.
        static const long long kProvision[] = {300000, 800000, 1250000, 1199990, 600000, 599999};
        static const long long kProfit[] = {-8050, -4520, 1230, -2890, -7060, -2940};
        static const int kUnpaid[] = {0, 2, 4, 1, 0, 5};
        static const int kStartBack[] = {3, 5, 9, 14, 26, 40};  // months since the start
        static const int kLag[] = {0, 1, 2, 3, 0, 1};           // months since the last amortisation
        const int count = between(1, 3);
        for (int j = 0; j < count; ++j) {
            // Only every fourth place comes here, so dividing by 4 gives neighbouring agreement
            // points consecutive turns and the tables are walked without gaps. Place 8 with j = 1
            // gives turn 3, which is status "C".
            const std::size_t turn = index_ / 4 + static_cast<std::size_t>(j);
            const std::string codacuer = code(j + 1);
            const auto& status = statuses()[turn % statuses().size()];
            const bool closed = status && (*status == "D" || *status == "X");
            const int startBack = kStartBack[(turn + static_cast<std::size_t>(j)) % 6];
            // A closed agreement ends before the current month: started 26 months back with a draw
            // of 2, it runs 24 months and ends 3 months back. The lower limit of 1 matters when
            // the start is 3 months back and the draw is 3. The others run two to five whole
            // years.
            const int months = closed ? std::max(1, startBack - between(1, 3)) : 12 * between(2, 5);
            const chr::year_month start = monthsBack(startBack);
            json& a = add("PDV_AAEE_DW", codacuer, false);
            a["ID_PDV"] = pdv_;
            a["CODACUER"] = codacuer;
            a["FECHAINI"] = dayText(start, 1);
            // The start month counts as the first, hence months - 1: twelve months from January
            // end in December. Day 31 is cut to the month's real end by dayText.
            a["FECHAFIN"] = dayText(start + chr::months{months - 1}, 31);
            a["NUMMESES"] = months;
            a["TIPO"] = kTypes[turn % 4];
            // In hundredths, like each figure handed to money: a draw of 100 is 1000000, written
            // "10000.00". At most 90 percent is amortised, so the pending debt below stays
            // positive and the two parts add up to the amount.
            const long long amount = 100LL * between(60, 400) * 100;
            const long long amortised = amount * between(5, 90) / 100;
            a["IMPACUER"] = money(amount);
            a["COSTETEO"] = money(amount * between(80, 120) / 100 + 46);
            a["LITRPACT"] = money(100LL * between(20, 200) * 100);
            // Both arms are json values because a bare nullptr beside a string literal would
            // become a null char pointer, not a JSON null.
            a["CLIESPEC"] = turn % 3 == 0 ? json("S") : json(nullptr);
            a["CONSACUM"] = money(100LL * between(5, 250) * 100 + 50);
            a["IMPAMORT"] = money(amortised);
            a["DEUDAPEN"] = money(amount - amortised);
            a["IMPACPRO"] = money(kProvision[turn % 6]);
            // Shifted by one against the provisions, so turn 0 pairs "3000.00" with "-45.20". Both
            // tables have six entries, so the pairs repeat every six turns.
            a["RENTABILIDAD"] = money(kProfit[(turn + 1) % 6]);
            a["MARCA"] = (turn % 2) ? "Aurora" : "Cierzo";
            a["ID_PDV_TIT"] = pdv_;
            // An absent status leaves the column out of the row altogether, whereas the empty
            // status is written as "".
            if (status) a["STAT_ACUER"] = *status;
            a["IMPAMORTEF"] = money(amortised * between(70, 100) / 100);
            a["IMPAMORTTI"] = money(amortised * between(50, 110) / 100);
            a["CUOATIMAPG"] = kUnpaid[turn % 6];

            // Monthly lines from the start month up to the last amortisation.
            const int lag = closed ? startBack - months + 1 : kLag[turn % 6];
            // Both ends are included: a start 5 months back with a lag of 1 gives five lines. The
            // shortest start and the longest lag are both 3, which still leaves one line.
            for (chr::year_month m = start; m <= monthsBack(std::max(0, lag)); m += chr::months{1}) {
                const std::string mes = dayText(m, 1);
                json& p = add("PDV_PROFIT_AAEE_DW", codacuer + mes);
                p["CODACUER"] = codacuer;
                p["MES"] = mes;
                p["CONSUMO"] = money(100LL * between(50, 900) + between(0, 99));
                p["CANTAMORCO"] = money(100LL * between(100, 2000));
                p["CANTAMOREF"] = money(100LL * between(100, 2000));
                p["CANTAMORTI"] = money(100LL * between(100, 2000));
                p["PORDESVTI"] = money(between(-5000, 3000));
            }
            // Guarantees, earliest end first on the device whatever the order here.
            for (int g = between(0, 2); g > 0; --g) {
                json& r = add("PDV_GUARANTEE_AAEE_DW", codacuer + std::to_string(g));
                r["CODACUER"] = codacuer;
                r["CODGUAR"] = g;
                r["TIPO"] = g == 1 ? "A" : "B";
                // A second guarantee has no end date on even turns, which gives the device the
                // open-ended case. Day 28 exists in every month, so nothing is cut here.
                if (g != 2 || turn % 2) r["FECHAFIN"] = dayText(start + chr::months{12 * g}, 28);
                r["IMPGUAR"] = money(100LL * between(5, 60) * 100);
            }
            // Associated points of sale.
            static const char* const kNames[] = {"Bar La Plaza", "Cafetería Sol", "Mesón El Puerto", "Taberna Norte"};
            for (int s = between(0, 3); s > 0; --s) {
                json& r = add("PDV_ASOCPDV_AAEE_DW", codacuer + std::to_string(s));
                r["CODACUER"] = codacuer;
                // Serials 41 to 43 keep these codes apart from the agreement numbers, which use 1
                // to 3.
                r["CODPDV"] = code(40 + s);
                r["NOMBRE"] = kNames[(turn + static_cast<std::size_t>(s)) % 4];
            }
            conditions(codacuer);
        }
    }

    void conditions(const std::string& codacuer) {
        static const char* const kUnits[] = {"EUR", "%", "HL"};
        static const char* const kMaterials[][2] = {
            {"1000101", "Aurora Tercio 33 cl"},        {"1000102", "Aurora Barril 30 l"},
            {"1000201", "Montaña Roja Tercio 33 cl"},  {"1000301", "Cierzo Tostada Tercio 33 cl"},
            {"1000302", "Cierzo Barril 30 l"},         {"1000401", "Brisa Lager Tercio 33 cl"},
            {"1000501", "Alba Especial Tercio 33 cl"}, {"1000601", "Roble Viejo Doble Malta 33 cl"}};
        const int count = between(3, 10);
        for (int c = 0; c < count; ++c) {
            const auto& m = kMaterials[c % 8];
            // The same material comes again under a second condition key after the eighth.
            const std::string key = c < 8 ? "ZDES" : "ZBON";
            json& r = add("PDV_COMM_TERMS_AAEE_DW", codacuer + std::to_string(c), false);
            r["ID_PDV"] = pdv_;
            r["CODACUER"] = codacuer;
            r["CODMAT"] = m[0];
            r["DESMAT"] = m[1];
            const char* unit = kUnits[c % 3];
            // Percentages run from 1.00 to 15.00, the EUR and HL amounts from 1.00 to 40.99. The
            // first character is enough to tell the three units apart.
            r["AMOUNT"] = money(unit[0] == '%' ? between(100, 1500) : 100LL * between(1, 40) + between(0, 99));
            r["UNIT"] = unit;
            r["BYVALUE"] = unit[0] == '%' ? json(nullptr) : json(c % 2 ? "1" : "0.5");
            r["MAT_UNIT"] = unit[0] == 'H' ? "HL" : "UN";
            r["CLAVE_COND"] = key;
        }
    }

    void termsAndRappels() {
        static const char* const kMaterials[][2] = {
            {"1000101", "Aurora Tercio 33 cl"},      {"1000202", "Montaña Roja Barril 50 l"},
            {"1000303", "Cierzo Sin Alcohol 33 cl"}, {"1000403", "Brisa Radler Lata 33 cl"},
            {"1000502", "Alba Barril 20 l"},         {"1000603", "Roble Viejo Trigo 50 cl"}};
        const chr::year_month year{today_.year(), chr::January};
        for (int t = between(2, 6); t > 0; --t) {
            // At most six terms meet six materials, so no material comes twice for a point. Odd t
            // gives a percentage, even t an amount in EUR per HL.
            const auto& m = kMaterials[static_cast<std::size_t>(t - 1) % 6];
            json& r = add("PDV_COMM_TERMS", std::to_string(t));
            r["ID_PDV"] = pdv_;
            r["CODMAT"] = m[0];
            r["DESMAT"] = m[1];
            const bool percent = t % 2;
            r["AMOUNT"] = money(percent ? between(100, 1200) : 100LL * between(1, 30) + between(0, 99));
            r["UNIT"] = percent ? "%" : "EUR";
            r["_BY"] = percent ? json(nullptr) : json("1");
            r["MAT_UNIT"] = percent ? json(nullptr) : json("HL");
            r["DATE_INI"] = dayText(year, 1);
            r["DATE_END"] = dayText(year + chr::months{11}, 31);
        }
        // Counting down to 1 means that the annual rappel is always there and the quarterly one
        // only when 2 is drawn.
        for (int k = between(1, 2); k > 0; --k) {
            // The R replaces the first character and so keeps the length: "1234567801" becomes
            // "R234567801".
            const std::string agreement = "R" + code(k).substr(1);
            json& r = add("PDV_RAPPEL", agreement);
            r["ID_PDV"] = pdv_;
            r["AGREEMENT_COD"] = agreement;
            r["DESAGR"] = k == 1 ? "Rappel anual por volumen" : "Rappel trimestral de barril";
            r["DATE_VALID_INI"] = dayText(year, 1);
            r["DATE_VALID_END"] = dayText(year + chr::months{11}, 31);
            r["PERIOD"] = k == 1 ? "Anual" : "Trimestral";
            for (int c = between(2, 5); c > 0; --c) {
                // c runs from at most 5 down to 1, so the materials within one rappel differ and
                // the first of the list is not used here.
                const auto& m = kMaterials[static_cast<std::size_t>(c) % 6];
                json& q = add("PDV_COMMT_RAPPEL", agreement + std::to_string(c));
                q["ID_PDV"] = pdv_;
                q["AGREEMENT_COD"] = agreement;
                q["CODMAT"] = m[0];
                q["DESMAT"] = m[1];
                q["AMOUNT"] = money(between(50, 600));
                q["UNIT"] = "%";
                q["_BY"] = "1";
                q["MAT_UNIT"] = "HL";
            }
        }
    }

    std::string pdv_;
    std::size_t index_;
    chr::year_month_day today_;
    std::mt19937 rng_;
    std::map<std::string, std::vector<json>> out_;
};

}  // namespace FILE_LOCAL
}  // namespace

std::map<std::string, std::vector<nlohmann::json>> agreementDemoRows(const std::string& pdvKey, std::size_t index,
                                                                     const AgreementDemoOptions& options) {
    return FILE_LOCAL::Builder(pdvKey, index, options).build();
}

AgreementDemoSummary loadAgreementDemoData(Backend& backend, const AgreementDemoOptions& options) {
    AgreementDemoSummary summary;
    std::map<std::string, std::vector<nlohmann::json>> all;
    for (std::size_t i = 0; i < options.pdvKeys.size(); ++i) {
        auto rows = agreementDemoRows(options.pdvKeys[i], i, options);
        // agreements() makes at least one agreement, so the entity's presence in the map is enough
        // to tell that the point has some.
        if (rows.count("PDV_AAEE_DW")) summary.pointsWithAgreements.push_back(options.pdvKeys[i]);
        for (auto& [entity, list] : rows) {
            auto& into = all[entity];
            into.insert(into.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        }
    }
    // Parents before their children.
    for (const char* entity : {"PDV_AAEE_DW", "PDV_COMM_TERMS_AAEE_DW", "PDV_GUARANTEE_AAEE_DW", "PDV_PROFIT_AAEE_DW",
                               "PDV_ASOCPDV_AAEE_DW", "PDV_COMM_TERMS", "PDV_RAPPEL", "PDV_COMMT_RAPPEL"}) {
        // Only entities named in this list are written: one that the Builder adds must be entered
        // here too, after its parent. An entity without rows is skipped and gets no entry in the
        // summary.
        auto it = all.find(entity);
        if (it == all.end()) continue;
        backend.upsertRows("MIRVO", entity, it->second);
        // Counts the rows generated and handed over, not a result reported by the upsert.
        summary.rowsByEntity[entity] = static_cast<int>(it->second.size());
        summary.rows += static_cast<int>(it->second.size());
    }
    return summary;
}

}  // namespace backend
