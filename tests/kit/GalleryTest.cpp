// A gallery of the kit's widgets in their main states, saved as screenshots for review
// (into $MIRVODA_SCREENSHOTS when it is set).
#include "KitInput.h"
#include "support/Screenshots.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/Button.h"
#include "kit/controls/CollectionView.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/controls/PickerView.h"
#include "kit/controls/ProgressView.h"
#include "kit/controls/ScrollView.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/Switch.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/Painter.h"
#include "kit/map/MapView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <memory>
#include <set>

namespace {

using kit::Color;
using kit::Fonts;

// Saves the window's picture and checks that something was drawn.
void savePage(QWidget* page, const QString& name) {
    // The page has to be shown and its pending events handled before the grab, so that layout and
    // painting queued while the widgets were being built are done by the time the picture is
    // taken.
    page->show();
    QCoreApplication::processEvents();
    const QImage image = page->grab().toImage();
    std::set<QRgb> colours;
    // Samples one pixel in seven both ways, about one in 49, which keeps the set small and is
    // still dense enough to hit text and edges. Exact values are compared, so two nearly equal
    // shades count as two colours.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    // An expectation rather than an assertion, so a page that fails here still goes on to be saved
    // and can be looked at. Exactly 50 colours fails; 51 passes.
    EXPECT_GT(colours.size(), 50u) << name.toStdString() << " looks empty";
    // True for an unset variable as well as for an empty one. In both cases the test ends with the
    // colour check and nothing is written to disk.
    if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS")) return;
    // The name goes into the file name, so "controls" becomes kit2-controls.png. It must therefore
    // differ between tests, or one page would overwrite another. An empty result from the helper
    // counts as a failed save.
    EXPECT_FALSE(testsupport::saveScreenshot(image, QStringLiteral("kit2-%1.png").arg(name)).isEmpty()) << name.toStdString();
}

// A page of the gallery: the tablet window with a linen background and section titles.
class Page {
public:
    Page() {
        // The content widget is borrowed from the window. The methods below use it as parent, so
        // the widgets they create go away with the window and need no delete in the tests.
        content = window.contentArea();
        kit::LayerStyle::of(content)->setBackground(Color::patternImageNamed(QStringLiteral("kit_test_linen")));
    }
    // Placed by hand in content coordinates, since the page has no layout. The title is 24 high,
    // so one at y 16 ends at 40 and leaves 4 pixels before a card at 44. The returned pointer is
    // owned by the content widget.
    kit::Label* section(const QString& title, int x, int y, int w = 480) {
        auto* label = new kit::Label(title, content);
        label->setFont(Fonts::bold(17));
        label->setTextColor(Color::rgb255(76, 86, 108));
        // A translucent white copy one pixel below the dark letters gives the title an engraved
        // look on the linen.
        label->setShadowColor(QColor(255, 255, 255, 200));
        label->setShadowOffset(QPointF(0, 1));
        label->setGeometry(x, y, w, 24);
        return label;
    }
    // A white rounded card, like a grouped table section.
    QWidget* card(int x, int y, int w, int h) {
        auto* card = new QWidget(content);
        card->setGeometry(x, y, w, h);
        auto* layer = kit::LayerStyle::of(card);
        layer->setBackgroundColor(Qt::white);
        layer->setCornerRadius(10);
        layer->setBorder(1, Color::white(0.67));
        return card;
    }
    // Unlike section(), this takes its parent from the caller, so x and y are relative to that
    // widget: a card in one call, the whole content area in another.
    kit::Label* caption(QWidget* parent, const QString& text, int x, int y, int w = 120) {
        auto* label = new kit::Label(text, parent);
        label->setFont(Fonts::system(12));
        label->setTextColor(Color::white(0.45));
        label->setTextAlignment(Qt::AlignHCenter);
        label->setGeometry(x, y, w, 16);
        return label;
    }

