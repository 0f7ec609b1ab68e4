// The point-of-sale panels' rules as tables: origins read and marked, the other-data form by typology and role,
// the e-mail check, contact transitions by pending state, the comment's text and its saving, the history's
// months and the activity and activation texts.
#include "app/common/Utils.h"
#include "app/pdvpanels/PVActivityTexts.h"
#include "app/pdvpanels/PVCommentRules.h"
#include "app/pdvpanels/PVContactRules.h"
#include "app/pdvpanels/PVOriginEntries.h"
#include "app/pdvpanels/PVOtherForm.h"
#include "app/pdvpanels/PVStatus.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Checks the panels' rules as plain functions, mostly through tables of inputs and expected
// answers, with no database or window involved. The origin cases form a parameterised suite, where
// each OriginCase becomes a test of its own; the later tables are local Case structs looped over
// inside one test, several of which print their input on failure to tell the entries apart. In an
// OriginCase, an absent description or code is nullopt, and dated says whether the entry must get
// a sort order other than 0. A new rule is covered by adding a row to the matching table.
struct OriginCase {
    const char* name;
    std::optional<QString> desc;
    std::optional<QString> code;
    QString wantDesc, wantLastMov;
    bool dated;
};

class OriginParse : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginParse, NameAndLastMovement) {
    const OriginCase& c = GetParam();
    const OriginEntry e = PVOriginEntries::parse(c.desc, c.code);
    EXPECT_EQ(e.desc, c.wantDesc);
    EXPECT_EQ(e.lastMov, c.wantLastMov);
    // An order of 0 stands for no readable date. "Bar>mov:ayer" shows the difference: lastMov
    // keeps "ayer" as text, yet the order stays 0.
    EXPECT_EQ(e.order != 0, c.dated);
    // An absent code comes out as an empty string.
    EXPECT_EQ(e.code, c.code.value_or(QString()));
}

// One '>' splits the name from the movement, and one ':' splits the movement's label from its
// date: "Bar Sol>Ult. mov:03/02/2025" gives "Bar Sol" and "03/02/2025". With two arrows the whole
// text is kept as the name; with no colon or two of them, the name is still cut at the arrow but
// the movement is dropped. The last argument turns the case's name into the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, OriginParse,
    ::testing::Values(OriginCase{"Dated", QStringLiteral("Bar Sol>Ult. mov:03/02/2025"), QStringLiteral("D1:123"), "Bar Sol",
                                 "03/02/2025", true},
                      OriginCase{"NoArrow", QStringLiteral("Bar Sol"), QStringLiteral("X"), "Bar Sol", "", false},
                      OriginCase{"TwoArrows", QStringLiteral("A>B>C:01/01/2020"), std::nullopt, "A>B>C:01/01/2020", "", false},
                      OriginCase{"NoColon", QStringLiteral("Bar>sin fecha"), std::nullopt, "Bar", "", false},
                      OriginCase{"TwoColons", QStringLiteral("Bar>a:b:c"), std::nullopt, "Bar", "", false},
                      OriginCase{"UnreadableDate", QStringLiteral("Bar>mov:ayer"), std::nullopt, "Bar", "ayer", false},
                      OriginCase{"NoDescription", std::nullopt, std::nullopt, "", "", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OriginEntries, SortedNewestFirstAndMarkedByActiveCustomer) {
    // Passed in as 2020, undated, 2024, so neither the given order nor its reverse is the expected
    // one. The undated entry goes last.
    const auto entries =
        PVOriginEntries::sorted({PVOriginEntries::parse(QStringLiteral("Viejo>m:01/01/2020"), QStringLiteral("A")),
                                 PVOriginEntries::parse(QStringLiteral("Sin fecha"), QStringLiteral("B")),
                                 PVOriginEntries::parse(QStringLiteral("Nuevo>m:15/06/2024"), QStringLiteral("0001:123"))});
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].desc, QStringLiteral("Nuevo"));
    EXPECT_EQ(entries[1].desc, QStringLiteral("Viejo"));
    EXPECT_EQ(entries[2].desc, QStringLiteral("Sin fecha"));
    // The active customer's code is formed without the client's leading zeros.
    const QString active = Utils::parserDistribuidorCodigoCliente(QStringLiteral("0001"), QStringLiteral("0000000123"));
    EXPECT_TRUE(PVOriginEntries::isActiveCustomer(entries[0], {active}));
    // The entry's code is compared as it stands: "0001:0000000123" is the same customer number
    // with its zeros, but it does not match the formed code.
    EXPECT_FALSE(PVOriginEntries::isActiveCustomer(PVOriginEntries::parse(QStringLiteral("x"), QStringLiteral("0001:0000000123")),
                                                   {active}));
    // An entry without a code has an empty one, which equals the empty string in the list; it must
    // still not count as the active customer.
    EXPECT_FALSE(PVOriginEntries::isActiveCustomer(PVOriginEntries::parse(QStringLiteral("x"), std::nullopt), {QString()}));
    // The index counts from 0 and the title from 1, so index 2 reads "Origen 3".
    EXPECT_EQ(PVOriginEntries::sectionTitle(0, true), QStringLiteral("Origen 1 (Cliente Activo)"));
    EXPECT_EQ(PVOriginEntries::sectionTitle(2, false), QStringLiteral("Origen 3"));
}

