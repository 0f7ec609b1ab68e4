// The back end's client data of the points of sale: the masters the screens offer, every kind of point of sale
// the list draws (no customer, one, two; each front kind; team leader and specialist), the same for the same seed.
#include "StandIn.h"
#include "backend/handlers/joqclients/JoqClientsDemoData.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Builds ten-character keys that sort in number order: i = 0 gives "0001010000" and i = 199 gives
// "0001010199". The width holds up to n = 90000, after which the number gains a digit. With n = 0
// the list is empty.
std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("00010" + std::to_string(10000 + i));
    return out;
}

// Builds a backend in the given folder, registers its packages and only then loads the client
// data. One user gets 200 points of sale and the other none, so the cases also cover a user with
// an empty list. The folder must outlive the returned backend, which is why the tests declare
// their TempDir first.
std::unique_ptr<backend::Backend> seeded(const std::filesystem::path& folder, unsigned seed,
                                         backend::JoqClientsDemoSummary* summary = nullptr) {
    auto b = std::make_unique<backend::Backend>(testsupport::testBackendConfig(folder));
    seeder::registerPackages(*b);
    auto s = backend::loadJoqClientsDemoData(*b, {{"REP01", keys(200)}, {"REP02", keys(0)}}, seed);
    if (summary) *summary = s;
    return b;
}

// Collects the distinct values of one column. A null turns into the text "null", so an expected
// set without that word also proves that no row holds one, while an empty text stays apart as "".
// A missing column or a value that is not text throws.
std::set<std::string> column(const std::vector<nlohmann::json>& rows, const char* name) {
    std::set<std::string> out;
    for (const auto& r : rows) out.insert(r.at(name).is_null() ? std::string("null") : r.at(name).get<std::string>());
    return out;
}

TEST(JoqClientsDemoData, CoversWhatTheListDraws) {
    testsupport::TempDir tmp;
    backend::JoqClientsDemoSummary summary;
    auto b = seeded(tmp.path() / "a", 7, &summary);
    // Whole sets are compared, so an extra code fails just as a missing one does.
    EXPECT_EQ(column(b->rows("JOQ00", "VAL_TIPOESTABLECIM"), "COD_TIPOEST"),
              (std::set<std::string>{"00", "42", "37", "04", "40", "62", "11"}));
    EXPECT_EQ(column(b->rows("JOQ00", "VAL_NIVELIMAGEN"), "COD_IMAGEN"), (std::set<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(column(b->rows("JOQ00", "TIPO_FRENTE_NC"), "TIPO_FRENTE"), (std::set<std::string>{"C", "I", "V"}));
    for (const char* master : {"SOCIEDADES", "VAL_FRENTE_NC", "VAL_CLASIF_NC"})
        EXPECT_FALSE(b->rows("JOQ00", master).empty()) << master;

    EXPECT_EQ(column(b->rows("JOQ00", "PDV_JOQ"), "TIPOLOGIA"), (std::set<std::string>{"", "01", "02", "03"}));
    // One row for each of the 200 keys given to REP01; REP02 adds nothing.
    EXPECT_EQ(b->rows("JOQ00", "PDV_JOQ").size(), 200u);
    EXPECT_EQ(b->rows("JOQ00", "PDV_JOQ_LDCTRL").size(), 200u);
    EXPECT_FALSE(summary.leaderOf.empty());
    EXPECT_FALSE(summary.specialistOf.empty());
    // REP02 was loaded without points of sale, so no relation may carry its name.
    for (const auto& r : b->rows("JOQ00", "PDV_JOQ_REL")) EXPECT_EQ(r.at("USERID"), "REP01");

    std::map<std::string, int> customersOf;
    // An entry starts at zero when first met, so the map ends with the number of customers of each
    // point of sale that has one.
    for (const auto& r : b->rows("JOQ00", "CLIE_ACTIVOS")) ++customersOf[r.at("PDV").get<std::string>()];
    // The zero is put in by hand, so its presence in the comparison below proves nothing by
    // itself. The check that fewer than 200 points of sale appear in the map is what shows that
    // some have no customer.
    std::set<int> counts{0};  // a point of sale without customers is absent from the map
    for (const auto& [pdv, n] : customersOf) counts.insert(n);
    // Requires points of sale with one customer and with two, and fails if one has three or more.
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2}));
    EXPECT_LT(customersOf.size(), 200u);
    EXPECT_EQ(summary.activeCustomers, static_cast<int>(b->rows("JOQ00", "CLIE_ACTIVOS").size()));

    const auto segments = b->rows("JOQ00", "CLIE_SEGMENTACION");
    EXPECT_EQ(summary.segmentationRows, static_cast<int>(segments.size()));
    EXPECT_EQ(column(segments, "TIPO_FRENTE"), (std::set<std::string>{"C", "I", "V"}));
    EXPECT_EQ(column(segments, "FRENTE"), (std::set<std::string>{"FA", "FC", "RF", "RP", "RC"}));
    EXPECT_EQ(b->rows("JOQ00", "CLIE_TIPOEST").size(), customersOf.empty() ? 0u : b->rows("JOQ00", "CLIE_ACTIVOS").size());
    // Image rows match active customers in number, as the establishment types do above; only the
    // totals are compared, not which customer each row belongs to.
    EXPECT_EQ(b->rows("JOQ00", "CLIE_IMAGEN").size(), b->rows("JOQ00", "CLIE_ACTIVOS").size());
}

