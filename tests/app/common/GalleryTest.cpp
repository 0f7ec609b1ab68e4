// A gallery of the shared widgets, saved as screenshots for review ($MIRVODA_SCREENSHOTS); the checks look
// at a few pixels that show each piece where it belongs.
#include "CommonTestSupport.h"

#include "SUP_MIRVOPDV_ADDRESS.h"
#include "app/common/CoolButton.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/CustomFooter.h"
#include "app/common/CustomHeader.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/GradientView.h"
#include "app/common/LoadingScreenViewController.h"
#include "app/common/MESegmentedControl.h"
#include "app/common/SearchBarCustomBackground.h"
#include "app/common/ShadowedTableView.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZCustoObjSelect.h"
#include "app/common/ZIndicatorCell.h"
#include "app/common/ZLabel.h"
#include "app/common/ZLocalViewController.h"
#include "app/common/ZPickerViewController.h"
#include "app/common/ZUIButton.h"
#include "app/network/ZNetworkUtils.h"
#include "foundation/Reachability.h"
#include "kit/controller/Animation.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/SearchBar.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>

namespace {

// The widget has no parent, so the caller owns it; each test holds it in a unique_ptr, and the
// children created under it are deleted with it.
QWidget* screen(const QString& title) {
    auto* w = new QWidget();
    w->setWindowTitle(title);
    w->resize(1024, 748);
    kit::LayerStyle::of(w)->setBackground(ZColorSelector::backgroundColorImage());
    return w;
}

// Handling one event can post others, such as layout and paint requests, so several rounds run
// before anything is measured or grabbed.
void settle(QWidget* w) {
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Compares channel by channel and ignores alpha. The tolerance leaves room for gradients and
// blended edges, so (246, 246, 246) matches (240, 250, 246) at the default of 8.
bool near(const QColor& a, const QColor& b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Reads a pixel given in the child's own coordinates from a picture of the root. The child must
// lie somewhere below root, and the picture must have one pixel per widget unit for the two to
// line up.
QColor at(const QImage& image, QWidget* root, QWidget* child, QPoint local) {
    return image.pixelColor(child->mapTo(root, local));
}

// Lays out the controls at fixed places, grabs the window once and compares single pixels with the
// colours the controls are meant to show. A moved or resized control needs its sample point looked
// at again.
TEST(Gallery, StylingSwitchesAndControls) {
    // Declared before root and so destroyed after it: it stays in force while the widgets are
    // being taken down.
    kit::Animation::Instant instant;
    std::unique_ptr<QWidget> root(screen(QStringLiteral("Widgets")));

    auto* title = new ZLabel(QRect(40, 20, 600, 40), true, root.get());
    title->setText(QStringLiteral("Estilo corporativo"));
    title->changeFontColor(ZColor::greenTervalon());
    title->changeFontSize(30);
    auto* text = new ZLabel(QRect(40, 70, 600, 30), root.get());
    text->setText(QStringLiteral("Etiqueta con la fuente y el color del texto"));

    ZUIButton* flat = ZColorSelector::createFlatButton(root.get());
    flat->setGeometry(40, 120, 200, 44);
    flat->setTitle(QStringLiteral("Aceptar"));
    // Same maker and same size as the button before it; only the highlight differs, so the two
    // pixel checks below tell the states apart.
    ZUIButton* pressed = ZColorSelector::createFlatButton(root.get());
    pressed->setGeometry(260, 120, 200, 44);
    pressed->setTitle(QStringLiteral("Pulsado"));
    pressed->setHighlighted(true);

    auto* off = new DCRoundSwitch(root.get());
    auto* on = new DCRoundSwitch(root.get());
    // Both switches get the same texts and tint and start off. Only one is turned on afterwards,
    // which leaves the state as the one difference between them.
    for (DCRoundSwitch* s : {off, on}) {
        s->setOn(false, true, false);
        s->setOnText(QStringLiteral("Si"));
        s->setOffText(QStringLiteral("No"));
        s->setOnTintColor(ZColorSelector::colorForTitles());
    }
    off->setGeometry(40, 190, 75, 30);
    on->setGeometry(140, 190, 75, 30);
    on->setOn(true);
    // Gets a position but no size, texts or tint, so the picture also shows the switch as it
    // comes.
    auto* plain = new DCRoundSwitch(root.get());
    plain->move(240, 191);

    auto* segments =
        new MESegmentedControl({QStringLiteral("Alertas"), QStringLiteral("Tareas"), QStringLiteral("Avisos")}, root.get());
    segments->setGeometry(40, 250, 300, 32);
    segments->setSelectedSegmentIndex(0);
    segments->setTintColor(ZColor::greenTervalon());
    // The number comes first, then the segment: 3 on the first one and 120 on the last, a badge
    // three digits wide.
    segments->setBadgeNumber(3, 0);
    segments->setBadgeNumber(120, 2);

    auto* search = new kit::SearchBar(root.get());
    search->setGeometry(40, 310, 600, 44);
    search->setPlaceholder(QStringLiteral("Buscar"));
    SearchBarCustomBackground::apply(search);

    auto* red = new CoolButton(root.get());
    red->setGeometry(40, 380, 160, 60);
    red->setTitle(QStringLiteral("Rojo"));
    auto* green = CoolButton::initWithGreen(root.get());
    green->setGeometry(220, 380, 160, 60);
    green->setTitle(QStringLiteral("Verde"));
    auto* gradient = new GradientView(QRect(420, 380, 200, 60), root.get());
    auto* footer = new CustomFooter(QRect(660, 380, 300, 20), root.get());
    // No check reads the footer; it is there for the picture, and root deletes it.
    Q_UNUSED(footer);

    // The grab must come after the events have run, or the samples could be taken from widgets not
    // yet laid out.
    settle(root.get());
    commontest::saveScreenshot(*root, QStringLiteral("common_widgets"));
    const QImage image = root->grab().toImage();
    // The point is close to the top left corner, to read the button's fill and not the letters of
    // its title.
    EXPECT_TRUE(near(at(image, root.get(), flat, QPoint(10, 5)), ZUIButton::defaultNormalColor()));
    EXPECT_TRUE(near(at(image, root.get(), pressed, QPoint(10, 5)), ZUIButton::defaultHighlightedColor()));
    // The on switch shows the tint on its left; the off one the light grey on its right.
    const QColor tintOnBackground = at(image, root.get(), on, QPoint(12, 15));
    // Asks for a clearly green hue, not an exact colour: green has to exceed blue by more than 60.
    EXPECT_GT(tintOnBackground.green(), tintOnBackground.blue() + 60);
    EXPECT_TRUE(near(at(image, root.get(), off, QPoint(62, 8)), QColor(246, 246, 246), 14));
    // The gradient is 60 high, so y = 1 and y = 58 sample it next to its two ends: white at the
    // top, grey at the bottom.
    EXPECT_TRUE(near(at(image, root.get(), gradient, QPoint(100, 1)), Qt::white, 4));
    EXPECT_TRUE(near(at(image, root.get(), gradient, QPoint(100, 58)), QColor(217, 217, 217), 6));
    EXPECT_FALSE(search->backgroundImage().isNull());
}

// A dashboard-like table: flat section headers, drawn cell backgrounds (standard, darker subtotal, last cell).
class ChromeTable : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    int numberOfSections(kit::TableView*) override { return 2; }
    int numberOfRowsInSection(kit::TableView*, int) override { return 3; }
    // Row 1 of each section is the darker subtotal and row 2 is the last cell. The picture
    // therefore holds the three looks in both sections.
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) override {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
        const int style = ip.row == 1 ? CustomCellBackground::kDarkStyle : CustomCellBackground::kDefaultStyle;
        auto* background = new CustomCellBackground(QRect(), style);
        background->setLastCell(ip.row == 2);
        cell->setBackgroundView(background);
        // The selected look is a second widget in the same style as the first, so a selected
        // subtotal still starts from the dark style.
        auto* selected = new CustomCellBackground(QRect(), style);
        selected->setSelected(true);
        cell->setSelectedBackgroundView(selected);
        // The number shown is the row plus one, and row 1 is the subtotal, so the brands read
        // "Marca 1" and "Marca 3".
        cell->textLabel()->setText(ip.row == 1 ? QStringLiteral("Subtotal") : QStringLiteral("Marca %1").arg(ip.row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("1.234,5"));
        return cell;
    }
    int heightForHeaderInSection(kit::TableView*, int) override { return 50; }
    QWidget* viewForHeaderInSection(kit::TableView*, int section) override {
        auto* header = new CustomFlatHeader();
        header->titleLabel()->setText(section == 0 ? QStringLiteral("Cerveza") : QStringLiteral("Otras bebidas"));
        return header;
    }
};

// Supplies rows only and has no delegate side, so the table that shows it sets its row height
// itself.
class IndicatorTable : public kit::TableViewDataSource {
public:
    int numberOfRowsInSection(kit::TableView*, int) override { return 3; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) override {
        auto* cell = new ZIndicatorCell(kit::TableViewCellStyle::Default, QStringLiteral("Indicator"));
        const QStringList texts{QStringLiteral("Alertas críticas"), QStringLiteral("Tareas"), QStringLiteral("Avisos")};
        // value() gives an empty text for an index past the end, where operator[] would not allow
        // it.
        cell->setText(texts.value(ip.row));
        // Gives 4, 5 and 120: two counts of one digit and one of three, to show the indicator at
        // both widths.
        cell->setCount(ip.row == 2 ? 120 : 4 + ip.row);
        return cell;
    }
};

// Puts table headers, drawn cells, boxes, shadows and the loading overlay in one window, then
// checks the flat header, the subtotal row and the shadows by pixel or by state.
TEST(Gallery, TableChromeAndOverlay) {
    kit::Animation::Instant instant;
    std::unique_ptr<QWidget> root(screen(QStringLiteral("Tablas")));

    // The title band: a box in the title colour under a title-styled label.
    auto* band = new QWidget(root.get());
    band->setGeometry(40, 20, 460, 36);
    kit::LayerStyle::of(band)->setBackgroundColor(ZColorSelector::colorForTitles());
    // A child of the band, so its geometry counts from the band's corner and covers it exactly.
    auto* headerTitle = new kit::Label(band);
    headerTitle->setGeometry(0, 0, 460, 36);
    TableUtils::tituloTab(headerTitle, kAppType);
    headerTitle->setText(QStringLiteral("Compras por marca"));

    ChromeTable chrome;
    auto* table = new kit::TableView(kit::TableViewStyle::Plain, root.get());
    table->setGeometry(40, 60, 460, 400);
    table->setDataSource(&chrome);
    table->setDelegate(&chrome);
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    // Comes after the source and the delegate are set, since the reload asks them for rows, cells
    // and headers.
    table->reloadData();

    // The labels that follow are children of this box, so their positions count from its corner
    // and not from the window's.
    kit::ImageView* box = TableUtils::recuadro(QRect(540, 20, 440, 120), root.get());
    auto* heading = new kit::Label(box);
    heading->setGeometry(0, 10, 440, 20);
    TableUtils::subtituloTab(heading);
    heading->setText(QStringLiteral("Mes actual"));
    auto* figure = new kit::Label(box);
    figure->setGeometry(0, 40, 420, 20);
    TableUtils::labelsTabForData(figure);
    figure->setText(QStringLiteral("12.345,6"));
    auto* label = new kit::Label(box);
    label->setGeometry(20, 40, 200, 20);
    TableUtils::labelsTab(label);
    label->setText(QStringLiteral("Hectolitros"));

    auto* drawn = new CustomHeader(QRect(540, 160, 440, 52), root.get());
    drawn->titleLabel()->setText(QStringLiteral("Cabecera dibujada"));

    IndicatorTable indicators;
    auto* shadowed = new ShadowedTableView(kit::TableViewStyle::Plain, root.get());
    shadowed->setGeometry(540, 240, 440, 200);
    // Three rows of 44 take 132 of the table's 200, so the content ends inside the view and there
    // is room for a shadow below the last row as well as above the first.
    shadowed->setRowHeight(44);
    shadowed->setDataSource(&indicators);
    shadowed->reloadData();

    LoadingScreenViewController loading;
    QWidget* overlay = loading.view();
    // Qt hides a widget when its parent changes, so show() has to follow.
    overlay->setParent(root.get());
    overlay->setGeometry(540, 470, 440, 240);
    overlay->show();

    settle(root.get());
    // Places the shadows again now that the table has its final size; the next round of events
    // lets that reach the screen before the grab.
    shadowed->layoutSubviews();
    QApplication::processEvents();
    commontest::saveScreenshot(*root, QStringLiteral("common_table_chrome"));
    const QImage image = root->grab().toImage();

    // Stops here if there is no header, because the next line dereferences it.
    ASSERT_NE(table->headerViewForSection(0), nullptr);
    EXPECT_TRUE(near(at(image, root.get(), table->headerViewForSection(0), QPoint(3, 3)), CustomFlatHeader::bandColor()));
    // The row's rectangle is in content coordinates; taking away the scroll offset turns it into
    // viewport coordinates, which mapTo() then carries to the window.
    const QRect subtotal = table->rectForRowAtIndexPath({0, 1}).translated(-table->contentOffset());
    const QColor darker = image.pixelColor(table->viewport()->mapTo(root.get(), subtotal.center()));
    // The subtotal row lies on the total rows' band.
    EXPECT_GE(darker.red(), ZColorSelector::totalRowBand().top.red());
    // The band is a gradient, so the pixel only has to fall between its two shades, and red alone
    // is compared.
    EXPECT_LE(darker.red(), ZColorSelector::totalRowBand().line.red());
    EXPECT_TRUE(shadowed->bottomShadow().has_value());
    EXPECT_TRUE(shadowed->topShadow().has_value());
}

TEST(Gallery, PickersAndSelectionList) {
    kit::Animation::Instant instant;
    std::unique_ptr<QWidget> root(screen(QStringLiteral("Selectores")));
    // A fixed date and time keep the picture the same from one run to the next.
    ZPickerViewController picker(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    picker.setDatePickerMode(ZPickerViewController::kModeDateAndTime);
    QWidget* pickerView = picker.view();
    pickerView->setParent(root.get());
    pickerView->setGeometry(40, 40, 320, 300);
    pickerView->show();

    ZCustoObjSelect objectives(
        {QStringLiteral("Presentar novedades"), QStringLiteral("Revisar condiciones"), QStringLiteral("Cobro pendiente")});
    QWidget* list = objectives.view();
    list->setParent(root.get());
    // Allows 45 for each of the three objectives; another objective needs the factor raised too.
    list->setGeometry(400, 40, 320, 3 * 45);
    list->show();
    objectives.tableView()->reloadData();

    settle(root.get());
    commontest::saveScreenshot(*root, QStringLiteral("common_pickers"));
    EXPECT_EQ(picker.picker()->datePickerMode(), kit::DatePicker::Mode::DateAndTime);
    EXPECT_EQ(objectives.tableView()->numberOfRowsInSection(0), 3);
}

// Gives the locator test a suite of its own: googletest does not let plain TEST cases and fixture
// cases share a suite name, and Gallery is already used by the plain ones.
class GalleryLocator : public commontest::PackageDatabases {};

TEST_F(GalleryLocator, MapOfAPointOfSale) {
    kit::Animation::Instant instant;
    // The row must be in the database before readStandardAddress() looks it up below, and its
    // BP_NUMBER must be the number passed there.
    deliver<SUP_MIRVOPDV_ADDRESS>(mirvo, 1, [](SUP_MIRVOPDV_ADDRESS& a) {
        a.setBP_NUMBER("0000100001");
        a.setADDRNUMBER("1");
        a.setSTANDARDADDRESS(std::string("X"));
        a.setSTREET(std::string("Calle de Alcalá 42"));
        a.setLATITUDE(mobile::Decimal::fromText("40.41897"));
        a.setLONGITUDE(mobile::Decimal::fromText("-3.69707"));
    });
    // Fixes the network state, so the result does not depend on the connection of the machine that
    // runs it.
    auto network = std::make_shared<foundation::Reachability>();
    network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
    ZNetworkUtils::setReachability(network);

    std::unique_ptr<QWidget> root(screen(QStringLiteral("Localizador")));
    ZLocalViewController locator(QStringLiteral("0000100001"), QStringLiteral("Cervecería La Esquina"),
                                 ZLocalViewController::readStandardAddress(QStringLiteral("0000100001")));
    QWidget* view = locator.view();
    view->setParent(root.get());
    view->setGeometry(40, 40, 705, 490);
    view->show();
    // The callout belongs to a selected pin, so the pin is selected before the events run and the
    // picture is taken.
    locator.mapView()->selectAnnotation(locator.pin().get());
    settle(root.get());
    commontest::saveScreenshot(*root, QStringLiteral("common_locator"));
    EXPECT_FALSE(locator.mapView()->calloutRect().isEmpty());
    // The object was installed through a static call and would outlive this test; clearing it
    // keeps the forced state from the tests that follow. A check that returns early, such as an
    // ASSERT, must not be put before this line.
    ZNetworkUtils::setReachability(nullptr);
}

}  // namespace
