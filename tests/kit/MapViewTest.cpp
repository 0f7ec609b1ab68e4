// The drawn map: regions fitted to the view, conversions, map types, pins, callouts and navigation.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/map/MapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::Coordinate;
using kit::CoordinateRegion;
using kit::CoordinateSpan;

// The centre every region here starts from. In the 705 by 455 view of the fixture it must land on
// the exact middle, which the pixel positions in the pin test depend on.
const Coordinate kMadrid{40.4168, -3.7038};

// Averages the HSV value, the largest of red, green and blue on a scale of 0 to 1, so pure red
// counts as bright as white. Sampling each third pixel both ways keeps it quick. The image must
// not be empty, or n stays 0 and the mean is not a number.
double brightness(const QImage& img) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3, ++n) sum += img.pixelColor(x, y).valueF();
    return sum / n;
}

// Selections, deselections and region changes go into one list in the order they arrive, so
// comparing the whole list also proves that nothing else was reported in between. The map is given
// a plain pointer to it.
struct Recorder : kit::MapViewDelegate {
    bool callout = true;
    std::vector<std::string> events;
    // Answers with the default look for whichever pin is asked about, changing only whether a
    // callout may open.
    std::optional<kit::PinAnnotationView> viewForAnnotation(kit::MapView*, kit::MapAnnotation*) override {
        kit::PinAnnotationView look;
        look.canShowCallout = callout;
        return look;
    }
    void didSelectAnnotation(kit::MapView*, kit::MapAnnotation* a) override {
        events.push_back("select:" + a->title().toStdString());
    }
    void didDeselectAnnotation(kit::MapView*, kit::MapAnnotation* a) override {
        events.push_back("deselect:" + a->title().toStdString());
    }
    void regionDidChange(kit::MapView*, bool) override { events.push_back("region"); }
};

// Starts each test with a shown map on the same region. The view is sized before the region is set
// because the region is widened to the view's shape.
class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        map.resize(705, 455);
        map.setRegion(CoordinateRegion{kMadrid, CoordinateSpan{0.01, 0.01}});
        map.show();
    }
    // Declared before the map, so the map is built with the virtual clock already installed and is
    // destroyed before the previous clock comes back.
    kittest::VirtualClockScope clock;
    kit::Animation::Instant instant;
    kit::MapView map;
};

TEST_F(MapFixture, RegionIsWidenedToTheViewShape) {
    // The sizes and spans make each direction the deciding one in turn. At 300 by 600 the
    // longitude span fills the width and extra latitude shows; at 800 by 200 the 0.2 degrees of
    // latitude fill the height and the longitude grows well past 0.05.
    struct Case {
        QSize size;
        CoordinateSpan asked;
    } cases[] = {{{705, 455}, {0.01, 0.01}}, {{300, 600}, {0.01, 0.01}}, {{800, 200}, {0.2, 0.05}}, {{400, 400}, {1.0, 3.0}}};
    for (const auto& c : cases) {
        map.resize(c.size);
        map.setRegion(CoordinateRegion{kMadrid, c.asked});
        const CoordinateRegion shown = map.region();
        EXPECT_NEAR(shown.center.latitude, kMadrid.latitude, 1e-9);
        // Widening must grow the region evenly about its centre, so neither coordinate may drift.
        EXPECT_NEAR(shown.center.longitude, kMadrid.longitude, 1e-9);
        // The whole requested span shows, and it fills the view in one direction.
        EXPECT_GE(shown.span.latitudeDelta, c.asked.latitudeDelta * 0.999);
        EXPECT_GE(shown.span.longitudeDelta, c.asked.longitudeDelta * 0.999);
        // One direction within one percent of what was asked is enough, since the other has to
        // grow. Without this check a map zoomed much too far out would still pass the two lower
        // bounds.
        const bool tight = std::abs(shown.span.latitudeDelta - c.asked.latitudeDelta) < c.asked.latitudeDelta * 0.01 ||
                           std::abs(shown.span.longitudeDelta - c.asked.longitudeDelta) < c.asked.longitudeDelta * 0.01;
        EXPECT_TRUE(tight) << c.size.width() << "x" << c.size.height();
        // Asking what would fit must give exactly the span that setting the region gave, with no
        // tolerance.
        EXPECT_EQ(map.regionThatFits(CoordinateRegion{kMadrid, c.asked}).span.longitudeDelta, shown.span.longitudeDelta);
    }
}