    // Held by value, so the window and the widgets parented below it are destroyed together with
    // the Page at the end of the test.
    kit::Window window;
    QWidget* content = nullptr;
};

// The fixture member is constructed before a test body starts and destroyed after it ends, so it
// is in force for the whole life of the Page that the body creates.
class Gallery : public ::testing::Test {
protected:
    kit::Animation::Instant instant;
};

// Arranges two columns of cards, at x 30 and x 524, both 470 wide, and finally takes one picture.
// Nothing is clicked: states such as pressed or disabled are set directly, and the checks are
// those in savePage().
TEST_F(Gallery, Controls) {
    Page page;
    QWidget* c = page.content;

    // Buttons.
    page.section(QStringLiteral("Botones"), 30, 16);
    QWidget* buttons = page.card(30, 44, 470, 150);
    const QString titles[] = {QStringLiteral("Aceptar"), QStringLiteral("Pulsado"), QStringLiteral("Inactivo")};
    // The index picks the state: 0 stays normal, 1 is highlighted, 2 is disabled. A step of 148
    // with a width of 132 leaves gaps of 16, and the last button ends at 20 + 296 + 132 = 448,
    // inside the 470 wide card.
    for (int i = 0; i < 3; ++i) {
        auto* b = new kit::Button(kit::Button::Type::RoundedRect, buttons);
        b->setTitle(titles[i]);
        b->setGeometry(20 + i * 148, 20, 132, 37);
        if (i == 1) b->setHighlighted(true);
        if (i == 2) b->setEnabled(false);
    }
    auto* flat = new kit::Button(kit::Button::Type::Custom, buttons);
    flat->setTitle(QStringLiteral("Sincronizar"));
    flat->setTitleFont(Fonts::system(18));
    flat->setGeometry(20, 84, 180, 44);
    // The look of this button comes from its layer style. The repeated lookups rely on getting the
    // same style for the same widget, so that colour, radius and shadow add up instead of
    // replacing one another.
    kit::LayerStyle::of(flat)->setBackgroundColor(Color::rgb255(90, 187, 0));
    kit::LayerStyle::of(flat)->setCornerRadius(4);
    kit::LayerStyle::of(flat)->setShadowOpacity(0.5);
    kit::LayerStyle::of(flat)->setShadowOffset(QPointF(0, 1));
    kit::LayerStyle::of(flat)->setShadowRadius(1);
    const kit::Button::Type small[] = {kit::Button::Type::DetailDisclosure, kit::Button::Type::InfoDark,
                                       kit::Button::Type::ContactAdd};
    for (int i = 0; i < 3; ++i) {
        auto* b = new kit::Button(small[i], buttons);
        // Moved without being given a size, so the button keeps the one it has by itself. The
        // three stand at x 240, 290 and 340.
        b->move(240 + i * 50, 92);
    }
    // A dark backing for the light info button, which would hardly show on the white card. The
    // button is a child of the chip, so its position is counted from the chip's corner.
    auto* darkChip = new QWidget(buttons);
    darkChip->setGeometry(392, 84, 50, 44);
    kit::LayerStyle::of(darkChip)->setBackgroundColor(Color::rgb255(50, 56, 70));
    kit::LayerStyle::of(darkChip)->setCornerRadius(8);
    (new kit::Button(kit::Button::Type::InfoLight, darkChip))->move(14, 11);

    // Labels.
    page.section(QStringLiteral("Etiquetas"), 30, 206);
    QWidget* labels = page.card(30, 234, 470, 208);
    // The texts are plain char pointers, so they go through fromUtf8 below, and any accented
    // letter added here must be stored as UTF-8.
    struct {
        Qt::Alignment align;
        const char* text;
    } aligned[] = {{Qt::AlignLeft, "Izquierda"}, {Qt::AlignHCenter, "Centro"}, {Qt::AlignRight, "Derecha"}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new kit::Label(QString::fromUtf8(aligned[i].text), labels);
        l->setTextAlignment(aligned[i].align);
        l->setGeometry(20 + i * 148, 14, 132, 28);
        // The tinted background makes the edges of the label visible; without it the picture would
        // not show what the text is aligned to.
        kit::LayerStyle::of(l)->setBackgroundColor(Color::rgb255(238, 241, 246));
        kit::LayerStyle::of(l)->setCornerRadius(4);
    }
    // This label and the next differ mainly in the blur: here none is set, so the shadow keeps a
    // hard edge, while the other asks for a blur of 5.
    auto* shadowed = new kit::Label(QStringLiteral("Sombra nítida"), labels);
    shadowed->setFont(Fonts::bold(20));
    shadowed->setTextColor(Color::rgb255(127, 186, 0));
    shadowed->setShadowColor(QColor(0, 0, 0, 110));
    shadowed->setShadowOffset(QPointF(1, 1));
    shadowed->setGeometry(20, 54, 210, 30);
    auto* blurred = new kit::Label(QStringLiteral("Sombra difusa"), labels);
    blurred->setFont(Fonts::bold(20));
    blurred->setShadowColor(QColor(0, 0, 0, 150));
    blurred->setShadowOffset(QPointF(1, 2));
    blurred->setShadowBlur(5);
    blurred->setTextColor(Color::rgb255(32, 85, 39));
    blurred->setGeometry(240, 54, 210, 30);
    auto* lines = new kit::Label(
        QStringLiteral("Un texto largo que ocupa dos líneas como máximo y se corta al final con puntos suspensivos"), labels);
    lines->setFont(Fonts::system(14));
    // The text is much too long for two lines of 210 pixels, so this label shows how the end is
    // cut off. Shortening the text would lose that case.
    lines->setNumberOfLines(2);
    lines->setGeometry(20, 94, 210, 40);
    auto* attributed = new kit::Label(QStringLiteral("Volumen: 1.250 hl (+12 %)"), labels);
    attributed->setFont(Fonts::system(15));
    // Ranges are start and length, counted from 0 in the text. 9 and 8 cover "1.250 hl", 18 and 7
    // cover "(+12 %)". Any change to the text before or inside a range means counting again. The
    // second range passes nullopt and so brings a colour but no font of its own.
    attributed->setAttributedRanges({kit::Label::AttributedRange{9, 8, QColor(32, 85, 39), Fonts::bold(17)},
                                     kit::Label::AttributedRange{18, 7, QColor(200, 30, 30), std::nullopt}});
    attributed->setGeometry(240, 94, 210, 40);
    auto* shrink = new kit::Label(QStringLiteral("Se reduce para caber en el ancho disponible"), labels);
    shrink->setFont(Fonts::system(17));
    // The sentence does not fit 210 pixels at size 17, so the label has to shrink it, with 9 as
    // the lower bound. A shorter text would fit as it is and show nothing of this.
    shrink->setAdjustsFontSizeToFitWidth(true);
    shrink->setMinimumFontSize(9);
    shrink->setGeometry(20, 146, 210, 24);
    auto* disabledLabel = new kit::Label(QStringLiteral("Etiqueta inactiva"), labels);
    disabledLabel->setEnabled(false);
    disabledLabel->setGeometry(240, 146, 210, 24);
    page.caption(labels, QStringLiteral("reducida"), 20, 176, 210);
    page.caption(labels, QStringLiteral("inactiva"), 240, 176, 210);

    // Switches, segments, progress.
    page.section(QStringLiteral("Interruptores, segmentos y progreso"), 30, 454);
    QWidget* misc = page.card(30, 482, 470, 250);
    auto* on = new kit::Switch(misc);
    on->setOn(true);
    on->move(20, 20);
    // No setOn() call here, so this switch shows the state it is created in, next to the two that
    // are turned on.
    auto* off = new kit::Switch(misc);
    off->move(110, 20);
    auto* tinted = new kit::Switch(misc);
    tinted->setOnTintColor(Color::rgb255(127, 186, 0));
    tinted->setOn(true);
    tinted->move(200, 20);
    auto* segments = new kit::SegmentedControl({QStringLiteral("Día"), QStringLiteral("Semana"), QStringLiteral("Mes")}, misc);
    segments->setGeometry(20, 78, 280, 34);
    segments->setSelectedSegmentIndex(1);
    // The number comes first and the segment index second: 3 goes on segment 0, "Día", and 12 on
    // segment 2, "Mes". One and two digits are both shown.
    segments->setBadgeNumber(3, 0);
    segments->setBadgeNumber(12, 2);
    // Has the same size as the control above, so the two styles can be compared directly.
    auto* plain =
        new kit::SegmentedControl({QStringLiteral("Estándar"), QStringLiteral("Híbrido"), QStringLiteral("Satelite")}, misc);
    plain->setSegmentedControlStyle(kit::SegmentedControl::Style::Plain);
    plain->setGeometry(20, 130, 280, 34);
    plain->setSelectedSegmentIndex(0);
    auto* progress = new kit::ProgressView(kit::ProgressView::Style::Default, misc);
    progress->setGeometry(20, 190, 200, 9);
    progress->setProgress(0.35f);
    auto* greenProgress = new kit::ProgressView(kit::ProgressView::Style::Default, misc);
    greenProgress->setGeometry(20, 214, 200, 9);
    greenProgress->setProgressTintColor(Color::rgb255(90, 187, 0));
    greenProgress->setProgress(0.8f);
    auto* gray = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray, misc);
    gray->move(250, 196);
    gray->startAnimating();
    // Black at 190 of 255, about three quarters opaque, laid over the white card. The widgets
    // below are its children and use its coordinates; the label is as wide as the panel, 130, so
    // its centred text sits in the middle.
    auto* dark = new QWidget(misc);
    dark->setGeometry(320, 20, 130, 210);
    kit::LayerStyle::of(dark)->setBackgroundColor(QColor(0, 0, 0, 190));
    kit::LayerStyle::of(dark)->setCornerRadius(10);
    auto* large = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, dark);
    large->move(46, 30);
    large->startAnimating();
    auto* loading = new kit::Label(QStringLiteral("Cargando ..."), dark);
    loading->setTextColor(Qt::white);
    loading->setFont(Fonts::bold(14));
    loading->setTextAlignment(Qt::AlignHCenter);
    loading->setGeometry(0, 76, 130, 20);
    auto* barProgress = new kit::ProgressView(kit::ProgressView::Style::Bar, dark);
    barProgress->setGeometry(15, 112, 100, 11);
    barProgress->setProgress(0.6f);
    // One, two and three digits show how the badge copes with longer text. The badges are moved
    // and not sized, at x 12, 48 and 84.
    for (int i = 0; i < 3; ++i) {
        const QString texts[] = {QStringLiteral("1"), QStringLiteral("27"), QStringLiteral("130")};
        auto* badge = new kit::BadgeView(texts[i], dark);
        badge->move(12 + i * 36, 150);
    }

    // Text input.
    page.section(QStringLiteral("Texto"), 524, 16);
    QWidget* texts = page.card(524, 44, 470, 250);
    // Given no text, so the placeholder is what shows. The field next to it in the code has text
    // and a permanent clear button for contrast.
    auto* empty = new kit::TextField(texts);
    empty->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    empty->setPlaceholder(QStringLiteral("Nombre del punto de venta"));
    empty->setFont(Fonts::system(15));
    empty->setGeometry(20, 20, 430, 31);
    auto* filled = new kit::TextField(texts);
    filled->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    filled->setClearButtonMode(kit::TextField::ViewMode::Always);
    filled->setText(QStringLiteral("Bar La Plaza"));
    filled->setFont(Fonts::system(15));
    filled->setGeometry(20, 62, 205, 31);
    auto* secure = new kit::TextField(texts);
    secure->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    // Switched on before the text is set, so the field never holds this text in readable form.
    secure->setSecureTextEntry(true);
    secure->setText(QStringLiteral("secreta"));
    secure->setFont(Fonts::system(15));
    secure->setGeometry(245, 62, 205, 31);
    auto* bezel = new kit::TextField(texts);
    bezel->setBorderStyle(kit::TextField::BorderStyle::Bezel);
    bezel->setText(QStringLiteral("12,50"));
    bezel->setKeyboardType(kit::TextField::KeyboardType::DecimalPad);
    bezel->setTextAlignment(Qt::AlignRight);
    bezel->setFont(Fonts::system(15));
    bezel->setGeometry(20, 104, 205, 31);
    auto* line = new kit::TextField(texts);
    line->setBorderStyle(kit::TextField::BorderStyle::Line);
    line->setPlaceholder(QStringLiteral("Teléfono"));
    line->setFont(Fonts::system(15));
    line->setGeometry(245, 104, 205, 31);
    auto* textView = new kit::TextView(texts);
    textView->setFont(Fonts::system(14));
    textView->setText(QStringLiteral(
        "Observaciones de la visita:\nel local reabre el lunes; revisar el expositor y el material de la campaña."));
    textView->setGeometry(20, 148, 430, 84);
    kit::LayerStyle::of(textView)->setBorder(1, Color::white(0.75));
    kit::LayerStyle::of(textView)->setCornerRadius(6);

    page.section(QStringLiteral("Barra de búsqueda y barra de herramientas"), 524, 306);
    // Placed straight on the page, not on a card, so its own background is seen against the linen.
    // It ends at 336 + 88 = 424, 12 pixels above the toolbar.
    auto* search = new kit::SearchBar(c);
    search->setGeometry(524, 336, 470, 88);
    search->setPlaceholder(QStringLiteral("Buscar"));
    search->setText(QStringLiteral("Mayor"));
    search->setShowsCancelButton(true);
    // The titles are set before the scope bar is turned on, so its segments exist when it appears.
    search->setScopeButtonTitles({QStringLiteral("Nombre"), QStringLiteral("Calle"), QStringLiteral("Código")});
    search->setShowsScopeBar(true);
    auto* toolbar = new kit::Toolbar(c);
    toolbar->setGeometry(524, 436, 470, kit::Toolbar::kHeight);
    // A plain QObject that serves as parent of the bar button items. It is a child of the toolbar,
    // so Qt's parent ownership frees the items along with it.
    auto* items = new QObject(toolbar);
    auto* filters = new kit::BarButtonItem(QStringLiteral("Filtros"), kit::BarButtonItem::Style::Bordered, {}, items);
    auto* space = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FlexibleSpace, {}, items);
    auto* plainItem = new kit::BarButtonItem(QStringLiteral("Hoy"), kit::BarButtonItem::Style::Plain, {}, items);
    auto* fixed = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FixedSpace, {}, items);
    fixed->setWidth(10);
    auto* done = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::Done, {}, items);
    // The order in the list is the order on the bar. The flexible space takes up the spare width,
    // which keeps "Filtros" at the left and pushes the rest to the right; the fixed one keeps 10
    // pixels between "Hoy" and the Done item.
    toolbar->setItems({filters, space, plainItem, fixed, done});
    auto* blackBar = new kit::Toolbar(c);
    blackBar->setBarStyle(kit::Toolbar::BarStyle::Black);
    blackBar->setGeometry(524, 492, 470, kit::Toolbar::kHeight);
    auto* cancel = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::Cancel, {}, items);
    auto* space2 = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FlexibleSpace, {}, items);
    auto* save = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::Save, {}, items);
    blackBar->setItems({cancel, space2, save});

    page.section(QStringLiteral("Imágenes"), 524, 548);
    QWidget* images = page.card(524, 576, 470, 156);
    // Runs in parallel with modeNames below, so a mode added or moved here needs the same change
    // there, and in the loop count of 3.
    const kit::ContentMode modes[] = {kit::ContentMode::ScaleToFill, kit::ContentMode::ScaleAspectFit, kit::ContentMode::Center};
    const QString modeNames[] = {QStringLiteral("rellenar"), QStringLiteral("ajustar"), QStringLiteral("centrar")};
    // The proportions differ from the 130 by 100 views on purpose of the comparison: filling
    // stretches 64 by 40 to the whole view, fitting scales by 130 / 64 to about 130 by 81, and
    // centring leaves it at 64 by 40.
    QImage sample(64, 40, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is handed to the views, since a QImage
        // should not be shared while it is still being painted on.
        QPainter p(&sample);
        // Has to cover the full 64 by 40, because a new QImage starts with uninitialised pixels.
        kit::Painter::drawGlossAndGradient(p, QRectF(0, 0, 64, 40), Color::rgb255(66, 133, 244), Color::rgb255(20, 60, 160));
        p.setPen(Qt::white);
        p.setFont(Fonts::bold(14));
        p.drawText(QRectF(0, 0, 64, 40), Qt::AlignCenter, QStringLiteral("IMG"));
    }
    for (int i = 0; i < 3; ++i) {
        auto* view = new kit::ImageView(sample, images);
        view->setContentMode(modes[i]);
        view->setGeometry(20 + i * 150, 16, 130, 100);
        kit::LayerStyle::of(view)->setBackgroundColor(Color::rgb255(232, 236, 242));
        kit::LayerStyle::of(view)->setBorder(1, Color::white(0.75));
        page.caption(images, modeNames[i], 20 + i * 150, 124, 130);
    }

    // Comes after the whole page is built, so no widget created later can take the focus, and
    // before the picture, so that the field is captured as the active one.
    filled->becomeFirstResponder();
    savePage(&page.window, QStringLiteral("controls"));
}

