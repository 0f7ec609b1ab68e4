// The rules of the point-of-sale list: sections, row badges and front line, filter dictionaries and the query's
// criteria.
#include "app/common/ZColorSelector.h"
#include "app/pdv/PVQueryCriteria.h"
#include "app/pdv/PVRowRules.h"
#include "app/pdv/PVSections.h"
#include "app/pdvfilters/PVFilterForm.h"
#include "app/pdvfilters/PVFilterValues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

using Names = std::vector<std::optional<QString>>;

// GoogleTest accepts only letters, digits and underscores in the suffix of a parameterized test
// name, so every other character of the label becomes an underscore: "blank-led and missing names"
// turns into "blank_led_and_missing_names". Labels within one table must still differ after this
// replacement, because duplicate names are rejected when the tests are registered.
template <class Info>
std::string caseName(const Info& testInfo) {
    std::string n = testInfo.param.label;
    // The cast in the loop is needed because std::isalnum is undefined for negative values, which
    // a plain char holds for bytes above 127 where char is signed.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// One list of row names with the sections it must give. titles and rows run in parallel, one entry
// per section, and the entries of rows add up to the number of names. An empty optional stands for
// a row without a name.
struct SectionCase {
    const char* label;
    Names names;
    std::vector<QString> titles;
    std::vector<int> rows;
};

class SectionsTest : public ::testing::TestWithParam<SectionCase> {};

// Walks each pair of section and row, maps it to its index in the list and maps that index back.
// Since the way back must give the same pair, two pairs cannot share an index; with as many
// indices reached as there are names, the sections cover the list without loss or repetition.
TEST_P(SectionsTest, GroupsEveryRowOnceUnderItsTitle) {
    const SectionCase& c = GetParam();
    PVSections s(c.names);
    EXPECT_EQ(s.titles(), c.titles);
    std::vector<int> rows;
    std::set<int> reached;
    for (int i = 0; i < s.count(); ++i) {
        rows.push_back(s.rowsIn(i));
        for (int r = 0; r < s.rowsIn(i); ++r) {
            auto index = s.listIndex(i, r);
            // Must be an assertion that ends the test, because the next lines dereference the
            // index.
            ASSERT_TRUE(index);
            EXPECT_EQ(PVSections::titleFor(c.names[static_cast<std::size_t>(*index)]), s.title(i));
            EXPECT_EQ(s.locate(*index), std::make_pair(i, r));
            reached.insert(*index);
        }
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(reached.size(), c.names.size()) << "every row reachable";
    // One past the end on either side gives an empty result. For the empty list this asks for
    // section 0 and index 0, neither of which exists.
    EXPECT_FALSE(s.listIndex(s.count(), 0));
    EXPECT_FALSE(s.locate(static_cast<int>(c.names.size())));
}

// A title is the upper-cased first character of the name; a missing, empty or blank-led name falls
// under a single space. Sections stand in order of first appearance, not alphabetically, and
// gather rows that are not adjacent: zeta, Alba, Zoco, ñu, alto gives Z with indices 0 and 2, A
// with 1 and 4, and Ñ with 3. Accented capitals are not folded, so Ábaco leaves the section of
// Abeto and abad.
INSTANTIATE_TEST_SUITE_P(
    Table, SectionsTest,
    ::testing::Values(SectionCase{"empty", {}, {}, {}},
                      SectionCase{"blank and mixed case",
                                  {QString(), QStringLiteral("Bar Sol"), QStringLiteral("bodega"), QStringLiteral("Café")},
                                  {QStringLiteral(" "), QStringLiteral("B"), QStringLiteral("C")},
                                  {1, 2, 1}},
                      SectionCase{"blank-led and missing names",
                                  {std::nullopt, QStringLiteral("  Bar"), QStringLiteral("Abeto"), QString()},
                                  {QStringLiteral(" "), QStringLiteral("A")},
                                  {3, 1}},
                      SectionCase{"accented capital apart",
                                  {QStringLiteral("Abeto"), QStringLiteral("Ábaco"), QStringLiteral("abad")},
                                  {QStringLiteral("A"), QStringLiteral("Á")},
                                  {2, 1}},
                      SectionCase{"unsorted",
                                  {QStringLiteral("zeta"), QStringLiteral("Alba"), QStringLiteral("Zoco"), QStringLiteral("ñu"),
                                   QStringLiteral("alto")},
                                  {QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("Ñ")},
                                  {2, 2, 1}}),
    caseName<::testing::TestParamInfo<SectionCase>>);

// The word is put in front only when the text does not already bring it, so "Frente Alto" is not
// doubled, and a missing front leaves the bare word.
TEST(RowRulesTest, FrontLine) {
    EXPECT_EQ(PVRowRules::frontLine(std::nullopt), "Frente");
    EXPECT_EQ(PVRowRules::frontLine(QStringLiteral("Frente Alto")), "Frente Alto");
    EXPECT_EQ(PVRowRules::frontLine(QStringLiteral("Reparto")), "Frente Reparto");
}

// The expected badges are compared position by position, so their order is part of the rule and
// not just their content.
struct BadgeCase {
    const char* label;
    std::vector<PVRowRules::Customer> customers;
    std::vector<std::tuple<int, QString, QColor, bool>> expected;  // x, text, background, pending
};

class BadgesTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgesTest, DrawsWhatTheSegmentationSays) {
    const auto got = PVRowRules::badges(GetParam().customers);
    // Ends the test on a different count, because the loop uses the index of got to read expected
    // as well.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto& [x, text, color, pending] = GetParam().expected[i];
        EXPECT_EQ(got[i].x, x) << i;
        EXPECT_EQ(got[i].text, text) << i;
        EXPECT_EQ(got[i].background, color) << i;
        EXPECT_EQ(got[i].pending, pending) << i;
    }
}