TEST_F(MapFixture, PointsAndCoordinatesConvertBothWays) {
    // The middle of the view is 705 / 2 = 352.5 across and 455 / 2 = 227.5 down.
    EXPECT_EQ(map.convertCoordinate(kMadrid), QPointF(352.5, 227.5));
    // One point north-east of the centre, one south-west and the centre itself, so a sign error in
    // either axis cannot hide.
    const Coordinate samples[] = {{40.42, -3.70}, {40.41, -3.71}, {40.4168, -3.7038}};
    for (const Coordinate& c : samples) {
        const Coordinate back = map.convertPoint(map.convertCoordinate(c));
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    // North is up, east is right.
    EXPECT_LT(map.convertCoordinate({40.42, -3.7038}).y(), 227.5);
    EXPECT_GT(map.convertCoordinate({40.4168, -3.70}).x(), 352.5);
    // The shown degrees of longitude over the width, in metres at this latitude.
    const double shownLongitude = map.region().span.longitudeDelta;
    // Traced: about 0.02035 degrees * 111320 * 0.7613 / 705 gives roughly 2.45 metres per point.
    // The cosine is needed because a degree of longitude shortens away from the equator.
    EXPECT_NEAR(map.metersPerPoint(), shownLongitude * 111320 * std::cos(40.4168 * M_PI / 180) / 705, 0.01);
    // The height shows 0.01 degrees over 455 points. The width shows 0.01 / cos(40.4168°) * 705 /
    // 455, about 0.0203.
    EXPECT_NEAR(shownLongitude, 0.0203, 0.0003) << "the tighter latitude span decides the zoom";
}

// The region stays the same for all three pictures, so a difference in brightness can come only
// from the map type.
TEST_F(MapFixture, MapTypesHaveTheirOwnColours) {
    map.setMapType(kit::MapView::MapType::Standard);
    const double standard = brightness(map.grab().toImage());
    map.setMapType(kit::MapView::MapType::Satellite);
    const double satellite = brightness(map.grab().toImage());
    map.setMapType(kit::MapView::MapType::Hybrid);
    const QImage hybridImage = map.grab().toImage();
    const double hybrid = brightness(hybridImage);
    EXPECT_GT(standard, 0.8);
    EXPECT_LT(satellite, 0.5);
    EXPECT_GT(hybrid, satellite) << "the hybrid map adds its lines and labels to the imagery";
}

TEST_F(MapFixture, PinIsRedAtItsCoordinateAndItsCalloutShowsWhenSelected) {
    Recorder recorder;
    map.setDelegate(&recorder);
    // The test keeps its own share of the pin, so the raw pointers taken from it stay valid even
    // after the map has removed it.
    auto pin = std::make_shared<kit::MapAnnotation>(kMadrid, QStringLiteral("Bar Sol"), QStringLiteral("Calle Mayor 1"));
    map.addAnnotation(pin);
    const QImage img = map.grab().toImage();
    // The pin's tip stands at the coordinate, near (352, 227), so its head is looked for 28 points
    // higher, at y = 199.
    const QColor head = img.pixelColor(352, 227 - 28);
    EXPECT_GT(head.red(), 150);
    EXPECT_LT(head.green(), 90);
    EXPECT_TRUE(map.calloutRect().isNull());

    // A click on the pin selects it and its callout stands above it.
    kittest::click(&map, QPoint(352, 227 - 28));
    EXPECT_EQ(map.selectedAnnotation(), pin.get());
    const QRect callout = map.calloutRect();
    ASSERT_FALSE(callout.isNull());
    // The callout has to end above y = 191, clear of the pin's head.
    EXPECT_LT(callout.bottom(), 227 - 36);
    EXPECT_NEAR(callout.center().x(), 352, 1);
    // A click elsewhere deselects it.
    kittest::click(&map, QPoint(100, 100));
    EXPECT_EQ(map.selectedAnnotation(), nullptr);
    // Exactly two events: neither click may report a region change or select twice.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"select:Bar Sol", "deselect:Bar Sol"}));

    // Without a delegate that asks for it, a pin shows no callout.
    map.setDelegate(nullptr);
    // Selecting from code, with no delegate left to allow a callout, must leave the callout
    // rectangle null.
    map.selectAnnotation(pin.get());
    EXPECT_TRUE(map.calloutRect().isNull());
    map.removeAnnotation(pin.get());
    EXPECT_TRUE(map.annotations().isEmpty());
}

// Checks both gestures while they are enabled, then repeats them with zoom and scroll off.
TEST_F(MapFixture, DragMovesAndCtrlWheelZooms) {
    const Coordinate before = map.centerCoordinate();
    kittest::drag(&map, QPoint(400, 200), QPoint(300, 200), 5);
    const Coordinate after = map.centerCoordinate();
    EXPECT_GT(after.longitude, before.longitude) << "dragging west shows what lies east";
    EXPECT_NEAR(after.latitude, before.latitude, 1e-9);
    // The old centre must have moved by the full 100 points of the drag, from 352.5 to 252.5.
    // Points used up while the drag is being recognised may not be lost.
    EXPECT_NEAR(map.convertCoordinate(before).x(), 352.5 - 100, 1e-6);

    const double span = map.region().span.longitudeDelta;
    // The pointer is well away from the middle on purpose: a zoom about the view's centre would
    // shift this coordinate and fail the checks below.
    const Coordinate underPointer = map.convertPoint(QPointF(200, 100));
    kittest::ctrlWheel(&map, QPoint(200, 100), 3);
    EXPECT_LT(map.region().span.longitudeDelta, span);
    const Coordinate stillThere = map.convertPoint(QPointF(200, 100));
    EXPECT_NEAR(stillThere.latitude, underPointer.latitude, 1e-7) << "the point under the pinch stays put";
    EXPECT_NEAR(stillThere.longitude, underPointer.longitude, 1e-7);

    map.setZoomEnabled(false);
    map.setScrollEnabled(false);
    const CoordinateRegion fixed = map.region();
    kittest::ctrlWheel(&map, QPoint(200, 100), 3);
    kittest::drag(&map, QPoint(400, 200), QPoint(300, 200), 5);
    // Compared exactly, so even a tiny movement or zoom from either gesture fails.
    EXPECT_EQ(map.region(), fixed);
}

}  // namespace

