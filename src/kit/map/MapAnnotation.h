#pragma once
// Something placed on the map: a coordinate with a title and a subtitle for its callout. Subclasses may
// compute them; the map reads them whenever it draws.
#include "kit/map/MapTypes.h"

#include <QString>

namespace kit {

class MapAnnotation {
public:
    MapAnnotation() = default;
    MapAnnotation(const Coordinate& coordinate, const QString& title, const QString& subtitle = QString())
        : coordinate_(coordinate), title_(title), subtitle_(subtitle) {}
    virtual ~MapAnnotation() = default;

    virtual Coordinate coordinate() const { return coordinate_; }
    virtual void setCoordinate(const Coordinate& coordinate) { coordinate_ = coordinate; }
    virtual QString title() const { return title_; }
    virtual void setTitle(const QString& title) { title_ = title; }
    virtual QString subtitle() const { return subtitle_; }
    virtual void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }

private:
    Coordinate coordinate_;
    QString title_;
    QString subtitle_;
};

// How an annotation is shown: a pin of a colour, with or without a callout when selected.
struct PinAnnotationView {
    enum class PinColor { Red, Green, Purple };
    PinColor pinColor = PinColor::Red;
    bool canShowCallout = false;
    bool animatesDrop = false;
};

}  // namespace kit
