// Colours, painter helpers and layer styles, checked on rendered pixels.
#include "KitInput.h"
#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ImageView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/Painter.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

// Renders colours, painter helpers, layer styles and image placement, then compares single pixels
// or rectangles with values worked out by hand. Painter tests draw into a transparent image, where
// alpha 0 means nothing was painted. Layer tests style a widget on a white parent and take a
// picture of the parent, so faded colours mix with white. Two tests also read the screen back,
// because what a window shows after partial repaints can differ from a fresh drawing. Those let
// painting finish and grab the screen before they draw the window anew.
QImage transparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves its pixels uninitialised, so without the fill the alpha checks would read
    // garbage.
    img.fill(Qt::transparent);
    return img;
}

// A colour as built, with the channels expected from 0 to 255 and the alpha expected as a
// fraction.
struct ColorCase {
    QColor made;
    int r, g, b;
    double alpha;
};

TEST(Color, ComponentsFrom255AndFromFractionsAgree) {
    // Fractions are rounded, not cut off: 0.5 * 255 = 127.5 has to come out as 128.
    const ColorCase cases[] = {
        {kit::Color::rgb255(127, 186, 0, 0.7), 127, 186, 0, 0.7},
        {kit::Color::rgb(127 / 255.0, 186 / 255.0, 0, 0.7), 127, 186, 0, 0.7},
        {kit::Color::rgb255(90, 187, 0), 90, 187, 0, 1.0},
        {kit::Color::white(0.5), 128, 128, 128, 1.0},
        {kit::Color::rgb(1.5, -0.2, 0.5, 2.0), 255, 0, 128, 1.0},  // out of range is clamped
        {kit::Color::withAlpha(Qt::black, 0.8), 0, 0, 0, 0.8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.made.red(), c.r);
        EXPECT_EQ(c.made.green(), c.g);
        EXPECT_EQ(c.made.blue(), c.b);
        // The margin leaves room for alpha kept in 8 bits: 0.7 becomes 179 / 255 = 0.702.
        EXPECT_NEAR(c.made.alphaF(), c.alpha, 0.003);
    }
}

TEST(TextColor, LabelDrawsItsTextInTheColourAndKeepsItsOtherRoles) {
    // Full-block characters give large solid areas. Thin strokes could consist mostly of blended
    // edge pixels, which the exact comparison with red below does not count.
    QLabel label(QStringLiteral("██"));
    QPalette own = label.palette();
    // A role set beforehand shows whether setTextColor changes the label's palette or replaces it
    // with a new one.
    own.setColor(QPalette::Window, Qt::yellow);
    label.setPalette(own);
    label.setAutoFillBackground(true);
    QFont font = label.font();
    font.setPixelSize(40);
    label.setFont(font);
    label.resize(120, 60);

    kit::setTextColor(&label, Qt::red);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::yellow));
    const QImage img = label.grab().toImage();
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(Qt::red)) ++red;
    EXPECT_GT(red, 100);

    kit::setTextColor(nullptr, Qt::blue);  // no widget, nothing to colour
}

TEST(Painter, RoundsOnlyTheCornersAsked) {
    QImage img = transparentImage(40, 40);
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&img);
        kit::Painter::fillRoundedRect(p, QRectF(0, 0, 40, 40),
                                      kit::cornerRadii(kit::Corner::TopLeft | kit::Corner::BottomRight, 12), QBrush(Qt::blue));
    }
    // With radius 12 the corner's circle is centred on (12, 12). The middle of pixel (0, 0) is
    // about 16 away from it, well outside the curve, so not even a blended edge reaches it.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "top left is rounded";
    EXPECT_EQ(qAlpha(img.pixel(39, 39)), 0) << "bottom right is rounded";
    EXPECT_EQ(img.pixel(39, 0), qRgb(0, 0, 255)) << "top right stays square";
    EXPECT_EQ(img.pixel(0, 39), qRgb(0, 0, 255)) << "bottom left stays square";
    EXPECT_EQ(img.pixel(20, 20), qRgb(0, 0, 255));
}

