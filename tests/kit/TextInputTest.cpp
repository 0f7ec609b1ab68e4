// Text fields and text views: the pads keep to their keys, other keyboard kinds keep what is typed; the delegate
// sees and may refuse every edit.
#include "KitInput.h"

#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "support/TypingCheck.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using Keyboard = kit::TextField::KeyboardType;

// Both strings are UTF-8 bytes and are read with QString::fromUtf8, so "ñ" or "€" in a row counts
// as one character once typed. A row states the whole text the field should hold afterwards, not
// the characters it dropped.
struct FilterCase {
    Keyboard keyboard;
    const char* typed;
    const char* expected;
};

class KeyboardFilter : public ::testing::TestWithParam<FilterCase> {};

// Runs once for each row of the suite below. The keyboard kind is set before typing, since the
// filter depends on it at the moment a character comes in.
TEST_P(KeyboardFilter, PadsDropKeysTheyLackOtherKindsKeepEverything) {
    const FilterCase& c = GetParam();
    kit::TextField field;
    field.setKeyboardType(c.keyboard);
    field.show();
    // The characters go in through the inner line edit, as a user's keys would, and not through
    // setText, which would skip the path under test.
    kittest::typeText(field.lineEdit(), QString::fromUtf8(c.typed));
    // Two copies of the text are compared: the one the field reports and the one the line edit
    // shows. A filter that cleaned the first and left the second alone would fail on the next
    // line.
    EXPECT_EQ(field.text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(field.lineEdit()->text(), QString::fromUtf8(c.expected)) << "what shows is what was accepted";
}

// The decimal pad takes one separator, comma or point. In "12,5.3" the comma is the first and
// stays, the point comes second and is dropped, and the 3 still goes in: "12,53". In ".5x" a
// separator with no digit before it is accepted and the letter is lost. The phone pad keeps plus,
// space and brackets but not the "a".
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyboardFilter,
    ::testing::Values(FilterCase{Keyboard::Default, "Año 2,5 €", "Año 2,5 €"},
                      FilterCase{Keyboard::NumberPad, "a1b2,3-4", "1234"}, FilterCase{Keyboard::DecimalPad, "12,5.3", "12,53"},
                      FilterCase{Keyboard::DecimalPad, ".5x", ".5"}, FilterCase{Keyboard::PhonePad, "+34 (91) 5a", "+34 (91) 5"},
                      FilterCase{Keyboard::EmailAddress, "peña.núñez@correo.es", "peña.núñez@correo.es"},
                      FilterCase{Keyboard::URL, "http://a b/ñ", "http://a b/ñ"},
                      FilterCase{Keyboard::ASCIICapable, "Peña Núñez, señalización ¿€? 😀", "Peña Núñez, señalización ¿€? 😀"},
                      FilterCase{Keyboard::NumbersAndPunctuation, "12,5 €", "12,5 €"},
                      FilterCase{Keyboard::NamePhonePad, "Lucía 600", "Lucía 600"}));

TEST(TextField, PastedTextIsFilteredAndLinesRemoved) {
    kit::TextField field;
    field.setKeyboardType(Keyboard::NumberPad);
    // A range is a location and a length, so {0, 0} inserts at the start and replaces nothing. The
    // line break, the space and the "x" are taken out and the rest goes in as one edit: "1234".
    EXPECT_TRUE(field.replaceCharacters({0, 0}, QStringLiteral("12\n34 x")));
    EXPECT_EQ(field.text(), QStringLiteral("1234"));
    // The filter leaves an empty string and the range has length 0, so the edit would neither add
    // nor remove anything. That is answered with false.
    EXPECT_FALSE(field.replaceCharacters({4, 0}, QStringLiteral("abc"))) << "nothing left to insert";
    // Changing the keyboard does not touch the text already held: "1234" is still there for the
    // next edit.
    field.setKeyboardType(Keyboard::DecimalPad);
    // The first comma goes in at position 2 and the second is dropped because a separator is then
    // present: "12" + ",5" + "34" gives "12,534".
    EXPECT_TRUE(field.replaceCharacters({2, 0}, QStringLiteral(",5,")));
    EXPECT_EQ(field.text(), QStringLiteral("12,534"));
    // Replacing the separator itself lets a new one in.
    EXPECT_TRUE(field.replaceCharacters({2, 1}, QStringLiteral(".")));
    // The range {2, 1} covered the old comma. Separators are counted in the text that remains,
    // "12534", so the point is the first one there.
    EXPECT_EQ(field.text(), QStringLiteral("12.534"));
}

