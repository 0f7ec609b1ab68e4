// A field showing a read: what the user types wins while they are in it, a value that changed underneath is told and
// taken only by a field left untouched, and a field counts as changed only when its text differs from what was read.
#include "app/common/ReadField.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ReadFieldStep {
    const char* what;
    bool typeFirst;           // the user types " nuevo" after focusing
    QString expectedWhileIn;  // the text while the user is still in the field, after the read
    QString expectedAfter;    // after leaving
    bool changedAfter;        // what a save sees after leaving
};

template <class Field>
void runReadFieldCases(const char* kind) {
    const ReadFieldStep readFieldSteps[] = {
        {"focused only, a newer value arrives", false, "antes", "despues", false},
        {"typed over, a newer value arrives", true, "antes nuevo", "antes nuevo", true},
    };
    for (const ReadFieldStep& s : readFieldSteps) {
        SCOPED_TRACE(std::string(kind) + ": " + s.what);
        QWidget window;
        window.resize(400, 300);
        auto* field = new Field(&window);
        field->setGeometry(10, 10, 200, 30);
        if constexpr (std::is_same_v<Field, kit::TextField>) field->setText(QString());
        window.show();
        ReadField* read = ReadField::of(field);
        std::optional<QString> told;
        read->onChangedUnderneath([&](const QString& v) { told = v; });
        read->show(QStringLiteral("antes"));
        EXPECT_FALSE(read->changed());
        ASSERT_TRUE(field->becomeFirstResponder());
        if (s.typeFirst) field->replaceCharacters(kit::TextRange{int(field->text().size()), 0}, QStringLiteral(" nuevo"));
        read->show(QStringLiteral("despues"));
        EXPECT_EQ(field->text(), s.expectedWhileIn) << "never overwritten while the user is in it";
        EXPECT_EQ(told, std::optional<QString>(QStringLiteral("despues"))) << "the change underneath is told";
        EXPECT_EQ(read->changed(), s.typeFirst) << "only typing changes the field";
        ASSERT_TRUE(field->resignFirstResponder());
        EXPECT_EQ(field->text(), s.expectedAfter);
        EXPECT_EQ(read->read(), QStringLiteral("despues"));
        EXPECT_EQ(read->changed(), s.changedAfter);
    }
}

TEST(ReadField, WhatTheUserTypesWinsAndANewerValueIsToldNotSilentlyTaken) {
    runReadFieldCases<kit::TextField>("text field");
    runReadFieldCases<kit::TextView>("text view");
}

TEST(ReadField, AFieldTheUserIsNotInShowsEachReadAndTellsNothing) {
    QWidget window;
    auto* field = new kit::TextField(&window);
    window.show();
    ReadField* read = ReadField::of(field);
    EXPECT_EQ(ReadField::of(field), read) << "one helper a field";
    bool told = false;
    read->onChangedUnderneath([&](const QString&) { told = true; });
    read->show(QStringLiteral("uno"));
    read->show(QStringLiteral("dos"));
    EXPECT_EQ(field->text(), QStringLiteral("dos"));
    EXPECT_FALSE(read->changed());
    EXPECT_FALSE(told);
    // A value that comes back to the one the user started from is no change to tell.
    ASSERT_TRUE(field->becomeFirstResponder());
    read->show(QStringLiteral("tres"));
    read->show(QStringLiteral("dos"));
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), QStringLiteral("dos"));
    EXPECT_EQ(read->read(), QStringLiteral("dos"));
}

}  // namespace