TEST(Painter, GradientStopsSitAtTheirLocations) {
    // With 101 rows the gradient runs from row 0 to row 100, so a location of 0.2 falls on row 20.
    // Row 60 is then (60 - 20) / (100 - 20) = 0.5 of the way from green to blue.
    QImage img = transparentImage(10, 101);
    {
        QPainter p(&img);
        kit::Painter::drawLinearGradient(p, QRectF(0, 0, 10, 101), {Qt::red, Qt::green, Qt::blue}, {0.0, 0.2, 1.0}, QPointF(5, 0),
                                         QPointF(5, 100));
    }
    const QColor top = img.pixelColor(5, 0), atStop = img.pixelColor(5, 20), bottom = img.pixelColor(5, 100);
    EXPECT_GT(top.red(), 240);
    EXPECT_GT(atStop.green(), 240);
    EXPECT_LT(atStop.red(), 15);
    EXPECT_GT(bottom.blue(), 240);
    // Halfway between the green and blue stops.
    EXPECT_NEAR(img.pixelColor(5, 60).blue(), 128, 8);
}

TEST(Painter, ShadowFallsAtItsOffsetAndIsBlurred) {
    QImage img = transparentImage(60, 60);
    {
        QPainter p(&img);
        // The offset moves the shadow of the square at 10 to 30 so that it covers 20 to 40 both
        // ways. The drawing and its shadow overlap from 20 to 30, where the drawing must win.
        kit::Shadow shadow{QColor(0, 0, 0, 255), QPointF(10, 10), 4};
        kit::Painter::drawWithShadow(p, QRectF(10, 10, 20, 20), shadow,
                                     [](QPainter& lp) { lp.fillRect(QRectF(10, 10, 20, 20), Qt::white); });
    }
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 255, 255)) << "the drawing itself";
    // Outside the white square, and at least 6 pixels inside the shadow's edge at 40, so the blur
    // of 4 does not thin it here.
    EXPECT_EQ(qAlpha(img.pixel(33, 33)), 255) << "inside the offset shadow";
    // Column 41 lies just past the shadow's unblurred edge at 40, so a partial alpha here can only
    // come from the blur.
    const int edge = qAlpha(img.pixel(41, 35));
    EXPECT_GT(edge, 0) << "the blur reaches past the shadow's edge";
    EXPECT_LT(edge, 255);
    EXPECT_EQ(qAlpha(img.pixel(5, 5)), 0);
}

TEST(Painter, ArcPathRisesInTheMiddleOfTheBottomEdge) {
    // The arc rises 8 above the bottom edge at 40, so its top is at y = 32 in the middle: 31 is
    // inside the path and 36 is not.
    const QPainterPath arc = kit::Painter::arcPathFromBottomOfRect(QRectF(0, 0, 100, 40), 8);
    EXPECT_TRUE(arc.contains(QPointF(50, 31))) << "above the arc's top";
    EXPECT_FALSE(arc.contains(QPointF(50, 36))) << "under the middle of the arc";
    EXPECT_TRUE(arc.contains(QPointF(2, 38))) << "the corners reach the bottom edge";
    // A pen one pixel wide is centred on its path. Moved in by half a pixel, the stroke fills
    // whole pixels inside the rectangle instead of straddling two rows.
    EXPECT_EQ(kit::Painter::rectFor1PxStroke(QRectF(0, 0, 10, 10)), QRectF(0.5, 0.5, 9, 9));
}

// A white parent with a view covering 50 to 149 both ways, so a pixel of the view is its own
// coordinate plus 50 in the pictures. The parent owns the view.
class LayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(200, 200);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::white);
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        view = new QWidget(&parent);
        view->setGeometry(50, 50, 100, 100);
        parent.show();
    }
    QImage shot() { return parent.grab().toImage(); }

    QWidget parent;
    QWidget* view = nullptr;
};