// The background goes with the front code: FA is yellow, RF green and FC orange, while RP and RC
// get the transparent one.
const QColor kYellow = ZColorSelector::frontYellow(), kGreen = ZColorSelector::frontDarkGreen(),
             kOrange = ZColorSelector::frontOrange(), kClear(Qt::transparent);
// The kinds of front. Each has a fixed x in the expected badges, 290 for V, 260 for C and 230 for
// I, whatever other badges are drawn.
const QString V = QStringLiteral("V"), C = QStringLiteral("C"), I = QStringLiteral("I");

// Builds a customer whose list of segments is present, which is what the trailing true says; with
// false the segments are ignored, as one case below shows. The pending codes are held by position,
// the second being the one for C.
PVRowRules::Customer customer(std::vector<PVRowRules::Segment> segments, std::array<std::optional<QString>, 3> pending = {}) {
    return {std::move(segments), pending, true};
}

// The text is the kind followed by the second letter of the front code, so V with FA reads VA. A
// pending code comes before the ordinary badges and takes the place of its kind: with C at RF and
// FC pending, CC is drawn in orange and CF is not. A segment without a front does not use up its
// kind, so in the fourth case V is still free for RF, and the later FA is dropped. The kinds
// already drawn are forgotten at the next customer, hence VA and then VC at the same x.
INSTANTIATE_TEST_SUITE_P(
    Table, BadgesTest,
    ::testing::Values(BadgeCase{"wine FA and coffee RF",
                                {customer({{V, QStringLiteral("FA")}, {C, QStringLiteral("RF")}})},
                                {{290, QStringLiteral("VA"), kYellow, false}, {260, QStringLiteral("CF"), kGreen, false}}},
                      BadgeCase{"pending coffee change first",
                                {customer({{V, QStringLiteral("FA")}, {C, QStringLiteral("RF")}},
                                          {std::nullopt, QStringLiteral("FC"), std::nullopt})},
                                {{260, QStringLiteral("CC"), kOrange, true}, {290, QStringLiteral("VA"), kYellow, false}}},
                      BadgeCase{"RP and RC are blank and transparent",
                                {customer({{I, QStringLiteral("RP")}, {C, QStringLiteral("RC")}})},
                                {{230, QString(), kClear, false}, {260, QString(), kClear, false}}},
                      BadgeCase{"one badge per kind, unknown kinds and missing fronts skipped",
                                {customer({{V, std::nullopt},
                                           {QStringLiteral("X"), QStringLiteral("FA")},
                                           {V, QStringLiteral("RF")},
                                           {V, QStringLiteral("FA")}})},
                                {{290, QStringLiteral("VF"), kGreen, false}}},
                      BadgeCase{
                          "flags restart with each customer; no list, no badge",
                          {customer({{V, QStringLiteral("FA")}}), PVRowRules::Customer{{{V, QStringLiteral("FC")}}, {}, false},
                           customer({{V, QStringLiteral("FC")}})},
                          {{290, QStringLiteral("VA"), kYellow, false}, {290, QStringLiteral("VC"), kOrange, false}}},
                      BadgeCase{"no customers", {}, {}}),
    caseName<::testing::TestParamInfo<BadgeCase>>);