// Accepts at most `limit` characters and records what it was asked.
struct LimitDelegate : kit::TextFieldDelegate {
    // Counted in UTF-16 units, as QString::size does. It also decides whether clearing is allowed:
    // zero refuses it.
    int limit = 4;
    // One entry for each question, written as "location,length:text". Refused edits are listed
    // too.
    std::vector<std::string> asked;
    std::vector<std::string> events;
    bool allowBegin = true;
    bool shouldChangeCharactersInRange(kit::TextField* f, kit::TextRange r, const QString& s) override {
        // Recorded before the answer is worked out, so a refusal leaves a trace as well.
        asked.push_back(std::to_string(r.location) + "," + std::to_string(r.length) + ":" + s.toStdString());
        // The length the text would have after the edit. With "1234" held, a fifth key gives 4 - 0
        // + 1 = 5 and is refused, while Backspace gives 4 - 1 + 0 = 3 and passes.
        return f->text().size() - r.length + s.size() <= limit;
    }
    // Asked before editing starts. It records nothing, so a refused start shows up as a missing
    // "begin".
    bool textFieldShouldBeginEditing(kit::TextField*) override { return allowBegin; }
    void textFieldDidBeginEditing(kit::TextField*) override { events.push_back("begin"); }
    void textFieldDidEndEditing(kit::TextField*) override { events.push_back("end"); }
    bool textFieldShouldReturn(kit::TextField*) override {
        events.push_back("return");
        return true;
    }
    bool textFieldShouldClear(kit::TextField*) override {
        events.push_back("clear?");
        // Tied to the limit so that one test can switch from allowing to refusing a clear by
        // setting limit to 0.
        return limit > 0;
    }
};

TEST(TextField, DelegateSeesEachEditAndMayRefuseIt) {
    kit::TextField field;
    LimitDelegate delegate;
    field.setDelegate(&delegate);
    field.show();
    int changes = 0;
    // Counts the edits that went through. Refused keys must leave this counter alone.
    field.addTarget([&](kit::Control*) { ++changes; }, kit::ControlEvent::EditingChanged);

    kittest::typeText(field.lineEdit(), QStringLiteral("123456"));
    EXPECT_EQ(field.text(), QStringLiteral("1234"));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("1234"));
    EXPECT_EQ(changes, 4);
    // Four accepted keys and at least one refusal make five questions. Being an ASSERT, it also
    // stops the test before the entries below are read from a list that is too short.
    ASSERT_GE(delegate.asked.size(), 5u);
    // The first key inserts "1" at position 0 of an empty text, and the fourth inserts "4" at
    // position 3.
    EXPECT_EQ(delegate.asked[0], "0,0:1");
    EXPECT_EQ(delegate.asked[3], "3,0:4");

    delegate.asked.clear();
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    // Deleting is an edit like any other: Backspace asks to replace the one character at position
    // 3 with nothing.
    EXPECT_EQ(delegate.asked, (std::vector<std::string>{"3,1:"}));
    EXPECT_EQ(field.text(), QStringLiteral("123"));

    field.setText(QStringLiteral("999999"));
    // Four typed keys and one Backspace make five. Setting the text by code adds none, and it is
    // not held to the delegate's limit of 4 either, as the six nines show.
    EXPECT_EQ(changes, 5) << "programmatic text sends no editing-changed";
    EXPECT_EQ(field.text(), QStringLiteral("999999"));
}

