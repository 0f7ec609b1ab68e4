/*
 * Fills the value tables and then the data of each point of sale, in two maps from entity name to
 * rows that are upserted one after the other. The value rows come first because the later steps
 * draw on them: volumes refer to the category ids of the own hierarchy, and conditions take their
 * products and units from the material rows. All dates are worked out from the given day. Random
 * choices use the raw output of one mt19937, whose sequence the standard fixes, so the same
 * arguments give the same rows.
 */
#include "backend/handlers/joqsegment/JoqSegmentDemoData.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

struct Code {
    const char* code;
    const char* text;
};

const Code kContainers[] = {{"E1", "Barril"}, {"E2", "Botella"}, {"E3", "Lata"}};
// Parallel to kContainers by position: entry c lists the formats of container c. A container added
// there needs its formats here, because kFormats[c] is read without a bounds check.
const std::vector<std::vector<const char*>> kFormats = {
    {"20 l", "30 l", "50 l"}, {"Tercio 33 cl", "Botellín 25 cl", "Litro 1 l"}, {"33 cl", "50 cl"}};
const Code kSegments[] = {{"S1", "Clásica"}, {"S2", "Premium"}, {"S3", "Sin Alcohol"}, {"S4", "Especial"}};
const Code kMarks[] = {{"M01", "Aurora"},        {"M02", "Montaña Roja"}, {"M03", "Cierzo"},
                       {"M04", "Brisa del Sur"}, {"M05", "Alba"},         {"M06", "Roble Viejo"}};
const Code kCompetitorSegments[] = {{"CS1", "Lager"}, {"CS2", "Tostada"}, {"CS3", "Sin Alcohol"}};
const char* const kCompetitorMarks[] = {"Competidor Norte", "Competidor Sur", "Importación", "Artesana"};
// Feeds both the value list and the random picks, so a point of sale can only get a value that the
// list explains. The map iterates in name order, which also fixes the order of the authorization
// draws below.
const std::map<std::string, std::vector<Code>> kSegmentationValues = {
    {"ZGC_SGNIVELIMG", {{"1", "Imagen alta"}, {"2", "Imagen media"}, {"3", "Imagen baja"}}},
    {"ZGC_TIPOESTAB", {{"01", "Bar"}, {"02", "Cafetería"}, {"03", "Restaurante"}, {"04", "Pub"}, {"05", "Hotel"}}},
    {"ZGC_OPB", {{"O", "Oro"}, {"P", "Plata"}, {"B", "Bronce"}}},
    {"ZGC_ZONA", {{"U", "Urbana"}, {"T", "Turística"}, {"R", "Rural"}, {"P", "Polígono"}}},
    {"ZGC_PUBLICO", {{"J", "Joven"}, {"F", "Familiar"}, {"M", "Mixto"}, {"E", "Ejecutivo"}}},
    {"ZGC_SUBCANAL", {{"TR", "Tradicional"}, {"MO", "Moderno"}, {"OC", "Ocio nocturno"}}},
    {"ZGC_TIPO_TEMATICO", {{"NO", "No temático"}, {"DE", "Deportivo"}, {"IR", "Irlandés"}, {"TA", "Taberna"}}},
    {"ZGC_OCASION_CONSUMO", {{"AP", "Aperitivo"}, {"CO", "Comida"}, {"CE", "Cena"}, {"NO", "Noche"}, {"TA", "Tardeo"}}},
};
const char* const kFronts[] = {"FA", "FC", "RF", "RP", "RC"};

// Pads month and day to two digits, so 2025, 7, 1 gives "2025-07-01". The date itself is not
// checked.
std::string isoDate(int y, int m, int d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// Writes an amount held in hundredths as a decimal text without going through floating point:
// 123456 gives "1234.56" and 5 gives "0.05". The amount must not be negative, or the remainder
// would carry a minus sign of its own.
std::string units(long long hundredths) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return buf;
}

// One own category, that is, one brand in one format of a container and segment. Points of sale
// pick their volume lines from the list of these.
struct Leaf {
    std::string category, container, mark;
};

}  // namespace FILE_LOCAL
}  // namespace