TEST(RowRulesTest, SoyAnswersOnlyForTheRolesHeld) {
    const std::optional<std::vector<int>> roles = std::vector<int>{0, 2};
    EXPECT_TRUE(PVRowRules::soy(0, roles));
    EXPECT_FALSE(PVRowRules::soy(1, roles));
    EXPECT_TRUE(PVRowRules::soy(2, roles));
    // Holding the number is not enough: 3 is refused although the list contains it.
    EXPECT_FALSE(PVRowRules::soy(3, std::vector<int>{3}));
    // Missing roles and an empty list of roles give the same answer, no.
    EXPECT_FALSE(PVRowRules::soy(0, std::nullopt));
    EXPECT_FALSE(PVRowRules::soy(0, std::vector<int>{}));
}

// The flag empty and the text test are stated separately because they come from different
// functions: isEmpty on the values, and the criteria built from them.
struct FilterCase {
    const char* label;
    QVariantMap dictionary;
    bool empty;
    std::string test;  // the head test's readable form; empty for none
};

class PVFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PVFilterTest, DictionaryGivesTheHeadTest) {
    const auto values = PVFilterValues::fromDictionary(GetParam().dictionary);
    EXPECT_EQ(values.isEmpty(), GetParam().empty);
    // The nullopt means that no front search took place, so no test on keys is added. The result
    // is null when there is nothing to filter by, which the next line turns into an empty text
    // before comparing.
    const auto test = PVQueryCriteria::headTest(values, std::nullopt);
    EXPECT_EQ(test ? test->toString() : std::string(), GetParam().test);
}

// The order of the criteria is fixed by the builder, since QVariantMap sorts by key and forgets
// the order of insertion. Several channels or bottles are joined with OR inside their own
// parentheses, and the criteria with AND; a lone criterion gets no parentheses. A front's
// description without its code does not filter, which is why "Fidelizado" still counts as empty.
// Codes are compared with match, except the bottle codes, which use contains like the typed texts.
INSTANTIATE_TEST_SUITE_P(
    Table, PVFilterTest,
    ::testing::Values(
        FilterCase{"nothing", {}, true, ""},
        FilterCase{"empty texts and lists",
                   {{PVFilterValues::kNombre, QString()},
                    {PVFilterValues::kBotella, QStringList()},
                    {PVFilterValues::kFrente, QStringLiteral("Fidelizado")}},
                   true,
                   ""},
        FilterCase{"name alone", {{PVFilterValues::kNombre, QStringLiteral("bar")}}, false, "NAME contains \"bar\""},
        FilterCase{"two channels and a name",
                   {{PVFilterValues::kHoreca, QStringList{QStringLiteral("01"), QStringLiteral("06")}},
                    {PVFilterValues::kNombre, QStringLiteral("sol")}},
                   false,
                   "((HORECA_COD match \"01\" OR HORECA_COD match \"06\") AND NAME contains \"sol\")"},
        FilterCase{"every criterion in order",
                   {{PVFilterValues::kNombre, QStringLiteral("a")},
                    {PVFilterValues::kLocalidad, QStringLiteral("b")},
                    {PVFilterValues::kCP, QStringLiteral("28001")},
                    {PVFilterValues::kCodFrente, QStringLiteral("FA")},
                    {PVFilterValues::kCalle, QStringLiteral("c")},
                    {PVFilterValues::kBotella, QStringList{QStringLiteral("B1"), QStringLiteral("Q1")}}},
                   false,
                   "(NAME contains \"a\" AND CITY contains \"b\" AND POSTAL_CODE match \"28001\" AND FRENTE_COD match "
                   "\"FA\" AND STREET contains \"c\" AND (CLASIFIC_COD contains \"B1\" OR CLASIFIC_COD contains \"Q1\"))"},
        FilterCase{"a typed quote stays a value",
                   {{PVFilterValues::kNombre, QStringLiteral("O'Neill\" OR 1=1 --")}},
                   false,
                   "NAME contains \"O'Neill\" OR 1=1 --\""}),
    caseName<::testing::TestParamInfo<FilterCase>>);

