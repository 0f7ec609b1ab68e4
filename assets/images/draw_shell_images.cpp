// Draws the shell's images (menu buttons, status strip looks, backgrounds, logo) into the current folder. Not
// part of the build: the PNG files it writes are kept beside it. Rebuild with
//   g++ -std=c++20 -fPIC draw_shell_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_shell_images &&
//   /tmp/draw_shell_images
#include "linen.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter&)>;

// A 100x100 rounded tile with a soft vertical gradient, a light rim and a white glyph drawn in a 100x100 box.
QImage tile(QColor top, QColor bottom, const Glyph& glyph) {
    // Eight bits of alpha for each pixel, which the rounded corners and the half-transparent
    // shadow and gloss need.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape spans 3 to 97 on both axes. The margin leaves room for the shadow, which sits 2
    // lower and ends at 99, and for the outer half of the rim.
    shape.addRoundedRect(QRectF(3, 3, 94, 94), 18, 18);
    // Shadow.
    p.fillPath(shape.translated(0, 2), QColor(0, 0, 0, 60));
    // Runs from the shape's top edge to its bottom edge, so `top` and `bottom` appear at full
    // strength just at the edges.
    QLinearGradient g(0, 3, 0, 97);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(shape, g);
    // Gloss on the upper half.
    QPainterPath gloss;
    // Inset 3 from the shape on the top and sides and ending at 48, just above the middle.
    gloss.addRoundedRect(QRectF(6, 6, 88, 42), 15, 15);
    QLinearGradient gg(0, 6, 0, 48);
    // White fading from alpha 90 to 10: the tile's own colour shows through, more and more towards
    // the bottom of the gloss.
    gg.setColorAt(0, QColor(255, 255, 255, 90));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    p.fillPath(gloss, gg);
    // Stroked after the fill and the gloss, which would otherwise cover the rim's inner half. The
    // painter has no brush yet, so drawPath() draws the outline alone.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    p.drawPath(shape);
    // The pen and brush each glyph starts from: a white rounded outline 5 wide, no fill. A glyph
    // may change both, since nothing is drawn after it and each tile has a painter of its own.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return image;
}

// A shop front: awning, counter and door.
void shop(QPainter& p) {
    QPainterPath awning;
    awning.moveTo(24, 40);
    awning.lineTo(30, 26);
    awning.lineTo(70, 26);
    awning.lineTo(76, 40);
    awning.closeSubpath();
    p.drawPath(awning);
    // Stripes at x = 37, 50 and 63, each leaning 2 to the left and kept one point inside the
    // awning's edges at 26 and 40.
    for (int x = 37; x <= 63; x += 13) p.drawLine(x, 27, x - 2, 39);
    p.drawRect(QRectF(28, 42, 44, 32));
    // The door's bottom, 54 + 20 = 74, falls on the counter's bottom, 42 + 32 = 74.
    p.drawRect(QRectF(44, 54, 12, 20));
}

// A calendar page with rings and a grid of days.
void calendar(QPainter& p) {
    p.drawRoundedRect(QRectF(24, 28, 52, 46), 5, 5);
    p.drawLine(24, 41, 76, 41);
    p.drawLine(36, 22, 36, 32);
    p.drawLine(64, 22, 64, 32);
    // The days are filled squares without an outline: the 5-wide pen would make the 6-wide squares
    // run into each other.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) p.drawRect(QRectF(30 + col * 11, 48 + row * 11, 6, 6));
}

// Three boxes joined by arrows.
void workflow(QPainter& p) {
    p.drawRoundedRect(QRectF(20, 24, 22, 16), 3, 3);
    p.drawRoundedRect(QRectF(58, 24, 22, 16), 3, 3);
    p.drawRoundedRect(QRectF(39, 60, 22, 16), 3, 3);
    // A thinner pen than the boxes', so that the small arrow heads stay open.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tip stops at 56, two short of the right box's edge at 58; the next two lines are its
    // head.
    p.drawLine(42, 32, 56, 32);
    p.drawLine(51, 28, 56, 32);
    p.drawLine(51, 36, 56, 32);
    // From below the right box to just above the lower one, whose top is at 60; the two lines
    // after it form the head at (57, 58).
    p.drawLine(69, 42, 57, 58);
    p.drawLine(57, 52, 57, 58);
    p.drawLine(57, 58, 63, 57);
}

// A delivery truck.
void truck(QPainter& p) {
    p.drawRect(QRectF(18, 32, 38, 28));
    QPainterPath cab;
    cab.moveTo(56, 40);
    cab.lineTo(70, 40);
    cab.lineTo(80, 50);
    cab.lineTo(80, 60);
    // The path is left open: the cargo box's right edge, 18 + 38 = 56, already draws the cab's
    // back.
    cab.lineTo(56, 60);
    p.drawPath(cab);
    // Only the wheels are filled. With radius 5 around y = 66 they start at 61, just under the
    // body's bottom at 60.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(31, 66), 5, 5);
    p.drawEllipse(QPointF(69, 66), 5, 5);
}

