// What a change and its submission leave in the tables, column by column: the replay record (its data text
// byte for byte), the pending version and the original state. Back ends and existing databases read these rows,
// so every value kind is pinned: absent values, texts that need escapes, accents, decimals, days and times.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTHEAD.h"
#include "SUP_TSTSAMPLE.h"

#include <cstdio>
#include <functional>

namespace {
namespace FILE_LOCAL {

// One row of the table in EveryValueKindIsWrittenAsBefore. The three expected texts are in the
// format rows() returns: SQL literals joined by '|', in the table's column order, with "\n"
// between rows if several match. A column added to or moved in either table therefore changes
// these texts too.
struct SubmittedCase {
    const char* name;
    // Must record the change itself, by CHANGE_SAMPLE or an operation such as MARK_SAMPLE. The
    // test body only calls submitPending() afterwards.
    std::function<void(SUP_TSTSAMPLE&)> change;  // edits the delivered object and records the change
    const char* record;                          // the replay record's row
    const char* pending;                         // the pending version's row
    const char* original;                        // the original state's row
};

// rows() reads the tables with plain SQL rather than through the entity classes, so a column is
// checked as it is stored, not as a getter would present it.
class SubmittedRowsTest : public RuntimeTest {
protected:
    // Control characters as escapes, so that the expected rows read as one line each.
    static std::string printable(std::string_view text) {
        std::string out;
        for (char c : text) {
            // Where char is signed, the bytes of an accented letter are negative and would pass
            // the test for control characters below. As unsigned they are 0x80 or more and are
            // copied unchanged.
            const auto u = static_cast<unsigned char>(c);
            // A backslash already in the text is not escaped, so "\n" in an expected row can be
            // either of two things: in a record it is the JSON's own backslash and n, in a MEMO
            // column it is a real line break turned into text here.
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (u < 0x20 || u == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", u);
                out += hex;
            } else {
                out += c;
            }
        }
        return out;
    }

    // Each row of a table as SQL literals (quote()), columns in table order, one line per row.
    std::string rows(const std::string& table, const std::string& where) {
        std::vector<std::string> columns;
        {
            // The column list comes from the database itself, so a column no case knows of still
            // shows up in the output and makes the comparison fail. cid is the column's position
            // in the table.
            auto info = db->reader().prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
            info.bindText(1, table);
            while (info.step()) columns.push_back(info.text(0));
        }
        std::string select;
        // Columns k and v give quote("k") || '|' || quote("v"). quote() turns a NULL into the text
        // NULL; joined without it, a single NULL column would make the whole row NULL. It also
        // keeps the number 7 apart from the text '7' and doubles single quotes inside texts.
        for (const auto& c : columns) select += (select.empty() ? "" : " || '|' || ") + ("quote(\"" + c + "\")");
        std::string out;
        // The condition is pasted in as SQL, so callers quote names and texts themselves. Ordering
        // by rowid puts the two records of a twice submitted object in a fixed order, the earlier
        // one first.
        auto s = db->reader().prepare("SELECT " + select + " FROM \"" + table + "\" WHERE " + where + " ORDER BY rowid");
        while (s.step()) out += (out.empty() ? "" : "\n") + printable(s.textView(0));
        return out;
    }