TEST_F(LayerFixture, BackgroundBorderAndCornersOfAnyWidget) {
    auto* layer = kit::LayerStyle::of(view);
    EXPECT_EQ(kit::LayerStyle::of(view), layer) << "one style per widget";
    layer->setBackgroundColor(QColor(90, 187, 0));
    layer->setCornerRadius(20);
    layer->setBorder(3, Qt::black);
    const QImage img = shot();
    EXPECT_EQ(img.pixel(100, 100), qRgb(90, 187, 0));
    EXPECT_EQ(img.pixel(100, 51), qRgb(0, 0, 0)) << "the border lies inside the bounds";
    // The corner's circle is centred on (70, 70) with radius 20, and this pixel is about 26 away
    // from the centre.
    EXPECT_EQ(img.pixel(51, 51), qRgb(255, 255, 255)) << "the corner is cut";
    EXPECT_EQ(img.pixel(100, 48), qRgb(255, 255, 255)) << "nothing outside the bounds";
}

TEST_F(LayerFixture, ABorderGoesOverTheChildrenAndFadesWithThem) {
    auto* child = new QWidget(view);
    // The child covers the whole view, so a border painted with the view's own background would be
    // hidden.
    child->setGeometry(0, 0, 100, 100);
    kit::LayerStyle::of(child)->setBackgroundColor(Qt::red);
    child->show();
    auto* layer = kit::LayerStyle::of(view);
    layer->setBorder(2, Qt::black);
    const QImage framed = shot();
    EXPECT_EQ(framed.pixel(51, 100), qRgb(0, 0, 0)) << "the border over the child";
    EXPECT_EQ(framed.pixel(100, 100), qRgb(255, 0, 0));
    layer->setOpacity(0.5);
    const QImage faded = shot();
    EXPECT_NEAR(faded.pixelColor(51, 100).red(), 128, 3) << "faded as one picture: no red through the border";
    // Green is the telling channel. If child and border were faded one after the other, white
    // would become (255, 128, 128) and then (128, 64, 64); red would still pass, green would not.
    EXPECT_NEAR(faded.pixelColor(51, 100).green(), 128, 3);
    EXPECT_NEAR(faded.pixelColor(100, 100).green(), 128, 3);
}

// A bordered view inside a bordered view (a table in a table's cell): the inner borders are drawn too, faded or
// not, in a picture and on the screen, and only where the views around them show them.
TEST_F(LayerFixture, ABorderInsideABorderedViewIsDrawnToo) {
    auto* outer = new QWidget(view);  // taller than the view that shows it
    outer->setGeometry(0, 0, 100, 120);
    auto* between = new QWidget(outer);
    auto* inner = new QWidget(between);
    auto* innermost = new QWidget(inner);
    innermost->setGeometry(10, 10, 40, 40);
    // A child added to a parent that is already visible stays hidden until it is shown.
    for (QWidget* w : {outer, between, inner, innermost}) w->show();
    kit::LayerStyle::of(outer)->setBorder(2, Qt::black);
    kit::LayerStyle::of(inner)->setBorder(2, Qt::blue);
    kit::LayerStyle::of(innermost)->setBorder(2, Qt::red);
    // In window coordinates inner starts at (70, 70) and innermost at (80, 80), so their left
    // borders are sampled at x = 71 and 81. What shows of inner ends at the first bottom edge
    // among itself, between and view. With heights 120 and 90 that is between's, at 50 + 90 = 140,
    // so rows from 141 on must be white.
    const struct {
        const char* what;
        qreal innerOpacity;
        int innerHeight, betweenHeight;
        // Half-faded blue over white is (127, 127, 255). innermost has no opacity of its own but
        // fades along with inner, giving (255, 127, 127).
        QRgb inner, innermost;
        int emptyFrom;  // the first row below what is shown of the inner view
    } cases[] = {
        {"borders alone", 1.0, 60, 90, qRgb(0, 0, 255), qRgb(255, 0, 0), 131},
        {"the inner view faded", 0.5, 60, 90, qRgb(127, 127, 255), qRgb(255, 127, 127), 131},
        {"the inner view taller than the view around it", 1.0, 120, 90, qRgb(0, 0, 255), qRgb(255, 0, 0), 141},
        {"the outer view taller than the view around it", 1.0, 120, 115, qRgb(0, 0, 255), qRgb(255, 0, 0), 151},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        between->setGeometry(0, 0, 100, c.betweenHeight);
        inner->setGeometry(20, 20, 60, c.innerHeight);
        kit::LayerStyle::of(inner)->setOpacity(c.innerOpacity);
        parent.repaint();
        QApplication::processEvents();
        // Reads what the window really shows, while shot() draws the widgets afresh. It is taken
        // before shot() is called, so that drawing has no part in it.
        const QImage onScreen = QGuiApplication::primaryScreen()->grabWindow(parent.winId()).toImage();
        for (const QImage& img : {shot(), onScreen}) {
            EXPECT_EQ(img.pixel(51, 100), qRgb(0, 0, 0)) << "the outer border";
            EXPECT_NEAR(qBlue(img.pixel(71, 100)), qBlue(c.inner), 2) << "the inner border";
            EXPECT_NEAR(qRed(img.pixel(71, 100)), qRed(c.inner), 2) << "the inner border";
            EXPECT_NEAR(qRed(img.pixel(81, 100)), qRed(c.innermost), 2) << "the innermost border";
            EXPECT_NEAR(qGreen(img.pixel(81, 100)), qGreen(c.innermost), 2) << "the innermost border";
            EXPECT_EQ(img.pixel(100, 100), qRgb(255, 255, 255));
            for (int y = c.emptyFrom; y < 200; y += 4)
                EXPECT_EQ(img.pixel(71, y), qRgb(255, 255, 255)) << "nothing of the inner border at " << y;
        }
    }
}

