// The corporate styling, the table chrome, the badged segmented control and the value pickers.
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "models/SUP_TSTCTSTCDB.h"
#include "support/PackageDb.h"

#include "CommonTestSupport.h"
#include "app/common/AppNotifications.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/CustomHeader.h"
#include "app/common/MESegmentedControl.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZCustoObjSelect.h"
#include "app/common/ZCustoSelect.h"
#include "app/common/ZLabel.h"
#include "app/common/ZPickerViewController.h"
#include "app/common/ZUIButton.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controls/BadgeView.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/DatabaseScope.h"
#include "support/StatementCount.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTimeZone>

namespace {

// The image is cleared first because a new QImage holds undefined pixels. Without that, two
// renderings of equal widgets could differ where the widget paints nothing, and the whole-image
// comparisons below would be unreliable.
QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image);
    return image;
}

// The edition is passed by name to check both looks in one run: JOQ has green titles and black
// text, while QELT uses one green for both.
TEST(CorporateStyle, ColoursAndFontsByEdition) {
    const QColor joqTitle = ZColorSelector::colorForTitles("JOQ");
    EXPECT_EQ(joqTitle, QColor(72, 106, 0));
    EXPECT_EQ(ZColorSelector::colorForTitles("QELT"), QColor(32, 85, 39));
    EXPECT_EQ(ZColorSelector::colorForText("JOQ"), QColor(Qt::black));
    EXPECT_EQ(ZColorSelector::colorForText("QELT"), QColor(32, 85, 39));
    // Neither call names an edition, so this holds for whichever edition is the default.
    EXPECT_EQ(ZColor::greenTervalon(), ZColorSelector::colorForTitles());

    EXPECT_EQ(ZColorSelector::fontForTextWithSize(30, "JOQ").pixelSize(), 30);
    const QFont corporate = ZColorSelector::fontForTextWithSize(18, "QELT");
    // The font keeps the corporate name even though another face is drawn, so code that compares
    // family() still sees the corporate one.
    EXPECT_EQ(corporate.family(), ZColorSelector::kCorporateFontFamily);
    EXPECT_EQ(corporate.pixelSize(), 18);
    // The typeface is not shipped: the free stand-in draws under its name.
    EXPECT_EQ(QFontInfo(corporate).family(), ZColorSelector::kCorporateFontFallback);

    for (const char* edition : {"JOQ", "QELT"}) {
        const QBrush main = ZColorSelector::backgroundColorImage(edition);
        const QBrush detail = ZColorSelector::backgroundDetailColorImage(edition);
        EXPECT_FALSE(main.textureImage().isNull()) << edition;
        EXPECT_FALSE(detail.textureImage().isNull()) << edition;
    }
}

// The first half checks the defaults (18 pixels, black, no shadow) and that size and colour can be
// changed independently. The second half checks the shadow by what is painted.
TEST(CorporateStyle, LabelFontSizeShadowAndColour) {
    ZLabel plain(QRect(0, 0, 200, 40));
    EXPECT_EQ(plain.font().pixelSize(), 18);
    EXPECT_EQ(plain.textColor(), QColor(Qt::black));
    EXPECT_FALSE(plain.shadow());
    plain.changeFontColor(QColor(10, 20, 30));
    plain.changeFontSize(30);
    EXPECT_EQ(plain.font().pixelSize(), 30);
    EXPECT_EQ(plain.textColor(), QColor(10, 20, 30));

    ZLabel shadowed(QRect(0, 0, 200, 40), true);
    EXPECT_TRUE(shadowed.shadow());
    ZLabel again(QRect(0, 0, 200, 40), false);
    // Both labels get the same text and colour, so the shadow is the only difference between them.
    for (ZLabel* l : {&shadowed, &again}) {
        l->setText(QStringLiteral("Localizador"));
        l->changeFontColor(Qt::white);
    }
    // White text on white: only the shadowed label leaves grey pixels.
    const auto greyPixels = [](ZLabel& label) {
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // DrawChildren alone leaves out the widget's own background, so the white fill stays
        // behind the text.
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Counts pixels clearly darker than white. The limit of 240, below 255, ignores faint
        // differences, so plain white text gives exactly 0.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).value() < 240) ++n;
        return n;
    };
    EXPECT_GT(greyPixels(shadowed), 20);
    EXPECT_EQ(greyPixels(again), 0);
}