// Each code the application names reads as what it stands for: the simulator proposes "62" for a restaurant and
// "4" for a popular image, and the pickers show these texts.
TEST(JoqClientsDemoData, TheValueListsNameEachCodeByItsMeaning) {
    testsupport::TempDir tmp;
    auto b = seeded(tmp.path() / "a", 7);
    // The parameter `code` is the name of the column that holds the code, not a code. A code
    // listed twice would keep the text of its last row.
    const auto texts = [&](const char* entity, const char* code) {
        std::map<std::string, std::string> out;
        for (const auto& r : b->rows("JOQ00", entity))
            out[r.at(code).get<std::string>()] = r.at("DESCRIPCION").get<std::string>();
        return out;
    };
    // The complete map is compared, so a code added to the master needs its text here too.
    EXPECT_EQ(texts("VAL_TIPOESTABLECIM", "COD_TIPOEST"), (std::map<std::string, std::string>{{"00", "Sin asignar"},
                                                                                              {"04", "Cervecería"},
                                                                                              {"11", "Internacional"},
                                                                                              {"37", "Cafetería"},
                                                                                              {"40", "Noche"},
                                                                                              {"42", "Bar"},
                                                                                              {"62", "Restaurante"}}));
    EXPECT_EQ(texts("VAL_NIVELIMAGEN", "COD_IMAGEN"),
              (std::map<std::string, std::string>{
                  {"0", "Sin asignar"}, {"1", "Imagen"}, {"2", "Rich"}, {"3", "Convencional"}, {"4", "Popular"}}));
    EXPECT_EQ(texts("TIPO_FRENTE_NC", "TIPO_FRENTE"),
              (std::map<std::string, std::string>{{"C", "Café"}, {"I", "Indirecto"}, {"V", "Vino"}}));
}

TEST(JoqClientsDemoData, TheSameSeedGivesTheSameData) {
    testsupport::TempDir tmp;
    // Each backend gets its own folder, so none can find another's files. The first two share seed
    // 7 and the third uses 8.
    auto a = seeded(tmp.path() / "a", 7), b = seeded(tmp.path() / "b", 7), c = seeded(tmp.path() / "c", 8);
    for (const char* entity : {"PDV_JOQ", "PDV_JOQ_REL", "CLIE_ACTIVOS", "CLIE_SEGMENTACION", "CLIE_TIPOEST", "CLIE_IMAGEN"}) {
        SCOPED_TRACE(entity);
        // Rows are compared as ordered lists of complete records, so the order of the rows has to
        // repeat as well as their values.
        EXPECT_EQ(a->rows("JOQ00", entity), b->rows("JOQ00", entity));
    }
    // Without this a loader that ignored its seed would pass the whole loop above.
    EXPECT_NE(a->rows("JOQ00", "CLIE_SEGMENTACION"), c->rows("JOQ00", "CLIE_SEGMENTACION"));
}

}  // namespace