// One object is both data source and delegate of the picker. Component 0 is the list of kinds with
// 6 rows; any other component number is treated as the list of lengths with 5.
struct TypesOfActivity : kit::PickerViewDataSource, kit::PickerViewDelegate {
    QStringList kinds{QStringLiteral("Visita"),    QStringLiteral("Llamada"),        QStringLiteral("Formación"),
                      QStringLiteral("Auditoría"), QStringLiteral("Acompañamiento"), QStringLiteral("Reunión")};
    QStringList lengths{QStringLiteral("15 min"), QStringLiteral("30 min"), QStringLiteral("45 min"), QStringLiteral("1 h"),
                        QStringLiteral("2 h")};
    int numberOfComponents(kit::PickerView*) override { return 2; }
    int numberOfRowsInComponent(kit::PickerView*, int c) override {
        return static_cast<int>(c == 0 ? kinds.size() : lengths.size());
    }
    // QStringList::value() returns an empty string for a row out of range, where at() or the index
    // operator would not tolerate it.
    QString titleForRow(kit::PickerView*, int row, int c) override { return c == 0 ? kinds.value(row) : lengths.value(row); }
    // The two columns take 190 + 100 = 290 of the picker's 320 pixels, which leaves 30 for the
    // frame and gaps.
    int widthForComponent(kit::PickerView*, int c) override { return c == 0 ? 190 : 100; }
};