TEST(TextField, EditingBeginsEndsReturnsAndClears) {
    // The host owns both children through Qt's parent link, so they are created with new and not
    // deleted here.
    QWidget host;
    auto* field = new kit::TextField(&host);
    auto* other = new QLineEdit(&host);
    other->move(0, 50);
    host.show();
    LimitDelegate delegate;
    // Must be above zero here, or the first clearText below would be refused.
    delegate.limit = 10;
    field->setDelegate(&delegate);
    field->setClearButtonMode(kit::TextField::ViewMode::WhileEditing);
    std::vector<std::string> controlEvents;
    field->addTarget([&](kit::Control*) { controlEvents.push_back("did-begin"); }, kit::ControlEvent::EditingDidBegin);
    field->addTarget([&](kit::Control*) { controlEvents.push_back("did-end"); }, kit::ControlEvent::EditingDidEnd);
    field->addTarget([&](kit::Control*) { controlEvents.push_back("end-on-exit"); }, kit::ControlEvent::EditingDidEndOnExit);

    // The refusal is tried first. It must leave no "begin" and no "did-begin" behind, which the
    // full lists compared further down confirm by holding one of each.
    delegate.allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    delegate.allowBegin = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    field->setText(QStringLiteral("abc"));
    // The button needs two things in this mode, editing and some text. isVisibleTo asks about
    // visibility relative to the field.
    EXPECT_TRUE(field->clearButton()->isVisibleTo(field));
    // Return is reported to the delegate and as end-on-exit, but editing goes on: "end" and
    // "did-end" come later, with resignFirstResponder.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    field->clearText();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->clearButton()->isVisibleTo(field)) << "nothing to clear";
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isEditing());
    // The whole lists are compared, so a missing, repeated or misplaced call fails. "clear?"
    // stands between "return" and "end" because clearText asks the delegate while the field is
    // still being edited.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "return", "clear?", "end"}));
    EXPECT_EQ(controlEvents, (std::vector<std::string>{"did-begin", "end-on-exit", "did-end"}));

    // Changed after the event lists were compared, since the next clearText adds one more "clear?"
    // entry.
    delegate.limit = 0;  // now refuses to clear
    field->setText(QStringLiteral("x"));
    field->clearText();
    EXPECT_EQ(field->text(), QStringLiteral("x"));
}

// The tap that starts editing puts the caret after the text held, wherever on the field it lands, so what is typed
// follows the old text rather than running in ahead of it; a tap while editing places the caret as usual.
TEST(TextField, TheTapThatStartsEditingPutsTheCaretAfterTheText) {
    struct Case {
        Qt::Alignment alignment;
        double at;  // across the field, 0 the left edge, 1 the right
    };
    // The taps land both on the text and on the empty space beside it. With left alignment, 0.05
    // is near the first letters, where an ordinary click would put the caret at the front.
    const Case cases[] = {
        {Qt::AlignRight, 0.05}, {Qt::AlignRight, 0.5}, {Qt::AlignLeft, 0.05}, {Qt::AlignLeft, 0.95}, {Qt::AlignHCenter, 0.1}};
    // Each case builds its own host, so no focus or editing state carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " at " << c.at);
        QWidget host;
        auto* field = new kit::TextField(&host);
        field->setGeometry(0, 0, 300, 40);
        auto* other = new QLineEdit(&host);
        other->move(0, 50);
        host.show();
        host.activateWindow();
        // Focus changes depend on the window being active, so without this wait the click might
        // not start editing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // Focus is parked on another widget so that the click is what starts editing. If the field
        // already had it, the case would test a tap while editing.
        other->setFocus();
        field->setTextAlignment(c.alignment);
        field->setText(QStringLiteral("Madrid"));
        QLineEdit* edit = field->lineEdit();
        // The fraction becomes a pixel inside the line edit: with a width of 300, 0.05 gives x =
        // 15. The height is halved to hit the middle of the line.
        kittest::click(edit, QPoint(static_cast<int>(edit->width() * c.at), edit->height() / 2));
        ASSERT_TRUE(field->isEditing());
        // "Madrid" has six characters, so position 6 is behind the last one.
        EXPECT_EQ(edit->cursorPosition(), 6);
        // Typing checks the effect and not just the number: a caret at the front would give
        // "SMadrid".
        QTest::keyClicks(edit, QStringLiteral("S"));
        EXPECT_EQ(field->text(), QStringLiteral("MadridS"));
    }
    // Editing already: the tap moves the caret to where it lands.
    QWidget host;
    auto* field = new kit::TextField(&host);
    field->setGeometry(0, 0, 300, 40);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    field->setTextAlignment(Qt::AlignLeft);
    field->setText(QStringLiteral("Madrid"));
    // Editing is started by code here, so the click that follows is an ordinary one. At x = 1 it
    // lands ahead of the "M", which is position 0.
    ASSERT_TRUE(field->becomeFirstResponder());
    kittest::click(field->lineEdit(), QPoint(1, field->lineEdit()->height() / 2));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 0);
}

