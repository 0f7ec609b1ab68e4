// Draws the application's background images into the current folder. Not part of the build: the PNG files
// it writes are kept beside it. Rebuild with
//   g++ -std=c++20 -fPIC draw_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_images && /tmp/draw_images
#include "linen.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// A vertical band: top colour to bottom colour with a one-point dark line at the bottom.
QImage band(int width, int height, QColor top, QColor bottom) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.setPen(bottom.darker(140));
    p.drawLine(0, height - 1, width - 1, height - 1);
    p.setPen(top.lighter(115));
    p.drawLine(0, 0, width - 1, 0);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    linen(QColor(226, 232, 218), 96, 11).save(QStringLiteral("Fondo_land_JOQ.png"));
    linen(QColor(240, 242, 236), 96, 12).save(QStringLiteral("JOQDetail.png"));
    linen(QColor(205, 220, 206), 96, 13).save(QStringLiteral("newFondoQelt.png"));
    linen(QColor(232, 238, 230), 96, 14).save(QStringLiteral("newFondoQeltTEMP.png"));
    band(1024, 44, QColor(196, 214, 170), QColor(139, 168, 104)).save(QStringLiteral("UISearchBarBack.png"));
    return 0;
}