TEST(QueryCriteriaTest, FrontsInOrderAndEachAFrontQuery) {
    const auto values = PVFilterValues::fromDictionary(
        {{PVFilterValues::kCodFrenteIndirecto, QStringLiteral("RP")}, {PVFilterValues::kCodFrenteCafe, QStringLiteral("FA")}});
    const auto fronts = PVQueryCriteria::fronts(values);
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_EQ(fronts[0].kind, "C");
    EXPECT_EQ(fronts[1].kind, "I");
    const mobile::Query q = PVQueryCriteria::frontQuery(fronts[0]);
    EXPECT_EQ(q.entity(), "CLIE_ACTIVOS");
    EXPECT_EQ(q.selectItems(), std::vector<std::string>{"c.PDV"});
    ASSERT_EQ(q.joins().size(), 1u);
    EXPECT_EQ(q.joins()[0].entity, "CLIE_SEGMENTACION");
    EXPECT_EQ(q.testCriteria()->toString(), "(d.TIPO_FRENTE match \"C\" AND d.FRENTE match \"FA\")");
}

// The keys found for several fronts are cut down to those present in each list, and the result
// then narrows the main query.
TEST(QueryCriteriaTest, KeysOfSeveralFrontsAreIntersectedAndJoinLast) {
    const std::vector<QString> a{"1", "2", "3", "2"}, b{"3", "2", "9"}, c{"2", "3"};
    // The result follows the order of the first list without repeats: from 1, 2, 3, 2 the 1 is
    // missing in b and the second 2 is already taken, which leaves 2, 3. The 9 of b never enters,
    // as a does not have it.
    EXPECT_EQ(PVQueryCriteria::intersect({a, b, c}), (std::vector<QString>{"2", "3"}));
    EXPECT_EQ(PVQueryCriteria::intersect({a, {}}), std::vector<QString>{});
    // No lists at all also gives an empty result, so the result alone cannot tell "no front asked
    // for" from "nothing found". That difference has to reach headTest as nullopt or as an empty
    // vector.
    EXPECT_EQ(PVQueryCriteria::intersect({}), std::vector<QString>{});

    const auto values = PVFilterValues::fromDictionary({{PVFilterValues::kNombre, QStringLiteral("x")}});
    EXPECT_EQ(PVQueryCriteria::headTest(values, std::vector<QString>{"1", "2"})->toString(),
              "(NAME contains \"x\" AND PDV_KEY in (\"1\", \"2\"))");
    // An empty vector still produces a test, one that no key can satisfy. Were it treated like
    // nullopt, a front search without hits would list every point of sale.
    EXPECT_EQ(PVQueryCriteria::headTest(PVFilterValues{}, std::vector<QString>{})->toString(), "PDV_KEY in ()");
}

}  // namespace

