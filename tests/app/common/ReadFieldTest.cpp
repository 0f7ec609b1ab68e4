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
    ReadField::Kept notice;   // what the notice says becomes of the field
};

// A field in a window with its helper, which notes what it tells.
template <class Field>
struct ReadFieldOnScreen {
    QWidget window;
    Field* field = new Field(&window);
    ReadField* read = ReadField::of(field);
    std::optional<QString> told;
    ReadFieldOnScreen() {
        window.resize(400, 300);
        field->setGeometry(10, 10, 200, 30);
        window.show();
        read->onChangedUnderneath([this](const QString& v) { told = v; });
    }
};

template <class Field>
void runReadFieldCases(const char* kind) {
    const ReadFieldStep readFieldSteps[] = {
        {"focused only, a newer value arrives", false, "antes", "despues", false, ReadField::Kept::OnLeaving},
        {"typed over, a newer value arrives", true, "antes nuevo", "antes nuevo", true, ReadField::Kept::Typed},
    };
    for (const ReadFieldStep& s : readFieldSteps) {
        SCOPED_TRACE(std::string(kind) + ": " + s.what);
        ReadFieldOnScreen<Field> on;
        Field* field = on.field;
        ReadField* read = on.read;
        const std::optional<QString>& told = on.told;
        read->show(QStringLiteral("antes"));
        EXPECT_FALSE(read->changed());
        ASSERT_TRUE(field->becomeFirstResponder());
        if (s.typeFirst) field->replaceCharacters(kit::TextRange{int(field->text().size()), 0}, QStringLiteral(" nuevo"));
        read->show(QStringLiteral("despues"));
        EXPECT_EQ(field->text(), s.expectedWhileIn) << "never overwritten while the user is in it";
        EXPECT_EQ(told, std::optional<QString>(QStringLiteral("despues"))) << "the change underneath is told";
        EXPECT_EQ(read->notice(), ReadField::noticeText(QStringLiteral("despues"), s.notice)) << "the words say what happens";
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

// Typed over and left, the text waits for its save: a read that brings another value tells it and keeps the text.
TEST(ReadField, TextTypedAndLeftStaysUntilItIsSaved) {
    ReadFieldOnScreen<kit::TextField> on;
    kit::TextField* field = on.field;
    ReadField* read = on.read;
    const std::optional<QString>& told = on.told;
    read->show(QStringLiteral("uno"));
    ASSERT_TRUE(field->becomeFirstResponder());
    field->replaceCharacters(kit::TextRange{0, 3}, QStringLiteral("mio"));
    ASSERT_TRUE(field->resignFirstResponder());
    read->show(QStringLiteral("dos"));
    EXPECT_EQ(field->text(), QStringLiteral("mio"));
    EXPECT_EQ(told, std::optional<QString>(QStringLiteral("dos")));
    EXPECT_TRUE(read->changed());
    EXPECT_EQ(read->read(), QStringLiteral("dos"));
}

TEST(ReadField, AFieldTheUserIsNotInShowsEachReadAndTellsNothing) {
    ReadFieldOnScreen<kit::TextField> on;
    kit::TextField* field = on.field;
    ReadField* read = on.read;
    EXPECT_EQ(ReadField::of(field), read) << "one helper a field";
    read->show(QStringLiteral("uno"));
    read->show(QStringLiteral("dos"));
    EXPECT_EQ(field->text(), QStringLiteral("dos"));
    EXPECT_FALSE(read->changed());
    EXPECT_FALSE(on.told);
    // A value that comes back to the one the user started from is no change to tell.
    ASSERT_TRUE(field->becomeFirstResponder());
    read->show(QStringLiteral("tres"));
    read->show(QStringLiteral("dos"));
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), QStringLiteral("dos"));
    EXPECT_EQ(read->read(), QStringLiteral("dos"));
}

}  // namespace