    // The common starting point of the cases: key 701 becomes SAMPLE_KEY 'S701', and attributes
    // not set here are expected as NULL, or 0 for FLAG. The expected original rows repeat these
    // values, so a change here alters each of them.
    std::shared_ptr<SUP_TSTSAMPLE> deliverSample(std::int64_t key) {
        return deliver<SUP_TSTSAMPLE>(key, [&](SUP_TSTSAMPLE& o) {
            o.setSAMPLE_KEY("S" + std::to_string(key));
            o.setLABEL(std::string("delivered"));
            o.setFILLED("F");
            o.setCOUNT(1);
            o.setKIND(u'A');
        });
    }
};

TEST_F(SubmittedRowsTest, EveryValueKindIsWrittenAsBefore) {
    // The cases share one database and its counters, so their order matters. The first is expected
    // with replayPending 1 and 1000 in the record's last column, the second with 2 and 1001. The
    // fifth submits twice and takes 5 and 6, which leaves 7 for the sixth. A case added in the
    // middle shifts the numbers of those after it.
    const SubmittedCase cases[] = {
        {"absent values",
         [](SUP_TSTSAMPLE& o) {
             o.setLABEL(std::nullopt);
             o.CHANGE_SAMPLE();
         },
         R"--('.'|'TST.SAMPLE_rs'|'701'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S701","LABEL":null,"MEMO":null,"FILLED":"F","COUNT":1,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":null,"DAY_OPT":null,"AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":1,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":701,"_rc":1,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1000)--",
         R"--('S701'|NULL|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|1|'U'|1|0|NULL|NULL|701|1|0|0|0)--",
         R"--('S701'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|701|0|0|0|0)--"},
        {"every kind set",
         [](SUP_TSTSAMPLE& o) {
             // UTF-8 bytes written as escapes. A hex escape runs on for as long as hex digits
             // follow; here each one is ended by another backslash, an n, a space or the closing
             // quote.
             o.setLABEL(std::string("Pe\xC3\xB1\xC3\xB3n \xE2\x82\xAC"));
             o.setMEMO(std::string("una\nl\xC3\xADnea\tcon \"comillas\" y \\barra\\"));
             // An empty text is a value: the column is expected as '' and not as NULL.
             o.setFILLED("");
             o.setCOUNT(-2147483647);
             // Zero in an attribute that may be absent has to stay apart from absent: 0 in the
             // row, where the other cases have NULL.
             o.setCOUNT_OPT(0);
             // 2^53 + 1, the first whole number a double cannot hold. Passed through one on its
             // way to the JSON or the column, it would end in 992.
             o.setBIG_OPT(9007199254740993);
             o.setFLAG(true);

             o.setKIND(u'\u00D1');
             // Has 28 digits, more than a double keeps. The expected rows hold it in quotes, as
             // text, in the JSON as well as in the column.
             o.setPRICE_OPT(mobile::Decimal::fromText("-12345678901234567890.12345678"));
             o.setDAY_OPT(mobile::Date(2024, 2, 29));
             o.setAT_OPT(mobile::Time(23, 59, 7));
             o.setSTAMP_OPT(mobile::DateTime::fromText("1999-12-31 00:00:01"));
             o.CHANGE_SAMPLE();
         },
         R"--('.'|'TST.SAMPLE_rs'|'702'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S702","LABEL":"Peñón €","MEMO":"una\nlínea\tcon \"comillas\" y \\barra\\","FILLED":"","COUNT":-2147483647,"COUNT_OPT":0,"BIG_OPT":9007199254740993,"FLAG":true,"KIND":"Ñ","PRICE_OPT":"-12345678901234567890.12345678","DAY_OPT":"2024-02-29","AT_OPT":"23:59:07","STAMP_OPT":"1999-12-31 00:00:01","pending":true,"pendingChange":"U","replayPending":2,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":702,"_rc":2,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1001)--",
         R"--('S702'|'Peñón €'|'una\nlínea\tcon "comillas" y \barra\'|''|-2147483647|0|9007199254740993|1|'Ñ'|'-12345678901234567890.12345678'|'2024-02-29'|'23:59:07'|'1999-12-31 00:00:01'|1|'U'|2|0|NULL|NULL|702|2|0|0|0)--",
         R"--('S702'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|702|0|0|0|0)--"},
        {"control characters and small decimals",
         [](SUP_TSTSAMPLE& o) {
             o.setLABEL(std::string("\x01\x1F fin\x7F"));
             // Must stay in plain notation; a conversion by way of a floating-point number could
             // give 1e-08.
             o.setPRICE_OPT(mobile::Decimal::fromText("0.00000001"));
             o.setCOUNT_OPT(std::nullopt);
             o.CHANGE_SAMPLE();
         },
         R"--('.'|'TST.SAMPLE_rs'|'703'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S703","LABEL":"\u0001\u001f fin\x7F","MEMO":null,"FILLED":"F","COUNT":1,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":"0.00000001","DAY_OPT":null,"AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":3,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":703,"_rc":3,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1002)--",
         R"--('S703'|'\x01\x1F fin\x7F'|NULL|'F'|1|NULL|NULL|0|'A'|'0.00000001'|NULL|NULL|NULL|1|'U'|3|0|NULL|NULL|703|3|0|0|0)--",
         R"--('S703'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|703|0|0|0|0)--"},
        {"an operation with parameters",
         [](SUP_TSTSAMPLE& o) {
             o.setPRICE_OPT(mobile::Decimal::fromText("7"));
             // Records the change without CHANGE_SAMPLE, and the record names the operation in
             // place of 'update'. The parameters are JSON held as a string inside the entity's
             // JSON, hence the doubly escaped quotes. cvpOperationLength counts bytes: the text
             // has 91 characters, and á takes two bytes, which makes 92.
             o.MARK_SAMPLE(std::string("nota \"corta\" \xC3\xA1"), 3, std::nullopt);
         },
         R"--('.'|'TST.SAMPLE_rs'|'704'|'{}'|'MARK_SAMPLE'|'{"entity":{"SAMPLE_KEY":"S704","LABEL":"delivered","MEMO":null,"FILLED":"F","COUNT":1,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":"7","DAY_OPT":null,"AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":4,"replayFailure":0,"cvpOperation":"{\"cvp_name\":\"MARK_SAMPLE\",\"cvp_params\":{\"NOTE\":\"nota \\\"corta\\\" á\",\"LEVEL\":3,\"WEIGHT\":null}}","cvpOperationLobs":null,"surrogateKey":704,"_rc":4,"disableSubmit":false,"cvpOperationLength":92,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1003)--", R"--('S704'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|'7'|NULL|NULL|NULL|1|'U'|4|0|'{"cvp_name":"MARK_SAMPLE","cvp_params":{"NOTE":"nota \"corta\" á","LEVEL":3,"WEIGHT":null}}'|NULL|704|4|0|92|0)--",
         R"--('S704'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|704|0|0|0|0)--"},
        {"changed again after a submission",
         [](SUP_TSTSAMPLE& o) {
             o.setCOUNT(5);
             o.CHANGE_SAMPLE();
             // Submitted here and again by the test body, so two records are expected. The first
             // keeps COUNT 5 with the label 'delivered', the second has both edits. The pending
             // version is one row with the latest values, and the original state still has COUNT
             // 1, as delivered.
             o.submitPending();
             // The single quotes appear doubled in the expected rows because of quote() in rows();
             // the stored text and its JSON hold them once.
             o.setLABEL(std::string("otra vez 'sí'"));
             o.setDAY_OPT(mobile::Date(2000, 1, 1));
             o.CHANGE_SAMPLE();
         },
         R"--('.'|'TST.SAMPLE_rs'|'705'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S705","LABEL":"delivered","MEMO":null,"FILLED":"F","COUNT":5,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":null,"DAY_OPT":null,"AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":5,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":705,"_rc":5,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1004)--"
         "\n"
         R"--('.'|'TST.SAMPLE_rs'|'705'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S705","LABEL":"otra vez ''sí''","MEMO":null,"FILLED":"F","COUNT":5,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":null,"DAY_OPT":"2000-01-01","AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":6,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":705,"_rc":6,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1005)--",
         R"--('S705'|'otra vez ''sí'''|NULL|'F'|5|NULL|NULL|0|'A'|NULL|'2000-01-01'|NULL|NULL|1|'U'|6|0|NULL|NULL|705|6|0|0|0)--",
         R"--('S705'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|705|0|0|0|0)--"},
        {"an unset text that may not be absent: stored as the empty text",
         [](SUP_TSTSAMPLE& o) {
             // Sets a JSON null by attribute number. The record and the pending version are both
             // expected to hold '' for it, while the original state keeps 'F'.
             o.setAttributeJson(153, nullptr);  // FILLED
             o.CHANGE_SAMPLE();
         },
         R"--('.'|'TST.SAMPLE_rs'|'706'|'{}'|'update'|'{"entity":{"SAMPLE_KEY":"S706","LABEL":"delivered","MEMO":null,"FILLED":"","COUNT":1,"COUNT_OPT":null,"BIG_OPT":null,"FLAG":false,"KIND":"A","PRICE_OPT":null,"DAY_OPT":null,"AT_OPT":null,"STAMP_OPT":null,"pending":true,"pendingChange":"U","replayPending":7,"replayFailure":0,"cvpOperation":null,"cvpOperationLobs":null,"surrogateKey":706,"_rc":7,"disableSubmit":false,"cvpOperationLength":0,"cvpOperationLobsLength":0,"_op":"U","?":"SAMPLE"}}'|NULL|NULL|0|1006)--",
         R"--('S706'|'delivered'|NULL|''|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|1|'U'|7|0|NULL|NULL|706|7|0|0|0)--",
         R"--('S706'|'delivered'|NULL|'F'|1|NULL|NULL|0|'A'|NULL|NULL|NULL|NULL|0|'N'|0|0|NULL|NULL|706|0|0|0|0)--"},
    };
    const auto& sample = SUP_TSTSAMPLE::metaData();
    const auto& replay = SUP_TSTOperationReplay::metaData();
    // Attribute names are turned into column names through the metadata, as the two need not be
    // the same.
    const std::string surrogate = sample.attribute(sample.attributeIndex("surrogateKey")).column();
    const std::string entityKey = replay.attribute(replay.attributeIndex("entityKey")).column();
    std::int64_t key = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Raised before use, so the first case gets 701, the key written in its expected rows.
        // Each case has its own object and finds only its own rows.
        ++key;
        auto o = deliverSample(key);
        c.change(*o);
        o->submitPending();
        const std::string byKey = "\"" + surrogate + "\" = " + std::to_string(key);
        // The record holds the key as text, so it is compared with '701' in quotes; the entity's
        // surrogate key is a number and is compared without them.
        EXPECT_EQ(rows(replay.table(), "\"" + entityKey + "\" = '" + std::to_string(key) + "'"), c.record);
        EXPECT_EQ(rows(sample.table(), "\"pending\" = 1 AND " + byKey), c.pending);
        // The original state is in a table of its own, named after the entity's table with "_os"
        // added.
        EXPECT_EQ(rows(sample.table() + "_os", byKey), c.original);
    }
}

