// Draws the distributor dashboards' tab images (normal and pressed) into the current folder. Not part of the
// build: the PNG files it writes are kept beside it. Rebuild with
//   g++ -std=c++20 -fPIC draw_dashboard_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_dashboard_images &&
//   /tmp/draw_dashboard_images
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A tab: a rounded top, a vertical gradient, a light rim and its label centred in white.
QImage tab(int width, int height, const QString& text, bool pressed) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(2, 2, width - 4, height - 2), 9, 9);
    QLinearGradient g(0, 2, 0, height);
    const QColor top = pressed ? QColor(245, 245, 240) : QColor(92, 150, 64);
    const QColor bottom = pressed ? QColor(205, 212, 200) : QColor(40, 96, 32);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(shape, g);
    p.setPen(QPen(pressed ? QColor(40, 96, 32) : QColor(255, 255, 255, 140), 1.5));
    p.drawPath(shape);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(pressed ? QColor(40, 96, 32) : Qt::white);
    p.drawText(QRectF(4, 2, width - 8, height - 4), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

void save(const char* name, int width, int height, const QString& text) {
    tab(width, height, text, false).save(QStringLiteral("B_%1_JOQ.png").arg(QString::fromLatin1(name)));
    tab(width, height, text, true).save(QStringLiteral("B_%1_Upon_JOQ.png").arg(QString::fromLatin1(name)));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    save("Datos_Logisticos", 202, 50, QStringLiteral("Datos Logísticos"));
    save("Actividades", 160, 51, QStringLiteral("Actividades"));
    save("Cuenta_de_Resultado", 160, 51, QStringLiteral("Cuenta de Resultado"));
    save("Informe_Venta_Dist", 180, 51, QStringLiteral("Informe de Compras"));
    save("Comentario", 160, 51, QStringLiteral("Comentario"));
    return 0;
}
