// Every scrolling view of the kit moved by a finger through the window, as the platform sends it: a drag moves the
// content by just what the finger moved, either way; a flick coasts on and slows down in the clock's time and rests;
// a finger put down on a coasting list holds it there and picks no row.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/controls/ScrollView.h"
#include "kit/table/HorizontalTableView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

namespace finger_scrolling {

// Three thousand rows, and the taps that reached them.
class ThousandsOfRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    int numberOfRowsInSection(kit::TableView*, int) override { return 3000; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) override {
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("row"));
        cell->textLabel()->setText(QString::number(ip.row));
        return cell;
    }
    void didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { ++selected; }
    int selected = 0;
};

class Cards : public kit::HorizontalTableViewDelegate {
public:
    QWidget* viewForRect(kit::HorizontalTableView*, const QRect& rect) override {
        auto* card = new QWidget;
        card->setGeometry(rect);
        return card;
    }
    void setDataForView(kit::HorizontalTableView*, QWidget*, int) override {}
};

// One of the kit's scrolling views in a window of its own, with the axis its content goes along and how far one of
// its rows (or columns) reaches along it.
struct Scroller {
    const char* name;
    Qt::Orientation axis;
    std::function<QWidget*(QWidget* window)> make;
    std::function<int(QWidget*)> offset;
    int row;
};

void PrintTo(const Scroller& scroller, std::ostream* os) { *os << scroller.name; }

const std::vector<Scroller>& scrollers() {
    static ThousandsOfRows rows;
    static Cards cards;
    static const std::vector<Scroller> all = {
        {"table", Qt::Vertical,
         [](QWidget* window) {
             auto* table = new kit::TableView(QRect(0, 0, 320, 480), kit::TableViewStyle::Plain, window);
             table->setDataSource(&rows);
             table->setDelegate(&rows);
             return table;
         },
         [](QWidget* w) { return static_cast<kit::TableView*>(w)->contentOffset().y(); }, 44},
        {"sideways table", Qt::Horizontal,
         [](QWidget* window) {
             auto* strip = new kit::HorizontalTableView(QRect(0, 0, 320, 480), 3000, 100, window);
             strip->setDelegate(&cards);
             return strip;
         },
         [](QWidget* w) { return static_cast<kit::HorizontalTableView*>(w)->contentOffset(); }, 100},
        {"scroll view", Qt::Vertical,
         [](QWidget* window) {
             auto* scroll = new kit::ScrollView(window);
             scroll->setGeometry(0, 0, 320, 480);
             scroll->setContentSize(QSize(320, 3000 * 44));
             return scroll;
         },
         [](QWidget* w) { return static_cast<kit::ScrollView*>(w)->contentOffset().y(); }, 44},
    };
    return all;
}

// A finger on the window: each of its moves is a few points and `stepMs` after the last, as a finger's come.
class Finger {
public:
    explicit Finger(QWindow* window) : window_(window) {}
    void down(QPoint at) {
        at_ = at;
        QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, at_, 16);
    }
    void move(QPoint by, int steps, int stepMs) {
        const QPoint from = at_;
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(window_, from + by * i / steps, stepMs);
        at_ = from + by;
    }
    // Lifts after `restMs` without moving.
    void up(int restMs) { QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, at_, restMs); }

private:
    QWindow* window_;
    QPoint at_;
};

// Animations as designed for the scope; the coast then runs in the virtual clock's time.
struct PlayedAnimations {
    PlayedAnimations() : previous(kit::Animation::durationScale()) { kit::Animation::setDurationScale(1.0); }
    ~PlayedAnimations() { kit::Animation::setDurationScale(previous); }
    double previous;
};

