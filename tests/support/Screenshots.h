#pragma once
// Screenshots the suites save for review into $MIRVODA_SCREENSHOTS; nothing is saved when it is not set.
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// Saves `image` as `file` (a .png name) in the folder; returns its path, or empty when none was asked for or it could
// not be written.
inline QString saveScreenshot(const QImage& image, const QString& file) {
    const QString folder = qEnvironmentVariable("MIRVODA_SCREENSHOTS");
    if (folder.isEmpty()) return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(file);
    // A run saves a few thousand: zlib's fastest level (quality 80) takes half the time for a fifth more bytes.
    return image.save(path, "PNG", 80) ? path : QString();
}

inline QString saveScreenshot(QWidget& widget, const QString& file) {
    if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS")) return {};
    QImage image = widget.grab().toImage();
    // A window the application paints whole is opaque: without the alpha channel it is written in two thirds of
    // the time, a fifth smaller.
    if (widget.isWindow() && !widget.testAttribute(Qt::WA_TranslucentBackground)) image.convertTo(QImage::Format_RGB888);
    return saveScreenshot(image, file);
}

}  // namespace testsupport
