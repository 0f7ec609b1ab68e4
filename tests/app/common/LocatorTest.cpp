// The map locator of a point of sale: which address it takes, exact coordinates (0 included), and what it
// shows without coordinates or without network.
#include "CommonTestSupport.h"

#include "SUP_MIRVOPDV_ADDRESS.h"
#include "app/common/ZLocalViewController.h"
#include "app/network/ZNetworkUtils.h"
#include "foundation/Reachability.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controls/SegmentedControl.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace {

// Counts the calls, so a test can tell one dismissal from none and from two.
struct Dismissals : ZLocalViewControllerDelegate {
    void dismissView() override { ++count; }
    int count = 0;
};

// Each test starts with fresh databases, no alerts and a network that reports Wi-Fi. Tests add
// their rows with address() and read the outcome through alerts() and a Dismissals.
class Locator : public commontest::PackageDatabases {
protected:
    void SetUp() override {
        commontest::PackageDatabases::SetUp();
        kit::AlertTestHook::reset();
        network = std::make_shared<foundation::Reachability>();
        // The override keeps the result independent of the machine's own connection. A test goes
        // offline by changing it on this same object, which ZNetworkUtils already holds.
        network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network);
    }
    void TearDown() override {
        // Pending events run before the reset, so that an alert still on its way is cleared here
        // and does not turn up in the next test.
        kit::AlertTestHook::processEvents();
        kit::AlertTestHook::reset();
        ZNetworkUtils::setReachability(nullptr);
        commontest::PackageDatabases::TearDown();
    }

    // Stores one address row, its key doubling as the address number. A null or nullopt argument
    // leaves its column unset, which is not the same as an empty mark or a "0" coordinate.
    void address(std::int64_t key, const char* pdv, const char* standard, const char* street, std::optional<const char*> lat,
                 std::optional<const char*> lon) {
        deliver<SUP_MIRVOPDV_ADDRESS>(mirvo, key, [&](SUP_MIRVOPDV_ADDRESS& a) {
            a.setBP_NUMBER(pdv);
            a.setADDRNUMBER(std::to_string(key));
            if (standard) a.setSTANDARDADDRESS(std::string(standard));
            if (street) a.setSTREET(std::string(street));
            // The coordinate goes from text to decimal without passing through a double, so
            // toString() can later be compared digit by digit.
            if (lat) a.setLATITUDE(mobile::Decimal::fromText(*lat));
            if (lon) a.setLONGITUDE(mobile::Decimal::fromText(*lon));
        });
    }

    // The titles and messages of the alerts shown so far, then answers them.
    QStringList alerts() {
        kit::AlertTestHook::processEvents();
        QStringList out;
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) {
            // Title and message share one string, so comparing the list with a single entry checks
            // both texts and that no second alert appeared.
            out << a.title() + QStringLiteral(" / ") + a.message();
            kit::AlertTestHook::tap(a, 0);
        }
        // Whatever the taps set off runs before the caller goes on to its next check.
        kit::AlertTestHook::processEvents();
        return out;
    }

    std::shared_ptr<foundation::Reachability> network;
    kit::Animation::Instant instant;
};

// Rows 1 and 3 carry the mark and row 3 wins. Row 2 has an empty mark and row 4 belongs to another
// point of sale, so neither may be chosen.
TEST_F(Locator, TheLastStandardAddressWinsWithItsExactCoordinates) {
    address(1, "0000100001", "X", "Calle Mayor 1", "40.41677512", "-3.70379012");
    address(2, "0000100001", "", "Calle Falsa 2", "1.5", "1.5");
    address(3, "0000100001", "X", "Gran Vía 28", "40.42012345", "-3.70567891");
    address(4, "0000100002", "X", "Otra", "10", "10");

    ZLocalViewController locator(QStringLiteral("0000100001"), QStringLiteral("Bar Pepe"),
                                 ZLocalViewController::readStandardAddress(QStringLiteral("0000100001")));
    EXPECT_EQ(locator.pdvStreet(), "Gran Vía 28");
    // Asserted, not expected: the next lines dereference both optionals.
    ASSERT_TRUE(locator.lat() && locator.longi());
    EXPECT_EQ(locator.lat()->toString(), "40.42012345");
    EXPECT_EQ(locator.longi()->toString(), "-3.70567891");

    Dismissals dismissals;
    // The delegate has to be set before view(), because a dismissal for missing data has already
    // been counted when view() returns.
    locator.setDelegate(&dismissals);
    locator.view();
    ASSERT_NE(locator.mapView(), nullptr);
    EXPECT_EQ(dismissals.count, 0);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(locator.title(), "Localizador");
    EXPECT_EQ(locator.preferredContentSize(), QSize(705, 490));
    // Eight decimals survive: a 32-bit float would move the pin by metres.
    EXPECT_DOUBLE_EQ(locator.mapView()->centerCoordinate().latitude, 40.42012345);
    EXPECT_DOUBLE_EQ(locator.pin()->coordinate().longitude, -3.70567891);
    EXPECT_EQ(locator.pin()->title(), "Bar Pepe");
    EXPECT_EQ(locator.pin()->subtitle(), "Gran Vía 28");
    EXPECT_TRUE(locator.viewForAnnotation(locator.mapView(), locator.pin().get())->canShowCallout);

    struct Case {
        int segment;
        kit::MapView::MapType type;
    };
    // Standard comes last, so it must be set back from Satellite; a map type that never changed
    // could not pass all three.
    for (const auto& c : {Case{1, kit::MapView::MapType::Hybrid}, Case{2, kit::MapView::MapType::Satellite},
                          Case{0, kit::MapView::MapType::Standard}}) {
        locator.typeControl()->setSelectedSegmentIndex(c.segment);
        locator.changeTypeOfMap(locator.typeControl());
        EXPECT_EQ(locator.mapView()->mapType(), c.type) << c.segment;
    }
}