TEST_F(Gallery, Pickers) {
    kittest::VirtualClockScope clock;
    // Sets the virtual clock, before any widget exists, to the same moment the date pickers are
    // given below. The QDateTime is built in local time, so it reads 10:07 in whatever time zone
    // the test runs.
    clock.clock().advanceTo(
        mobile::SystemTime(std::chrono::seconds(QDateTime(QDate(2026, 12, 3), QTime(10, 7)).toSecsSinceEpoch())));
    Page page;
    TypesOfActivity source;
    page.section(QStringLiteral("Selector"), 30, 16);
    auto* picker = new kit::PickerView(page.content);
    picker->setGeometry(30, 44, 320, 216);
    picker->setDataSource(&source);
    picker->setDelegate(&source);
    // Row first, component second: row 2 of component 0 is "Formación", row 3 of component 1 is "1
    // h". The source must already be set, since it is what tells the picker which rows there are.
    picker->selectRow(2, 0);
    picker->selectRow(3, 1);

    page.section(QStringLiteral("Fecha"), 380, 16);
    auto* date = new kit::DatePicker(page.content);
    date->setGeometry(380, 44, 320, 216);
    date->setDatePickerMode(kit::DatePicker::Mode::Date);
    date->setDate(QDateTime(QDate(2026, 12, 3), QTime(10, 7)));

    page.section(QStringLiteral("Hora (cada 5 minutos)"), 30, 290);
    auto* time = new kit::DatePicker(page.content);
    time->setGeometry(30, 318, 320, 216);
    time->setDatePickerMode(kit::DatePicker::Mode::Time);
    // The time set next, 10:07, is deliberately no multiple of 5: it falls between the 10:05 and
    // 10:10 steps, so the picker has to deal with a value that has no row of its own.
    time->setMinuteInterval(5);
    time->setDate(QDateTime(QDate(2026, 12, 3), QTime(10, 7)));

    page.section(QStringLiteral("Fecha y hora, con límites"), 380, 290);
    auto* both = new kit::DatePicker(page.content);
    both->setGeometry(380, 318, 320, 216);
    both->setDatePickerMode(kit::DatePicker::Mode::DateAndTime);
    both->setMinuteInterval(5);
    // The limits are in place before the date is set. They run from 3 days before it to 28 days
    // after it, so the date lies inside and the picture shows an allowed value with limits near
    // enough to matter.
    both->setMinimumDate(QDateTime(QDate(2026, 11, 30), QTime(8, 0)));
    both->setMaximumDate(QDateTime(QDate(2026, 12, 31), QTime(20, 0)));
    both->setDate(QDateTime(QDate(2026, 12, 3), QTime(10, 7)));
    savePage(&page.window, QStringLiteral("pickers"));
}

