#pragma once
// What the header card of a point of sale shows, read in one go off the main thread: its head, its distributor,
// the names of its horeca channel and beer front, and its client's coffee, wine and indirect fronts (a change
// queued on the device first).
#include "app/common/ZLocalViewController.h"
#include "app/pdvdetail/PVHeadFacts.h"

#include <QString>

#include <optional>

struct PVHeaderCard {
    QString pdvKey;                           // the point of sale read; empty before the first read
    bool extended = false;                    // read as found by the server search
    bool existePDV = false;                   // its root object is on the device
    ZLocalViewController::Location location;  // what the locator shows; read only when existePDV
    std::optional<PVHeadFacts> head;
    std::optional<QString> resellerName;
    QString horeca;                        // the channel's name; empty for a code the list lacks
    std::optional<QString> beerFrontCode;  // the front's code as its list row has it; none without a row
    QString beerFront;                     // its name
    QString frenteCafe;
    QString frenteVino;
    QString frenteIndirecto;
    // What the "WorkFlow" button is enabled by: the point of sale's typology and the user's team-leader role on it.
    int tipologia = 0;
    bool leader = false;

    static PVHeaderCard read(const QString& pdvKey, bool extended);
    int held() const { return PVHeadFacts::held(existePDV, head.has_value()); }
};