// The background follows the highlighted state and the title follows the enabled state, so the two
// are checked one after the other.
TEST(CorporateStyle, FlatButtonColours) {
    // The factory returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<ZUIButton> flat(ZColorSelector::createFlatButton());
    EXPECT_EQ(flat->currentBackgroundColor(), ZUIButton::defaultNormalColor());
    EXPECT_EQ(flat->titleColorForState(kit::ControlState::Normal), QColor(Qt::white));
    EXPECT_EQ(flat->titleColorForState(kit::ControlState::Highlighted), QColor(Qt::white));
    flat->setHighlighted(true);
    EXPECT_EQ(flat->currentBackgroundColor(), ZUIButton::defaultHighlightedColor());
    // Disabled, its title greys out, and comes back white once enabled again.
    flat->setHighlighted(false);
    // The highlight is taken off first, so that only the disabled state acts on the title colour.
    flat->setEnabled(false);
    EXPECT_EQ(flat->titleLabel()->textColor(), ZUIButton::kDisabledTitleColor);
    flat->setEnabled(true);
    EXPECT_EQ(flat->titleLabel()->textColor(), QColor(Qt::white));

    // A colour set before the first change stays; the other one takes its default.
    ZUIButton red;
    // A button has no background colour until its first change of state.
    EXPECT_FALSE(red.currentBackgroundColor().isValid());
    red.setNormalColor(Qt::red);
    // Even a call that leaves the state as it was counts as the first change: it applies the red
    // set before it and fills in the default highlighted colour.
    red.setHighlighted(false);
    EXPECT_EQ(red.currentBackgroundColor(), QColor(Qt::red));
    red.setHighlighted(true);
    EXPECT_EQ(red.currentBackgroundColor(), ZUIButton::defaultHighlightedColor());
    red.setHighlighted(false);
    EXPECT_EQ(red.currentBackgroundColor(), QColor(Qt::red));
}

// Styles 0, 1, 2 and 4 share one look, and style 3 is the total row. Selecting a cell moves its
// colours one step along: the old bottom colour becomes the top and the line colour becomes the
// bottom. For style 2 that turns white to 230 into 230 to 208.
TEST(TableChrome, CellBackgroundBandsByStyle) {
    struct Case {
        int style;
        bool selected, last;
        // The colours expected near the top, near the bottom and on the bottom line itself.
        QColor top, bottomInside, line;
    };
    const QColor white(255, 255, 255), g230(230, 230, 230), g208(208, 208, 208);
    const ZColorSelector::Band total = ZColorSelector::totalRowBand();
    const Case cases[] = {
        {0, false, false, white, g230, g208},
        {1, false, false, white, g230, g208},
        {2, false, false, white, g230, g208},
        {4, false, false, white, g230, g208},
        {3, false, false, total.top, total.bottom, total.line},
        {2, true, false, g230, g208, g208},
        {3, true, true, total.bottom, total.line, total.line},
    };
    for (const auto& c : cases) {
        CustomCellBackground view(QRect(0, 0, 100, 45), c.style);
        view.setSelected(c.selected);
        view.setLastCell(c.last);
        const QImage image = render(view);
        // The gradient runs from the first colour at the top to the second at the bottom.
        const QColor nearTop = image.pixelColor(50, 2);
        const QColor nearBottom = image.pixelColor(50, 42);
        EXPECT_NEAR(nearTop.red(), c.top.red(), 6) << c.style;
        EXPECT_NEAR(nearBottom.red(), c.bottomInside.red(), 6) << c.style;
        // The separator (or, for the last cell, the gradient's end) on the bottom line.
        const QColor bottom = image.pixelColor(50, 44);
        // An ordinary cell ends in a separator of one exact colour. The last cell has no
        // separator, so the gradient reaches the bottom line and is compared with a tolerance of
        // 3.
        if (!c.last)
            EXPECT_EQ(bottom, c.line) << c.style;
        else
            EXPECT_NEAR(bottom.red(), c.bottomInside.red(), 3) << c.style;
    }
}