// Gives the same look to any annotation: a default pin that may open a callout. It is set on the
// large map alone; the two small ones have no delegate.
struct PinLook : kit::MapViewDelegate {
    std::optional<kit::PinAnnotationView> viewForAnnotation(kit::MapView*, kit::MapAnnotation*) override {
        kit::PinAnnotationView look;
        look.canShowCallout = true;
        return look;
    }
};

TEST_F(Gallery, Maps) {
    Page page;
    PinLook look;
    const kit::Coordinate place{40.41653, -3.70379};
    // Shared, because the same annotation is added to three maps. Selecting it takes the bare
    // pointer, which only identifies it.
    auto pin =
        std::make_shared<kit::MapAnnotation>(place, QStringLiteral("Cervecería La Plaza"), QStringLiteral("Calle Mayor, 12"));
    auto* map = new kit::MapView(page.content);
    map->setGeometry(30, 20, 705, 455);
    kit::LayerStyle::of(map)->setBorder(1, Qt::black);
    map->setDelegate(&look);
    map->setRegion(kit::CoordinateRegion{place, kit::CoordinateSpan{0.01, 0.01}});
    map->addAnnotation(pin);
    // Follows addAnnotation(), as the map can select only a pin it already has. The selection is
    // what brings up the callout with title and address.
    map->selectAnnotation(pin.get());
    auto* types = new kit::SegmentedControl({QStringLiteral("Estándar"), QStringLiteral("Híbrido"), QStringLiteral("Satelite")},
                                            page.content);
    // Centred on the map, 257 + 125 = 382 against 30 + 352, and overlapping its lower edge by 5
    // pixels. It is created after the map and so lies on top. Nothing connects it to the map; it
    // is there for its looks.
    types->setGeometry(257, 470, 250, 40);
    types->setSelectedSegmentIndex(0);
    types->setTintColor(Color::rgb255(60, 60, 60));

    auto* satellite = new kit::MapView(page.content);
    satellite->setGeometry(760, 20, 240, 220);
    satellite->setMapType(kit::MapView::MapType::Satellite);
    // The same centre with spans of 0.05 here and 0.5 below, against 0.01 on the large map, so the
    // three show the place at clearly different scales.
    satellite->setRegion(kit::CoordinateRegion{place, kit::CoordinateSpan{0.05, 0.05}});
    satellite->addAnnotation(pin);
    auto* hybrid = new kit::MapView(page.content);
    hybrid->setGeometry(760, 255, 240, 220);
    hybrid->setMapType(kit::MapView::MapType::Hybrid);
    hybrid->setRegion(kit::CoordinateRegion{place, kit::CoordinateSpan{0.5, 0.5}});
    hybrid->addAnnotation(pin);
    for (QWidget* m : {static_cast<QWidget*>(satellite), static_cast<QWidget*>(hybrid)}) {
        kit::LayerStyle::of(m)->setCornerRadius(10);
        // Without the mask the square map picture would cover the rounded corners.
        kit::LayerStyle::of(m)->setMasksToBounds(true);
        kit::LayerStyle::of(m)->setBorder(1, Color::white(0.3));
    }
    page.caption(page.content, QStringLiteral("satélite"), 760, 242, 240);
    page.caption(page.content, QStringLiteral("híbrido"), 760, 477, 240);
    savePage(&page.window, QStringLiteral("maps"));
}

