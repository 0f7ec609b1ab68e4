/*
 * Builds the look shared by the front change screens: title band, section headers, cell style,
 * fades and background. Both kinds of header get their bar from barraVerde, and the title band
 * appears through fundir, the general fade.
 */
#include "app/segmentation/ZCambioFrenteVistas.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace {

// item is an optional out parameter: pass null when the caller has no buttons to add to the bar.
kit::NavigationBar* barraVerde(QWidget* parent, const QRect& frame, const QString& title, kit::NavigationItem** item) {
    auto* bar = new kit::NavigationBar(parent);
    bar->setGeometry(frame);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
    kit::LayerStyle::of(bar)->setCornerRadius(1);
    // Owned by the bar's parent and made after it, so it goes after the bar.
    auto* navigationItem = new kit::NavigationItem(title, parent);
    navigationItem->setHidesBackButton(true);
    bar->pushNavigationItem(navigationItem, false);
    if (item) *item = navigationItem;
    return bar;
}

}  // namespace

QWidget* ZCambioFrenteVistas::barraTitulo(QWidget* parent, const QString& title, std::function<void()> cerrar,
                                          kit::BarButtonItem** cerrarItem) {
    auto* band = new QWidget(parent);
    band->setGeometry(5, 5, 530, 50);
    kit::NavigationItem* navigationItem = nullptr;
    barraVerde(band, QRect(0, 0, 530, 50), title, &navigationItem);
    auto* close = new kit::BarButtonItem(kCerrar, kit::BarButtonItem::Style::Plain, std::move(cerrar), navigationItem);
    navigationItem->setRightBarButtonItem(close);
    if (cerrarItem) *cerrarItem = close;
    // Made transparent before it is shown, so the band does not flash at full strength ahead of
    // the fade.
    kit::ViewAnimation::setAlpha(band, 0);
    band->show();
    fundir(band, 1);
    return band;
}

// The slot has no parent, so whoever receives it must take ownership. The bar is 40 high and
// starts at top: with a slot of 70 and a top of 30 it fills 30 to 70, leaving a gap above.
QWidget* ZCambioFrenteVistas::cabeceraSeccion(const QString& title, int slotHeight, int top, kit::NavigationItem** item) {
    auto* slot = new QWidget;
    slot->resize(530, slotHeight);
    barraVerde(slot, QRect(0, top, 530, 40), title, item);
    return slot;
}

void ZCambioFrenteVistas::estiloCelda(kit::TableViewCell* cell) {
    cell->setBackgroundView(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    QLabel* text = cell->textLabel();
    text->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(text, ZColorSelector::colorForText());
    text->setWordWrap(true);
    QLabel* detail = cell->detailTextLabel();
    detail->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(detail, Qt::black);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
}

// Fades view to alpha and runs also, if given, in the same animation block, so its changes go
// along with the fade. With a null view nothing happens, and also is not run either.
void ZCambioFrenteVistas::fundir(QWidget* view, qreal alpha, std::function<void()> also) {
    if (!view) return;
    // A faded-out view takes no taps, as on the device.
    if (alpha > 0) view->show();
    QPointer<QWidget> guard(view);
    kit::ViewAnimation::animate(
        kFundido,
        [view, alpha, also] {
            kit::ViewAnimation::setAlpha(view, alpha);
            if (also) also();
        },
        [guard](bool) {
            // The alpha is read again at the end: if a fade-in has begun since, it is above 0 and
            // the view stays shown. The QPointer covers a view deleted while the fade was running.
            if (guard && kit::ViewAnimation::alpha(guard) <= 0) guard->hide();
        });
}

void ZCambioFrenteVistas::fondo(QWidget* view) {
    // The edition's build constant picks the image, so a screen looks the same throughout one
    // build.
    const QString name = kAppType == "QELT" ? QStringLiteral("expandList.png") : QStringLiteral("Fondo_land_JOQ.png");
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Window, QBrush(kit::Images::named(name)));
    view->setPalette(palette);
    // Without this flag Qt does not paint a child widget's Window brush, and the image would not
    // appear.
    view->setAutoFillBackground(true);
}