TEST(OtherForm, KindByTypologyAndRole) {
    using Kind = PVOtherForm::Kind;
    struct Case {
        int tipologia;
        bool specialist;
        Kind want;
    };
    // The specialist flag changes the outcome for typology 1: editable without it, read-only with
    // it. Typologies 2 and 3 are read-only and 4 is editable, here without the flag.
    for (const Case& c : {Case{1, false, Kind::Editable}, Case{1, true, Kind::ReadOnly}, Case{2, false, Kind::ReadOnly},
                          Case{3, false, Kind::ReadOnly}, Case{4, false, Kind::Editable}})
        EXPECT_EQ(PVOtherForm::kindFor(c.tipologia, c.specialist), c.want) << c.tipologia << " " << c.specialist;
    using Field = PVOtherForm::Field;
    // The editable form starts at the other phones; the read-only one at the seasonality; neither has a sixth row.
    EXPECT_EQ(PVOtherForm::fieldOfRow(Kind::Editable, 0), Field::OtrosTelefonos);
    EXPECT_EQ(PVOtherForm::fieldOfRow(Kind::Editable, 4), Field::HorarioApertura);
    EXPECT_EQ(PVOtherForm::fieldOfRow(Kind::ReadOnly, 4), Field::Email);
    // kRows is the first index past the last row and gives nullopt, not a field.
    EXPECT_EQ(PVOtherForm::fieldOfRow(Kind::ReadOnly, PVOtherForm::kRows), std::nullopt);
    // Pinned as a plain number, because the round trip on the next line would still hold if the
    // tags moved together.
    EXPECT_EQ(PVOtherForm::tagOfField(Field::Email), 203 + 1);
    EXPECT_EQ(PVOtherForm::fieldOfTag(PVOtherForm::tagOfField(Field::HorarioApertura)), Field::HorarioApertura);
    EXPECT_EQ(PVOtherForm::fieldOfTag(PVOtherForm::kTagBase - 1), std::nullopt);
}

TEST(OtherForm, EmailNeedsADotBeforeTheDomain) {
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"ana@bar.es", true}, Case{"ANA.PEREZ@BAR-SOL.COM", true}, Case{"ana@bares", false},
                          Case{"ana@bar,es", false}, Case{"", false}, Case{"ana@@bar.es", false}, Case{"ana@bar.espana", false}})
        EXPECT_EQ(PVOtherForm::validEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(ContactRules, TransitionsByPendingState) {
    using Step = PVContactRules::Step;
    struct Case {
        bool pending;
        long long replay;
        char change;
        Step want;
    };
    // A contact that is not pending gets a plain update. A pending one with replay 0 repeats its
    // own kind of change: 'C' is recreated and 'U' updated again. With a replay other than 0, here
    // 5, nothing is done, and a pending deletion is left alone even at replay 0.
    for (const Case& c :
         {Case{false, 0, ' ', Step::Update}, Case{true, 0, 'C', Step::Recreate}, Case{true, 0, 'U', Step::ReUpdate},
          Case{true, 5, 'C', Step::Nothing}, Case{true, 5, 'U', Step::Nothing}, Case{true, 0, 'D', Step::Nothing}})
        EXPECT_EQ(PVContactRules::stepFor(c.pending, c.replay, c.change), c.want) << c.pending << c.replay << c.change;
    // Both conditions are needed: typology 1 and the flag. Either one alone is refused.
    EXPECT_TRUE(PVContactRules::mayChange(1, true));
    for (int t : {2, 3, 4}) EXPECT_FALSE(PVContactRules::mayChange(t, true));
    EXPECT_FALSE(PVContactRules::mayChange(1, false));
}

// Builds a stored comment line; with the defaults it is not pending and has no operation texts.
// The optionals keep "no such text" apart from an empty text, which decides the pending cases
// below.
PVCommentRules::Line line(const char* ind, std::optional<QString> text, bool pending = false,
                          std::optional<QString> update = std::nullopt, std::optional<QString> upsert = std::nullopt) {
    PVCommentRules::Line l;
    l.ind = QString::fromLatin1(ind);
    l.text = std::move(text);
    l.pending = pending;
    l.updateText = std::move(update);
    l.upsertText = std::move(upsert);
    return l;
}

TEST(CommentRules, TextShownAndOperationSaved) {
    using Write = PVCommentRules::Write;
    struct Case {
        const char* name;
        QList<PVCommentRules::Line> lines;
        QString shown;
        Write write;
    };
    const QString long132 = QString(132, QLatin1Char('a'));
    // Lines are joined with nothing in between: "Abre " brings its own space, and 132 letters plus
    // "b" show as 133. A pending update or upsert text on line "00" is shown instead of the stored
    // one, and after a pending update "resto" is not added. A pending line with neither text shows
    // nothing but still counts as existing. What matters for saving is line "00": without it, as
    // in "NoLine" and "OnlyLaterLines", a new upsert is written even if later lines have text.
    const std::vector<Case> cases{
        {"NoLine", {}, "", Write::UpsertNew},
        {"TwoLinesJoined",
         {line("00", QStringLiteral("Abre ")), line("01", QStringLiteral("a las 8"))},
         "Abre a las 8",
         Write::UpdateExisting},
        {"LongFirstLine", {line("00", long132), line("01", QStringLiteral("b"))}, long132 + "b", Write::UpdateExisting},
        {"PendingUpdateIsTheWholeComment",
         {line("00", QStringLiteral("viejo"), true, QStringLiteral("nuevo entero")), line("01", QStringLiteral("resto"))},
         "nuevo entero",
         Write::UpdateExisting},
        {"UnsentUpsertAgain",
         {line("00", QStringLiteral("x"), true, std::nullopt, QStringLiteral("primero"))},
         "primero",
         Write::UpsertExisting},
        {"PendingLoadRequestContributesNothing", {line("00", QStringLiteral("t"), true)}, "", Write::UpdateExisting},
        {"OnlyLaterLines", {line("01", QStringLiteral("suelto"))}, "suelto", Write::UpsertNew},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PVCommentRules::shownText(c.lines), c.shown) << c.name;
        EXPECT_EQ(PVCommentRules::writeFor(c.lines), c.write) << c.name;
    }
}