// Only the shared white is recorded as white. A white built from its components is recorded as
// black, as green is, so equal-looking colours can give different results here.
TEST(TableChrome, CellBackgroundBorderColourIsRecordedOnly) {
    std::unique_ptr<CustomCellBackground> shared(CustomCellBackground::withBorderColor(ZColor::sharedWhiteColor()));
    const QColor componentsWhite(255, 255, 255);
    std::unique_ptr<CustomCellBackground> other(CustomCellBackground::withBorderColor(componentsWhite));
    std::unique_ptr<CustomCellBackground> green(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    EXPECT_EQ(shared->borderColor(), QColor(Qt::white));
    EXPECT_EQ(other->borderColor(), QColor(Qt::black));
    EXPECT_EQ(green->borderColor(), QColor(Qt::black));
    EXPECT_EQ(green->style(), 2);
    CustomCellBackground plain;
    // The same size for all four, since images of different sizes never compare equal.
    for (auto* v : {shared.get(), other.get(), green.get(), &plain}) v->setGeometry(0, 0, 60, 30);
    // Equal images show that the recorded border colour has no effect on the painting.
    EXPECT_EQ(render(*shared), render(plain));
    EXPECT_EQ(render(*green), render(plain));
}

// Both headers switch from a narrow to a wide margin at a certain width, so the cases sit on
// either side of each limit.
TEST(TableChrome, HeaderMargins) {
    struct Case {
        int width;
        int margin;
    };
    // Up to 320 wide the margin is 10, and from 321 it is 25. The title takes what is left: 300 at
    // width 320, 271 at width 321.
    for (const auto& c : {Case{320, 10}, Case{321, 25}, Case{700, 25}, Case{100, 10}}) {
        CustomFlatHeader header(QRect(0, 0, c.width, 50));
        EXPECT_EQ(header.titleLabel()->geometry(), QRect(c.margin, 6, c.width - 2 * c.margin, 40)) << c.width;
    }
    CustomFlatHeader header(QRect(0, 0, 400, 50));
    EXPECT_EQ(header.titleLabel()->font().pixelSize(), 21);
    EXPECT_TRUE(header.titleLabel()->font().bold());
    // The point (2, 2) lies outside the title, whose rectangle starts at (25, 6), so it shows the
    // band itself.
    EXPECT_EQ(render(header).pixelColor(2, 2), CustomFlatHeader::bandColor());

    struct DrawnCase {
        kit::InterfaceOrientation orientation;
        int width;
        int margin;
    };
    // This header's limit depends on the orientation: the wide margin of 45 starts at 321 in
    // landscape and at 350 in portrait.
    const DrawnCase drawn[] = {
        {kit::InterfaceOrientation::LandscapeLeft, 320, 10},
        {kit::InterfaceOrientation::LandscapeLeft, 321, 45},
        {kit::InterfaceOrientation::Portrait, 349, 10},
        {kit::InterfaceOrientation::Portrait, 350, 45},
    };
    for (const auto& c : drawn) {
        // Set before the header is built, because the margin depends on the orientation of the
        // status bar.
        kit::Window::setStatusBarOrientation(c.orientation);
        CustomHeader h(QRect(0, 0, c.width, 50));
        EXPECT_EQ(h.margin(), c.margin) << c.width;
        // At width 350 in portrait the box starts at 45 and is 350 - 90 = 260 wide.
        EXPECT_EQ(h.coloredBoxRect(), QRectF(c.margin, 6, c.width - 2 * c.margin, 40));
    }
    // The orientation is static state and the last case leaves it in portrait, so it is set to
    // landscape for the tests that follow.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeLeft);
}

TEST(TableChrome, DashboardLabelStyles) {
    kit::Label joq, qelt, sub, data, emph;
    TableUtils::tituloTab(&joq, "JOQ");
    TableUtils::tituloTab(&qelt, "QELT");
    // An unset colour and a fully transparent one both count as having no shadow.
    EXPECT_FALSE(joq.shadowColor().isValid() && joq.shadowColor().alpha() > 0);
    EXPECT_EQ(qelt.shadowColor(), QColor(Qt::black));
    for (kit::Label* l : {&joq, &qelt}) {
        EXPECT_EQ(l->textAlignment(), Qt::AlignHCenter);
        EXPECT_EQ(l->textColor(), QColor(Qt::white));
        EXPECT_EQ(l->font().pixelSize(), 18);
    }
    TableUtils::subtituloTab(&sub);
    EXPECT_EQ(sub.textColor(), ZColorSelector::colorForColumnTitles());
    EXPECT_EQ(sub.font().pixelSize(), 12);
    TableUtils::labelsTabForData(&data);
    EXPECT_EQ(data.textAlignment(), Qt::AlignRight);
    EXPECT_EQ(data.textColor(), ZColorSelector::colorForText());
    EXPECT_EQ(data.font().pixelSize(), 11);
    // The emphasised style is aligned like the data labels but is white, so it needs a dark
    // background to be readable.
    TableUtils::labelsTabEmph(&emph);
    EXPECT_EQ(emph.textAlignment(), Qt::AlignRight);
    EXPECT_EQ(emph.textColor(), QColor(Qt::white));
}

// The control is 300 wide with three segments, so each takes 100. The first argument of
// setBadgeNumber is the number and the second the segment; both are plain integers, so swapping
// them goes unnoticed by the compiler.
TEST(BadgedSegments, BadgesComeGoAndResize) {
    QWidget host;
    host.resize(600, 200);
    MESegmentedControl control({QStringLiteral("Alertas"), QStringLiteral("Tareas"), QStringLiteral("Avisos")}, &host);
    control.setGeometry(50, 40, 300, 30);

    // A number of 0 creates the container but no badge, so callers cannot take the container's
    // presence to mean that there is a badge.
    control.setBadgeNumber(0, 1);
    ASSERT_NE(control.badgeView(), nullptr);
    // The container covers the control exactly, at the same position within the host.
    EXPECT_EQ(control.badgeView()->geometry(), control.geometry());
    EXPECT_EQ(control.badgeForSegment(1), nullptr);

    int blockCalls = 0;
    control.setBadgeNumber(3, 0, [&](kit::BadgeView* b) { blockCalls += b ? 1 : 0; });
    kit::BadgeView* badge = control.badgeForSegment(0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "3");
    // The badge sticks out 5 pixels beyond the right end of its segment and 5 above it. Its
    // position depends on its width, so longer numbers begin further left.
    EXPECT_EQ(badge->pos(), QPoint(100 - badge->width() + 5, -5));
    control.setBadgeNumber(5, 0, [&](kit::BadgeView* b) { blockCalls += b ? 1 : 0; });
    // A new number updates the existing badge and does not replace it, so changes made to the
    // badge by a block are not lost with it.
    EXPECT_EQ(control.badgeForSegment(0), badge);
    EXPECT_EQ(badge->text(), "5");
    control.setBadgeNumber(5, 0, [&](kit::BadgeView* b) { blockCalls += b ? 1 : 0; });
    // The block ran on all three calls, including the last one, which repeated the number 5.
    EXPECT_EQ(blockCalls, 3);
    // Zero removes the badge, so from here on the pointer taken above must not be used.
    control.setBadgeNumber(0, 0);
    EXPECT_EQ(control.badgeForSegment(0), nullptr);
    control.setBadgeNumber(7, 0);
    ASSERT_NE(control.badgeForSegment(0), nullptr);
    EXPECT_EQ(control.getBadgeNumberForSegmentAtIndex(0), 7u);
    control.setBadgeNumber(12, 2);
    // Segment 2 ends at 300, and the badge again reaches 5 pixels past that end, now with a
    // two-digit number.
    EXPECT_EQ(control.badgeForSegment(2)->pos().x(), 300 - control.badgeForSegment(2)->width() + 5);
    control.setBadgeNumber(1, 9);  // no such segment
    // Setting a badge on a segment that does not exist is ignored, and asking for its number gives
    // 0.
    EXPECT_EQ(control.getBadgeNumberForSegmentAtIndex(9), 0u);

    // A QPointer turns null when its widget is destroyed, so it shows that clearBadges deletes the
    // container and does not merely hide it.
    QPointer<QWidget> container = control.badgeView();
    control.clearBadges();
    EXPECT_TRUE(container.isNull());
    EXPECT_EQ(control.getBadgeNumberForSegmentAtIndex(0), 0u);
    // The container is built again on demand, so the control stays usable after clearing.
    control.setBadgeNumber(2, 1);
    EXPECT_NE(control.badgeView(), nullptr);
    EXPECT_NE(control.badgeForSegment(1), nullptr);
}

class Pickers : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed before any picker is built, so a picker without a first date reports
        // exactly the fixture's time.
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(foundation::toSystemTime(now)));
        db = SUP_TSTCTSTCDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
    }
    void TearDown() override {
        // The scope refers to the database, so it goes first. The clock is static state and is put
        // back for the tests that follow.
        scope.reset();
        db.reset();
        mobile::Clock::setCurrent(nullptr);
    }

    // The minutes are a multiple of the picker's interval of 5, so the time needs no rounding and
    // can be compared exactly.
    const QDateTime now = QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone("Europe/Madrid"));
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

