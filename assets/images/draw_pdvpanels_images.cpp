// Draws the contact panel's button images (a person with a plus, a person with a minus) into the current folder.
// Not part of the build: the PNG files it writes are kept beside it. Rebuild with
//   g++ -std=c++20 -fPIC draw_pdvpanels_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_pdvpanels_images &&
//   /tmp/draw_pdvpanels_images
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage contact(QColor badge, bool plus) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The person: head and shoulders in a soft grey.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(QRectF(28, 14, 30, 30));
    QPainterPath body;
    body.addRoundedRect(QRectF(16, 48, 54, 40), 20, 20);
    p.drawPath(body);
    // The badge with its sign.
    p.setBrush(badge);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(56, 52, 38, 38));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(65, 71), QPointF(85, 71));
    if (plus) p.drawLine(QPointF(75, 61), QPointF(75, 81));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    contact(QColor(90, 187, 0), true).save(QStringLiteral("new_contact.png"));
    contact(QColor(200, 40, 30), false).save(QStringLiteral("delete_contact.png"));
    return 0;
}
