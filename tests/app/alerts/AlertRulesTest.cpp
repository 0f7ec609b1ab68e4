// The rules of the alert and notice screens, as tables of cases.
#include "app/alerts/AlertRules.h"
#include "app/alerts/NoticeRules.h"

#include <gtest/gtest.h>

namespace {

using O = std::optional<QString>;
const O none = std::nullopt;

TEST(AlertRulesTest, SectionsFollowTheNonEmptyPrioritiesAndCardsOpenByStripNumber) {
    struct Case {
        // Open alerts by priority number: 0 critical, 1 high, 2 medium, 3 low. The number stays
        // the same when other priorities are empty, while the section on screen does not.
        std::array<int, 4> sizes;
        QStringList codes;
        QStringList titles;
    };
    const QList<Case> cases = {
        {{2, 1, 3, 1}, {"C", "A", "M", "B"}, {"Prioridad Crítica", "Prioridad Alta", "Prioridad Media", "Prioridad Baja"}},
        {{0, 0, 2, 1}, {"M", "B"}, {"Prioridad Media", "Prioridad Baja"}},
        {{0, 4, 0, 0}, {"A"}, {"Prioridad Alta"}},
        {{0, 0, 0, 0}, {}, {"No existen Alertas"}},
    };
    for (const auto& c : cases) {
        const QStringList codes = AlertRules::sectionCodes(c.sizes);
        EXPECT_EQ(codes, c.codes);
        QStringList titles;
        // With no alerts there are no codes, yet one section remains to carry "No existen
        // Alertas", so at least one title is asked for.
        for (int s = 0; s < std::max<int>(1, static_cast<int>(codes.size())); ++s) titles << AlertRules::sectionTitle(codes, s);
        EXPECT_EQ(titles, c.titles);
    }
    // Medium and low only: section 0 is the medium strip, whose cards report priority number 2.
    const std::array<int, 4> mediumLow{0, 0, 2, 1};
    const QStringList codes = AlertRules::sectionCodes(mediumLow);
    // The codes are "M" and "B", so sections 0 and 1 give priorities 2 and 3, and section 2 does
    // not exist.
    EXPECT_EQ(AlertRules::priorityOfSection(codes, 0), 2);
    EXPECT_EQ(AlertRules::priorityOfSection(codes, 1), 3);
    EXPECT_EQ(AlertRules::priorityOfSection(codes, 2), std::nullopt);
    // number is the priority number a strip reports, not its section. With sizes {0, 0, 2, 1},
    // number 2 and row 1 open card 1, row 2 is past the end, number 0 has no cards and number 4 is
    // no priority.
    struct Tap {
        int number, row;
        std::optional<int> opens;
    };
    for (const auto& t :
         QList<Tap>{{2, 0, 0}, {2, 1, 1}, {2, 2, std::nullopt}, {0, 0, std::nullopt}, {3, 0, 0}, {4, 0, std::nullopt}})
        EXPECT_EQ(AlertRules::cardToOpen(mediumLow, t.number, t.row), t.opens) << t.number << "/" << t.row;
}

TEST(AlertRulesTest, CardBarColourByExpiryResultsAndPriority) {
    const QColor red = QColor::fromRgbF(1, 0, 0), purple = QColor::fromRgbF(0.5, 0, 0.5);
    const QColor orange = QColor::fromRgbF(1, 0.5, 0), yellow = QColor::fromRgbF(1, 1, 0);
    struct Case {
        O type, cat;
        int results;
        O priority;
        // No value means the priority has no colour, which is a different answer from the
        // transparent bar of an expiry alert with results.
        std::optional<QColor> colour;
        bool marker;
    };
    // An expiry alert needs both the type "ZT22" and one of its categories: "ZT22" with "Z83" and
    // "ZT21" with "Z81" are coloured by priority although they have a result. Only an expiry alert
    // with results loses its bar and marker, whatever its priority. An unknown priority such as
    // "7" loses the colour but keeps the marker.
    const QList<Case> cases = {
        {"ZT22", "Z82", 1, "1", QColor(Qt::transparent), false},
        {"ZT22", "Z81", 2, "9", QColor(Qt::transparent), false},
        {"ZT22", "Z82", 0, "1", red, true},
        {"ZT22", "Z83", 1, "3", purple, true},
        {"ZT21", "Z81", 1, "5", orange, true},
        {"ZT01", none, 0, "9", yellow, true},
        {"ZT01", none, 0, "7", std::nullopt, true},
        {"ZT01", none, 0, none, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const bool expiry = AlertRules::hasExpiry(c.type, c.cat);
        EXPECT_EQ(AlertRules::cardBarColour(expiry, c.results, c.priority), c.colour);
        EXPECT_EQ(AlertRules::showsPriorityMarker(expiry, c.results), c.marker);
    }
}

TEST(AlertRulesTest, DetailTitleByPartnerKindRepetitionsAndNameFound) {
    struct Case {
        bool pdv;
        O retries, name;
        QString title;
    };
    // Without a name, a point of sale gets the bare "Alerta" even after two repetitions, while
    // another partner becomes "N/A", and only when there are repetitions to tell. Retries of "0",
    // empty or missing add no suffix.
    const QList<Case> cases = {
        {true, "2", "BAR SOL", "Alerta de BAR SOL (2º Repetición)"},
        {true, "2", none, "Alerta"},
        {false, "1", "DISTRIBUCIONES NORTE", "Alerta de DISTRIBUCIONES NORTE (1º Repetición)"},
        {false, "1", none, "Alerta de N/A (1º Repetición)"},
        {true, "0", "BAR SOL", "Alerta de BAR SOL"},
        {true, "", "BAR SOL", "Alerta de BAR SOL"},
        {false, none, "DISTRIBUCIONES NORTE", "Alerta de DISTRIBUCIONES NORTE"},
        {false, "0", none, "Alerta"},
        {true, none, none, "Alerta"},
    };
    for (const auto& c : cases) EXPECT_EQ(AlertRules::detailTitle(c.pdv, c.retries, c.name), c.title);
}

TEST(AlertRulesTest, PermissionByManagerTypeAndFlags) {
    struct Case {
        const char* ges;
        O gc, ga;
        bool allowed;
    };
    // "GA" is judged by the second flag, "GC" and also "FA" by the first. The flag must be exactly
    // "02": "2", an empty text and a missing one are refused.
    const QList<Case> cases = {
        {"GC", "02", "01", true},  {"GC", "01", "02", false}, {"GC", "", "02", false},  {"GC", none, none, false},
        {"GA", "02", "01", false}, {"GA", "01", "02", true},  {"FA", "02", none, true}, {"GC", "2", none, false},
    };
    for (const auto& c : cases) EXPECT_EQ(AlertRules::permission(c.ges, c.gc, c.ga), c.allowed) << c.ges;
}

TEST(AlertRulesTest, ButtonsByPermissionAlertKindAndResults) {
    struct Case {
        bool permiso, expiry, results;
        bool any;
        QString close, add;
        int addX, addWidth;
        bool addVisible, deleteVisible;
    };
    // Without permission the titles are empty and the position stays at 500 and 150, even for an
    // expiry alert. With it, results hide the add button of an ordinary alert, while an expiry
    // alert shows add and delete together.
    const QList<Case> cases = {
        {false, false, true, false, "", "", 500, 150, false, false},
        {false, true, false, false, "", "", 500, 150, false, false},
        {true, false, true, true, "Finalizar", "Añadir Resultado", 500, 150, false, true},
        {true, false, false, true, "Finalizar", "Añadir Resultado", 500, 150, true, false},
        {true, true, true, true, "Grabar", "Añadir Plan de Acción", 700, 200, true, true},
        {true, true, false, true, "Grabar", "Añadir Plan de Acción", 700, 200, true, false},
    };
    for (const auto& c : cases) {
        const auto b = AlertRules::buttons(c.permiso, c.expiry, c.results);
        EXPECT_EQ(b.any, c.any);
        EXPECT_EQ(b.closeTitle, c.close);
        EXPECT_EQ(b.addTitle, c.add);
        EXPECT_EQ(b.addX, c.addX);
        EXPECT_EQ(b.addWidth, c.addWidth);
        EXPECT_EQ(b.addVisible, c.addVisible);
        EXPECT_EQ(b.deleteVisible, c.deleteVisible);
    }
}

TEST(AlertRulesTest, HeaderRowsAndCommitmentPicker) {
    struct Row {
        O type, cat;
        int rows;
        QString label;
    };
    for (const auto& r : QList<Row>{{"ZT22", "Z81", 7, "Fecha de Compromiso (max. 30 días)"},
                                    {"ZT22", "Z82", 7, "Fecha de Compromiso"},
                                    {"ZT21", "Z81", 6, "Fecha de Vencimiento"},
                                    {none, none, 6, "Fecha de Vencimiento"}}) {
        // The expiry flag comes from hasExpiry() instead of the table, so each row checks that
        // rule together with those built on it.
        const bool expiry = AlertRules::hasExpiry(r.type, r.cat);
        EXPECT_EQ(AlertRules::headerRowCount(expiry), r.rows);
        // The last amortisation ends the rows of an alert with an expiry only.
        EXPECT_EQ(AlertRules::headerRow(expiry, r.rows - 1),
                  expiry ? AlertRules::HeaderRow::UltimaAmortizacion : AlertRules::HeaderRow::Estado);
        // Rows count from 0, so the row count itself is the first index without a row: 7 with an
        // expiry, 6 without.
        EXPECT_EQ(AlertRules::headerRow(expiry, r.rows), std::nullopt);
        EXPECT_EQ(AlertRules::dateRowLabel(expiry, r.cat), r.label);
    }
    // Only the codes "1", "3", "5" and "9" have a text. "4" lies between two of them and still
    // gives an empty one.
    for (const auto& [p, text] :
         QList<std::pair<O, QString>>{{"1", "Critica"}, {"3", "Alta"}, {"5", "Media"}, {"9", "Baja"}, {"4", ""}, {none, ""}})
        EXPECT_EQ(AlertRules::priorityValue(p), text);

    // Thirty days after 1 March is 31 March, the latest date below. early falls inside that period
    // and late after it.
    const QDate created(2026, 3, 1);
    const QDateTime early(QDate(2026, 3, 10), QTime(9, 30));
    const QDateTime late(QDate(2026, 6, 1), QTime(9, 30));
    const QDateTime latest(QDate(2026, 3, 31), QTime(0, 0));
    struct Pick {
        O cat;
        std::optional<QDate> stored;
        QDateTime now;
        QDateTime first;
        std::optional<QDateTime> maximum;
    };
    // Without a stored date the picker starts at the present moment, held back to 31 March when
    // that has passed: late gives latest even for "Z82", which has no maximum. A stored date wins
    // over the present and is offered at noon.
    const QList<Pick> picks = {
        {"Z81", std::nullopt, early, early, latest},
        {"Z81", std::nullopt, late, latest, latest},
        {"Z82", std::nullopt, late, latest, std::nullopt},
        {"Z82", std::nullopt, early, early, std::nullopt},
        {"Z81", QDate(2026, 3, 20), late, QDateTime(QDate(2026, 3, 20), QTime(12, 0)), latest},
    };
    for (const auto& p : picks) {
        const auto b = AlertRules::pickerBounds(created, p.stored, p.cat, p.now);
        EXPECT_EQ(b.first, p.first);
        // The minimum is the start of the day of creation in every case, even when the first date
        // offered is much later.
        EXPECT_EQ(b.minimum, QDateTime(created, QTime(0, 0)));
        EXPECT_EQ(b.maximum, p.maximum);
    }
    // Only the time of day changes: 23:59 and 00:01 on 20 March both become noon on 20 March.
    EXPECT_EQ(AlertRules::commitmentAtNoon(QDateTime(QDate(2026, 3, 20), QTime(23, 59))),
              QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
    EXPECT_EQ(AlertRules::commitmentAtNoon(QDateTime(QDate(2026, 3, 20), QTime(0, 1))),
              QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
}

TEST(AlertRulesTest, CommentRewriteByInd) {
    struct Case {
        // The IND of each comment line in the order read. The target and the deleted lines are
        // positions in this list, not IND values.
        std::vector<O> inds;
        std::optional<int> target;
        QList<int> deleted;
    };
    // The line with the lowest IND takes the new text and the others are deleted: {"02", "01"}
    // keeps position 1 and deletes 0. A missing IND ranks below "01". Without lines there is
    // neither a target nor anything to delete.
    const QList<Case> cases = {
        {{"00", "01", "02"}, 0, {1, 2}}, {{"01", "00", "02"}, 1, {0, 2}}, {{"02", "01"}, 1, {0}}, {{"01"}, 0, {}},
        {{}, std::nullopt, {}},          {{"01", none}, 1, {0}},
    };
    for (const auto& c : cases) {
        const auto plan = AlertRules::commentPlan(c.inds);
        EXPECT_EQ(plan.target, c.target);
        EXPECT_EQ(plan.deleted, c.deleted);
        if (plan.target) {
            EXPECT_FALSE(plan.deleted.contains(*plan.target)) << "no update on a deleted line";
        }
    }
}

TEST(NoticeRulesTest, OpeningRuleAndHeaderRowsByDecision) {
    using Op = NoticeRules::Opening;
    struct Case {
        O cat, status;
        Op opening;
    };
    // Only status "E0001" leads to a change, so a missing status leaves the notice as it is. A
    // missing category counts as one that needs no decision, and the notice is marked read.
    const QList<Case> cases = {
        {"ZA1", "E0001", Op::MarkRead},  {"ZA3", "E0001", Op::AwaitDecision}, {"ZA3", "E0003", Op::Unchanged},
        {"ZA1", "E0003", Op::Unchanged}, {"ZA1", none, Op::Unchanged},        {none, "E0001", Op::MarkRead},
    };
    for (const auto& c : cases) EXPECT_EQ(NoticeRules::opening(c.cat, c.status), c.opening);
    struct Row {
        O decision;
        int rows;
        QString text;
    };
    // Only an empty decision drops the row. A missing one and the unknown "X" keep all 6 rows and
    // show an empty text.
    for (const auto& r : QList<Row>{{"A", 6, "Aceptado"}, {"R", 6, "Rechazado"}, {"", 5, ""}, {none, 6, ""}, {"X", 6, ""}}) {
        EXPECT_EQ(NoticeRules::headerRowCount(r.decision), r.rows);
        // Without a decision to show, the status ends the rows.
        EXPECT_EQ(NoticeRules::headerRow(r.decision, r.rows - 1),
                  r.rows == 6 ? NoticeRules::HeaderRow::Decision : NoticeRules::HeaderRow::Estado);
        EXPECT_EQ(NoticeRules::headerRow(r.decision, r.rows), std::nullopt);
        EXPECT_EQ(NoticeRules::decisionText(r.decision), r.text);
    }
    // The buttons give the same codes that decisionText() turns into "Aceptado" and "Rechazado"
    // above.
    EXPECT_EQ(NoticeRules::decisionOfButton(NoticeRules::kAcceptTag), "A");
    EXPECT_EQ(NoticeRules::decisionOfButton(NoticeRules::kRejectTag), "R");
}

}  // namespace

TEST(AlertRulesTest, LastAmortisationIsTheLatestMonthWhateverTheOrder) {
    const QDate jan(2026, 1, 1), feb(2026, 2, 1), mar(2026, 3, 1);
    EXPECT_EQ(AlertRules::ultimaAmortizacion({}), std::nullopt);
    EXPECT_EQ(AlertRules::ultimaAmortizacion({feb}), feb);
    // The latest month stands neither first nor last here, so taking either end of the list would
    // fail.
    EXPECT_EQ(AlertRules::ultimaAmortizacion({jan, mar, feb}), mar);
    EXPECT_EQ(AlertRules::ultimaAmortizacion({mar, jan}), mar);
}