// Keeps each reported date in order, so the tests can check how many reports came as well as their
// values.
struct DateLog : ZPickerViewDelegate {
    void changeDate(const QDateTime& date) override { dates.push_back(date); }
    std::vector<QDateTime> dates;
};

// The first date is reported once, when the view loads, and exactly as it was given. Limits act on
// the picker's own date only.
TEST_F(Pickers, DatePickerReportsTheFirstDateAsItLoads) {
    kit::Animation::Instant instant;
    struct Case {
        std::optional<QDateTime> first, min, max;
        std::int64_t mode;
        QDateTime reported;
        kit::DatePicker::Mode shown;
    };
    // The early date is ten days back and the lower limit two, so the third case starts eight days
    // outside its range.
    const QDateTime early = now.addDays(-10), min = now.addDays(-2), max = now.addDays(30);
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 0, now, kit::DatePicker::Mode::Date},
        {early, std::nullopt, std::nullopt, 2, early, kit::DatePicker::Mode::DateAndTime},
        {early, min, max, 0, early, kit::DatePicker::Mode::Date},  // reported before the limits apply
    };
    for (const auto& c : cases) {
        DateLog log;
        std::unique_ptr<ZPickerViewController> picker(ZPickerViewController::initWithDate(c.first, c.min, c.max));
        // Mode and delegate are set before the view loads. Loading sends the first report, so a
        // delegate set afterwards would miss it.
        picker->setDatePickerMode(c.mode);
        picker->setDelegate(&log);
        // Building the picker reports nothing by itself.
        EXPECT_TRUE(log.dates.empty());
        // Asking for the view is what loads it and triggers the report.
        picker->view();
        ASSERT_EQ(log.dates.size(), 1u);
        EXPECT_EQ(log.dates.front(), c.reported);
        EXPECT_EQ(picker->dateSelected(), c.reported);
        EXPECT_EQ(picker->picker()->datePickerMode(), c.shown);
        EXPECT_EQ(picker->picker()->minuteInterval(), 5);
        EXPECT_EQ(picker->preferredContentSize(), QSize(320, 300));
        if (c.min) {
            // The picker has moved up to the limit, while dateSelected still holds the earlier
            // date that was reported.
            EXPECT_GE(picker->picker()->date(), *c.min);
        }
    }
}

