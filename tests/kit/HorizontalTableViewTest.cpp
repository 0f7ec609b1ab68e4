// The sideways table fills its cards once per real change: showing, resizing, reloading and scrolling in one
// turn of the event loop come to one fill of what is on screen, and no card is drawn with what it showed before.
#include "KitTestSupport.h"

#include "kit/controller/Animation.h"
#include "kit/table/HorizontalTableView.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <functional>
#include <memory>

namespace horizontal_fills {

// A card that remembers each text it was drawn with.
class PaintedLabel : public QLabel {
public:
    QStringList painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.append(text());
        QLabel::paintEvent(event);
    }
};

// Cards titled "index/generation"; a new generation stands for changed data. Counts the fills asked for.
class CountingCards : public kit::HorizontalTableViewDelegate {
public:
    int generation = 0;
    int fills = 0;   // willFillViews calls
    int filled = 0;  // cards filled
    std::vector<PaintedLabel*> built;

    QString textFor(int index) const { return QStringLiteral("%1/%2").arg(index).arg(generation); }

    QWidget* viewForRect(kit::HorizontalTableView*, const QRect& rect) override {
        auto* label = new PaintedLabel;
        label->setGeometry(rect);
        built.push_back(label);
        return label;
    }
    void willFillViews(kit::HorizontalTableView*, const QList<int>&) override { ++fills; }
    void setDataForView(kit::HorizontalTableView*, QWidget* view, int index) override {
        ++filled;
        static_cast<QLabel*>(view)->setText(textFor(index));
    }
};

// A 320-point strip of 100-point cards inside a window, as screens place it.
struct Strip {
    CountingCards cards;
    QWidget window;
    kit::HorizontalTableView* table = new kit::HorizontalTableView(QRect(0, 0, 320, 100), 50, 100, &window);

    Strip() { window.resize(600, 100); }
    void show() {
        window.show();
        kittest::flush();
    }
    // Every card on screen shows the current data.
    void expectCurrentCards() const {
        for (int i : table->visibleIndexes())
            EXPECT_EQ(static_cast<QLabel*>(table->viewAtIndex(i))->text().toStdString(), cards.textFor(i).toStdString())
                << "card " << i;
    }
};

using Step = std::function<void(Strip&)>;

const Step setDelegate = [](Strip& s) { s.table->setDelegate(&s.cards); };
const Step show = [](Strip& s) { s.window.show(); };
const Step hide = [](Strip& s) { s.window.hide(); };
const Step reload = [](Strip& s) {
    ++s.cards.generation;
    s.table->reloadData();
};
const Step widen = [](Strip& s) { s.table->resize(420, 100); };
const Step scrollOneCard = [](Strip& s) { s.table->setContentOffset(s.table->contentOffset() + 100); };
const Step scrollInsideCards = [](Strip& s) { s.table->setContentOffset(s.table->contentOffset() + 10); };
const Step moreCells = [](Strip& s) { s.table->setNumberOfCells(60); };
const Step returnToEventLoop = [](Strip&) { kittest::flush(); };

struct FillCase {
    const char* name;
    std::vector<Step> steps;
    int fills;   // passes the delegate is told of
    int filled;  // cards filled in all
    QList<int> onScreen;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class HorizontalFills : public ::testing::TestWithParam<FillCase> {
protected:
    kit::Animation::Instant instant_;
};

TEST_P(HorizontalFills, TheCardsOnScreenAreFilledOncePerRealChange) {
    const FillCase& c = GetParam();
    Strip strip;
    for (const Step& step : c.steps) step(strip);
    kittest::flush();
    EXPECT_EQ(strip.cards.fills, c.fills);
    EXPECT_EQ(strip.cards.filled, c.filled);
    EXPECT_EQ(strip.table->visibleIndexes(), c.onScreen);
    strip.expectCurrentCards();
}

// Four cards fit 320 points (0-3), five fit 420; scrolled one card, cards 1-4 show.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HorizontalFills,
    ::testing::Values(
        FillCase{"BuiltHiddenThenShown", {setDelegate, reload, show}, 1, 4, {0, 1, 2, 3}},
        FillCase{"BuiltHiddenResizedThenShown", {setDelegate, widen, reload, show}, 1, 5, {0, 1, 2, 3, 4}},
        FillCase{"ShownThenReloadedThriceInOneTurn",
                 {setDelegate, show, returnToEventLoop, reload, reload, reload},
                 2,
                 8,
                 {0, 1, 2, 3}},
        FillCase{"ShownReloadedAndResizedInOneTurn",
                 {setDelegate, show, returnToEventLoop, reload, widen, reload},
                 2,
                 9,
                 {0, 1, 2, 3, 4}},
        FillCase{"ShownThenWidened", {setDelegate, show, returnToEventLoop, widen}, 2, 5, {0, 1, 2, 3, 4}},
        FillCase{"ScrolledByOneCard", {setDelegate, show, returnToEventLoop, scrollOneCard}, 2, 5, {1, 2, 3, 4}},
        FillCase{"ScrolledInsideTheSameCards", {setDelegate, show, returnToEventLoop, scrollInsideCards}, 1, 4, {0, 1, 2, 3}},
        FillCase{"ScrolledWhileHiddenThenShown", {setDelegate, scrollOneCard, show}, 1, 4, {1, 2, 3, 4}},
        FillCase{"HiddenAndShownAgain", {setDelegate, show, returnToEventLoop, hide, show}, 1, 4, {0, 1, 2, 3}},
        FillCase{"ReloadedWhileHiddenThenShownAgain",
                 {setDelegate, show, returnToEventLoop, hide, reload, reload, show},
                 2,
                 8,
                 {0, 1, 2, 3}},
        FillCase{"CountChangedWhileShown", {setDelegate, show, returnToEventLoop, moreCells, reload}, 2, 8, {0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

class HorizontalFrames : public ::testing::Test {
protected:
    kit::Animation::Instant instant_;
};

// A card drawn after a reload shows the new data, whether the frame comes from the event loop or is grabbed at
// once.
TEST_F(HorizontalFrames, NoCardIsDrawnWithWhatItShowedBeforeAReload) {
    for (const bool grabAtOnce : {false, true}) {
        SCOPED_TRACE(grabAtOnce ? "grabbed at once" : "drawn by the event loop");
        Strip strip;
        setDelegate(strip);
        strip.show();
        for (PaintedLabel* label : strip.cards.built) label->painted.clear();
        reload(strip);
        if (grabAtOnce)
            strip.window.grab();
        else
            strip.window.update();
        kittest::flush();
        for (int i : strip.table->visibleIndexes()) {
            auto* label = static_cast<PaintedLabel*>(strip.table->viewAtIndex(i));
            ASSERT_FALSE(label->painted.isEmpty()) << "card " << i << " was not drawn";
            for (const QString& text : label->painted)
                EXPECT_EQ(text.toStdString(), strip.cards.textFor(i).toStdString()) << "card " << i;
        }
    }
}

// What a hidden strip is asked for is what it will show.
TEST_F(HorizontalFrames, AHiddenStripAnswersForTheCardsItWillShow) {
    Strip strip;
    setDelegate(strip);
    reload(strip);
    EXPECT_EQ(strip.table->visibleIndexes(), (QList<int>{0, 1, 2, 3}));
    strip.expectCurrentCards();
    strip.show();
    EXPECT_EQ(strip.cards.fills, 1);
    strip.expectCurrentCards();
}

}  // namespace horizontal_fills