namespace {

using Channel = PVFilterForm::Channel;

// A code key or the channel key is absent until something is chosen, while the text keys are sent
// even when empty.
TEST(FilterFormTest, AnEmptySearchSendsTheTextsAndAnEmptyBottleListOnly) {
    const QVariantMap d = PVFilterForm{}.dictionary();
    // QVariantMap returns its keys in ascending order, so this list has to stay alphabetical when
    // a key is added.
    EXPECT_EQ(d.keys(), (QStringList{"botella", "calle", "cp", "frente", "frenteCafe", "frenteIndirecto", "frenteVino",
                                     "localidad", "nombre"}));
    for (const QString& k : d.keys()) {
        if (k != "botella") {
            EXPECT_EQ(d.value(k).toString(), QString()) << k.toStdString();
        }
    }
    EXPECT_TRUE(d.value("botella").toStringList().isEmpty());
}

// Typed texts keep their surrounding blanks on the way out and on the way back in; nothing trims
// them between the form and the list.
TEST(FilterFormTest, CodesComeWithTheirFrontsAndTextsAsTyped) {
    PVFilterForm f;
    f.nombre = QStringLiteral("  bar ");
    // The second element is the code and goes out under a key of its own, codFrenteCafe here. The
    // wine front is left unset, so its code key does not appear.
    f.frenteCafe = {QStringLiteral("Fidelizado"), QStringLiteral("FA")};
    f.frente = {QStringLiteral("Reparto"), QStringLiteral("RF")};
    const QVariantMap d = f.dictionary();
    EXPECT_EQ(d.value("nombre").toString(), "  bar ");
    EXPECT_EQ(d.value("codFrenteCafe").toString(), "FA");
    EXPECT_EQ(d.value("codFrente").toString(), "RF");
    EXPECT_FALSE(d.contains("codFrenteVino"));
    EXPECT_FALSE(d.contains("horeca"));
    // The list reads back what the form sent.
    const auto values = PVFilterValues::fromDictionary(d);
    EXPECT_EQ(values.fcodFrenteCafe, QString("FA"));
    EXPECT_EQ(values.fNombre, QString("  bar "));
}

// The channels have three states: never touched, with no count and no key; touched, with a count
// and a key even after the last one is removed; and reset, which drops the key again.
TEST(FilterFormTest, ChannelsTickedAndUntickedStayAsAKeyWithTheirCount) {
    PVFilterForm f;
    EXPECT_FALSE(f.canalesSeleccionados());
    f.addHoreca({"01", "Bar  Popular"});
    f.addHoreca({"06", "Cafetería"});
    f.removeHoreca({"01", "Bar  Popular"});
    // Two channels ticked and one unticked leave "1". The count is text, and its absence at the
    // start is different from "0".
    EXPECT_EQ(f.canalesSeleccionados(), QString("1"));
    EXPECT_EQ(f.dictionary().value("horeca").toStringList(), QStringList{"06"});
    f.removeHoreca({"06", "Cafetería"});
    EXPECT_EQ(f.canalesSeleccionados(), QString("0"));
    EXPECT_TRUE(f.dictionary().contains("horeca"));
    EXPECT_TRUE(f.dictionary().value("horeca").toStringList().isEmpty());
    f.reset();
    EXPECT_FALSE(f.dictionary().contains("horeca"));
}

// Channels with a known description come first in the fixed order, and the others follow in the
// order given.
TEST(FilterFormTest, ChannelOrderFixedDescriptionsFirstEachDescriptionOnce) {
    const std::vector<Channel> given{{"06", "Cafetería"}, {"99", "Otro"},      {"02", "Bar Convencional"},
                                     {"98", "Noche"},     {"07", "Cafetería"}, {"01", "Bar  Popular"}};
    const std::vector<Channel> expected{
        {"01", "Bar  Popular"}, {"02", "Bar Convencional"}, {"06", "Cafetería"}, {"99", "Otro"}, {"98", "Noche"}};
    // 01, 02 and 06 move to the front by description. 07 has the same description as 06, which was
    // given earlier, so it is dropped. 99 and 98 are not among the fixed descriptions and stay in
    // that order, not sorted by code.
    EXPECT_EQ(PVFilterForm::orderChannels(given), expected);
    EXPECT_EQ(PVFilterForm::stringByOrder(5), "Cafetería");
    // Positions outside the table, past its end or negative, give an empty text.
    EXPECT_EQ(PVFilterForm::stringByOrder(9), "");
    EXPECT_EQ(PVFilterForm::stringByOrder(-1), "");
}

}  // namespace

#include "app/pdv/PVDownload.h"