// Things that stay the same for any item are set once in the constructor; what depends on the item
// is set in show(). Cells are reused, so show() must set every such property again, or a cell
// would keep what its former item left.
class CardCell : public kit::CollectionViewCell {
public:
    CardCell() {
        label = new kit::Label(contentView());
        label->setFont(Fonts::bold(28));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignHCenter);
        kit::LayerStyle::of(contentView())->setCornerRadius(8);
    }
    void show(int item) {
        label->setText(QString::number(item + 1));
        // Uses the cell's current size, so the cell has to be resized before show() is called, as
        // cellForItem() does.
        label->setGeometry(0, 0, width(), height());
        // The remainder keeps the hue in the 0 to 359 that fromHsv accepts: item 1 gives 37, item
        // 10 gives 370 and so 10. As 37 shares no factor with 360, the 200 items get 200 different
        // hues.
        kit::LayerStyle::of(contentView())->setBackgroundColor(QColor::fromHsv((item * 37) % 360, 120, 200));
    }
    kit::Label* label;
};

struct Cards : kit::CollectionViewDataSource {
    // Far more than fit in the view, so the collection has something to scroll through.
    int numberOfItems(kit::CollectionView*) override { return 200; }
    kit::CollectionViewCell* cellForItem(kit::CollectionView* view, int item) override {
        // The cast is unchecked. It holds because the factory registered under "card" returns a
        // CardCell; the identifier must stay the same in both places.
        auto* cell = static_cast<CardCell*>(view->dequeueReusableCell(QStringLiteral("card"), item));
        cell->resize(view->itemSize());
        cell->show(item);
        return cell;
    }
};