TEST_F(Pickers, DatePickerReportsEveryChange) {
    kit::Animation::Instant instant;
    DateLog log;
    ZPickerViewController picker(now);
    picker.setDelegate(&log);
    picker.view();
    // Acts as a user turning the first column to row 3. The null check avoids a fixed row when
    // there is no picker view.
    picker.picker()->userSelectRow(picker.picker()->pickerView() ? 3 : 0, 0);
    // One report from loading and one from the change.
    ASSERT_EQ(log.dates.size(), 2u);
    EXPECT_EQ(log.dates.back(), picker.picker()->date());
    // Code that needs the user's latest choice has to take it from the delegate, because
    // dateSelected keeps the initial date.
    EXPECT_EQ(picker.dateSelected(), now);  // the first date is not followed
}

// One recorder serves both lists. Additions, removals and plain choices are kept apart so that a
// test can check each without the others.
struct Choices : ZCustoSelectProtocol, ZCustoObjSelectProtocol {
    void customSelectedItem(const ZCustoValue& item) override { chosen.push_back(item); }
    void customObjSelectedItem(const ZCustoObjDictionary& item) override { added.push_back(item); }
    void removeItemSelectedAtPath(std::int32_t position) override { removed.push_back(position); }
    std::vector<ZCustoValue> chosen;
    std::vector<ZCustoObjDictionary> added;
    std::vector<std::int32_t> removed;
};