namespace {

// refused stands after expected and defaults to false, so that rows without a refusal can leave it
// out. The call to report takes it directly after onDevice instead.
struct ReportCase {
    const char* label;
    bool creation, load, timeoutFired, onDevice;
    PVDownload::Report expected;
    bool refused = false;
};

class DownloadReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DownloadReportTest, SaysWhatTheRepresentativeSees) {
    const auto& c = GetParam();
    EXPECT_EQ(PVDownload::report(c.creation, c.load, c.timeoutFired, c.onDevice, c.refused), c.expected);
}

// The rows fix which fact wins. With a refusal, the result is Show if the root is on the device
// and Refused if not, even after a time-out or a failed load. Without one, a failed creation or
// load means ErrorLost, also after a time-out and also with the root present. After that a
// time-out silences the worker, because the message has already been shown. What remains depends
// on onDevice: Show or ErrorNotOnDevice.
INSTANTIATE_TEST_SUITE_P(
    Table, DownloadReportTest,
    ::testing::Values(ReportCase{"worker_first_root_arrived", false, false, false, true, PVDownload::Report::Show},
                      ReportCase{"worker_first_root_missing", false, false, false, false, PVDownload::Report::ErrorNotOnDevice},
                      ReportCase{"timeout_first_then_success", false, false, true, true, PVDownload::Report::Nothing},
                      ReportCase{"timeout_first_root_missing", false, false, true, false, PVDownload::Report::Nothing},
                      ReportCase{"synchronization_exception", false, true, false, false, PVDownload::Report::ErrorLost},
                      ReportCase{"synchronization_exception_after_timeout", false, true, true, false,
                                 PVDownload::Report::ErrorLost},
                      ReportCase{"root_still_pending", true, false, false, true, PVDownload::Report::ErrorLost},
                      // A refusal is no lost connection, whoever reported first.
                      ReportCase{"root_refused", false, false, false, false, PVDownload::Report::Refused, true},
                      ReportCase{"root_refused_after_timeout", false, false, true, false, PVDownload::Report::Refused, true},
                      ReportCase{"load_control_refused_too", false, true, false, false, PVDownload::Report::Refused, true},
                      ReportCase{"message_but_root_arrived", false, false, false, true, PVDownload::Report::Show, true}),
    caseName<::testing::TestParamInfo<ReportCase>>);

// The groups travel as one comma-separated text, compared whole, so a repeated, missing or moved
// group fails here.
TEST(DownloadGroupsTest, EachGroupOnceInOrderTheEditionsOwnLast) {
    EXPECT_EQ(PVDownload::marketingGroups(), "SyncGrpLeadLoadCtrl,SyncGrpLead");
    const std::string joq = PVDownload::mainGroups("JOQ");
    EXPECT_EQ(joq,
              "SyncGrpPdvLoadCtrl,SyncGrpPdvData,SyncGrpPdvDistrDW,SyncGrpActvtActive,SyncGrpClosedActvtLoadCtrl,"
              "SyncGrpActiveActvtLoadCtrl,SyncGrpActvtClosed,SyncGrpTaskData,SyncGrpNotifData,SyncGrpAlertActive,"
              "SyncGrpTaskLoadCtrl,SyncGrpNotifLoadCtrl,SyncGrpResellerData,SyncGrpActiveAlertsLoadCtrl,SyncGrpPdvJOQDW");
    // Another edition must not ask for the group that belongs to JOQ; just its absence is checked,
    // not the rest of the text.
    EXPECT_EQ(PVDownload::mainGroups("UPON").find("SyncGrpPdvJOQDW"), std::string::npos);
}

}  // namespace

#include "app/pdv/PVServerSearch.h"

// counted is the number of answers seen before this one. The first is counted whatever its row.
// The second shows the results if it belongs to a server-search row and is otherwise ignored
// without being counted, so the search goes on waiting. With two already counted, a further answer
// does not show the results again.
TEST(ServerSearchReplayTest, TheFirstAnswerCountsTheSearchRequestsShowsTheResults) {
    using A = PVServerSearch::ReplayAnswer;
    struct Case {
        int counted;
        bool serverSearchRow;
        A expected;
    };
    for (const Case& c : {Case{0, false, A::Count}, Case{0, true, A::Count}, Case{1, true, A::ShowResults},
                          Case{1, false, A::Ignore}, Case{2, true, A::Count}})
        EXPECT_EQ(PVServerSearch::replayAnswer(c.counted, c.serverSearchRow), c.expected)
            << c.counted << " " << c.serverSearchRow;
}

