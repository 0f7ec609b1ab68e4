#pragma once
// Geographic values of the map view, in degrees (doubles throughout).
#include <cmath>

namespace kit {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    bool isValid() const {
        return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90 && longitude >= -180 &&
               longitude <= 180;
    }
    bool operator==(const Coordinate&) const = default;
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

// A region of `latitudeMeters` by `longitudeMeters` around `center`.
CoordinateRegion regionMakeWithDistance(const Coordinate& center, double latitudeMeters, double longitudeMeters);

}  // namespace kit
