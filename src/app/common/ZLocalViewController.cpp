/*
 * Builds the locator screen for one point of sale. The address comes in through the constructor,
 * in the form the static reader returns, so loading the view runs no query. Loading adds the
 * map-kind control, then checks coordinates and network in turn; a failed check shows an alert,
 * asks for dismissal and stops before a map exists. Otherwise the map is centred on the address,
 * and this object, as its delegate, supplies the look of the pin.
 */
#include "app/common/ZLocalViewController.h"
#include "app/common/RowOrder.h"

#include "SUP_MIRVOPDV_ADDRESS.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/network/ZNetworkUtils.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"

ZLocalViewController::ZLocalViewController(const QString& pdvKey, const std::optional<QString>& pdvName, const Location& where,
                                           QObject* parent)
    : kit::ViewController(parent),
      pdvKey_(pdvKey),
      pdvName_(pdvName),
      pdvStreet_(where.street),
      lat_(where.lat),
      longi_(where.longi) {}

ZLocalViewController::Location ZLocalViewController::readStandardAddress(const QString& pdvKey) {
    std::shared_ptr<SUP_MIRVOPDV_ADDRESS> chosen;
    // The loop does not stop at a match, so with several standard addresses the last one in the
    // query's order wins.
    for (const auto& address : SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(pdvKey.toStdString()))
        if (address && address->STANDARDADDRESS() == kAddressStandarAddress.toStdString()) chosen = address;
    if (!chosen) return {};
    return Location{textOf(chosen->STREET()), chosen->LATITUDE(), chosen->LONGITUDE()};
}

double ZLocalViewController::degrees(const mobile::Decimal& value) { return QString::fromStdString(value.toString()).toDouble(); }

void ZLocalViewController::viewDidLoad() {
    setPreferredContentSize(kContentSize);
    setTitle(QStringLiteral("Localizador"));
    QWidget* root = view();
    root->setAutoFillBackground(false);

    QStringList titles;
    for (const MapSegment& m : kMapSegments) titles << QString::fromUtf8(m.title);
    auto* control = new kit::SegmentedControl(titles, root);
    control->setSelectedSegmentIndex(0);
    control->setTintColor(ZColorSelector::colorForText());
    control->setGeometry(227, 450, 250, 40);
    // Both events reach the same handler, which only applies the selected segment, so a second
    // call for one tap sets the same map kind again.
    control->addTarget([this](kit::Control* sender) { changeTypeOfMap(static_cast<kit::SegmentedControl*>(sender)); },
                       kit::ControlEvents(kit::ControlEvent::TouchUpInside) | kit::ControlEvent::ValueChanged, this);
    control->show();
    typeControl_ = control;

    // Tests presence, not value: a latitude of 0 passes, while one missing coordinate is enough to
    // stop.
    if (!lat_ || !longi_) {
        kit::AlertView(QStringLiteral("Error en los datos"), QStringLiteral("No existen los datos relativos a la localicación"),
                       nullptr, ButtonTexts::kAceptar)
            .show();
        giveUp();
        return;
    }
    if (!checkNetwork()) {
        auto* label = new ZLabel(QRect(0, 0, root->width(), 250), root);
        label->changeFontSize(30);
        label->setText(kLocConnectionError);
        // Centres the label by subtracting its own centre: in a 705 by 490 root, (352, 244) minus
        // (352, 124) puts it at (0, 120).
        label->move(root->rect().center() - label->rect().center());
        label->show();
        kit::AlertView(AlertTitles::kError, QStringLiteral("No dispone de conexión a internet"), nullptr, ButtonTexts::kAceptar)
            .show();
        giveUp();
        return;
    }

    auto* map = new kit::MapView(root);
    map->setGeometry(0, 0, 705, 455);
    kit::LayerStyle::of(map)->setBorder(1, Qt::black);
    map->setMapType(kit::MapView::MapType::Standard);
    map->setZoomEnabled(true);
    map->setScrollEnabled(true);
    const kit::Coordinate centre{degrees(*lat_), degrees(*longi_)};
    map->setRegion(kit::CoordinateRegion{centre, kit::CoordinateSpan{kSpanDegrees, kSpanDegrees}}, true);
    // Set before the pin is added, so the map can already ask this object how to draw it.
    map->setDelegate(this);
    pin_ = std::make_shared<DisplayTitle>();
    if (pdvName_) pin_->setTitle(*pdvName_);
    if (!pdvStreet_.isEmpty()) pin_->setSubtitle(pdvStreet_);
    pin_->setCoordinate(centre);
    map->addAnnotation(pin_);
    map->show();
    mapView_ = map;
}

// The delegate is told first, then the parent controller is asked to dismiss; either may be
// absent.
void ZLocalViewController::giveUp() {
    if (auto* d = delegate_.get()) d->dismissView();
    if (auto* parent = parentViewController()) parent->dismissViewController(true);
}

void ZLocalViewController::changeTypeOfMap(kit::SegmentedControl* control) {
    // The control is created before the checks, so it can be tapped when no map was made; such a
    // tap ends here.
    if (!mapView_ || !control) return;
    // Nothing chosen shows the first kind.
    const auto segment = rows::at(kMapSegments, control->selectedSegmentIndex());
    mapView_->setMapType(segment ? segment->type : kMapSegments.front().type);
}

bool ZLocalViewController::checkNetwork() { return ZNetworkUtils::checkNetwork(); }

std::optional<kit::PinAnnotationView> ZLocalViewController::viewForAnnotation(kit::MapView*, kit::MapAnnotation*) {
    kit::PinAnnotationView pin;
    pin.pinColor = kit::PinAnnotationView::PinColor::Red;
    pin.canShowCallout = true;
    pin.animatesDrop = true;
    return pin;
}