TEST(TextField, SecureEntryHidesTheText) {
    kit::TextField field;
    field.setSecureTextEntry(true);
    // The echo mode changes what the line edit draws, not the text it stores.
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    field.setSecureTextEntry(false);
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);
}

struct NoDigitsDelegate : kit::TextViewDelegate {
    int changes = 0;
    bool shouldChangeTextInRange(kit::TextView*, kit::TextRange, const QString& s) override {
        // One digit refuses the whole insertion. A deletion brings an empty string, the loop has
        // nothing to look at, and it is allowed.
        for (QChar c : s)
            if (c.isDigit()) return false;
        return true;
    }
    void textViewDidChange(kit::TextView*) override { ++changes; }
};

TEST(TextView, TypingPassesTheDelegateAndKeepsLines) {
    kit::TextView view;
    NoDigitsDelegate delegate;
    view.setDelegate(&delegate);
    view.show();
    kittest::typeText(view.editor(), QStringLiteral("ab1c"));
    QTest::keyClick(view.editor(), Qt::Key_Return);
    kittest::typeText(view.editor(), QStringLiteral("d"));
    // The "1" is refused and the keys after it still arrive. Return goes through the same question
    // as a line break and is kept.
    EXPECT_EQ(view.text(), QStringLiteral("abc\nd"));
    EXPECT_EQ(view.editor()->toPlainText(), view.text());
    // The accepted edits are a, b, c, the line break and d. The refused "1" is not counted.
    EXPECT_EQ(delegate.changes, 5);
    view.setEditable(false);
    EXPECT_TRUE(view.editor()->isReadOnly());
}

// Typing over a selected text whose last character is the one typed: the cursor stays after what was typed.
TEST(TextField, TypingOverASelectionEndingInTheTypedCharacterKeepsTheCursorAfterIt) {
    kit::TextField field;
    field.setText(QStringLiteral("Marta"));
    field.show();
    // With all of "Marta" selected, the first "a" replaces everything and equals the old last
    // character. If the cursor were left in front of it, the next keys would build "naa" instead
    // of "ana".
    field.lineEdit()->selectAll();
    kittest::typeText(field.lineEdit(), QStringLiteral("ana"));
    EXPECT_EQ(field.text(), QStringLiteral("ana"));

    kit::TextView view;
    view.setText(QStringLiteral("Marta"));
    view.show();
    view.editor()->selectAll();
    kittest::typeText(view.editor(), QStringLiteral("ana"));
    EXPECT_EQ(view.text(), QStringLiteral("ana"));
}

