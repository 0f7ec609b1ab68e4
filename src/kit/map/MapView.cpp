/*
 * Draws a map procedurally, with pins and a callout on top, and lets the user pan, pinch and tap
 * it. The view is held as a Mercator centre (0 to 1 across the world, y growing southward) and
 * scale_, the number of points the whole world would span; conversions between coordinates and
 * widget points rest on these. setRegion() and the gesture handlers change them through
 * applyView(). annotations_ and drops_ are parallel lists that must change together, while
 * selected_ is a weak reference. The delegate hears of changes and supplies the pins' looks.
 */
#include "kit/map/MapView.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// The latitude at which Mercator y reaches 0 or 1, which makes the projected world square; towards
// the poles the projection runs off to infinity.
constexpr double kMapMaxLatitude = 85.05112878;
constexpr double kMapEarthCircumference = 40075016.686;  // metres at the equator
constexpr double kMapMinScale = 256;                     // the whole world in 256 points
// 256 points doubled 22 times: 1,073,741,824 points for the whole world.
constexpr double kMapMaxScale = 256.0 * (1 << 22);

// Longitude -180 gives 0, 0 gives 0.5 and 180 gives 1.
double mapMercX(double longitude) { return (longitude + 180.0) / 360.0; }

// Mercator y: the equator gives 0.5 and values shrink northward. The clamp keeps the tangent and
// 1/cos usable at the poles.
double mapMercY(double latitude) {
    const double lat = std::clamp(latitude, -kMapMaxLatitude, kMapMaxLatitude) * std::numbers::pi / 180.0;
    return (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0;
}

double mapLongitude(double x) { return x * 360.0 - 180.0; }

// Inverse of mapMercY(): 0.5 gives the equator and 0 about 85.05 degrees north. Input outside 0 to
// 1, as a tall widget can produce, still gives a latitude within 90 degrees.
double mapLatitude(double y) {
    const double n = std::numbers::pi * (1.0 - 2.0 * y);
    return std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
}

// 1, 2 or 5 times a power of ten, the largest not above `value`.
double mapNiceStep(double value) {
    // The logarithm has no finite value at zero or below, so 1 stands in.
    if (value <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const double f = value / power;
    // For 370 the power is 100 and f is 3.7, so the step is 200.
    return (f >= 5 ? 5 : f >= 2 ? 2 : 1) * power;
}

// The same, the smallest not below `value`.
double mapNiceStepUp(double value) {
    if (value <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const double f = value / power;
    // For 370, f is 3.7 and the step is 500; above 5 it moves on to the next power of ten.
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// Graticule lines at least this far apart, so that their labels never touch.
constexpr double kMapGridSpacing = 110;

QString mapDegrees(double value, double step, bool latitude) {
    // Enough decimals to tell neighbouring lines apart: a step of 0.05 has a logarithm of about
    // -1.3 and gets two, a step of 5 gets none.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 6);
    // The sign moves into the hemisphere letter and the decimal point becomes a comma: longitude
    // -3.5 at a step of 0.5 reads 3,5° O.
    QString text = QString::number(std::abs(value), 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
    const QString hemisphere = latitude ? (value >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
                                        : (value >= 0 ? QStringLiteral("E") : QStringLiteral("O"));
    return text + QStringLiteral("° ") + hemisphere;
}

// A stable pseudo-random value per world cell, for the imagery's texture.
double mapNoise(qint64 x, qint64 y, int salt) {
    // Unsigned arithmetic wraps on overflow, so negative cells and the large multipliers give
    // defined results.
    quint64 h = static_cast<quint64>(x) * 0x9E3779B97F4A7C15ull ^
                (static_cast<quint64>(y) + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
    h ^= static_cast<quint64>(salt) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // One of 10,000 steps, from 0 to 0.9999.
    return static_cast<double>(h % 10000) / 10000.0;
}

QColor mapPinColor(PinAnnotationView::PinColor c) {
    switch (c) {
        case PinAnnotationView::PinColor::Red:
            return QColor(214, 30, 30);
        case PinAnnotationView::PinColor::Green:
            return QColor(40, 170, 60);
        case PinAnnotationView::PinColor::Purple:
            return QColor(140, 60, 190);
    }
    return QColor(214, 30, 30);
}

}  // namespace

CoordinateRegion regionMakeWithDistance(const Coordinate& center, double latitudeMeters, double longitudeMeters) {
    const double metresPerDegreeLat = 111320.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 55,660
    // metres, so 111,320 metres span 2 degrees. The floor of 1 keeps the division finite at the
    // poles.
    const double metresPerDegreeLon = std::max(1.0, 111320.0 * std::cos(center.latitude * std::numbers::pi / 180.0));
    return CoordinateRegion{center, CoordinateSpan{latitudeMeters / metresPerDegreeLat, longitudeMeters / metresPerDegreeLon}};
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
    // Qt won't clear the widget before painting, so drawBackground() has to cover every pixel; it
    // starts with a full fill in both of its styles.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(705, 455);
    pan_ = new PanGestureRecognizer([this](PanGestureRecognizer* g) { handlePan(g); });
    addGestureRecognizer(this, pan_);
    pinch_ = new PinchGestureRecognizer([this](PinchGestureRecognizer* g) { handlePinch(g); });
    addGestureRecognizer(this, pinch_);
    // A tap on a pin selects it; a tap elsewhere drops the current selection, if there is one.
    auto* tap = new TapGestureRecognizer([this](TapGestureRecognizer* g) {
        MapAnnotation* hit = annotationAt(g->locationInView(this).toPoint());
        if (hit)
            selectAnnotation(hit, true);
        else if (MapAnnotation* current = selectedAnnotation())
            deselectAnnotation(current, true);
    });
    addGestureRecognizer(this, tap);
    // Must follow resize(), since fitting the span reads the widget's width and height.
    setRegion(CoordinateRegion{Coordinate{40.4168, -3.7038}, CoordinateSpan{8, 8}});
}

void MapView::setMapType(MapType type) {
    type_ = type;
    update();
}

// Governs the user's pinch only: setRegion() can still change the zoom.
void MapView::setZoomEnabled(bool enabled) {
    zoomEnabled_ = enabled;
    pinch_->setEnabled(enabled);
}

// Governs the drag only: setRegion() and setCenterCoordinate() can still move the map.
void MapView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

double MapView::fittedScale(const CoordinateRegion& region) const {
    // The span as a fraction of the world, with a tiny floor against division by zero. For 8
    // degrees it is 0.0222, so a width of 705 points asks for a scale of 31,725.
    const double dx = std::max(1e-12, region.span.longitudeDelta / 360.0);
    // Mercator y is not linear in latitude, so the two edges are projected separately. y grows
    // southward, which makes bottom minus top positive.
    const double top = mapMercY(region.center.latitude + region.span.latitudeDelta / 2.0);
    const double bottom = mapMercY(region.center.latitude - region.span.latitudeDelta / 2.0);
    const double dy = std::max(1e-12, bottom - top);
    const double w = std::max(1, width()), h = std::max(1, height());
    // The whole span must show: the tighter of the two directions decides.
    return std::clamp(std::min(w / dx, h / dy), kMapMinScale, kMapMaxScale);
}

CoordinateRegion MapView::region() const {
    // Half the widget's size in world units. The north and south edges are unprojected one by one,
    // because equal distances on the map are not equal latitudes.
    const double halfW = width() / 2.0 / scale_, halfH = height() / 2.0 / scale_;
    const double north = mapLatitude(centreY_ - halfH), south = mapLatitude(centreY_ + halfH);
    CoordinateRegion r;
    r.center = centerCoordinate();
    // One world unit is 360 degrees: 705 points at a scale of 31,725 give 8 degrees.
    r.span.longitudeDelta = 2 * halfW * 360.0;
    r.span.latitudeDelta = north - south;
    return r;
}

// Same arithmetic as region(), but with the scale that setRegion() would choose for this span, and
// without moving the map. A direction with room to spare comes out wider than asked.
CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    const double s = fittedScale(region);
    const double cy = mapMercY(region.center.latitude);
    const double halfW = width() / 2.0 / s, halfH = height() / 2.0 / s;
    CoordinateRegion r;
    r.center = region.center;
    r.span.longitudeDelta = 2 * halfW * 360.0;
    r.span.latitudeDelta = mapLatitude(cy - halfH) - mapLatitude(cy + halfH);
    return r;
}

Coordinate MapView::centerCoordinate() const { return Coordinate{mapLatitude(centreY_), mapLongitude(centreX_)}; }

// setRegion() and the gesture handlers move the map through here, so the limits hold for them
// alike. Only the centre is kept inside the world: near its edge the widget may show space beyond
// it.
void MapView::applyView(double mx, double my, double scale) {
    centreX_ = std::clamp(mx, 0.0, 1.0);
    centreY_ = std::clamp(my, 0.0, 1.0);
    scale_ = std::clamp(scale, kMapMinScale, kMapMaxScale);
    update();
}

// Moves the view at once or by animation. An invalid centre is ignored, and a span that is not
// positive in both directions keeps the current scale, which is how setCenterCoordinate() moves
// without zooming.
void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    if (!region.center.isValid()) return;
    const double tx = mapMercX(region.center.longitude), ty = mapMercY(region.center.latitude);
    const bool spanGiven = region.span.latitudeDelta > 0 && region.span.longitudeDelta > 0;
    const double ts = spanGiven ? fittedScale(region) : scale_;
    // A running animation would go on writing its own centre and scale over the new ones.
    if (animation_) animation_->stop();
    // The delegate may destroy the view during the call; self is then null and the method leaves
    // without touching a member.
    QPointer<MapView> self(this);
    if (auto* d = delegate_.get()) d->regionWillChange(this, animated);
    if (!self) return;
    const int ms = animated ? Animation::milliseconds(0.4) : 0;
    // With no duration the view is in place and the delegate has heard of both start and end
    // before this returns.
    if (ms <= 0) {
        applyView(tx, ty, ts);
        if (auto* d = delegate_.get()) d->regionDidChange(this, animated);
        return;
    }
    // The scale is interpolated as a logarithm, so that the zoom keeps an even pace: between 1000
    // and 4000 the value at t 0.5 is 2000, not 2500.
    const double fx = centreX_, fy = centreY_, fs = std::log(scale_), tls = std::log(ts);
    auto* anim = new QVariantAnimation(this);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    // Start and target are captured by copy, because the ticks come after this call has returned.
    connect(anim, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& v) {
        const double t = v.toDouble();
        applyView(fx + (tx - fx) * t, fy + (ty - fy) * t, std::exp(fs + (tls - fs) * t));
    });
    connect(anim, &QAbstractAnimation::finished, this, [this, animated] {
        if (auto* d = delegate_.get()) d->regionDidChange(this, animated);
    });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapView::setCenterCoordinate(const Coordinate& center, bool animated) {
    setRegion(CoordinateRegion{center, CoordinateSpan{}}, animated);
}

// The centre falls in the middle of the widget and scale_ turns world units into points: at a
// scale of 36,000 one degree of longitude is 100 points. Coordinates out of view give positions
// outside the widget, so callers test for that themselves.
QPointF MapView::convertCoordinate(const Coordinate& c) const {
    return QPointF(width() / 2.0 + (mapMercX(c.longitude) - centreX_) * scale_,
                   height() / 2.0 + (mapMercY(c.latitude) - centreY_) * scale_);
}

// Inverse of convertCoordinate(), with no clamping: a point left of the world's edge gives a
// longitude below -180.
Coordinate MapView::convertPoint(const QPointF& point) const {
    const double mx = centreX_ + (point.x() - width() / 2.0) / scale_;
    const double my = centreY_ + (point.y() - height() / 2.0) / scale_;
    return Coordinate{mapLatitude(my), mapLongitude(mx)};
}

// Mercator stretches distances by 1/cos of the latitude, so at 60 degrees a point covers half the
// ground it covers at the equator. The result holds for the centre's latitude; other rows differ.
double MapView::metersPerPoint() const {
    const double lat = mapLatitude(centreY_) * std::numbers::pi / 180.0;
    return kMapEarthCircumference * std::cos(lat) / scale_;
}

void MapView::addAnnotation(std::shared_ptr<MapAnnotation> annotation) {
    if (!annotation) return;
    annotations_.append(annotation);
    const PinAnnotationView look = pinViewForAnnotation(annotation.get());
    const int ms = look.animatesDrop ? Animation::milliseconds(0.4) : 0;
    // An entry goes in even when nothing falls, since a pin finds its drop at the same index in
    // drops_.
    drops_.append(ms > 0 ? height() : 0.0);
    if (ms > 0) {
        auto* anim = new QVariantAnimation(this);
        anim->setStartValue(static_cast<double>(height()));
        anim->setEndValue(0.0);
        anim->setDuration(ms);
        anim->setEasingCurve(QEasingCurve::OutBounce);
        // A weak reference, so that the animation doesn't keep a removed pin alive. The index is
        // looked up on each tick because a removal during the fall shifts the lists.
        std::weak_ptr<MapAnnotation> weak = annotation;
        connect(anim, &QVariantAnimation::valueChanged, this, [this, weak](const QVariant& v) {
            auto a = weak.lock();
            for (int i = 0; a && i < annotations_.size(); ++i)
                if (annotations_[i] == a) drops_[i] = v.toDouble();
            update();
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
}

void MapView::addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& a : annotations) addAnnotation(a);
}

void MapView::removeAnnotation(const MapAnnotation* annotation) {
    // Backwards, so that a removal doesn't shift the entries still to be checked. There is no
    // early exit: an annotation added twice loses both entries.
    for (qsizetype i = annotations_.size() - 1; i >= 0; --i) {
        if (annotations_[i].get() == annotation) {
            annotations_.removeAt(i);
            drops_.removeAt(i);
        }
    }
    update();
}

void MapView::removeAllAnnotations() {
    annotations_.clear();
    drops_.clear();
    // Reset explicitly: the caller may still own the annotation, and the weak reference would then
    // go on finding it.
    selected_.reset();
    update();
}

// The delegate may return nothing, and the default red pin without a callout is used. The answer
// isn't cached: painting asks again, so a changed look shows at the next repaint.
PinAnnotationView MapView::pinViewForAnnotation(MapAnnotation* annotation) {
    if (auto* d = delegate_.get())
        if (auto look = d->viewForAnnotation(this, annotation)) return *look;
    return PinAnnotationView{};
}

MapAnnotation* MapView::selectedAnnotation() const { return selected_.lock().get(); }

// Walks the list because selected_ needs the shared pointer behind the raw one; an annotation that
// is not on the map is ignored. The previous selection is dropped first, so the delegate hears the
// deselection before the selection. Selecting the current annotation again still notifies.
void MapView::selectAnnotation(const MapAnnotation* annotation, bool) {
    for (const auto& a : annotations_) {
        if (a.get() != annotation) continue;
        if (MapAnnotation* current = selectedAnnotation(); current && current != annotation) deselectAnnotation(current, false);
        selected_ = a;
        update();
        if (auto* d = delegate_.get()) d->didSelectAnnotation(this, a.get());
        return;
    }
}

void MapView::deselectAnnotation(const MapAnnotation* annotation, bool) {
    // The locked pointer keeps the annotation alive until the delegate has been told.
    auto current = selected_.lock();
    if (!current || current.get() != annotation) return;
    selected_.reset();
    update();
    if (auto* d = delegate_.get()) d->didDeselectAnnotation(this, current.get());
}

MapAnnotation* MapView::annotationAt(const QPoint& pos) const {
    // The topmost pin whose head or needle is under the point.
    for (qsizetype i = annotations_.size() - 1; i >= 0; --i) {
        const QPointF tip = convertCoordinate(annotations_[i]->coordinate());
        // From 38 points above the tip to 2 below and 22 wide: slightly larger than the drawn pin,
        // whose head is 16 wide and reaches 36 above the tip.
        if (QRectF(tip.x() - 11, tip.y() - 38, 22, 40).contains(pos)) return annotations_[i].get();
    }
    return nullptr;
}

void MapView::handlePan(PanGestureRecognizer* pan) {
    if (pan->state() == GestureState::Began) {
        if (animation_) animation_->stop();
        // The centre is worked out from this start and the whole translation, not from the
        // previous move, so rounding errors don't pile up.
        panStart_ = QPointF(centreX_, centreY_);
        if (auto* d = delegate_.get()) d->regionWillChange(this, false);
    }
    if (pan->state() == GestureState::Began || pan->state() == GestureState::Changed) {
        const QPointF t = pan->translationInView(this);
        // The map follows the finger, so the centre goes the other way: 50 points to the right at
        // a scale of 1000 lower its x by 0.05.
        applyView(panStart_.x() - t.x() / scale_, panStart_.y() - t.y() / scale_, scale_);
    }
    if (pan->state() == GestureState::Ended || pan->state() == GestureState::Cancelled)
        if (auto* d = delegate_.get()) d->regionDidChange(this, false);
}

void MapView::handlePinch(PinchGestureRecognizer* pinch) {
    if (pinch->state() == GestureState::Began)
        if (auto* d = delegate_.get()) d->regionWillChange(this, false);
    if (pinch->state() == GestureState::Began || pinch->state() == GestureState::Changed) {
        // Zoom about the pinch's centre: the point under it stays put.
        const QPointF at = pinch->locationInView(this);
        const double factor = pinch->scale();
        // The factor goes into scale_ below, so the pinch is set back to 1 and its next value
        // holds only the change since this call.
        pinch->setScale(1);
        // The world position under the pinch, taken while the old scale still applies.
        const double mx = centreX_ + (at.x() - width() / 2.0) / scale_;
        const double my = centreY_ + (at.y() - height() / 2.0) / scale_;
        // Clamped before applyView() does so, because ns also enters the centre: an unclamped
        // value would make the map slide at the zoom limits.
        const double ns = std::clamp(scale_ * factor, kMapMinScale, kMapMaxScale);
        // Puts that position back under the same point. With the pinch 100 points right of the
        // middle, centre x 0.5 and the scale going from 1000 to 2000, mx is 0.6 and the new centre
        // 0.55.
        applyView(mx - (at.x() - width() / 2.0) / ns, my - (at.y() - height() / 2.0) / ns, ns);
    }
    if (pinch->state() == GestureState::Ended || pinch->state() == GestureState::Cancelled)
        if (auto* d = delegate_.get()) d->regionDidChange(this, false);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centre and scale stay as they are, so a larger widget shows more of the world instead of
    // zooming in.
    update();
}

void MapView::drawBackground(QPainter& p) {
    const QRect all = rect();
    if (type_ == MapType::Standard) {
        p.fillRect(all, QColor(236, 232, 223));
        // Blocks of a street plan at a spacing that follows the zoom: light fields between pale roads.
        const double pitch = 64;
        // The world point at the widget's top left corner. Cells are numbered from the world's
        // origin, so the pattern travels with the map when it is panned.
        const double worldX = centreX_ * scale_ - width() / 2.0, worldY = centreY_ * scale_ - height() / 2.0;
        // floor() and not just the cast, which would round towards zero: at worldX -10 the first
        // visible cell is -1, not 0.
        const qint64 gx0 = static_cast<qint64>(std::floor(worldX / pitch)), gy0 = static_cast<qint64>(std::floor(worldY / pitch));
        for (qint64 gy = gy0; gy * pitch < worldY + height(); ++gy) {
            for (qint64 gx = gx0; gx * pitch < worldX + width(); ++gx) {
                // A margin of 3 on each side leaves blocks of 58 points with roads 6 wide between
                // them.
                const QRectF cell(gx * pitch - worldX + 3, gy * pitch - worldY + 3, pitch - 6, pitch - 6);
                const double n = mapNoise(gx, gy, 7);
                // About 12 percent of the blocks come out green, 4 percent blue and the rest
                // light.
                QColor c = n < 0.12 ? QColor(200, 223, 180) : n < 0.16 ? QColor(170, 205, 230) : QColor(244, 241, 234);
                p.fillRect(cell, c);
            }
        }
        return;
    }
    // Imagery: a mottled texture of fields and woods, stable under panning at one zoom.
    p.fillRect(all, QColor(62, 74, 52));
    const double pitch = 12;
    const double worldX = centreX_ * scale_ - width() / 2.0, worldY = centreY_ * scale_ - height() / 2.0;
    const qint64 gx0 = static_cast<qint64>(std::floor(worldX / pitch)), gy0 = static_cast<qint64>(std::floor(worldY / pitch));
    for (qint64 gy = gy0; gy * pitch < worldY + height(); ++gy) {
        for (qint64 gx = gx0; gx * pitch < worldX + width(); ++gx) {
            // Dividing by 6 gives cells 0 to 5 the same coarse value, which makes patches 72
            // points across; fine varies from cell to cell.
            const double coarse = mapNoise(gx / 6, gy / 6, 3), fine = mapNoise(gx, gy, 5);
            // g stays between 58 and 115, so the offsets below keep each channel within 0 to 255.
            const int g = static_cast<int>(58 + 40 * coarse + 18 * fine);
            const QColor c = coarse > 0.82 ? QColor(g + 40, g + 30, g - 5) : QColor(g - 14, g + 6, g - 22);
            p.fillRect(QRectF(gx * pitch - worldX, gy * pitch - worldY, pitch, pitch), c);
        }
    }
}

// Works out text and place of the labels, without painting. The steps and bounds are computed the
// same way in drawGraticule(), so a change to the spacing has to be made in both or labels and
// lines part.
std::vector<MapView::GraticuleLabel> MapView::graticuleLabels() const {
    std::vector<GraticuleLabel> out;
    const CoordinateRegion r = region();
    // The degrees that kMapGridSpacing points cover, rounded up: 8 degrees over 705 points give
    // about 1.25, so lines come every 2 degrees, some 176 points apart.
    const double lonStep = mapNiceStepUp(r.span.longitudeDelta * kMapGridSpacing / std::max(1, width()));
    // Labels are wider than they are high, so parallels may stand closer: the spacing aimed at is
    // 66 points.
    const double latStep = mapNiceStepUp(std::max(1e-9, r.span.latitudeDelta) * kMapGridSpacing * 0.6 / std::max(1, height()));
    const double west = r.center.longitude - r.span.longitudeDelta / 2, east = r.center.longitude + r.span.longitudeDelta / 2;
    const double south = mapLatitude(centreY_ + height() / 2.0 / scale_), north = mapLatitude(centreY_ - height() / 2.0 / scale_);
    const QFontMetrics fm(Fonts::system(10));
    // The longitudes' row along the top edge.
    const int topRow = 2 + fm.height();
    // Starts at the first multiple of the step inside the view: a west edge at -7.7 with a step of
    // 2 gives -6.
    for (double lon = std::ceil(west / lonStep) * lonStep; lon <= east; lon += lonStep) {
        const int x = int(std::round(convertCoordinate(Coordinate{r.center.latitude, lon}).x())) + 3;
        const QString label = mapDegrees(lon, lonStep, false);
        const QRect box(x, 2, fm.horizontalAdvance(label), fm.height());
        // A label that would be cut off at the right is left out, though its line is still drawn.
        if (box.right() > width() - 2) continue;
        out.push_back({label, box});
    }
    for (double lat = std::ceil(south / latStep) * latStep; lat <= north; lat += latStep) {
        const int y = int(std::round(convertCoordinate(Coordinate{lat, r.center.longitude}).y()));
        const QString label = mapDegrees(lat, latStep, true);
        // Just above its line; a label that would run into the longitudes' row or off the top is left out, and the
        // corner of the scale is kept clear.
        const QRect box(4, y - 2 - fm.height(), fm.horizontalAdvance(label), fm.height());
        if (box.top() < topRow || y > height() - 40) continue;
        out.push_back({label, box});
    }
    return out;
}

void MapView::drawGraticule(QPainter& p, bool onImagery) {
    const CoordinateRegion r = region();
    const double lonStep = mapNiceStepUp(r.span.longitudeDelta * kMapGridSpacing / std::max(1, width()));
    const double latStep = mapNiceStepUp(std::max(1e-9, r.span.latitudeDelta) * kMapGridSpacing * 0.6 / std::max(1, height()));
    const double west = r.center.longitude - r.span.longitudeDelta / 2, east = r.center.longitude + r.span.longitudeDelta / 2;
    const double south = mapLatitude(centreY_ + height() / 2.0 / scale_), north = mapLatitude(centreY_ - height() / 2.0 / scale_);
    const QColor line = onImagery ? QColor(255, 255, 255, 110) : QColor(150, 140, 120, 120);
    const QColor text = onImagery ? QColor(255, 240, 170) : QColor(95, 88, 75);
    p.setPen(QPen(line, 1, Qt::DashLine));
    for (double lon = std::ceil(west / lonStep) * lonStep; lon <= east; lon += lonStep) {
        // A whole number plus a half puts the line on the middle of a pixel, so antialiasing
        // doesn't spread it over two.
        const qreal x = std::round(convertCoordinate(Coordinate{r.center.latitude, lon}).x()) + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (double lat = std::ceil(south / latStep) * latStep; lat <= north; lat += latStep) {
        const qreal y = std::round(convertCoordinate(Coordinate{lat, r.center.longitude}).y()) + 0.5;
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    p.setFont(Fonts::system(10));
    p.setPen(text);
    for (const GraticuleLabel& label : graticuleLabels())
        p.drawText(label.box, int(Qt::AlignLeft | Qt::AlignVCenter), label.text);
}

void MapView::drawScale(QPainter& p, bool onImagery) {
    const double mpp = metersPerPoint();
    // The largest round distance that fits in 100 points: at 37 metres a point, 3,700 becomes
    // 2,000, drawn 54 points long and labelled 2 km.
    const double metres = mapNiceStep(mpp * 100);
    const qreal length = metres / mpp;
    const QString label = metres >= 1000 ? QString::number(metres / 1000.0, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')) +
                                               QStringLiteral(" km")
                                         : QString::number(metres, 'g', 6) + QStringLiteral(" m");
    const QPointF origin(14, height() - 14);
    const QColor ink = onImagery ? QColor(Qt::white) : QColor(60, 60, 60);
    // A plate under the scale so that it reads on any background.
    const qreal labelWidth = QFontMetricsF(Fonts::bold(10)).horizontalAdvance(label);
    const QRectF plate(origin.x() - 6, origin.y() - 24, std::max(length, labelWidth) + 12, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(onImagery ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 170));
    p.drawRoundedRect(plate, 4, 4);
    // Off for sharp edges on the bar, and on again at the end, because the pins and the callout
    // use the same painter.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(origin.x(), origin.y() - 4, length / 2, 4), ink);
    p.fillRect(QRectF(origin.x() + length / 2, origin.y() - 4, length / 2, 4),
               onImagery ? QColor(0, 0, 0, 120) : QColor(255, 255, 255));
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(origin.x(), origin.y() - 4, length, 4));
    p.setFont(Fonts::bold(10));
    p.drawText(QPointF(origin.x(), origin.y() - 8), label);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void MapView::drawPin(QPainter& p, const QPointF& tip, const PinAnnotationView& look, double drop) {
    const QColor colour = mapPinColor(look.pinColor);
    // The shadow on the ground, then the needle and the head (lifted while dropping).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(tip.x() - 2, tip.y() - 2, 12, 4));
    // Only the pin is raised by the drop; its shadow stays where it will land.
    const QPointF lifted = tip - QPointF(0, drop);
    const QPointF head = lifted - QPointF(0, 28);
    p.setPen(QPen(QColor(120, 120, 120), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lifted, head);
    // The gradient's centre is shifted up and left, so the head looks lit from there.
    QRadialGradient g(head + QPointF(-2.5, -2.5), 9);
    g.setColorAt(0, colour.lighter(190));
    g.setColorAt(0.35, colour);
    g.setColorAt(1, colour.darker(160));
    p.setPen(QPen(colour.darker(200), 0.8));
    p.setBrush(g);
    p.drawEllipse(head, 8, 8);
}

// Returns a null rectangle when there is nothing to show: no selection, a look without a callout,
// or neither title nor subtitle.
QRect MapView::calloutRect() const {
    MapAnnotation* a = selectedAnnotation();
    if (!a) return {};
    // pinViewForAnnotation() isn't const, as it hands this view to the delegate; hence the cast.
    auto* self = const_cast<MapView*>(this);
    if (!self->pinViewForAnnotation(a).canShowCallout) return {};
    const QString title = a->title(), subtitle = a->subtitle();
    if (title.isEmpty() && subtitle.isEmpty()) return {};
    const QFontMetrics tm(Fonts::bold(17)), sm(Fonts::system(13));
    // The 28 are the margins of 14 on each side that drawCallout() takes off again.
    const int w = std::max(tm.horizontalAdvance(title), sm.horizontalAdvance(subtitle)) + 28;
    const int h = subtitle.isEmpty() ? 40 : 56;
    const QPointF tip = convertCoordinate(a->coordinate());
    // Centred over the tip, with 40 points left for the pin and 10 for the arrow: a box 56 high
    // starts 106 above the tip.
    return QRect(static_cast<int>(tip.x() - w / 2.0), static_cast<int>(tip.y() - 40 - 10 - h), w, h);
}

void MapView::drawCallout(QPainter& p) {
    const QRect r = calloutRect();
    MapAnnotation* a = selectedAnnotation();
    if (r.isNull() || !a) return;
    QPainterPath bubble = Painter::roundedRect(QRectF(r), 8);
    // QRect::bottom() is one less than top plus height, so 11 more brings the arrow's point to
    // about 40 above the pin's tip, just over its head.
    const QPointF point(r.center().x() + 0.5, r.bottom() + 11);
    QPainterPath arrow;
    arrow.moveTo(point.x() - 10, r.bottom() + 0.5);
    arrow.lineTo(point);
    arrow.lineTo(point.x() + 10, r.bottom() + 0.5);
    arrow.closeSubpath();
    // Joined into one outline, so that no border runs between bubble and arrow.
    bubble = bubble.united(arrow);
    Shadow shadow{QColor(0, 0, 0, 110), QPointF(0, 3), 5};
    // The rectangle reaches 14 points further down to take in the arrow.
    Painter::drawWithShadow(p, QRectF(r).adjusted(-2, -2, 2, 14), shadow, [&](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(QPen(Color::white(0.55), 1));
        lp.setBrush(Painter::linearGradient({Color::white(1.0), Color::white(0.93)}, {}, r.topLeft(), r.bottomLeft()));
        lp.drawPath(bubble);
    });
    const QRectF text = QRectF(r).adjusted(14, 6, -14, -6);
    p.setPen(Qt::black);
    p.setFont(Fonts::bold(17));
    // A title alone is centred in the lower box of 40 points that calloutRect() chose for this
    // case.
    if (a->subtitle().isEmpty()) {
        p.drawText(text, Qt::AlignCenter, a->title());
        return;
    }
    p.drawText(QRectF(text.left(), text.top(), text.width(), 24), Qt::AlignLeft | Qt::AlignVCenter, a->title());
    p.setPen(Color::white(0.35));
    p.setFont(Fonts::system(13));
    p.drawText(QRectF(text.left(), text.top() + 24, text.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, a->subtitle());
}

// The order of the calls is the stacking order, with the callout above the pins. Pins are painted
// in list order, later ones on top, which is why annotationAt() searches from the end.
void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p);
    const bool imagery = type_ != MapType::Standard;
    // Satellite goes without lines; a type that is neither Standard nor Satellite gets light ones
    // over the imagery.
    if (type_ != MapType::Satellite) drawGraticule(p, imagery);
    drawScale(p, imagery);
    for (int i = 0; i < annotations_.size(); ++i) {
        const QPointF tip = convertCoordinate(annotations_[i]->coordinate());
        // The margins let in pins whose tip is just outside: with the tip 30 points below the
        // bottom edge, the head still shows.
        if (!rect().adjusted(-20, -40, 20, 40).contains(tip.toPoint())) continue;
        // value() gives 0, a pin at rest, should the index have no entry.
        drawPin(p, tip, pinViewForAnnotation(annotations_[i].get()), drops_.value(i));
    }
    drawCallout(p);
}

}  // namespace kit