// A popover closed with its fade over a bordered panel that holds a view drawn into a picture of its own (the
// status panel's shadowed table): the screen shows the panel again where the popover was, as a fresh drawing does.
TEST(LayerDrawing, APopoverFadedOutOverAPictureInsideABorderedViewLeavesNothingBehind) {
    // Plays animations at full length for this test. The initialiser saves the old scale before
    // the constructor changes it, and the destructor restores it even when an ASSERT leaves the
    // test early.
    struct Scale {
        double previous = kit::Animation::durationScale();
        Scale() { kit::Animation::setDurationScale(1.0); }
        ~Scale() { kit::Animation::setDurationScale(previous); }
    } played;
    kit::Window window;
    auto* root = new kit::ViewController;
    window.setRootViewController(root);
    window.show();
    auto* panel = new QWidget(root->view());
    panel->setGeometry(5, -140, 680, 475);  // partly above the screen, as the status panel comes down
    kit::LayerStyle::of(panel)->setBorder(0.2, Qt::black);
    kit::LayerStyle::of(panel)->setBackgroundColor(Qt::lightGray);
    auto* table = new kit::TableView(QRect(2, 120, 675, 350), kit::TableViewStyle::Grouped, panel);
    kit::LayerStyle* shadow = kit::LayerStyle::of(table);
    // Both cases style the same table in turn, so the second has to switch off the shadow left by
    // the first.
    const struct {
        const char* what;
        std::function<void()> style;
    } cases[] = {
        {"a shadow",
         [&] {
             shadow->setShadowColor(Qt::black);
             shadow->setShadowRadius(5);
             shadow->setShadowOpacity(0.25);
         }},
        {"clipped corners",
         [&] {
             shadow->setShadowOpacity(0);
             shadow->setCornerRadius(8);
             shadow->setMasksToBounds(true);
         }},
    };
    panel->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.style();
        auto* content = new kit::ViewController;
        content->view()->setAutoFillBackground(true);
        kit::PopoverController popover(content);
        popover.setPopoverContentSize(QSize(400, 400));
        popover.presentPopoverFromRect(QRect(300, 120, 20, 20), root->view(), kit::PopoverController::ArrowDirection::Up, true);
        ASSERT_TRUE(kittest::waitFor([&] { return kit::ViewAnimation::runningCount() == 0; }));
        // Read once the fade-in has ended and before the popover is dismissed, since the area is
        // needed after it has gone.
        const QRect covered = popover.popoverFrame();
        popover.dismissPopover(true);
        ASSERT_TRUE(kittest::waitFor([&] { return kit::ViewAnimation::runningCount() == 0 && !popover.isPopoverVisible(); }));
        // Looked at once, late enough for a slow build to have painted: a fresh drawing of the window to compare
        // with repaints the screen too, so looking again and again would hide the fault.
        QTest::qWait(2000);
        QApplication::processEvents();
        const QImage onScreen = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        const QImage drawn = window.grab().toImage();
        // The frame is relative to the content area, while both pictures start at the window's
        // corner.
        const QRect underPopover = covered.translated(window.contentArea()->mapTo(&window, QPoint()));
        int stale = 0;
        // Every seventh pixel in both directions is enough to find a leftover patch and avoids
        // comparing the whole area.
        for (int y = underPopover.top(); y <= underPopover.bottom(); y += 7)
            for (int x = underPopover.left(); x <= underPopover.right(); x += 7)
                if (onScreen.pixel(x, y) != drawn.pixel(x, y)) ++stale;
        EXPECT_EQ(stale, 0) << "the screen still shows the popover where it was";
    }
}