// A limited field keeps the first whole characters of an edit that fit: typed past its length, pasted longer,
// pasted over a selection, and the digits of a number before and after its separator.
struct LimitCase {
    const char* name;
    kit::TextLimit limit;
    const char* before;
    // The part of the text in before that the edit replaces: {1, 2} over "abcd" covers "bc", while
    // a length of 0 is a plain insertion.
    kit::TextRange range;
    const char* pasted;
    // The whole text after the edit, not just the part of the insertion that was kept.
    const char* kept;
};

// One number limits the characters. Three numbers with kNone first limit the digits before and
// after the separator instead. Over a selection, the characters that stay are counted first:
// "abcd" without "bc" leaves two, so a limit of 4 has room for "XY" and the result is "aXYd". A
// number with 3 integer digits turns "12345" into "123".
const LimitCase kLimitCases[] = {
    {"fits whole", {5}, "ab", {2, 0}, "cde", "abcde"},
    {"cut at the length", {5}, "ab", {2, 0}, "cdefg", "abcde"},
    {"accents are one character each", {4}, "", {0, 0}, "ñáéíóú", "ñáéí"},
    // An emoji is two UTF-16 units and one character: it is kept or dropped whole.
    {"emoji kept whole", {3}, "a", {1, 0}, "😀b€", "a😀b"},
    {"emoji not halved", {2}, "ab", {1, 0}, "😀", "ab"},
    {"emoji counted once", {2}, "", {0, 0}, "😀😀😀", "😀😀"},
    {"over a selection", {4}, "abcd", {1, 2}, "XYZW", "aXYd"},
    {"full field refuses", {3}, "abc", {3, 0}, "d", "abc"},
    {"integer digits", {kit::TextLimit::kNone, 3, 2}, "", {0, 0}, "12345", "123"},
    {"leading zeros take no place", {kit::TextLimit::kNone, 2, 1}, "", {0, 0}, "0012", "0012"},
    {"fraction digits", {kit::TextLimit::kNone, 3, 2}, "12", {2, 0}, ",3456", "12,34"},
    {"a digit inside a full integer part", {kit::TextLimit::kNone, 3, 2}, "123,4", {1, 0}, "9", "123,4"},
    // A "." groups thousands: its digits are integer digits.
    {"grouped integer digits", {kit::TextLimit::kNone, 6, 2}, "", {0, 0}, "1.234.567", "1.234.56"},
    {"a number cut at a group ends before its point", {kit::TextLimit::kNone, 4, 2}, "", {0, 0}, "1.234.567", "1.234"},
    {"grouped digits and their decimals", {kit::TextLimit::kNone, 12, 2}, "", {0, 0}, "1.234,567", "1.234,56"},
};

TEST(TextLimit, EveryFieldKindKeepsTheFirstCharactersThatFit) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        kit::TextField field;
        // A keyboard that types grouped numbers: the decimal pad has one separator key.
        field.setKeyboardType(c.limit.integerDigits >= 0 ? Keyboard::NumbersAndPunctuation : Keyboard::Default);
        // The starting text goes in before the limit is set, so the limit is tested on the edit
        // alone.
        field.setText(QString::fromUtf8(c.before));
        field.setTextLimit(c.limit);
        // Some rows change nothing, such as "full field refuses", so the check rests on the
        // resulting text and the return value is not looked at.
        field.replaceCharacters(c.range, QString::fromUtf8(c.pasted));
        EXPECT_EQ(field.text().toStdString(), c.kept);
        EXPECT_EQ(field.lineEdit()->text(), field.text());

        // The same row is run on a text view, so both controls must cut at the same place. A rule
        // changed for one of them alone fails here.
        kit::TextView view;
        view.setText(QString::fromUtf8(c.before));
        view.setTextLimit(c.limit);
        view.replaceCharacters(c.range, QString::fromUtf8(c.pasted));
        EXPECT_EQ(view.text().toStdString(), c.kept);
        EXPECT_EQ(view.editor()->toPlainText(), view.text());
    }
}