TEST(ActivityTexts, HistoryMonths) {
    // firstYear is the year of the earliest month; febDays is 0 where the four months contain no
    // February and is then not compared.
    struct Case {
        int year, month;
        std::vector<int> months;
        int firstYear;
        int febDays;
    };
    // The four months before the given one, oldest first, leaving out the current month. April
    // 2026 gives December 2025 and January to March 2026, so the year changes inside the list;
    // January 2026 falls wholly back into 2025.
    for (const Case& c : {Case{2026, 1, {9, 10, 11, 12}, 2025, 0}, Case{2026, 4, {12, 1, 2, 3}, 2025, 28},
                          Case{2024, 5, {1, 2, 3, 4}, 2024, 29}, Case{2026, 12, {8, 9, 10, 11}, 2026, 0}}) {
        const auto months = PVActivityTexts::historyMonths(mobile::Date(c.year, c.month, 17));
        ASSERT_EQ(months.size(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(months[i].month, c.months[static_cast<std::size_t>(i)]);
        EXPECT_EQ(months[0].year, c.firstYear);
        for (const auto& m : months)
            if (m.month == 2) {
                // Each month carries its last day, and February shows whether leap years are
                // followed: 28 in 2026, 29 in 2024.
                EXPECT_EQ(m.last.day(), c.febDays);
            }
    }
    EXPECT_EQ(PVActivityTexts::monthName(9), QStringLiteral("Septiembre"));
    // A number outside the twelve months gives an empty name.
    EXPECT_EQ(PVActivityTexts::monthName(13), QString());
}

TEST(ActivityTexts, RowsAndPeriods) {
    EXPECT_EQ(PVActivityTexts::activityRow(QStringLiteral("Visita"), mobile::Date(2026, 3, 5)),
              QStringLiteral("Visita el día 05/03/2026"));
    // Without a description the date is dropped too, and a fixed sentence takes the row's place.
    EXPECT_EQ(PVActivityTexts::activityRow(QString(), mobile::Date(2026, 3, 5)), QStringLiteral("No dispone de descripción"));
    EXPECT_EQ(PVActivityTexts::leadPeriod(mobile::Date(2026, 1, 2), mobile::Date(2026, 2, 3)),
              QStringLiteral("(02/01/2026) - (03/02/2026) "));
    // A missing start leaves out its bracketed date but keeps the separator with its leading
    // space; with both dates missing, the separator goes as well.
    EXPECT_EQ(PVActivityTexts::leadPeriod(std::nullopt, mobile::Date(2026, 2, 3)), QStringLiteral(" - (03/02/2026) "));
    EXPECT_EQ(PVActivityTexts::leadPeriod(std::nullopt, std::nullopt), QString());
}

TEST(StatusRows, TitlesAlwaysValuesWhenStored) {
    // A null status is accepted and still yields the four titled rows, so the panel keeps its
    // shape with the values blank.
    const auto none = PVStatus::rows(nullptr);
    ASSERT_EQ(none.size(), 4);
    EXPECT_EQ(none[0].first, QStringLiteral("Fecha alta"));
    EXPECT_EQ(none[3].first, QStringLiteral("Estado activación"));
    for (const auto& row : none) EXPECT_TRUE(row.second.isEmpty());
}

}  // namespace