// Reads the colour from the label's palette, so no cell has to be painted.
QColor textColour(kit::TableViewCell* cell) { return cell->textLabel()->palette().color(QPalette::WindowText); }

TEST_F(Pickers, SegmentationValuesGreyTheImageLevelOne) {
    kit::Animation::Instant instant;
    // The first and third values share the code "1" but belong to different fields, which shows
    // that the grey depends on the field and the code together.
    const std::vector<ZCustoValue> values{
        {"ZGC_SGNIVELIMG", "1", "Imagen 1"}, {"ZGC_SGNIVELIMG", "2", "Imagen 2"}, {"ZGC_SGTEMPOR", "1", "Temporada"}};
    ZCustoSelect select(values);
    Choices choices;
    select.setDelegate(&choices);
    kit::TableView* table = select.tableView();
    const QColor expected[] = {QColor(kit::Color::lightGray()), ZColorSelector::colorForText(), ZColorSelector::colorForText()};
    for (int row = 0; row < 3; ++row) {
        // The caller owns the returned cell, so it is released on each pass.
        std::unique_ptr<kit::TableViewCell> cell(select.cellForRowAtIndexPath(table, {0, row}));
        EXPECT_EQ(textColour(cell.get()), expected[row]) << row;
        EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);
        EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    }
    select.didSelectRowAtIndexPath(table, {0, 0});
    // A second tap on the same row is reported again: this list has no toggle. The row is also the
    // grey one, so grey does not mean that it cannot be chosen.
    select.didSelectRowAtIndexPath(table, {0, 0});
    ASSERT_EQ(choices.chosen.size(), 2u);
    EXPECT_EQ(choices.chosen[0], values[0]);
}

