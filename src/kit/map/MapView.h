#pragma once
// A map drawn by the view itself (no tiles are available offline): a coloured background by map type
// (standard, satellite, hybrid), a graticule with its degree labels, a scale bar, and pins with callouts.
// It shows a region (centre and span, fitted to the view's shape), moves with a drag, zooms with a pinch
// (Ctrl+wheel) and selects a pin with a click.
#include "kit/controller/WeakAnchor.h"
#include "kit/map/MapAnnotation.h"
#include "kit/map/MapTypes.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace kit {

class MapView;
class PanGestureRecognizer;
class PinchGestureRecognizer;

class MapViewDelegate : public WeakAnchor {
public:
    // How to show `annotation`; nothing gives a red pin without a callout.
    virtual std::optional<PinAnnotationView> viewForAnnotation(MapView*, MapAnnotation*) { return std::nullopt; }
    virtual void regionWillChange(MapView*, bool /*animated*/) {}
    virtual void regionDidChange(MapView*, bool /*animated*/) {}
    virtual void didSelectAnnotation(MapView*, MapAnnotation*) {}
    virtual void didDeselectAnnotation(MapView*, MapAnnotation*) {}
};

class MapView : public QWidget {
    Q_OBJECT
public:
    enum class MapType { Standard, Satellite, Hybrid };

    explicit MapView(QWidget* parent = nullptr);

    MapType mapType() const { return type_; }
    void setMapType(MapType type);

    // The region shown: the requested one widened to the view's shape.
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated = false);
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    Coordinate centerCoordinate() const;
    void setCenterCoordinate(const Coordinate& center, bool animated = false);

    bool isZoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool enabled);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);

    void addAnnotation(std::shared_ptr<MapAnnotation> annotation);
    void addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const MapAnnotation* annotation);
    void removeAllAnnotations();
    QList<std::shared_ptr<MapAnnotation>> annotations() const { return annotations_; }

    void selectAnnotation(const MapAnnotation* annotation, bool animated = false);
    void deselectAnnotation(const MapAnnotation* annotation, bool animated = false);
    MapAnnotation* selectedAnnotation() const;
    // The pin look the delegate chose for `annotation`.
    PinAnnotationView pinViewForAnnotation(MapAnnotation* annotation);
    // The callout's frame when it is showing, else an empty rectangle.
    QRect calloutRect() const;

    QPointF convertCoordinate(const Coordinate& coordinate) const;
    Coordinate convertPoint(const QPointF& point) const;
    // Ground distance one point stands for at the centre.
    double metersPerPoint() const;

    // A degree label of the graticule: its text and the box it is drawn in, in the view's coordinates.
    struct GraticuleLabel {
        QString text;
        QRect box;
    };
    // The labels the graticule shows now: longitudes along the top, latitudes along the left edge, each whole
    // inside the view and clear of the others and of the scale's corner.
    std::vector<GraticuleLabel> graticuleLabels() const;

    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawBackground(QPainter& p);
    void drawGraticule(QPainter& p, bool onImagery);
    void drawScale(QPainter& p, bool onImagery);
    void drawPin(QPainter& p, const QPointF& tip, const PinAnnotationView& look, double drop);
    void drawCallout(QPainter& p);
    MapAnnotation* annotationAt(const QPoint& pos) const;
    void handlePan(PanGestureRecognizer* pan);
    void handlePinch(PinchGestureRecognizer* pinch);
    void applyView(double mx, double my, double scale);
    double fittedScale(const CoordinateRegion& region) const;

    MapType type_ = MapType::Standard;
    // The view: mercator centre (0..1 each way) and points per mercator unit.
    double centreX_ = 0.5;
    double centreY_ = 0.5;
    double scale_ = 1024;
    bool zoomEnabled_ = true;
    bool scrollEnabled_ = true;
    QList<std::shared_ptr<MapAnnotation>> annotations_;
    QList<double> drops_;  // per annotation: height above its place while dropping, in points
    std::weak_ptr<MapAnnotation> selected_;
    Weak<MapViewDelegate> delegate_;
    PanGestureRecognizer* pan_;
    PinchGestureRecognizer* pinch_;
    QPointF panStart_;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace kit