// Rendering a widget into a picture of its own makes Qt first deliver what is pending anywhere in its window (a
// walk over every widget of it), at every paint: a layer that only adds a border draws where the widget is painted.
TEST_F(LayerFixture, ABorderAloneIsDrawnWithoutPreparingTheWholeWindow) {
    kit::LayerStyle::of(view)->setBorder(2, Qt::black);
    auto* elsewhere = new QWidget(&parent);
    elsewhere->hide();
    QApplication::processEvents();
    int resizes = 0;
    // Counts the resize events that reach the watched widget. Returning false lets them go on to
    // it.
    struct ResizeCounter : QObject {
        int* count;
        explicit ResizeCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) ++*count;
            return false;
        }
    } counter(&resizes);
    elsewhere->installEventFilter(&counter);
    elsewhere->resize(30, 30);  // hidden: its resize waits until it is shown
    view->repaint();
    EXPECT_EQ(resizes, 0) << "painting the bordered view delivered a hidden widget's pending resize";
    // Has to follow the count, because taking a picture of the parent itself delivers the pending
    // resize.
    EXPECT_EQ(shot().pixel(51, 100), qRgb(0, 0, 0)) << "the border is drawn";
}

TEST_F(LayerFixture, MasksToBoundsClipsChildrenEvenOpaqueOnes) {
    // An opaque child (filled background): Qt paints nothing of the parent under it unless masked.
    auto* child = new QWidget(view);
    child->setGeometry(0, 0, 100, 100);
    child->setAutoFillBackground(true);
    QPalette pal = child->palette();
    pal.setColor(QPalette::Window, Qt::red);
    child->setPalette(pal);
    child->show();
    auto* layer = kit::LayerStyle::of(view);
    layer->setCornerRadius(25);
    // A corner radius alone shapes what the layer draws, not its children.
    EXPECT_EQ(shot().pixel(51, 51), qRgb(255, 0, 0)) << "without masking a child covers the corner";
    layer->setMasksToBounds(true);
    EXPECT_EQ(shot().pixel(51, 51), qRgb(255, 255, 255));
    EXPECT_EQ(shot().pixel(100, 100), qRgb(255, 0, 0));
    view->resize(60, 60);
    // The view now ends at 110, and its corner circle is centred on (85, 85) with radius 25, so
    // (108, 108) is cut off. The child is still 100 wide, so a mask left at the old size would
    // show red here.
    EXPECT_EQ(shot().pixel(108, 108), qRgb(255, 255, 255)) << "the mask follows the size";
    layer->setMasksToBounds(false);
    EXPECT_EQ(shot().pixel(51, 51), qRgb(255, 0, 0));
}

