// Screens assembled from the kit and saved with QWidget::grab into $MIRVODA_SCREENSHOTS for review; the
// checks look at a few pixels that show each piece where it belongs.
#include "KitTestSupport.h"

#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/table/TableViewController.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>

namespace {

// Assembles whole screens from the kit in one window, saves a picture of each and checks a few
// pixels and frames. ListScreen turns sections of plain strings into table rows, and clientList,
// menu and settings fill it with sample data. The Screenshots fixture holds the window: a test
// installs a root controller, directly or through shell(), puts what it needs on top and calls
// save(), which returns the image for the pixel checks. The last test stands apart from the
// fixture and renders a bare widget with a translucent bar into a pixmap.
struct Section {
    QString header;
    QStringList rows;
    QString footer;
};

// A list screen: sections of rows with a detail text and an accessory.
class ListScreen : public kit::TableViewController {
public:
    ListScreen(QString title, QList<Section> sections, kit::TableViewStyle style,
               kit::TableViewCellStyle cellStyle = kit::TableViewCellStyle::Default,
               kit::TableViewCellAccessoryType accessory = kit::TableViewCellAccessoryType::DisclosureIndicator)
        : kit::TableViewController(style), sections_(std::move(sections)), cellStyle_(cellStyle), accessory_(accessory) {
        setTitle(title);
    }
    // Looked up by row number alone, so sections share it: in settings() row 1 of both sections
    // shows "2480". A row past the end of the list gets an empty text.
    QStringList details;

    int numberOfSections(kit::TableView*) override { return int(sections_.size()); }
    int numberOfRowsInSection(kit::TableView*, int s) override { return int(sections_[s].rows.size()); }
    QString titleForHeaderInSection(kit::TableView*, int s) override { return sections_[s].header; }
    QString titleForFooterInSection(kit::TableView*, int s) override { return sections_[s].footer; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) override {
        // A null result means there is no cell to reuse, and a new one is made. The style is fixed
        // at that moment, while text, detail and accessory are written again for each row, since a
        // reused cell may still hold those of another row.
        auto* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell) cell = new kit::TableViewCell(cellStyle_, QStringLiteral("Cell"));
        cell->textLabel()->setText(sections_[ip.section].rows[ip.row]);
        cell->detailTextLabel()->setText(details.value(ip.row));
        // With the accessory None, row 1 of each section carries a checkmark instead, so
        // settings() marks "Puerto" and "Pendientes". Any other accessory goes to the rows
        // unchanged.
        cell->setAccessoryType(ip.row == 1 && accessory_ == kit::TableViewCellAccessoryType::None
                                   ? kit::TableViewCellAccessoryType::Checkmark
                                   : accessory_);
        return cell;
    }

private:
    QList<Section> sections_;
    kit::TableViewCellStyle cellStyle_;
    kit::TableViewCellAccessoryType accessory_;
};

const QStringList kClients = {"Bar Sol",         "Bodega La Parra", "Café Central", "Cervecería Norte",
                              "El Rincón",       "Hotel Mirador",   "La Taberna",   "Mesón del Puerto",
                              "Restaurante Sur", "Taberna Vieja",   "Terraza Azul", "Venta del Camino"};

ListScreen* clientList() {
    auto* list = new ListScreen(QStringLiteral("Mis Clientes"),
                                {{"B", {"Bar Sol", "Bodega La Parra"}, {}},
                                 {"C", {"Café Central", "Cervecería Norte"}, {}},
                                 {"E", {"El Rincón"}, {}},
                                 {"H", {"Hotel Mirador"}, {}},
                                 {"L", {"La Taberna"}, {}},
                                 {"M", {"Mesón del Puerto"}, {}},
                                 {"R", {"Restaurante Sur"}, {}},
                                 {"T", {"Taberna Vieja", "Terraza Azul"}, {}}},
                                kit::TableViewStyle::Plain, kit::TableViewCellStyle::Subtitle);
    list->details = {"Calle Mayor 1, Madrid", "Avenida del Puerto 12, Valencia"};
    return list;
}

// No cell style or accessory is passed, so the constructor's defaults apply: Default cells with a
// disclosure indicator.
ListScreen* menu() {
    return new ListScreen(QStringLiteral("Menú"),
                          {{{}, {"Mis Clientes", "Mi Agenda", "Mis Distribuidores", "Mis Acciones", "WorkFlow"}, {}}},
                          kit::TableViewStyle::Plain);
}