JoqSegmentDemoSummary loadJoqSegmentDemoData(Backend& backend, const std::vector<std::string>& users,
                                             const std::vector<std::string>& pdvKeys, const std::string& today, unsigned seed) {
    // Shared by the value rows and the points of sale. The authorization rows draw first, so a new
    // characteristic or front there also shifts the data of every point of sale.
    std::mt19937 rng(seed ^ 0x5345474du);
    std::map<std::string, std::vector<nlohmann::json>> rows;
    JoqSegmentDemoSummary out;

    // The own hierarchy: every container, segment and format, three brands a segment.
    std::vector<FILE_LOCAL::Leaf> leaves;
    int n = 0;
    // Makes 3 containers x 4 segments x 3 brands with 3, 3 and 2 formats: 36 + 36 + 24 = 96
    // categories. Brands overlap between neighbouring segments, since segment s takes brands s to
    // s + 2: the first has M01 to M03, the last M04 to M06.
    for (std::size_t c = 0; c < std::size(FILE_LOCAL::kContainers); ++c)
        for (std::size_t s = 0; s < std::size(FILE_LOCAL::kSegments); ++s)
            for (std::size_t m = s; m < s + 3; ++m)
                for (const char* format : FILE_LOCAL::kFormats[c]) {
                    // With four segments m ends at 5, the last brand; the modulo keeps the index
                    // in range if segments are added.
                    const FILE_LOCAL::Code& mark = FILE_LOCAL::kMarks[m % std::size(FILE_LOCAL::kMarks)];
                    char category[16];
                    std::snprintf(category, sizeof category, "C%04d", ++n);
                    rows["CATHIER_OWN_CUST"].push_back({{"CONTAINER", FILE_LOCAL::kContainers[c].text},
                                                        {"SEGMENT", FILE_LOCAL::kSegments[s].text},
                                                        {"MARK", mark.text},
                                                        {"CAT_FORMAT", format},
                                                        {"CATEGORY_ID", category},
                                                        {"CONTAINER_ID", FILE_LOCAL::kContainers[c].code},
                                                        {"SEGMENT_ID", FILE_LOCAL::kSegments[s].code},
                                                        {"MARK_ID", mark.code}});
                    leaves.push_back({category, FILE_LOCAL::kContainers[c].code, mark.code});
                    // Shares the category's number, so each category has exactly one material:
                    // C0001 goes with MAT00001 and C0096 with MAT00096.
                    char product[16];
                    std::snprintf(product, sizeof product, "MAT%05d", n);
                    // The unit depends on position: container 0 is the barrel and is counted in
                    // BAR, the other containers in CAJ. Moving Barril within kContainers would
                    // give it the wrong unit.
                    rows["MATERIAL_CUST"].push_back({{"PRODUCT_ID", product},
                                                     {"PRODUCT_DESC", std::string(mark.text) + " " + format},
                                                     {"UMEASURE", c == 0 ? "BAR" : "CAJ"},
                                                     {"UMEASURE_DESC", c == 0 ? "Barril" : "Caja"},
                                                     {"CATEGORY_ID", category}});
                }
    // Each competitor table numbers its categories from 1 with its own prefix. Three segments by
    // four brands give CM01 to CM12.
    n = 0;
    for (const auto& s : FILE_LOCAL::kCompetitorSegments)
        for (const char* mark : FILE_LOCAL::kCompetitorMarks) {
            char category[16];
            std::snprintf(category, sizeof category, "CM%02d", ++n);
            rows["CATHIER_COMP_MAT_CUST"].push_back({{"SEGMENT", s.text}, {"MARK", mark}, {"CATEGORY_ID", category}});
        }
    n = 0;
    // The eight formats give CF01 to CF08. The volume lines below build these ids from literal
    // counts of 8 and 12, so a change in the tables must be carried there.
    for (std::size_t c = 0; c < std::size(FILE_LOCAL::kContainers); ++c)
        for (const char* format : FILE_LOCAL::kFormats[c]) {
            char category[16];
            std::snprintf(category, sizeof category, "CF%02d", ++n);
            rows["CATHIER_COMP_FORMAT_CUST"].push_back(
                {{"CONTAINER", FILE_LOCAL::kContainers[c].text}, {"CAT_FORMAT", format}, {"CATEGORY_ID", category}});
        }
    for (const auto& [name, values] : FILE_LOCAL::kSegmentationValues)
        for (const auto& v : values)
            rows["CRM_SEG_ATTRIB_CUST"].push_back({{"SEG_NAME", name}, {"SEG_VALUE", v.code}, {"SEG_TEXT", v.text}});
    // The eight attributes plus TIPO_TEMPORALIDAD, whose values are not in the map but in
    // TEMPORALIDAD_CUST. Each is authorized once per front, 9 x 5 = 45 rows, about two thirds of
    // them with "02".
    std::vector<std::string> characteristics;
    for (const auto& [name, values] : FILE_LOCAL::kSegmentationValues) characteristics.push_back(name);
    characteristics.push_back("TIPO_TEMPORALIDAD");
    for (const auto& c : characteristics)
        for (const char* front : FILE_LOCAL::kFronts)
            rows["SEG_ATTRIB_AUTH_CUST"].push_back(
                {{"CARACTERISTICA", c}, {"FRENTE", front}, {"RLTYP", "ZSGJOQ"}, {"AUTORIZACION", rng() % 3 ? "02" : "03"}});
    rows["TEMPORALIDAD_CUST"] = {{{"VALUE", "I"}, {"TEXTO", "Temporada de invierno"}},
                                 {{"VALUE", "V"}, {"TEXTO", "Temporada de verano"}}};
    // Expects a date such as "2025-08-14", with separators, since the month is read from positions
    // 5 and 6. A text too short for the year falls back to 2026 and one too short for the month to
    // January; text that does not start with digits makes stoi throw.
    const int year = today.size() >= 4 ? std::stoi(today.substr(0, 4)) : 2026;
    const int month = today.size() >= 7 ? std::stoi(today.substr(5, 2)) : 1;
    // December rolls over: from 2025-12 the next month is 2026-01.
    const int nextYear = month == 12 ? year + 1 : year, nextMonth = month == 12 ? 1 : month + 1;
    // As a real configuration has them: a new condition starts the day it is made or on a fixed day, and runs to a
    // default end or to one the representative picks; none ends the day it starts.
    const auto monthEnd = [&](int ahead) {
        const std::chrono::year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                                        std::chrono::last +
                                                    std::chrono::months{ahead}};
        return FILE_LOCAL::isoDate(static_cast<int>(last.year()), static_cast<int>(static_cast<unsigned>(last.month())),
                                   static_cast<int>(static_cast<unsigned>(last.day())));
    };
    // The start column pair tells the cases apart: "X" with a null default starts on the day of
    // making, "-" with a date starts on that fixed day, and "-" with a null leaves the choice
    // open. For the end, the action is "-" throughout, and only the default being null or set
    // makes the difference.
    rows["COMMTERMS_DISTYPE_CUST"] = {{{"DISCOUNT_TYPE", "01"},
                                       {"DISCOUNT_DESC", "Descuento en factura"},
                                       {"ACT_INIT_DATE", "X"},
                                       {"DEF_INIT_DATE", nullptr},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", monthEnd(6)},
                                       {"DEF_DISCOUNT", "0"}},
                                      {{"DISCOUNT_TYPE", "02"},
                                       {"DISCOUNT_DESC", "Rappel anual"},
                                       {"ACT_INIT_DATE", "-"},
                                       {"DEF_INIT_DATE", FILE_LOCAL::isoDate(year + 1, 1, 1)},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", FILE_LOCAL::isoDate(year + 1, 12, 31)},
                                       {"DEF_DISCOUNT", "0"}},
                                      {{"DISCOUNT_TYPE", "07"},
                                       {"DISCOUNT_DESC", "Descuento promocional"},
                                       {"ACT_INIT_DATE", "X"},
                                       {"DEF_INIT_DATE", nullptr},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", FILE_LOCAL::isoDate(year + 1, 6, 30)},
                                       {"DEF_DISCOUNT", "12.4"}},
                                      {{"DISCOUNT_TYPE", "08"},
                                       {"DISCOUNT_DESC", "Bonificación en producto"},
                                       {"ACT_INIT_DATE", "X"},
                                       {"DEF_INIT_DATE", nullptr},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", monthEnd(3)},
                                       {"DEF_DISCOUNT", "0"}},
                                      // Both dates picked by the representative.
                                      {{"DISCOUNT_TYPE", "03"},
                                       {"DISCOUNT_DESC", "Descuento por volumen"},
                                       {"ACT_INIT_DATE", "-"},
                                       {"DEF_INIT_DATE", nullptr},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", nullptr},
                                       {"DEF_DISCOUNT", "0"}},
                                      // Starts the day it is made; its end is picked.
                                      {{"DISCOUNT_TYPE", "04"},
                                       {"DISCOUNT_DESC", "Descuento de apertura"},
                                       {"ACT_INIT_DATE", "X"},
                                       {"DEF_INIT_DATE", nullptr},
                                       {"ACT_FIN_DATE", "-"},
                                       {"DEF_FIN_DATE", nullptr},
                                       {"DEF_DISCOUNT", "0"}}};
    // Keys count up from 2 to the power 58 in the order of the calls below, so inserting a call
    // renumbers the rows after it. The shift needs the 64-bit type, as a plain int has too few
    // bits.
    std::int64_t thresholdKey = std::int64_t{1} << 58;
    // A "*" leaves that column open, as thresholdFor reads it. The arguments run container, mark,
    // format, front, while the row lists the format before the mark; as all are plain strings, a
    // swapped pair would compile unnoticed.
    auto threshold = [&](const std::string& manager, const char* container, const char* mark, const char* format,
                         const char* front, const char* percent, const char* eurLit) {
        rows["THRSH_COMM_TERMS_CUST"].push_back({{"surrogateKey", thresholdKey++},
                                                 {"COND_CODE", "ZDTO"},
                                                 {"AREA_MANAGER", ""},
                                                 {"MANAGER", manager},
                                                 {"CONTAINER_ID", container},
                                                 {"FORMAT_ID", format},
                                                 {"MARK_ID", mark},
                                                 {"FRENTE", front},
                                                 {"THRSH_PERCENT", percent},
                                                 {"THRSH_EURLIT", eurLit},
                                                 {"COMMENTS", "Umbral de política comercial"}});
    };
    // Fits every product, so a lookup over these rows finds at least this one.
    threshold("*", "*", "*", "*", "*", "10", "0.05");
    // Limits barrels to 8 percent. An exact container outranks an exact front, so it also holds
    // against the 12 percent a manager has for front FA.
    threshold("*", "E1", "*", "*", "*", "8", "0.04");
    for (const auto& user : users) {
        // Managers are user names as the device sends them, in upper case.
        std::string manager = user;
        // Thresholds are matched by exact text, so the case matters. The cast is needed because
        // toupper is undefined for negative char values, which the bytes of accented letters can
        // be.
        for (char& c : manager) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        threshold(manager, "*", "*", "*", "FA", "12", "0.06");
        // Brand outranks front, so M01 on front FA gets 15 percent, not 12.
        threshold(manager, "*", "M01", "*", "*", "15", "0.08");
        // The format column holds a category id, here C0001, the first leaf. That product is also
        // a barrel of brand M01, yet the exact format wins and its limit is 5 percent rather than
        // 8 or 15.
        threshold(manager, "*", "*", leaves.front().category.c_str(), "*", "5", "0.03");
    }
    // The lists must stay intact after the upsert, because the conditions below still read the
    // material rows from this map.
    for (auto& [entity, list] : rows) {
        backend.upsertRows("MIRVO", entity, list);
        // Counts the rows handed over, whether or not they were there before.
        out.valueRows += static_cast<int>(list.size());
    }

    // Each point of sale's own segmentation, volumes and conditions.
    std::map<std::string, std::vector<nlohmann::json>> point;
    // Returns the code of a random value of the attribute; at() throws if the name is not in
    // kSegmentationValues.
    auto pick = [&](const char* attribute) {
        const auto& values = FILE_LOCAL::kSegmentationValues.at(attribute);
        return std::string(values[rng() % values.size()].code);
    };
    for (const auto& key : pdvKeys) {
        nlohmann::json seg{{"PDV_KEY", key}, {"STSDORVIK", "Activo"}};
        // One value for each single-valued attribute. The consumption occasion is left out because
        // it can have several, which go into rows of their own.
        for (const char* a :
             {"ZGC_SGNIVELIMG", "ZGC_TIPOESTAB", "ZGC_OPB", "ZGC_ZONA", "ZGC_PUBLICO", "ZGC_SUBCANAL", "ZGC_TIPO_TEMATICO"})
            seg[a] = pick(a);
        point["SEGMENTATION"].push_back(seg);
        const auto& occasions = FILE_LOCAL::kSegmentationValues.at("ZGC_OCASION_CONSUMO");
        // Takes one to three neighbouring occasions, wrapping at the end: start 4 with count 3
        // gives entries 4, 0 and 1, that is TA, AP and CO. As the count stays below the five
        // occasions, none is repeated.
        const std::size_t firstOccasion = rng() % occasions.size(), count = 1 + rng() % 3;
        for (std::size_t o = 0; o < count; ++o)
            point["SEGMENTATION_MULTILINE"].push_back({{"PDV_KEY", key},
                                                       {"ATTRIB_NAME", "ZGC_OCASION_CONSUMO"},
                                                       {"ATTRIB_VALUE", occasions[(firstOccasion + o) % occasions.size()].code}});
        // Two to five lines, seven leaves apart and wrapping: from leaf 90 the next are 1 and 8.
        // Five steps of seven stay well under the 96 leaves, so a point of sale never has the same
        // category twice.
        const std::size_t firstLeaf = rng() % leaves.size(), lines = 2 + rng() % 4;
        for (std::size_t l = 0; l < lines; ++l) {
            const FILE_LOCAL::Leaf& leaf = leaves[(firstLeaf + l * 7) % leaves.size()];
            // Only the third line, l = 2, gets type "2", so a point with two lines has none.
            // Volumes are whole, from 500.00 to 20499.00.
            point["PDV_VOL_POT_OWN"].push_back({{"PDV_KEY", key},
                                                {"TYPE", l % 3 == 2 ? "2" : "1"},
                                                {"CAT_PROP", leaf.category},
                                                {"VOL", FILE_LOCAL::units(100 * (500 + rng() % 20000))}});
            nlohmann::json monthly{{"PDV_KEY", key}, {"CATEGORY_ID", leaf.category}};
            // Fills MONTH_VOL_1 to MONTH_VOL_12, each between 0.00 and 2499.99.
            for (int m = 1; m <= 12; ++m) monthly["MONTH_VOL_" + std::to_string(m)] = FILE_LOCAL::units(rng() % 250000);
            point["PDV_VOLCAT_ACUM"].push_back(monthly);
        }
        // None to three competitor lines.
        const std::size_t competitors = rng() % 4;
        for (std::size_t c = 0; c < competitors; ++c) {
            char format[8], material[8];
            // Each line draws from its own block of three formats, and the third wraps: c = 2 with
            // draw 2 gives (6 + 2) % 8 = 0, so CF01.
            std::snprintf(format, sizeof format, "CF%02d", static_cast<int>(1 + (c * 3 + rng() % 3) % 8));
            // Blocks of four keep the lines in different competitor segments: CM01 to CM04, then
            // CM05 to CM08, then CM09 to CM12. So two lines never share a material, even when
            // their formats coincide.
            std::snprintf(material, sizeof material, "CM%02d", static_cast<int>(1 + (c * 4 + rng() % 4) % 12));
            point["PDV_VOL_POT_COMP"].push_back({{"PDV_KEY", key},
                                                 {"CAT_COMP_FORMAT", format},
                                                 {"CAT_COMP_MAT", material},
                                                 {"VOL", FILE_LOCAL::units(100 * (200 + rng() % 8000))}});
        }
        // Conditions: one in force, one ended last year, now and then one awaiting approval.
        const auto& materials = rows["MATERIAL_CUST"];
        // Adds one condition of the current point of sale, with the order unit of its material.
        // The end is a JSON value so that it can be null. The last call below picks its material
        // by the number of conditions stored so far for all points, without a draw: a first point
        // with two conditions gets entry 2, MAT00003.
        auto condition = [&](const nlohmann::json& material, const char* type, const std::string& from, const nlohmann::json& to,
                             const char* discount, const char* status) {
            point["PDV_COMM_COND"].push_back({{"PDV_KEY", key},
                                              {"PRODUCT_ID", material.at("PRODUCT_ID")},
                                              {"COMMENTS", ""},
                                              {"DISCOUNT_TYPE", type},
                                              {"DATE_INI", from},
                                              {"DATE_FIN", to},
                                              {"DISCOUNT", discount},
                                              {"DISCOUNT_UNIT", "%"},
                                              {"TRESHOLD", "10"},
                                              {"ORDER_CUANT", "1"},
                                              {"ORDER_UNIT", material.at("UMEASURE")},
                                              {"STATUS", status}});
        };
        // In force since last summer, so that it has started whatever the day (on the 1st of January too).
        condition(materials[rng() % materials.size()], "01", FILE_LOCAL::isoDate(year - 1, 7, 1),
                  FILE_LOCAL::isoDate(year + 1, 12, 31), "6.5", "A");
        // Runs over the whole of last year, so it has ended whatever the given day.
        condition(materials[rng() % materials.size()], "08", FILE_LOCAL::isoDate(year - 1, 1, 1),
                  FILE_LOCAL::isoDate(year - 1, 12, 31), "4", "A");
        // About one point in three. Its 14 percent exceeds the TRESHOLD of 10 written in each row,
        // while the other conditions stay below it with 6.5, 4 and 5, and its end is left null.
        if (rng() % 3 == 0)
            condition(materials[rng() % materials.size()], "07", FILE_LOCAL::isoDate(year, 6, 1), nlohmann::json(), "14", "F");
        // One that starts next month.
        condition(materials[point["PDV_COMM_COND"].size() % materials.size()], "01", FILE_LOCAL::isoDate(nextYear, nextMonth, 1),
                  FILE_LOCAL::isoDate(year + 1, 12, 31), "5", "A");
    }
    // Without points of sale the map is empty, so nothing is stored here and pointRows gains
    // nothing.
    for (auto& [entity, list] : point) {
        backend.upsertRows("MIRVO", entity, list);
        out.pointRows += static_cast<int>(list.size());
    }
    return out;
}

}  // namespace backend
