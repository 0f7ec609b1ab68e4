// Labels: shrinking to fit, truncation over lines, shadows and colour per range, and the taps they let through.
#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/Fonts.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <functional>
#include <optional>

namespace {

int countPixels(const QImage& img, const std::function<bool(QColor)>& match) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixelColor(x, y))) ++n;
    return n;
}

bool isRed(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

// A tap on a label reaches what lies under it (a row's title running over the field placed in the row), unless the
// label holds a view of its own or a recognizer of its own.
TEST(Label, LetsTapsThroughToWhatLiesUnderIt) {
    enum class Holds { Nothing, AView, ARecognizer };
    const struct {
        const char* what;
        Holds holds;
        bool fieldTapped;
    } cases[] = {{"a plain label", Holds::Nothing, true},
                 {"a label holding a view", Holds::AView, false},
                 {"a label with a recognizer", Holds::ARecognizer, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget row;
        row.resize(400, 50);
        auto* field = new kit::TextField(&row);
        field->setGeometry(200, 5, 190, 40);
        auto* title = new kit::Label(QStringLiteral("Nº de unidades solicitadas"), &row);
        title->setGeometry(10, 0, 300, 50);
        if (c.holds == Holds::AView) new QWidget(title);
        if (c.holds == Holds::ARecognizer)
            kit::addGestureRecognizer(title, new kit::TapGestureRecognizer([](kit::TapGestureRecognizer*) {}));
        QWidget* hit = row.childAt(250, 25);
        EXPECT_EQ(hit == field || field->isAncestorOf(hit), c.fieldTapped);
    }
}

TEST(Label, ShrinksASingleLineToFitButNotBelowTheMinimum) {
    struct Case {
        int width;
        int minimum;
        bool adjusts;
        int expectedAtMost;
        int expectedAtLeast;
    } cases[] = {
        {600, 8, true, 18, 18},   // fits: unchanged
        {150, 8, true, 17, 8},    // shrinks to fit
        {40, 14, true, 14, 14},   // stops at the minimum
        {30, 0, true, 10, 10},    // no minimum given: stops where it can still be read
        {150, 8, false, 18, 18},  // not asked to shrink
    };
    const QString text = QStringLiteral("Actividades pendientes");
    for (const auto& c : cases) {
        kit::Label label(text);
        label.setFont(kit::Fonts::system(18));
        label.resize(c.width, 30);
        label.setAdjustsFontSizeToFitWidth(c.adjusts);
        label.setMinimumFontSize(c.minimum);
        const QFont f = label.effectiveFont();
        EXPECT_LE(f.pixelSize(), c.expectedAtMost) << c.width;
        EXPECT_GE(f.pixelSize(), c.expectedAtLeast) << c.width;
        if (c.adjusts && f.pixelSize() > std::max(c.minimum, 10)) {
            EXPECT_LE(QFontMetricsF(f).horizontalAdvance(text), c.width);
        }
    }
}

TEST(Label, ShrinksSeveralLinesUntilTheWholeTextFitsItsHeight) {
    struct Case {
        const char* text;
        int lines;
        int minimum;
        bool whole;      // the whole text shows
        bool keepsSize;  // at the label's own font size
    } cases[] = {
        {"Bar La Plaza", 2, 10, true, true},                                            // fits: unchanged
        {"Bar Restaurante La Plaza Mayor de Villan", 2, 10, true, false},               // shrinks onto its two lines
        {"Bar Restaurante La Plaza Mayor de Villan", 0, 10, true, false},               // any count: shrinks to the height
        {"Bar Restaurante La Plaza Mayor de Villanueva del Río", 2, 16, false, false},  // stops at the minimum
    };
    for (const auto& c : cases) {
        kit::Label label(QString::fromUtf8(c.text));
        label.setFont(kit::Fonts::system(17));
        label.resize(165, 40);
        label.setNumberOfLines(c.lines);
        label.setMinimumFontSize(c.minimum);
        label.setAdjustsFontSizeToFitWidth(true);
        EXPECT_EQ(label.showsWholeText(), c.whole) << c.text;
        EXPECT_EQ(label.effectiveFont().pixelSize() == 17, c.keepsSize) << c.text;
        EXPECT_GE(label.effectiveFont().pixelSize(), c.minimum) << c.text;
        if (c.whole) {
            EXPECT_FALSE(label.visibleLines().join(QString()).contains(QChar(0x2026))) << c.text;
        }
    }
}

TEST(Label, TruncatesTheLastVisibleLine) {
    kit::Label label(QStringLiteral("Una descripción bastante larga que no cabe en dos líneas de este ancho"));
    label.setFont(kit::Fonts::system(14));
    label.resize(160, 60);
    label.setNumberOfLines(2);
    const QStringList lines = label.visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    for (const QString& line : lines) EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance(line), 160.5);

    label.setNumberOfLines(0);
    EXPECT_GT(label.visibleLines().size(), 2);
    EXPECT_FALSE(label.visibleLines().join(QString()).contains(QChar(0x2026)));

    label.setNumberOfLines(1);
    label.setLineBreakMode(kit::Label::LineBreakMode::TruncateHead);
    EXPECT_TRUE(label.visibleLines().value(0).startsWith(QChar(0x2026)));
    EXPECT_TRUE(label.visibleLines().value(0).endsWith(QStringLiteral("ancho")));
    label.setLineBreakMode(kit::Label::LineBreakMode::Clip);
    EXPECT_FALSE(label.visibleLines().value(0).contains(QChar(0x2026)));
}

// A label laid out once is laid out anew when its width, its font, its text or a range's font changes: the lines
// of a text are kept between paints, and lines kept for another width or font would show it whole where it is cut.
TEST(Label, LaysOutAgainWhatChanged) {
    const QString title = QStringLiteral("Información General");
    const struct {
        const char* what;
        std::function<void(kit::Label&)> change;
    } cases[] = {
        {"narrower", [](kit::Label& l) { l.resize(100, 30); }},
        {"a larger font", [](kit::Label& l) { l.setFont(kit::Fonts::system(40)); }},
        {"a longer text", [](kit::Label& l) { l.setText(l.text() + QStringLiteral(" del Cliente y de sus Frentes")); }},
        {"a range in a larger font",
         [](kit::Label& l) {
             l.addAttributedRange({0, 11, std::nullopt, kit::Fonts::system(40)});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Label label(title);
        label.setFont(kit::Fonts::system(18));
        label.resize(300, 30);
        ASSERT_EQ(label.visibleLines(), QStringList{title});
        c.change(label);
        EXPECT_TRUE(label.visibleLines().value(0).endsWith(QChar(0x2026))) << label.visibleLines().value(0).toStdString();
        EXPECT_FALSE(label.showsWholeText());
    }
}

TEST(Label, ColourPerRangeAndShadowAreDrawn) {
    kit::Label label(QStringLiteral("Total: 1.250 €"));
    label.setFont(kit::Fonts::bold(20));
    label.resize(220, 40);
    const QImage plain = label.grab().toImage();
    EXPECT_EQ(countPixels(plain, isRed), 0);

    label.setAttributedRanges({kit::Label::AttributedRange{7, 5, QColor(Qt::red), std::nullopt}});
    const QImage ranged = label.grab().toImage();
    EXPECT_GT(countPixels(ranged, isRed), 20);
    // Only the figure is red: the word before it stays black.
    QImage head = ranged.copy(0, 0, 50, 40);
    EXPECT_EQ(countPixels(head, isRed), 0);

    label.clearAttributedRanges();
    label.setShadowColor(QColor(255, 0, 0));
    label.setShadowOffset(QPointF(3, 3));
    label.setShadowBlur(0);
    EXPECT_GT(countPixels(label.grab().toImage(), isRed), 20) << "the shadow copy shows beside the text";
}

TEST(Label, SizeToFitFollowsTheText) {
    kit::Label label(QStringLiteral("Hola"));
    label.setFont(kit::Fonts::system(17));
    label.sizeToFit();
    const QFontMetricsF fm(label.font());
    EXPECT_NEAR(label.width(), fm.horizontalAdvance(QStringLiteral("Hola")), 1.5);
    EXPECT_NEAR(label.height(), fm.height(), 1.5);
}

}  // namespace