TEST_F(Gallery, ScrollingAndDrawing) {
    Page page;
    page.section(QStringLiteral("Páginas"), 30, 16);
    auto* pages = new kit::ScrollView(page.content);
    pages->setGeometry(30, 44, 460, 200);
    pages->setPagingEnabled(true);
    // Three pages side by side, 1380 in all. The height equals that of the view, so there is
    // nothing to scroll vertically.
    pages->setContentSize(QSize(460 * 3, 200));
    kit::LayerStyle::of(pages)->setCornerRadius(10);
    kit::LayerStyle::of(pages)->setMasksToBounds(true);
    const QColor pageColours[] = {Color::rgb255(32, 85, 39), Color::rgb255(255, 121, 0), Color::rgb255(42, 110, 187)};
    for (int i = 0; i < 3; ++i) {
        auto* p = new kit::Label(QStringLiteral("Página %1").arg(i + 1));
        // Positions are in the scrolled content: page i starts at i * 460, a whole view width, so
        // that paging stops exactly on a label.
        p->setGeometry(i * 460, 0, 460, 200);
        p->setFont(Fonts::bold(30));
        p->setTextColor(Qt::white);
        p->setTextAlignment(Qt::AlignHCenter);
        kit::LayerStyle::of(p)->setBackgroundColor(pageColours[i]);
        pages->addSubview(p);
    }
    // One page width, so the picture shows the second page, "Página 2". It is set after the
    // content size, which determines how far the view can scroll.
    pages->setContentOffset(QPoint(460, 0));

    page.section(QStringLiteral("Colección horizontal"), 30, 262);
    Cards cards;
    auto* collection = new kit::CollectionView(page.content);
    collection->setGeometry(30, 290, 460, 250);
    collection->registerCellFactory(QStringLiteral("card"), [] { return new CardCell(); });
    collection->setItemSize(QSize(100, 105));
    collection->setSectionInset(QMargins(12, 12, 12, 12));
    collection->setDataSource(&cards);
    // Needs the factory, the item size and the data source, so it comes after them.
    collection->reloadData();
    kit::LayerStyle::of(collection)->setBackgroundColor(Qt::white);
    kit::LayerStyle::of(collection)->setCornerRadius(10);
    kit::LayerStyle::of(collection)->setMasksToBounds(true);
    // Less than the item width of 100, so the view stops in the middle of a column and the picture
    // shows cells cut at the edge.
    collection->setContentOffset(QPoint(60, 0));

    // Drawing helpers on a canvas.
    page.section(QStringLiteral("Dibujo"), 524, 16);
    auto* canvas = new QLabel(page.content);
    QImage art(470, 524, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it also keeps the corners outside the rounded
    // white sheet transparent, so the linen shows through there.
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        kit::Painter::fillRoundedRect(p, QRectF(0, 0, 470, 524), kit::CornerRadii::all(10), Qt::white);
        // Gradient with locations, gloss, per-corner rounding.
        kit::Painter::drawLinearGradient(p, QRectF(20, 20, 200, 60),
                                         {Color::rgb255(255, 121, 0), Color::rgb255(255, 220, 0), Color::rgb255(127, 186, 0)},
                                         {0.0, 0.3, 1.0}, QPointF(20, 0), QPointF(220, 0));
        // The gloss helper fills a plain rectangle, so the rounding comes from a clip. Saving and
        // restoring around it keeps the clip from cutting off the shapes drawn later.
        p.save();
        p.setClipPath(kit::Painter::roundedRect(QRectF(250, 20, 200, 60), 12));
        kit::Painter::drawGlossAndGradient(p, QRectF(250, 20, 200, 60), Color::rgb255(105, 179, 216), Color::rgb255(21, 92, 136));
        p.restore();
        kit::Painter::fillRoundedRect(p, QRectF(20, 100, 200, 70),
                                      kit::cornerRadii(kit::Corner::TopLeft | kit::Corner::BottomRight, 22),
                                      Color::rgb255(142, 37, 141));
        // Rounds the two corners that the filled shape beside it leaves out, so the pair covers
        // all four.
        kit::Painter::strokeRoundedRect(p, QRectF(250, 100, 200, 70),
                                        kit::cornerRadii(kit::Corner::TopRight | kit::Corner::BottomLeft, 22),
                                        Color::rgb255(42, 110, 187), 3);
        // A shadowed card and a pattern swatch.
        kit::Shadow shadow{QColor(51, 51, 51, 128), QPointF(0, 3), 4};
        // The callback draws with the painter it is handed, not with p, so it sets antialiasing
        // itself. The rectangle is the same in both places and has to be changed in both.
        kit::Painter::drawWithShadow(p, QRectF(20, 200, 200, 90), shadow, [](QPainter& lp) {
            lp.setRenderHint(QPainter::Antialiasing);
            kit::Painter::fillRoundedRect(lp, QRectF(20, 200, 200, 90), kit::CornerRadii::all(8), Color::rgb255(248, 248, 248));
        });
        p.save();
        p.setClipPath(kit::Painter::roundedRect(QRectF(250, 200, 200, 90), 8));
        // The tile is scaled to 16 by 16 and the pattern starts at the rectangle's own corner.
        // With 200 by 90 that gives 12.5 by about 5.6 tiles, so the last column and row are cut.
        kit::Painter::fillPattern(p, QRectF(250, 200, 200, 90),
                                  kit::Images::named(QStringLiteral("kit_test_checker")).scaled(16, 16), QPointF(250, 200));
        p.restore();
        // The arched footer and one-pixel lines.
        const QRectF footer(20, 320, 430, 60);
        p.save();
        p.setClipPath(kit::Painter::arcPathFromBottomOfRect(footer, 14));
        kit::Painter::drawLinearGradient(p, footer, Color::rgb255(230, 230, 230), Color::rgb255(187, 187, 187));
        p.restore();
        // Six lines from y 400 to 440, with white going from 0.5 to 0.9, end 10 pixels above the
        // text.
        for (int i = 0; i < 6; ++i)
            kit::Painter::draw1PxStroke(p, QPointF(20, 400 + i * 8), QPointF(450, 400 + i * 8), Color::white(0.5 + i * 0.08));
        p.setFont(Fonts::bold(22));
        kit::Painter::drawTextWithShadow(p, QRectF(20, 450, 430, 50), Qt::AlignCenter, QStringLiteral("Texto con sombra difusa"),
                                         Color::rgb255(76, 86, 108), kit::Shadow{QColor(0, 0, 0, 120), QPointF(1, 2), 4});
    }
    // Done once the inner block has ended the painter. The label has the same 470 by 524 size as
    // the image, so it is shown unscaled.
    canvas->setPixmap(QPixmap::fromImage(art));
    canvas->setGeometry(524, 44, 470, 524);
    savePage(&page.window, QStringLiteral("scrolling-drawing"));
}

}  // namespace