// The objectives' list over a value list delivered into the main package, as a synchronization leaves it.
class Objectives : public commontest::WorkerPackageDatabases {
protected:
    // Value row `key` (Visita 901, Venta 902, Cobro 903) as the back end sends it.
    ObjetivoActividad deliverObjective(std::int64_t key, const char* desc) {
        // The returned objective carries the same codes as the delivered row, so tests can use it
        // as a chosen value and compare it later. Delivering again under the same key changes the
        // row, which is how a rename is made.
        const ObjetivoActividad o{QStringLiteral("ZP10"), QStringLiteral("O%1").arg(key), QStringLiteral("ZO100010"),
                                  QString::fromUtf8(desc)};
        deliver<SUP_MIRVOACTVT_OBJECTIVE_CUST>(mirvo, key, [&](SUP_MIRVOACTVT_OBJECTIVE_CUST& row) {
            row.setACTVT_TYPE(o.tipo.toStdString());
            row.setOBJECTIVE_CODE(o.codigo.toStdString());
            row.setOBJECTIVE_DESC(desc);
            row.setCODEGRUPPE(o.grupo.toStdString());
            row.setGRUPPE_DESC("Objetivos");
        });
        return o;
    }
    // Delivering rows does not tell the list anything. It reads its values again when this
    // notification arrives, with the package named in the information that goes with it.
    static void synchronizationEnds() {
        QVariantMap info;
        info.insert(AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0"));
        foundation::NotificationCenter::defaultCenter().post(AppNotifications::kFinSincronizacion, nullptr, info);
    }
    // The values are read in the background, so tests must wait for this before they look at cells
    // or tap rows.
    static bool read(ZCustoObjSelect& select) {
        return kittest::waitFor([&] { return select.loaded(); });
    }
    // Collects the ticked rows in the order of the table, which may differ from the order in which
    // they were chosen.
    static QStringList checked(ZCustoObjSelect& select) {
        QStringList out;
        kit::TableView* table = select.tableView();
        for (int row = 0; row < select.numberOfRowsInSection(table, 0); ++row) {
            std::unique_ptr<kit::TableViewCell> cell(select.cellForRowAtIndexPath(table, {0, row}));
            if (cell->accessoryType() == kit::TableViewCellAccessoryType::Checkmark) out << cell->textLabel()->text();
        }
        return out;
    }
    static QStringList descriptions(const std::vector<ObjetivoActividad>& objectives) {
        QStringList out;
        for (const ObjetivoActividad& o : objectives) out << o.descripcion;
        return out;
    }
};

// The chosen list is Venta, Visita while the rows run Visita, Venta, so a row number and a
// position in the chosen list cannot be confused without failing.
TEST_F(Objectives, ObjectivesToggleWithTheirPosition) {
    kit::Animation::Instant instant;
    const ObjetivoActividad visita = deliverObjective(901, "Visita");
    const ObjetivoActividad venta = deliverObjective(902, "Venta");
    deliverObjective(903, "Cobro");
    ZCustoObjSelect select({QStringLiteral("Visita"), QStringLiteral("Venta"), QStringLiteral("Cobro"), QStringLiteral("Otro")},
                           {venta, visita});
    Choices choices;
    select.setDelegate(&choices);
    kit::TableView* table = select.tableView();
    table->resize(320, 400);
    ASSERT_TRUE(read(select));

    std::unique_ptr<kit::TableViewCell> ventaCell(select.cellForRowAtIndexPath(table, {0, 1}));
    EXPECT_EQ(ventaCell->accessoryType(), kit::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(textColour(ventaCell.get()), ZColor::greenTervalon());

    select.didSelectRowAtIndexPath(table, {0, 0});  // "Visita" is second in the chosen list
    // Row 0 was tapped, but the delegate hears 1, the position of Visita in the chosen list before
    // its removal.
    EXPECT_EQ(choices.removed, std::vector<std::int32_t>{1});
    EXPECT_EQ(select.selected().size(), 1u);
    select.didSelectRowAtIndexPath(table, {0, 0});  // and back, the value list's row
    ASSERT_EQ(choices.added.size(), 1u);
    EXPECT_EQ(choices.added[0].desc, "Visita");
    EXPECT_EQ(choices.added[0].index, (kit::IndexPath{0, 0}));
    // An objective chosen again goes to the end of the list, with the code taken from the value
    // list and not just its text.
    EXPECT_TRUE(select.selected().back().mismoQue(visita));
    EXPECT_EQ(select.selected().back().codigo, QStringLiteral("O901"));

    select.didSelectRowAtIndexPath(table, {0, 3});  // no objective has this text
    // The delegate is told about the tap on "Otro", but without an objective behind it the chosen
    // list stays at two.
    EXPECT_EQ(choices.added.size(), 2u);
    EXPECT_EQ(select.selected().size(), 2u);
}

// Each row and each choice is held by its objective's codes through a synchronization: a renamed objective keeps
// its row and stays chosen, a removed one leaves both and the delegate is told. Drawing and choosing read nothing
// on the main thread.
TEST_F(Objectives, ChoicesFollowTheirObjectivesThroughARun) {
    struct Case {
        const char* name;
        bool removed;  // Venta is renamed, or removed
        QStringList rows;
        QStringList chosen;
        QStringList marked;              // the rows drawn with a check mark
        std::vector<std::int32_t> told;  // removals the delegate hears of
    };
    // The told position refers to the chosen list: Venta was at 0 there, although it was row 1 of
    // the table. A rename is not a removal, so that case tells nothing.
    const Case cases[] = {
        {"a chosen objective renamed",
         false,
         {"Visita", "Venta directa", "Cobro", "Otro"},
         {"Venta directa", "Visita"},
         {"Visita", "Venta directa"},
         {}},
        {"a chosen objective removed", true, {"Visita", "Cobro", "Otro"}, {"Visita"}, {"Visita"}, {0}},
    };
    kit::Animation::Instant instant;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delivered afresh for each case, which also gives row 902 its name "Venta" back after the
        // first case has renamed it.
        const ObjetivoActividad visita = deliverObjective(901, "Visita");
        const ObjetivoActividad venta = deliverObjective(902, "Venta");
        deliverObjective(903, "Cobro");
        ZCustoObjSelect select(
            {QStringLiteral("Visita"), QStringLiteral("Venta"), QStringLiteral("Cobro"), QStringLiteral("Otro")},
            {venta, visita});
        Choices choices;
        select.setDelegate(&choices);
        select.tableView()->resize(320, 400);
        ASSERT_TRUE(read(select));

        if (c.removed) {
            mobile::DeliveredRows rows(mirvo, SUP_MIRVOACTVT_OBJECTIVE_CUST::metaData());
            // Removes the row by its key alone. The list learns of it only from the end of
            // synchronization posted below.
            rows.remove({mobile::Value(std::int64_t{902})});
            rows.commit();
        } else {
            deliverObjective(902, "Venta directa");
        }
        synchronizationEnds();
        // Holds for both cases: the text "Venta" disappears from the value list whether the
        // objective was renamed or removed.
        ASSERT_TRUE(kittest::waitFor([&] { return !select.objetivos().conDescripcion(QStringLiteral("Venta")); }));
        settle();
        EXPECT_EQ(select.custom(), c.rows);
        EXPECT_EQ(descriptions(select.selected()), c.chosen);
        EXPECT_EQ(choices.removed, c.told);

        // Counting starts after the new values are in, so only the drawing and the tap below are
        // measured.
        testsupport::StatementCount statements({mirvo.get()});
        // Grabbing the view forces it to paint, so the rows are really drawn while statements are
        // counted.
        select.view()->grab();
        EXPECT_EQ(checked(select), c.marked);
        // The row is looked up because it moves: Cobro is row 2 after the rename but row 1 after
        // the removal.
        const int cobro = static_cast<int>(select.custom().indexOf(QStringLiteral("Cobro")));
        select.didSelectRowAtIndexPath(select.tableView(), {0, cobro});
        EXPECT_EQ(statements.count(), 0) << "statements started on the main thread: " << statements.first();
        ASSERT_EQ(choices.added.size(), 1u);
        EXPECT_EQ(select.selected().back().codigo, QStringLiteral("O903"));
    }
}

// The list holds only a message saying that there are no objectives. Unlike "Otro" above, which
// has no objective but is still reported, this row is not a choice and the delegate hears nothing.
TEST_F(Objectives, AMessageListIgnoresTaps) {
    kit::Animation::Instant instant;
    ZCustoObjSelect select({ZCustoObjSelect::kSinObjetivos});
    Choices choices;
    select.setDelegate(&choices);
    ASSERT_TRUE(read(select));
    select.didSelectRowAtIndexPath(select.tableView(), {0, 0});
    EXPECT_TRUE(choices.added.empty());
    EXPECT_TRUE(choices.removed.empty());
}

}  // namespace
