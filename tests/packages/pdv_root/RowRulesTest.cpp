// Rules the rows keep on their own: unset NOT NULL texts of request rows, numbers of new contact
// persons, closing dates without a day, and comment lines that never hold more than a line.
#include "PdvFixture.h"

#include "SUP_MIRVOMIRVODB.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/text/TextLines.h"

#include <chrono>
#include <set>

namespace {
namespace FILE_LOCAL {

// Pins "now" for one test: 17 December 2026 at the given local (Madrid, UTC+1) time.
class PinnedClock {
public:
    PinnedClock(int year, int month, int day, int hour, int minute, int second) {
        auto local = mobile::DateTime(mobile::Date(year, month, day), mobile::Time(hour, minute, second)).toSystemTime();
        clock_ = std::make_shared<mobile::VirtualClock>(local);
        mobile::Clock::setCurrent(clock_);
    }
    ~PinnedClock() { mobile::Clock::setCurrent(nullptr); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

private:
    std::shared_ptr<mobile::VirtualClock> clock_;
};

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

using RowRulesTest = PdvTest;

// Request rows carry only their keys; the texts the schema declares NOT NULL are stored empty, so
// that recording the request never fails on them.
TEST_F(RowRulesTest, UnsetRequiredTextsOfRequestRowsAreStoredEmpty) {
    auto root = deliverRoot(500, "0001000123");
    auto comment = SUP_MIRVOPDV_COMMENT::getInstance();
    comment->setPDV1(root);
    comment->LOAD_PDV_COMMENTS();
    auto reseller = SUP_MIRVOPDV_RESELLER::getInstance();
    reseller->setPDV1(root);
    reseller->setRESELLER_COD("");
    reseller->LOAD_PDV_RESELLERS();

    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_comment WHERE a = '0001000123' AND b = ''"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_reseller WHERE a = '0001000123' AND c = '' AND d = ''"), 1);
    auto line = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER("0001000123");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]->IND(), "");
    EXPECT_FALSE(line[0]->TEXT());
    EXPECT_EQ(SUP_MIRVOPDV_RESELLER::getPDVRESELLERs_for_PDV(500)[0]->DISTRIB_PREFER(), "");
}

// New contact numbers: ten digits from the local day and time on the 24-hour clock, moved on to the
// next free number while the point of sale already has a row (in any state) with it.
TEST_F(RowRulesTest, NewContactNumbersAreUniqueWithinTheirPointOfSale) {
    auto root = deliverRoot(500, "0001000123");
    auto contact = [&](std::int64_t key, const std::string& number, const std::string& bp) {
        deliverChild<SUP_MIRVOPDV_CONTACT_PERSON>(key, *root, [&](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setCP_NUMBER(number);
            c.setBP_NUMBER(bp);
        });
    };
    {
        PinnedClock at(2026, 12, 17, 15, 4, 5);
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"), "1712150405");
        // The same time a year earlier gave the same number: the point of sale has it already.
        contact(601, "1712150405", "0001000123");
        contact(602, "1712150406", "0001000123");
        contact(603, "1712150407", "0001000999");  // another point of sale's number does not count
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"), "1712150407");
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000999"), "1712150405");

        // A number taken by a contact the user has just created counts too, and so does one whose
        // delivered row is hidden behind a pending delete.
        auto fresh = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
        fresh->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"));
        fresh->setPDV1(root);
        fresh->CREATE_PDV_CONTACT_PERSON();
        SUP_MIRVOPDV_CONTACT_PERSON::find(601)->DELETE_PDV_CONTACT_PERSON();
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"), "1712150408");
    }
    {
        // Three in the afternoon and three in the morning are different numbers.
        PinnedClock at(2026, 12, 17, 3, 4, 5);
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"), "1712030405");
    }
    {
        // Days and months below ten keep their zero: always ten digits.
        PinnedClock at(2027, 1, 2, 0, 0, 9);
        const std::string n = SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123");
        EXPECT_EQ(n, "0201000009");
        EXPECT_EQ(n.size(), 10u);
    }
}