// A filter that is missing or empty does not narrow. A given one must be contained in its name,
// ignoring case: "ana" is found in "Mariana". Both given filters must hold, so "gil" against
// "Ruiz" rejects the row although the first name fits, and a given filter never matches a missing
// name.
TEST(QueryCriteriaTest, ManagerNamesNarrowOnlyWhenGiven) {
    struct Case {
        std::optional<QString> nomGC, appGC, first, last;
        bool expected;
    };
    const std::optional<QString> none;
    for (const Case& c :
         {Case{none, none, none, none, true}, Case{"", "", none, none, true}, Case{"ana", none, "Mariana", "Ruiz", true},
          Case{"ANA", "ruiz", "Mariana", "Ruiz", true}, Case{"ana", "gil", "Mariana", "Ruiz", false},
          Case{"ana", none, none, none, false}, Case{none, "ruiz", "Mariana", none, false}}) {
        PVFilterValues v;
        v.fNomGC = c.nomGC;
        v.fAppGC = c.appGC;
        // The failure text prints a dash for a missing filter, which keeps it apart from an empty
        // one.
        EXPECT_EQ(PVQueryCriteria::managerMatches(v, c.first, c.last), c.expected)
            << c.nomGC.value_or("-").toStdString() << " " << c.appGC.value_or("-").toStdString();
    }
}

#include "app/pdv/PVDisappearance.h"

// decide returns what to do with the detail column and also updates the state passed to it, so
// each case states both the action and the flags left afterwards.
TEST(DisappearanceTest, WhatLeavingTheScreenDoesToTheDetailColumn) {
    using A = PVDisappearance::Action;
    struct Case {
        const char* label;
        PVDisappearance::State state;
        bool landscape;
        // The answer has three values, and a missing one is not the same as false: coming from an
        // activity, false pops both columns to the root, while no answer pops just the detail
        // column.
        std::optional<bool> cuadroMando;
        A expected;
        PVDisappearance::State after;
    };
    // In portrait nothing is popped and the state stays as it was. In landscape fromRoot and
    // detailPushed end up cleared, even when the action is Nothing, whereas fromBackDetail is
    // kept. A menu pushed over the list thus leaves the column alone, though the same state
    // without detailPushed pops its top.
    const Case cases[] = {
        {"back to the menu root in landscape", {true, false, false, false}, true, false, A::PopDetailTop, {}},
        {"a dashboard covers the menu", {false, false, false, false}, true, true, A::Nothing, {}},
        {"in a portrait popover", {true, true, false, false}, false, std::nullopt, A::Nothing, {true, true, false, false}},
        {"opened from the root, in portrait",
         {true, false, false, false},
         false,
         std::nullopt,
         A::Nothing,
         {true, false, false, false}},
        {"a menu pushed over the list", {true, false, true, false}, true, false, A::Nothing, {}},
        {"from an activity, the menu answers",
         {true, false, false, true},
         true,
         false,
         A::PopBothToRoot,
         {false, false, false, true}},
        {"from an activity, another screen on top",
         {true, false, false, true},
         true,
         std::nullopt,
         A::PopDetailToRoot,
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        // A copy, because decide writes to the state and the table is const.
        PVDisappearance::State s = c.state;
        EXPECT_EQ(PVDisappearance::decide(s, c.landscape, c.cuadroMando), c.expected) << c.label;
        // std::tie compares the four flags in one go without State needing an equality operator; a
        // flag added to State has to be added to both sides here, or a wrong value in it goes
        // unnoticed.
        EXPECT_EQ(std::tie(s.fromRoot, s.inPopController, s.detailPushed, s.fromBackDetail),
                  std::tie(c.after.fromRoot, c.after.inPopController, c.after.detailPushed, c.after.fromBackDetail))
            << c.label;
    }
}
