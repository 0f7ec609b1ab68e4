// Draws the special-agreement screens' images (the traffic lights and the dashboards' jump buttons with their
// highlighted variants) into the current folder. Not part of the build: the PNG files it writes are kept
// beside it. Rebuild with
//   g++ -std=c++20 -fPIC draw_agreement_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_agreement_images &&
//   /tmp/draw_agreement_images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// Three lamps in a dark housing, the one of `lit` (0 none, 1 green, 2 amber, 3 red) lit, 60x21.
QImage light(int lit) {
    QImage image(60, 21, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(0.5, 0.5, 59, 20), 9, 9);
    const QColor on[] = {QColor(150, 150, 150), QColor(40, 190, 60), QColor(245, 170, 20), QColor(225, 40, 35)};
    const QColor off(95, 95, 95);
    // Left to right: red, amber, green; a grey light shows all three lamps dim grey.
    const int lampOf[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(11 + 19 * i, 10.5);
        const QColor colour = lit == 0 ? on[0] : lampOf[i] == lit ? on[lit] : off;
        QRadialGradient g(c - QPointF(2, 2), 8);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 7, 7);
    }
    return image;
}

// A flat rounded button with a white caption; the highlighted variant is darker.
QImage button(int width, int height, const QString& caption, bool highlighted) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    const QColor top = highlighted ? QColor(70, 120, 20) : QColor(127, 186, 0);
    g.setColorAt(0, top.lighter(115));
    g.setColorAt(1, top.darker(115));
    p.setPen(QPen(top.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 8, 8);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(4, 0, width - 8, height), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    light(0).save(QStringLiteral("3gris.png"));
    light(1).save(QStringLiteral("3verde.png"));
    light(2).save(QStringLiteral("3ambar.png"));
    light(3).save(QStringLiteral("3rojo.png"));
    struct Jump {
        const char* name;
        int width, height;
        const char* caption;
    };
    const Jump jumps[] = {{"B_Informacion_General", 202, 50, "Información General"},
                          {"B_Actividades", 143, 51, "Actividades"},
                          {"B_Informacion_Idb", 160, 51, "Información IdB"},
                          {"B_Informacion_Venta_Mensual", 160, 51, "Información de Ventas"},
                          {"B_Acuerdos_Especiales", 160, 51, "Acuerdos Especiales"}};
    for (const auto& j : jumps) {
        const QString name = QString::fromUtf8(j.name);
        button(j.width, j.height, QString::fromUtf8(j.caption), false).save(name + QStringLiteral("_JOQ.png"));
        button(j.width, j.height, QString::fromUtf8(j.caption), true).save(name + QStringLiteral("_Upon_JOQ.png"));
    }
    return 0;
}