class FingerScrolling : public ::testing::TestWithParam<Scroller> {
protected:
    void SetUp() override {
        window.resize(320, 480);
        view = GetParam().make(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    int offset() const { return GetParam().offset(view); }
    // `points` along the axis the content goes.
    QPoint along(int points) const { return GetParam().axis == Qt::Vertical ? QPoint(0, points) : QPoint(points, 0); }

    kittest::VirtualClockScope clock;
    QWidget window;
    QWidget* view = nullptr;
    Finger fingerOnWindow() { return Finger(window.windowHandle()); }
    // Notches of a mouse wheel over the middle of the window as the window system hands them to it (spontaneous, no
    // pixels, 120 a notch), going from the widget under the pointer up to the first that scrolls; positive turns it
    // away from the user.
    void turnWheel(int notches) {
        const QPointF at(160, 240);
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent notch(at, window.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&notch);
            qApp->notify(window.windowHandle(), &notch);
        }
    }
    // A hundred points in 80 ms, let go while still moving.
    void flick(Finger& f) {
        f.down(QPoint(160, 300));
        f.move(along(-100), 5, 16);
        f.up(16);
    }
};

TEST_P(FingerScrolling, ADragMovesTheContentByWhatTheFingerMovedEitherWay) {
    kit::Animation::Instant instant;
    Finger f = fingerOnWindow();
    f.down(QPoint(160, 300));
    f.move(along(-120), 40, 8);
    f.up(300);
    EXPECT_EQ(offset(), 120) << "the content went with the finger, the first points too";
    f.down(QPoint(160, 200));
    f.move(along(50), 25, 8);
    f.up(300);
    EXPECT_EQ(offset(), 70) << "a drag the other way takes it back";
}

// As a desktop's list scrolls: each notch as many rows as the desktop's wheel setting says, a vertical wheel
// moving a sideways list along.
TEST_P(FingerScrolling, AWheelNotchMovesTheDesktopsLinesOfRowsEitherWay) {
    const int notch = QApplication::wheelScrollLines() * GetParam().row;
    turnWheel(-10);
    EXPECT_EQ(offset(), 10 * notch);
    turnWheel(4);
    EXPECT_EQ(offset(), 6 * notch) << "turned back, it comes back as far";
}

TEST_P(FingerScrolling, AFlickCoastsOnSlowingDownAndRests) {
    const PlayedAnimations played;
    Finger f = fingerOnWindow();
    flick(f);
    EXPECT_EQ(offset(), 100) << "until the release the content is where the finger took it";
    std::vector<int> gone;
    for (int i = 0; i < 4; ++i) {
        const int before = offset();
        clock.advance(100);
        gone.push_back(offset() - before);
    }
    for (std::size_t i = 1; i < gone.size(); ++i) {
        EXPECT_GT(gone[i], 0) << "still moving " << (i + 1) * 100 << " ms after the release";
        EXPECT_LT(gone[i], gone[i - 1]) << "and slower than before";
    }
    clock.advance(5000);
    const int rest = offset();
    EXPECT_GT(rest, 300) << "a flick carries the content well past the finger's 100 points";
    clock.advance(1000);
    EXPECT_EQ(offset(), rest) << "at rest";
}

TEST_P(FingerScrolling, AFingerPutDownOnACoastHoldsItThereAndPicksNothing) {
    const PlayedAnimations played;
    Finger f = fingerOnWindow();
    flick(f);
    clock.advance(150);
    f.down(QPoint(160, 240));
    const int held = offset();
    clock.advance(500);
    EXPECT_EQ(offset(), held);
    f.up(16);
    clock.advance(500);
    EXPECT_EQ(offset(), held);
    if (auto* table = qobject_cast<kit::TableView*>(view)) {
        EXPECT_FALSE(table->indexPathForSelectedRow()) << "the touch that stopped the list is no tap on a row";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScrollingView, FingerScrolling, ::testing::ValuesIn(scrollers()),
                         [](const ::testing::TestParamInfo<Scroller>& param) {
                             QString name = QString::fromLatin1(param.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

}  // namespace finger_scrolling
