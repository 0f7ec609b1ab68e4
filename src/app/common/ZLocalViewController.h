#pragma once
// Where a point of sale is: a map centred on the coordinates of its standard address, with a pin carrying its
// name and street, and a control that switches between standard, hybrid and satellite views. It does no
// geocoding and does not show the device's position.
#include "app/common/DisplayTitle.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/map/MapView.h"
#include "mobile/values/Decimal.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace kit {
class SegmentedControl;
}

// Told when the locator cannot show its map.
class ZLocalViewControllerDelegate : public kit::WeakAnchor {
public:
    virtual void dismissView() = 0;
};

class ZLocalViewController : public kit::ViewController, public kit::MapViewDelegate {
    Q_OBJECT
public:
    static inline const QString kAddressStandarAddress = QStringLiteral("X");
    static inline const QString kLocConnectionError = QStringLiteral("Error en la conexión");
    static constexpr QSize kContentSize{705, 490};
    // The span of the region shown, in degrees, as the single-precision value of 0.01.
    static constexpr double kSpanDegrees = static_cast<double>(0.01f);
    // The map-kind control's segments in their order.
    struct MapSegment {
        const char* title;
        kit::MapView::MapType type;
    };
    static constexpr std::array<MapSegment, 3> kMapSegments{{{"Estándar", kit::MapView::MapType::Standard},
                                                             {"Híbrido", kit::MapView::MapType::Hybrid},
                                                             {"Satelite", kit::MapView::MapType::Satellite}}};

    // Where the point of sale's standard address puts it.
    struct Location {
        QString street;
        // Exact as stored; 0 is a real coordinate, only an absent one is missing.
        std::optional<mobile::Decimal> lat;
        std::optional<mobile::Decimal> longi;
    };
    // The last address of the point of sale marked as the standard one (nothing without one); run on the worker.
    static Location readStandardAddress(const QString& pdvKey);

    // Shows `where`, read with what the opening screen shows.
    ZLocalViewController(const QString& pdvKey, const std::optional<QString>& pdvName, const Location& where,
                         QObject* parent = nullptr);

    QString pdvKey() const { return pdvKey_; }
    std::optional<QString> pdvName() const { return pdvName_; }
    // Empty until the address is read.
    QString pdvStreet() const { return pdvStreet_; }
    // The coordinates as stored (exact); absent when the standard address has none.
    std::optional<mobile::Decimal> lat() const { return lat_; }
    std::optional<mobile::Decimal> longi() const { return longi_; }

    kit::MapView* mapView() const { return mapView_; }
    kit::SegmentedControl* typeControl() const { return typeControl_; }
    std::shared_ptr<DisplayTitle> pin() const { return pin_; }

    void setDelegate(ZLocalViewControllerDelegate* delegate) { delegate_ = delegate; }
    ZLocalViewControllerDelegate* delegate() const { return delegate_.get(); }

    void viewDidLoad() override;
    // Segment 2 satellite, 1 hybrid, any other standard.
    void changeTypeOfMap(kit::SegmentedControl* control);
    static bool checkNetwork();

    std::optional<kit::PinAnnotationView> viewForAnnotation(kit::MapView* map, kit::MapAnnotation* annotation) override;

    // A coordinate of an exact decimal, in degrees.
    static double degrees(const mobile::Decimal& value);

private:
    void giveUp();

    QString pdvKey_;
    std::optional<QString> pdvName_;
    QString pdvStreet_;
    std::optional<mobile::Decimal> lat_;
    std::optional<mobile::Decimal> longi_;
    QPointer<kit::MapView> mapView_;
    QPointer<kit::SegmentedControl> typeControl_;
    std::shared_ptr<DisplayTitle> pin_;
    kit::Weak<ZLocalViewControllerDelegate> delegate_;
};