// "No date" is absent: a closing date set to the first day of 1970 (the old screens' stand-in for
// no date) is kept as absent; any other day is kept.
TEST_F(RowRulesTest, ClosingDatesWithoutADayAreAbsent) {
    auto root = deliverRoot(500, "0001000123");
    deliverChild<SUP_MIRVOOTHER_DATA>(501, *root, [](SUP_MIRVOOTHER_DATA& o) {
        o.setPDV_KEY("0001000123");
        o.setAPERTURE_DATE_INI(mobile::Date(2026, 1, 10));
        o.setAPERTURE_DATE_FIN(mobile::Date(2026, 2, 10));
    });
    auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000123");
    other->setAPERTURE_TIME(std::string(""));
    other->setAPERTURE_DATE_INI(mobile::Date(1970, 1, 1));
    const auto* fin = SUP_MIRVOOTHER_DATA::metaData().attribute("APERTURE_DATE_FIN");
    other->setAttributeNullableDate(fin->id(), mobile::Date(1970, 1, 1));
    EXPECT_FALSE(other->APERTURE_DATE_INI());
    EXPECT_FALSE(other->APERTURE_DATE_FIN());
    other->setPDV1(root);
    other->UPDATE_PDV_OTHER_DATA();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_other_data WHERE pending = 1 AND i IS NULL AND j IS NULL"), 1);

    auto again = SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000123");
    again->setAPERTURE_DATE_INI(mobile::Date(1970, 1, 2));
    again->setAPERTURE_DATE_FIN(mobile::Date(2026, 8, 31));
    again->UPDATE_PDV_OTHER_DATA();
    auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000123");
    EXPECT_EQ(stored->APERTURE_DATE_INI(), mobile::Date(1970, 1, 2));
    EXPECT_EQ(stored->APERTURE_DATE_FIN(), mobile::Date(2026, 8, 31));
    // The delivered state keeps its own dates.
    EXPECT_EQ(stored->getDownloadState()->APERTURE_DATE_INI(), mobile::Date(2026, 1, 10));
}

// A comment longer than a line goes up whole as the parameter; the row keeps its first line, cut
// on a character (not byte) boundary.
TEST_F(RowRulesTest, CommentRowsHoldOneLineAndTheOperationTheWholeComment) {
    auto root = deliverRoot(500, "0001000123");
    std::string whole;
    for (int i = 0; i < 30; ++i) whole += "Señal añeja ";  // 12 characters, 14 bytes each
    ASSERT_EQ(characters(whole), 360u);

    auto line = SUP_MIRVOPDV_COMMENT::getInstance();
    line->setIND("00");
    line->setTEXT(whole);
    line->setPDV1(root);
    line->UPSERT_PDV_COMMENT(whole);
    ASSERT_TRUE(line->TEXT());
    EXPECT_EQ(characters(*line->TEXT()), 132u);
    EXPECT_EQ(*line->TEXT(), whole.substr(0, line->TEXT()->size()));
    EXPECT_EQ(line->UPSERT_PDV_COMMENTIM_TEXT(), whole);

    auto stored = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER("0001000123");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->TEXT(), line->TEXT());
    EXPECT_EQ(stored[0]->UPSERT_PDV_COMMENTIM_TEXT(), whole);

    // Texts of a line or less are kept as they are; no text stays absent.
    const struct {
        std::optional<std::string> in;
        std::optional<std::string> kept;
    } cases[] = {
        {std::string(132, 'x'), std::string(132, 'x')},
        {std::string(133, 'x'), std::string(132, 'x')},
        {std::string("ñ"), std::string("ñ")},
        {std::string(), std::string()},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto l = SUP_MIRVOPDV_COMMENT::getInstance();
        l->setTEXT(c.in);
        EXPECT_EQ(l->TEXT(), c.kept);
    }
    EXPECT_EQ(SUP_MIRVOPDV_COMMENT::firstLine(whole), *line->TEXT());
}

// Every row that keeps one line of a long text written through an IM_TEXT operation holds the back end's line
// length, so the device's first line and the back end's lines are cut alike.
TEST(StoredTextRows, EveryCommentRowHoldsOneBackEndLine) {
    std::set<std::string> found;
    for (const mobile::EntityMetaData* e : SUP_MIRVOMIRVODB::metaData().entities()) {
        const mobile::AttributeMetaData* text = e->attribute("TEXT");
        bool writesWholeText = false;
        for (const auto& op : e->operations())
            for (const auto& p : op.parameters) writesWholeText = writesWholeText || p.name == "IM_TEXT";
        if (!text || !writesWholeText) continue;
        found.insert(e->name());
        EXPECT_EQ(static_cast<std::size_t>(text->maxLength()), mobile::text::kStoredLineLength) << e->name();
    }
    for (const char* kind :
         {"PDV_COMMENT", "RESELLER_COMMENTS", "A_ALERT_COMMENTS", "NOTIF_COMMENTS", "TASK_COMMENTS", "A_ACTVT_COMMENTS"})
        EXPECT_TRUE(found.count(kind)) << kind;
}

}  // namespace FILE_LOCAL
}  // namespace