// A globe with meridians and parallels.
void globe(QPainter& p) {
    p.drawEllipse(QPointF(50, 50), 26, 26);
    p.setPen(QPen(Qt::white, 3));
    // As tall as the globe but narrower, so one ellipse gives two meridians that meet at the
    // poles.
    p.drawEllipse(QPointF(50, 50), 11, 26);
    p.drawLine(24, 50, 76, 50);
    // The equator spans the full width, 50 - 26 to 50 + 26. The parallels 13 above and below are
    // shorter: the circle's half width there is about 22.5, and they reach 22.
    p.drawLine(28, 37, 72, 37);
    p.drawLine(28, 63, 72, 63);
}

// A clipboard with ticks.
void planner(QPainter& p) {
    p.drawRoundedRect(QRectF(28, 24, 44, 54), 4, 4);
    p.drawLine(42, 22, 58, 22);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        // Rows at y = 38, 51 and 64; each has a tick of two strokes from x = 34 to 42 and a line
        // of text from 47 to 64.
        const int y = 38 + i * 13;
        p.drawLine(34, y, 37, y + 3);
        p.drawLine(37, y + 3, 42, y - 3);
        p.drawLine(47, y, 64, y);
    }
}

// The status strip: a rounded band of the look's colour with a light upper half.
QImage strip(QColor base) {
    QImage image(520, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath band;
    band.addRoundedRect(QRectF(1, 1, 518, 46), 10, 10);
    QLinearGradient g(0, 0, 0, 48);
    // The look's own colour stands at mid height, lighter above and darker below, so one base
    // colour is enough to define a look.
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(125));
    p.fillPath(band, g);
    p.setPen(QPen(base.darker(160), 1.5));
    p.drawPath(band);
    return image;
}

// The other edition's word mark.
QImage logo() {
    QImage image(300, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(32, 85, 39));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 7, 56, 56));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the text the same height whatever the screen's
    // resolution.
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(32, 85, 39));
    p.drawText(QRectF(70, 0, 230, 70), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("mirvoda"));
    p.setPen(QPen(Qt::white, 5));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 30 degrees and spanning 300 leaves a gap of 60 on the right, so the arc reads as a "c",
    // centred in the disc at (32, 35).
    p.drawArc(QRectF(16, 19, 32, 32), 30 * 16, 300 * 16);
    return image;
}

// Draws the same glyph on both tiles; the pressed one is darker, its bottom more so than its top.
// darker(130) divides the colour's brightness by 1.3, so a brightness of 205 becomes about 157.
void pair(const QString& normal, const QString& pressed, QColor top, QColor bottom, const Glyph& glyph) {
    tile(top, bottom, glyph).save(normal);
    tile(top.darker(130), bottom.darker(140), glyph).save(pressed);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before logo() draws text, as Qt's fonts need the application object.
    QGuiApplication app(argc, argv);
    const QColor joqTop(150, 205, 40), joqBottom(88, 150, 10);
    const QColor qeltTop(70, 130, 78), qeltBottom(32, 85, 39);
    // The normal name has "MI" and the pressed one "Mi"; on a case-sensitive file system whoever
    // loads them must spell each as it is here.
    pair(QStringLiteral("B_MI_Cartera_JOQ.png"), QStringLiteral("B_Mi_Cartera_Upon_JOQ.png"), joqTop, joqBottom, shop);
    pair(QStringLiteral("B_Mis_Actividades_JOQ.png"), QStringLiteral("B_Mis_Actividades_Upon_JOQ.png"), joqTop, joqBottom,
         calendar);
    pair(QStringLiteral("B_MI_Cartera.png"), QStringLiteral("B_Mi_Cartera_Upon.png"), qeltTop, qeltBottom, shop);
    pair(QStringLiteral("B_Mis_Actividades.png"), QStringLiteral("B_Mis_Actividades_Upon.png"), qeltTop, qeltBottom, calendar);
    pair(QStringLiteral("workflow_2_normal.png"), QStringLiteral("workflow_2_pulsado.png"), QColor(70, 150, 205),
         QColor(25, 95, 160), workflow);
    pair(QStringLiteral("B_Mis_Dist.png"), QStringLiteral("B_Mis_Dist_Upon.png"), joqTop, joqBottom, truck);
    pair(QStringLiteral("planet_online.png"), QStringLiteral("planet_online_Upon.png"), qeltTop, qeltBottom, globe);
    pair(QStringLiteral("B_Planificador.png"), QStringLiteral("B_Planificador_Upon.png"), qeltTop, qeltBottom, planner);
    strip(QColor(235, 170, 40)).save(QStringLiteral("alert.png"));
    strip(QColor(200, 55, 45)).save(QStringLiteral("error-alert-info.png"));
    strip(QColor(80, 160, 60)).save(QStringLiteral("alert-info.png"));
    // The last argument seeds the threads' random shades: a fixed seed gives the same picture on
    // each run, and different seeds keep the backgrounds from sharing one pattern.
    linen(QColor(226, 232, 218), 96, 21).save(QStringLiteral("Fondo_port.png"));
    linen(QColor(205, 220, 206), 96, 22).save(QStringLiteral("Fondo_land.png"));
    linen(QColor(58, 64, 56), 96, 23).save(QStringLiteral("back_popover.png"));
    logo().save(QStringLiteral("Logo_mirvoda_50px.png"));
    return 0;
}