// Classes of other layouts submitted in turn in one transaction: each pending row carries its own submitted state,
// in its own class's columns.
TEST_F(SubmittedRowsTest, ClassesSubmittedInTurnEachGetTheirReplayState) {
    // The order sample, head, sample makes the class change in both directions, so state kept from
    // the previous submission would show up in the next row.
    auto first = deliverSample(801);
    auto head = deliver<SUP_TSTHEAD>(802, [](SUP_TSTHEAD& h) {
        h.setHEAD_KEY("H802");
        h.setFRONT(std::string("FA"));
    });
    auto second = deliverSample(803);
    {
        auto tx = db->beginTransaction();
        first->setCOUNT(2);
        first->CHANGE_SAMPLE();
        first->submitPending();
        head->setFRONT(std::string("RC"));
        head->CHANGE_FRONT();
        head->submitPending();
        second->setCOUNT(3);
        second->CHANGE_SAMPLE();
        second->submitPending();
        tx.commit();
    }
    // Gives "1/0" for a sound pending row: the first number is 1 if replayPending equals
    // replayCounter and the counter is above zero, the second is replayFailure. The counter's
    // actual value is left out, so the test does not depend on how numbers are handed out.
    auto state = [&](const mobile::EntityMetaData& m, std::int64_t key) {
        auto column = [&](int attribute) { return "\"" + m.attribute(attribute).column() + "\""; };
        const auto& sys = m.system();
        auto s = db->reader().prepare("SELECT " + column(sys.replayPending) + " = " + column(sys.replayCounter) + " AND " +
                                      column(sys.replayCounter) + " > 0, " + column(sys.replayFailure) + " FROM \"" + m.table() +
                                      "\" WHERE \"pending\" = 1 AND " + column(m.attributeIndex("surrogateKey")) + " = " +
                                      std::to_string(key));
        // A missing row gives a text of its own, so a failed comparison tells it apart from a row
        // with wrong counters.
        return s.step() ? std::to_string(s.int64(0)) + "/" + std::to_string(s.int64(1)) : std::string("no row");
    };
    EXPECT_EQ(state(SUP_TSTSAMPLE::metaData(), 801), "1/0");
    EXPECT_EQ(state(SUP_TSTHEAD::metaData(), 802), "1/0");
    EXPECT_EQ(state(SUP_TSTSAMPLE::metaData(), 803), "1/0");
    // The quotes belong to the search text: rows() prints texts as literals, so 'RC' matches a
    // whole column value and not part of a longer one.
    EXPECT_NE(rows(SUP_TSTHEAD::metaData().table(), "\"pending\" = 1").find("'RC'"), std::string::npos);
    // Each record names its own class.
    const auto& replay = SUP_TSTOperationReplay::metaData();
    const std::string entityKey = "\"" + replay.attribute(replay.attributeIndex("entityKey")).column() + "\"";
    const std::string component = "\"" + replay.attribute(replay.attributeIndex("component")).column() + "\"";
    // Looks a record up by entity key alone, which is enough because the three objects have
    // different keys even across classes.
    auto named = [&](const char* key) {
        auto s = db->reader().prepare("SELECT " + component + " FROM \"" + replay.table() + "\" WHERE " + entityKey + " = ?");
        s.bindText(1, key);
        return s.step() ? s.text(0) : std::string("no record");
    };
    EXPECT_EQ(named("801"), "TST.SAMPLE_rs");
    EXPECT_EQ(named("802"), "TST.HEAD_rs");
    EXPECT_EQ(named("803"), "TST.SAMPLE_rs");
}

}  // namespace FILE_LOCAL
}  // namespace
