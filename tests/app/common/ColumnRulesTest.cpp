// Column rules from the package metadata: a text column's length in characters, a decimal's digits, a name the
// metadata lacks refused at once; and the texts the application composes into a column, each within it.
#include "app/activity/CreationRules.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/ColumnRules.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "mobile/text/TextLines.h"
#include "mobile/values/DateTime.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

TEST(ColumnRules, TheMetadataGivesEachColumnItsRule) {
    const auto position = ColumnRules::limitOf(SUP_MIRVOPDV_CONTACT_PERSON::metaData(), "CP_POSITION");
    EXPECT_EQ(position.characters, 20);
    EXPECT_EQ(position.source, QStringLiteral("PDV_CONTACT_PERSON.CP_POSITION"));
    const auto discount = ColumnRules::limitOf(SUP_MIRVOPDV_COMM_COND::metaData(), "DISCOUNT");
    EXPECT_EQ(discount.characters, kit::TextLimit::kNone);
    EXPECT_EQ(discount.integerDigits, 20);
    EXPECT_EQ(discount.fractionDigits, 8);
    EXPECT_THROW(ColumnRules::limitOf(SUP_MIRVOPDV_CONTACT_PERSON::metaData(), "CARGO"), std::logic_error);
    kit::TextView view;
    EXPECT_THROW(ColumnRules::bindParameter(view, SUP_MIRVOA_ACTVT_COMMENTS::metaData(), "ACTVT_UPDATE_COMMENTS", "IM_NOTE"),
                 std::logic_error);
    ColumnRules::bindParameter(view, SUP_MIRVOA_ACTVT_COMMENTS::metaData(), "ACTVT_UPDATE_COMMENTS", "IM_TEXT");
    EXPECT_FALSE(view.textLimit().limits()) << "the whole comment goes; the back end cuts it into lines";
    EXPECT_FALSE(view.textLimit().source.isEmpty());
    // Cut between whole characters: "ñ" is two bytes, the emoji four.
    EXPECT_EQ(ColumnRules::fitted<SUP_MIRVOPDV_CONTACT_PERSON>("CP_POSITION", "Dueña y jefa de sala ¿€?"),
              "Dueña y jefa de sala");
    EXPECT_EQ(ColumnRules::fitted<SUP_MIRVOPDV_CONTACT_PERSON>("CP_POSITION", std::string(19, 'a') + "😀😀"),
              std::string(19, 'a') + "😀");
}

// Each text the application composes into a column, made as long as its inputs allow.
TEST(ColumnRules, EveryComposedTextFitsItsColumn) {
    const std::string longName(60, 'n');
    const struct {
        const char* what;
        const mobile::ClassMetaData& entity;
        const char* attribute;
        std::function<std::string()> compose;
    } composed[] = {
        {"visit description", SUP_MIRVOACTVT_ACTIVE::metaData(), "ACTVT_DESC",
         [&] { return CreationRules::descripcion("ZS10", "Visita punto de venta", "Cervecería " + longName); }},
        {"description of a named type", SUP_MIRVOACTVT_ACTIVE::metaData(), "ACTVT_DESC",
         [&] { return CreationRules::descripcion("ZS70", "Reunión", longName); }},
        {"virtual activity id", SUP_MIRVOACTVT_ACTIVE::metaData(), "ACTVT_ID",
         [] { return ActivityRules::virtualId(mobile::DateTime::fromText("2026-12-31 23:59:59")); }},
        {"first line of a comment", SUP_MIRVOA_ACTVT_COMMENTS::metaData(), "TEXT",
         [&] { return std::string(mobile::text::firstLine(longName + longName + longName + "ñ😀")); }},
    };
    for (const auto& c : composed) {
        SCOPED_TRACE(c.what);
        const std::string text = c.compose();
        EXPECT_TRUE(ColumnRules::limitOf(c.entity, c.attribute).fits(QString::fromStdString(text)))
            << text << " (" << mobile::text::characterCount(text) << " characters)";
    }
}

}  // namespace

namespace {

// A field bound to a column says so when the column's length cuts what is typed or pasted: once, until its text has
// room again; a text that fits says nothing. CP_POSITION holds 20 characters.
TEST(ColumnRules, ACutByTheColumnsLengthIsToldOnce) {
    struct Edit {
        const char* name;
        std::vector<QString> typed;  // each a keystroke or a paste at the end
        bool backspaceThenTypeAgain;
        int told;
    };
    const QString twenty(20, QLatin1Char('a'));
    const std::vector<Edit> edits{
        {"typed within the length", {twenty}, false, 0},
        {"pasted past it", {twenty + QStringLiteral("bcd")}, false, 1},
        {"typed past it, key after key", {twenty, QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, false, 1},
        {"cut, room made, cut again", {twenty, QStringLiteral("b")}, true, 2},
    };
    const auto run = [](auto& field, const Edit& e) {
        kit::AlertTestHook::reset();
        ColumnRules::bind(field, SUP_MIRVOPDV_CONTACT_PERSON::metaData(), "CP_POSITION");
        const auto type = [&field](const QString& s) {
            const int end = static_cast<int>(field.text().size());
            field.replaceCharacters(kit::TextRange{end, 0}, s);
        };
        for (const QString& s : e.typed) type(s);
        if (e.backspaceThenTypeAgain) {
            field.replaceCharacters(kit::TextRange{static_cast<int>(field.text().size()) - 1, 1}, QString());
            type(QStringLiteral("xy"));
        }
        EXPECT_LE(kit::TextLimit::characterCount(field.text()), 20);
        int told = 0;
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) {
            told += alert.message() == ColumnRules::kTextoCortado.arg(20) ? 1 : 0;
            kit::AlertTestHook::tap(alert, 0);
        }
        EXPECT_EQ(told, e.told);
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        kit::TextField field;
        run(field, e);
        kit::TextView view;
        run(view, e);
    }
    kit::AlertTestHook::reset();
}

}  // namespace