ListScreen* settings(const QString& title) {
    auto* s =
        new ListScreen(title,
                       {{"Conexión", {"Servidor", "Puerto", "Granja"}, "Datos del servidor de sincronización"},
                        {"Sincronización", {"Última sincronización", "Pendientes"}, {}}},
                       kit::TableViewStyle::Grouped, kit::TableViewCellStyle::Value1, kit::TableViewCellAccessoryType::None);
    s->details = {"mirvoda.example", "2480", "0"};
    return s;
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setRootViewController(nullptr);
        window_.show();
    }
    // The split view of the shell: menu on the left, a home screen on the right.
    kit::SplitViewController* shell() {
        auto* split = new kit::SplitViewController;
        auto* home = new ListScreen(QStringLiteral("Inicio"),
                                    {{"Alertas", {"Visita pendiente", "Pedido sin confirmar", "Encuesta abierta"}, {}}},
                                    kit::TableViewStyle::Grouped, kit::TableViewCellStyle::Subtitle);
        home->details = {"Bar Sol · vence hoy", "Café Central · 2 días", "Hotel Mirador"};
        // The order gives the sides: the menu is left, the home screen right. Popover casts the
        // detail controller to NavigationController without a check, so the second entry has to
        // stay wrapped in one.
        split->setViewControllers({new kit::NavigationController(menu()), new kit::NavigationController(home)});
        window_.setRootViewController(split);
        return split;
    }
    QImage save(const QString& name) {
        kittest::flush();
        kittest::saveScreenshot(&window_, name);
        // The returned image comes from a grab of its own, so the checks do not depend on a file
        // having been written. Tests index it with window coordinates, which holds while one
        // logical pixel is one image pixel.
        return window_.grab().toImage();
    }
    // Blue must beat red by more than 30 and exceed 100. White fails, as 255 is not above 285, and
    // so does the divider's (40, 40, 40), so neither a blank area nor the divider passes for a
    // bar.
    static bool isBarTint(QRgb c) {
        const QColor color(c);
        return color.blue() > color.red() + 30 && color.blue() > 100;
    }

    // Declared before the window, so it is built first and destroyed after it. Tests that present
    // with animated true look at the finished screen straight away, and it must be alive while
    // they do.
    kit::Animation::Instant instant_;
    kit::Window window_;
};

TEST_F(Screenshots, NavigationStack) {
    auto* nav = new kit::NavigationController(menu());
    window_.setRootViewController(nav);
    auto* list = clientList();
    list->navigationItem()->setRightBarButtonItem(
        new kit::BarButtonItem(QStringLiteral(" Filtros: 12 PdVs"), kit::BarButtonItem::Style::Bordered));
    // The menu is already the root, so the pushed list has a screen to go back to, and the back
    // button takes that screen's title, "Menú".
    nav->pushViewController(list, false);
    // Section 1, row 0 is "Café Central", the first row under "C".
    list->tableView()->selectRowAtIndexPath(kit::IndexPath{1, 0}, false, kit::TableViewScrollPosition::None);
    const QImage image = save(QStringLiteral("navigation-stack"));
    // Text over the selection turns white.
    kit::TableViewCell* selected = list->tableView()->cellForRowAtIndexPath(kit::IndexPath{1, 0});
    // The label's corner is mapped to the window because the image covers the whole window. The
    // scan starts 2 pixels in and covers 80 columns over the label's full height.
    const QPoint text = selected->textLabel()->mapTo(&window_, QPoint(2, 0));
    // Counts pixels with a lightness under 40 of 255. Black text would leave many near 0, white
    // text none, and the lighter greys of smoothed edges stay out of the count.
    int dark = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < selected->textLabel()->height(); ++y)
            if (QColor(image.pixel(text.x() + x, text.y() + y)).lightness() < 40) ++dark;
    EXPECT_EQ(dark, 0);
    EXPECT_TRUE(isBarTint(image.pixel(512, 20 + 40)));
    EXPECT_EQ(nav->navigationBar()->backButton()->text(), "Menú");
}

TEST_F(Screenshots, SplitView) {
    shell();
    const QImage image = save(QStringLiteral("split-view"));
    EXPECT_EQ(QColor(image.pixel(320, 400)), QColor(40, 40, 40));  // the divider
    // One sample on each side of the divider at x = 320, so both panes must draw a bar of their
    // own.
    EXPECT_TRUE(isBarTint(image.pixel(160, 40)));
    EXPECT_TRUE(isBarTint(image.pixel(700, 40)));
}

TEST_F(Screenshots, FormSheet) {
    kit::SplitViewController* split = shell();
    auto* form = new kit::NavigationController(settings(QStringLiteral("Soporte")));
    form->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    split->presentViewController(form, true);
    const QImage image = save(QStringLiteral("form-sheet"));
    // This point lies outside the sheet, near the lower left of the window. Undimmed white would
    // have a lightness of 255, well over the limit of 200.
    const QColor dimmed(image.pixel(100, 700));
    EXPECT_LT(dimmed.lightness(), 200);                      // the screen under the sheet is dimmed
    EXPECT_TRUE(isBarTint(image.pixel(300, 20 + 64 + 20)));  // the sheet's own bar
}