TEST_F(Locator, ZeroIsACoordinateOnlyAnAbsentOneIsMissing) {
    struct Case {
        std::optional<const char*> lat, lon;
        bool map;
    };
    const Case cases[] = {
        {"0", "-3.7", true},  // on the equator
        {"40.4", "0", true},  // on the prime meridian
        {std::nullopt, "-3.7", false},
        {"40.4", std::nullopt, false},
    };
    std::int64_t key = 10;
    for (const auto& c : cases) {
        // Each case gets its own point of sale, "0000210" to "0000213", so no case can read the
        // row of an earlier one.
        const std::string pdv = "00002" + std::to_string(key);
        address(key++, pdv.c_str(), "X", nullptr, c.lat, c.lon);
        Dismissals dismissals;
        ZLocalViewController locator(QString::fromStdString(pdv), std::nullopt,
                                     ZLocalViewController::readStandardAddress(QString::fromStdString(pdv)));
        locator.setDelegate(&dismissals);
        locator.view();
        EXPECT_EQ(locator.mapView() != nullptr, c.map) << pdv;
        // Read before alerts() taps anything: the dismissal does not wait for the alert to be
        // answered.
        EXPECT_EQ(dismissals.count, c.map ? 0 : 1) << pdv;
        if (c.map) {
            EXPECT_EQ(locator.pin()->title(), QString());  // no name, no title
            EXPECT_EQ(locator.pin()->subtitle(), QString());
            EXPECT_TRUE(alerts().isEmpty());
        } else {
            EXPECT_EQ(alerts(), QStringList{"Error en los datos / No existen los datos relativos a la localicación"});
        }
        // The type control exists whether or not the map was built.
        EXPECT_NE(locator.typeControl(), nullptr);
    }
}

// The row has a street and coordinates but no mark, so it does not count as an address. With the
// network down too, the missing data is what gets reported, not the connection.
TEST_F(Locator, NoStandardAddressIsMissingDataEvenOffline) {
    address(20, "0000300001", nullptr, "Sin marcar", "40", "-3");
    network->setOverride(foundation::NetworkStatus::NotReachable);
    Dismissals dismissals;
    ZLocalViewController locator(QStringLiteral("0000300001"), QStringLiteral("Bar"),
                                 ZLocalViewController::readStandardAddress(QStringLiteral("0000300001")));
    locator.setDelegate(&dismissals);
    EXPECT_EQ(locator.pdvStreet(), QString());
    locator.view();
    EXPECT_EQ(alerts(), QStringList{"Error en los datos / No existen los datos relativos a la localicación"});
    EXPECT_EQ(dismissals.count, 1);
}

TEST_F(Locator, OfflineShowsTheConnectionError) {
    // A complete address, so that only the network can stop the map.
    address(30, "0000400001", "X", "Calle", "40.1", "-3.1");
    network->setOverride(foundation::NetworkStatus::NotReachable);
    Dismissals dismissals;
    ZLocalViewController locator(QStringLiteral("0000400001"), QStringLiteral("Bar"),
                                 ZLocalViewController::readStandardAddress(QStringLiteral("0000400001")));
    locator.setDelegate(&dismissals);
    locator.view();
    EXPECT_EQ(locator.mapView(), nullptr);
    EXPECT_EQ(alerts(), QStringList{"Error / No dispone de conexión a internet"});
    EXPECT_EQ(dismissals.count, 1);
    bool label = false;
    // The alert has been answered by now; the message must also stay in a label somewhere below
    // the view.
    for (auto* l : locator.view()->findChildren<kit::Label*>())
        label = label || l->text() == ZLocalViewController::kLocConnectionError;
    EXPECT_TRUE(label);
}

}  // namespace