TEST(TextLimit, TypingKeyByKeyStopsAtTheLengthAndDeletingStillWorks) {
    kit::TextField field;
    // "Peña" has four characters and the limit is 3, so the final "a" is dropped. "ñ" takes one
    // place although it is two bytes in UTF-8.
    field.setTextLimit({3});
    field.show();
    kittest::typeText(field.lineEdit(), QStringLiteral("Peña"));
    EXPECT_EQ(field.text(), QStringLiteral("Peñ"));
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("Peñ"));
    // A full field must still accept an edit that makes it shorter.
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("Pe"));

    kit::TextView view;
    view.setTextLimit({4});
    view.show();
    kittest::typeText(view.editor(), QStringLiteral("ab"));
    QTest::keyClick(view.editor(), Qt::Key_Return);
    kittest::typeText(view.editor(), QStringLiteral("cdef"));
    // Two letters, the line break and "c" make four characters, and "def" finds no room.
    EXPECT_EQ(view.text(), QStringLiteral("ab\nc")) << "a new line is a character too";
    EXPECT_EQ(view.editor()->toPlainText(), view.text());
}

}  // namespace

// A field whose delegate refuses letters: the typing check must name it, and leave the number pad alone.
struct DigitsOnly : kit::TextFieldDelegate {
    bool shouldChangeCharactersInRange(kit::TextField*, kit::TextRange, const QString& s) override {
        // all_of is true for an empty string, so this delegate refuses letters but lets deletions
        // through.
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    }
};

TEST(TypingCheck, NamesEveryFieldThatDoesNotKeepWhatIsTypedAndRestoresTheOthers) {
    QWidget host;
    auto* kept = new kit::TextField(&host);
    kept->setKeyboardType(Keyboard::ASCIICapable);
    // A field with text of its own: the check types into it and must put this back.
    kept->setText(QStringLiteral("antes"));
    auto* refusing = new kit::TextField(&host);
    // The fault names its widget through this, which is how the test below knows that the right
    // field was reported.
    refusing->setObjectName(QStringLiteral("refusing"));
    DigitsOnly digits;
    refusing->setDelegate(&digits);
    auto* pad = new kit::TextField(&host);
    // A number pad drops letters because it has no such keys. That is its normal behaviour and
    // must not be listed as a fault.
    pad->setKeyboardType(Keyboard::NumberPad);
    auto* view = new kit::TextView(&host);
    view->setText(QStringLiteral("línea"));
    auto* readOnly = new kit::TextView(&host);
    // A view that cannot be edited keeps nothing that is typed, and it must not be reported
    // either.
    readOnly->setEditable(false);
    host.show();
    std::vector<QString> changes;
    // The text is the same before and after the check, so this record of changes is what shows
    // that the sample passed through the field.
    QObject::connect(kept, &kit::TextField::textChanged, [&](const QString& t) { changes.push_back(t); });

    const auto faults = testsupport::typingFaults(host);
    // One fault is expected. The assertion protects faults[0] below, and its message lists the
    // faults when the count is wrong.
    ASSERT_EQ(faults.size(), 1u) << testsupport::describeTypingFaults(faults).toStdString();
    EXPECT_TRUE(faults[0].widget.contains(QStringLiteral("refusing")));
    EXPECT_EQ(kept->text(), QStringLiteral("antes"));
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(std::find(changes.begin(), changes.end(), testsupport::kSpanishSample) != changes.end())
        << "the field held the whole text while it was typed";
    EXPECT_EQ(changes.back(), QStringLiteral("antes")) << "the screen saw its text come back";
    EXPECT_EQ(view->text(), QStringLiteral("línea"));
    // The pad started empty, so nothing of the sample, not even digits, may stay behind.
    EXPECT_EQ(pad->text(), QString());
}