namespace {

// Wherever the map is moved and however far it is zoomed, every degree label lies whole inside the view, none over
// another: the top latitude is left out rather than cut by the edge or drawn over the longitudes' row.
TEST_F(MapFixture, GraticuleLabelsLieWholeInsideTheViewAndApart) {
    // From a close view to a wide one, plus a region much wider than it is tall, so the labels are
    // tried at different grid spacings.
    const CoordinateSpan spans[] = {{0.01, 0.01}, {0.2, 0.2}, {2.0, 2.0}, {0.05, 0.3}};
    int checked = 0;
    for (const CoordinateSpan& span : spans)
        for (double shift = 0; shift < 1; shift += 0.05) {
            // Moves the centre north by a twentieth of the span at a time, so the latitude lines
            // slide past the top and bottom edges. With a span of 2.0 a shift of 0.5 puts the
            // centre one degree further north.
            const kit::Coordinate centre{kMadrid.latitude + span.latitudeDelta * shift, kMadrid.longitude};
            map.setRegion(CoordinateRegion{centre, span});
            const auto labels = map.graticuleLabels();
            for (std::size_t i = 0; i < labels.size(); ++i) {
                ++checked;
                EXPECT_TRUE(map.rect().contains(labels[i].box)) << labels[i].text.toStdString();
                // Starting at i + 1 compares each pair once and never a label with itself.
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                        << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
            }
        }
    // With no labels the loops above would pass without checking anything.
    EXPECT_GT(checked, 0) << "no label was shown";
}

}  // namespace