TEST_F(LayerFixture, OpacityFadesTheViewWithItsChildren) {
    auto* child = new QWidget(view);
    child->setGeometry(0, 0, 100, 100);
    kit::LayerStyle::of(child)->setBackgroundColor(Qt::red);
    child->show();
    kit::LayerStyle::of(view)->setOpacity(0.5);
    const QColor half = shot().pixelColor(100, 100);
    EXPECT_NEAR(half.red(), 255, 2);
    EXPECT_NEAR(half.green(), 128, 3);
    kit::LayerStyle::of(view)->setOpacity(1);
    // Going back to full opacity has to remove the effect altogether, not leave one that changes
    // nothing.
    EXPECT_EQ(view->graphicsEffect(), nullptr) << "no effect is kept when nothing needs it";
}

TEST_F(LayerFixture, ShadowOnlyOnceItsOpacityIsRaised) {
    auto* layer = kit::LayerStyle::of(view);
    layer->setBackgroundColor(Qt::blue);
    layer->setShadowOffset(QPointF(0, 8));
    layer->setShadowRadius(0);
    // The view ends at row 149. An offset of 8 without blur carries the shadow down to row 157, so
    // row 154 shows the shadow alone.
    EXPECT_EQ(shot().pixel(100, 154), qRgb(255, 255, 255)) << "a layer casts no shadow by default";
    layer->setShadowOpacity(1.0);
    const QColor under = shot().pixelColor(100, 154);
    // No shadow colour is set, so this also relies on the default being dark.
    EXPECT_LT(under.red(), 30) << "the shadow shows under the view";
}

TEST_F(LayerFixture, PatternBackgroundTilesFromTheViewOrigin) {
    const QImage checker = kit::Images::named(QStringLiteral("kit_test_checker"));
    ASSERT_FALSE(checker.isNull()) << "the test resource is missing";
    kit::LayerStyle::of(view)->setBackground(kit::Color::patternImage(checker));
    const QImage img = shot();
    // The picture is 2 by 2 with red on its diagonal. Its first pixel has to land on the view's
    // first, which is (50, 50) in the parent.
    EXPECT_EQ(img.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(51, 50), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(51, 51), qRgb(255, 0, 0));
}

TEST(Images, MissingImagesAreNullNeverAnError) {
    EXPECT_TRUE(kit::Images::named(QStringLiteral("no_such_image.png")).isNull());
    EXPECT_TRUE(kit::Images::named(QStringLiteral("no_such_image")).isNull());
    EXPECT_TRUE(kit::Images::named(QString()).isNull());
    // The same resource is found with or without its extension.
    EXPECT_FALSE(kit::Images::named(QStringLiteral("kit_test_checker.png")).isNull());
    EXPECT_EQ(kit::Images::named(QStringLiteral("kit_test_checker")).size(), QSize(2, 2));
    // A missing pattern gives a fully transparent brush, so painting with it leaves no mark.
    EXPECT_EQ(kit::Color::patternImageNamed(QStringLiteral("missing")).color().alpha(), 0);
}

TEST(ImageView, ContentModesPlaceTheImage) {
    const QRectF bounds(0, 0, 200, 100);
    const QSizeF image(50, 50);
    // The modes that scale and keep proportions differ in the factor taken from 200 / 50 = 4 and
    // 100 / 50 = 2. Fit takes 2, giving 100 by 100 centred at x = 50. Fill takes 4, giving 200 by
    // 200, which starts at y = (100 - 200) / 2 = -50 and overhangs the bounds.
    struct Case {
        kit::ContentMode mode;
        QRectF expected;
    } cases[] = {
        {kit::ContentMode::ScaleToFill, QRectF(0, 0, 200, 100)},
        {kit::ContentMode::ScaleAspectFit, QRectF(50, 0, 100, 100)},
        {kit::ContentMode::ScaleAspectFill, QRectF(0, -50, 200, 200)},
        {kit::ContentMode::Center, QRectF(75, 25, 50, 50)},
        {kit::ContentMode::TopLeft, QRectF(0, 0, 50, 50)},
        {kit::ContentMode::BottomRight, QRectF(150, 50, 50, 50)},
        {kit::ContentMode::Top, QRectF(75, 0, 50, 50)},
        {kit::ContentMode::Left, QRectF(0, 25, 50, 50)},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::ImageView::contentRect(c.mode, image, bounds), c.expected) << int(c.mode);
}

}  // namespace