TEST_F(Screenshots, Popover) {
    kit::SplitViewController* split = shell();
    auto* detail = static_cast<kit::NavigationController*>(split->detailViewController());
    auto* item = new kit::BarButtonItem(QStringLiteral("Historial"), kit::BarButtonItem::Style::Bordered);
    // The item has to be in the bar before the popover is presented, since the popover takes its
    // place from it.
    detail->topViewController()->navigationItem()->setRightBarButtonItem(item);
    auto* content = new kit::NavigationController(
        new ListScreen(QStringLiteral("Historial"), {{{}, {"Inicio", "Mi Agenda", "Bar Sol"}, {}}}, kit::TableViewStyle::Plain));
    // The size is set on the list inside, not on the navigation controller. Three rows of 44 make
    // 132, and the controller's view adds 44 for its bar, which gives the 320 by 176 checked
    // below.
    content->topViewController()->setPreferredContentSize(QSize(320, 3 * 44));
    kit::PopoverController popover(content);
    popover.presentPopoverFromBarButtonItem(item, kit::PopoverController::ArrowDirection::Up, true);
    // An assertion that ends the test, because the arrow direction and frame below mean something
    // only for a popover on screen.
    ASSERT_TRUE(popover.isPopoverVisible());
    EXPECT_EQ(popover.popoverArrowDirection(), kit::PopoverController::ArrowDirection::Up);
    const QRect frame = popover.popoverFrame();
    // The button sits at the right end of the detail bar, so a popover anchored to it must reach
    // far to the right.
    EXPECT_GT(frame.right(), 900);
    EXPECT_EQ(content->view()->size(), QSize(320, 3 * 44 + 44));
    save(QStringLiteral("popover"));
}

TEST_F(Screenshots, Alert) {
    shell();
    kit::AlertView alert(QStringLiteral("Sincronización"),
                         QStringLiteral("Hay operaciones pendientes de enviar. ¿Desea sincronizar ahora?"), nullptr,
                         QStringLiteral("No"), {QStringLiteral("Si")});
    alert.show();
    const QImage image = save(QStringLiteral("alert"));
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_GT(QColor(image.pixel(512, 20 + 374)).lightness(), 230);  // the box, centred
    // Closes the alert while the local object still exists. The empty list afterwards shows that
    // no alert is left open for the next test.
    kit::AlertTestHook::tap(alert, 0);
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

TEST_F(Screenshots, GroupedTable) {
    auto* screen = settings(QStringLiteral("Ajustes"));
    window_.setRootViewController(new kit::NavigationController(screen));
    const QImage image = save(QStringLiteral("grouped-table"));
    EXPECT_EQ(QColor(image.pixel(20, 300)), QColor(235, 235, 241));  // grouped background at the margin
    // The row's rectangle is in table coordinates. Adding 20 and 44 to its y moves it down to
    // where the table starts in the window, and at the centre the sample falls between the title
    // and the detail text.
    const QRect row = screen->tableView()->rectForRowAtIndexPath(kit::IndexPath{0, 1});
    EXPECT_EQ(QColor(image.pixel(row.center().x(), 20 + 44 + row.center().y())).name(), QColor(Qt::white).name());
}

}  // namespace

namespace {

// A translucent bar drawn over a screen whose pixels a previous screen left behind (red here): what shows
// through it is the screen under it, not the leftovers.
TEST(TranslucentBar, ShowsTheScreenUnderItNotWhatWasDrawnThereBefore) {
    // A plain white widget stands in for the screen, so the colour expected through the bar can be
    // worked out.
    QWidget screen;
    screen.resize(400, 100);
    screen.setAutoFillBackground(true);
    QPalette palette = screen.palette();
    palette.setColor(QPalette::Window, Qt::white);
    screen.setPalette(palette);
    auto* bar = new kit::NavigationBar(&screen);
    bar->setGeometry(0, 0, 400, kit::NavigationBar::kHeight);
    // The alpha is int(178.5) = 178, about 0.7. Plain blending over white gives roughly (166, 207,
    // 77), over red (166, 130, 0).
    bar->setTintColor(QColor(127, 186, 0, int(0.7 * 255)));
    screen.show();
    kittest::flush();
    QPixmap leftovers(screen.size());
    // Red plays the leftovers: render() paints into this pixmap without its being cleared first,
    // so red would show through the bar if the screen under it were not painted.
    leftovers.fill(Qt::red);
    screen.render(&leftovers);
    const QColor under(leftovers.toImage().pixel(10, kit::NavigationBar::kHeight / 2));
    // Red below green separates the two cases: 166 < 207 over white, but 166 > 130 over red. The
    // blue check agrees, since the tint has no blue and what there is must come from the white, 77
    // against 0.
    EXPECT_LT(under.red(), under.green()) << under.name().toStdString();
    EXPECT_GT(under.blue(), 40) << "white shows through the tint: " << under.name().toStdString();
}

}  // namespace
