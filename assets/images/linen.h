#pragma once
// Drawing pieces shared by the image-drawing programs of this folder.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

// A quiet linen-like tile: a base colour with faint horizontal and vertical threads.
inline QImage linen(QColor base, int size, quint32 seed) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(base);
    QPainter p(&image);
    QRandomGenerator rng(seed);
    for (int i = 0; i < size; ++i) {
        const int d = rng.bounded(-6, 7);
        p.setPen(QColor(qBound(0, base.red() + d, 255), qBound(0, base.green() + d, 255), qBound(0, base.blue() + d, 255), 90));
        p.drawLine(0, i, size - 1, i);
        const int e = rng.bounded(-5, 6);
        p.setPen(QColor(qBound(0, base.red() + e, 255), qBound(0, base.green() + e, 255), qBound(0, base.blue() + e, 255), 60));
        p.drawLine(i, 0, i, size - 1);
    }
    return image;
}
