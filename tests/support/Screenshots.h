#pragma once
// Screenshots the suites save for review into $MIRVODA_SCREENSHOTS; nothing is saved when it is not set.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QWidget>

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace testsupport {

namespace screenshots_detail {

// `image` as a PNG file: 8-bit RGB, or RGBA when it has an alpha channel. Rows are stored unfiltered at zlib's
// fastest level: a screen's flat colours pack well without a filter, and choosing one for every row (what the
// image writer does) took two thirds of the writing, which a run does a few thousand times.
inline bool writePng(const QImage& image, const QString& path) {
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (rows.isNull()) return false;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    // The library reports a failure by jumping back here; nothing between holds a destructor.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width()), static_cast<png_uint_32>(rows.height()), 8,
                     alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        for (int y = 0; y < rows.height(); ++y) png_write_row(png, rows.constScanLine(y));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::fclose(file) == 0 && written;
}

}  // namespace screenshots_detail

// Saves `image` as `file` (a .png name) in the folder; returns its path, or empty when none was asked for or it could
// not be written.
inline QString saveScreenshot(const QImage& image, const QString& file) {
    const QString folder = qEnvironmentVariable("MIRVODA_SCREENSHOTS");
    if (folder.isEmpty()) return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(file);
    return screenshots_detail::writePng(image, path) ? path : QString();
}

inline QString saveScreenshot(QWidget& widget, const QString& file) {
    if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS")) return {};
    QImage image = widget.grab().toImage();
    // A window the application paints whole is opaque: without the alpha channel it is written in two thirds of
    // the time, a fifth smaller.
    if (widget.isWindow() && !widget.testAttribute(Qt::WA_TranslucentBackground)) image.convertTo(QImage::Format_RGB888);
    return saveScreenshot(image, file);
}

// A file name for what `text` says, after `prefix`: every run of characters other than ASCII letters and digits
// becomes one "-".
inline QString screenshotFileName(const QString& prefix, QString text) {
    static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9]+"));
    return prefix + text.replace(others, QStringLiteral("-")) + QStringLiteral(".png");
}

// Saves `file` the first time the process asks for it, and leaves it after: a screen the suite shows again under
// the same name is grabbed and written once. Returns whether it was saved now.
inline bool saveScreenshotOnce(QWidget& widget, const QString& file) {
    static QSet<QString> saved;
    if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS") || saved.contains(file)) return false;
    saved.insert(file);
    return !saveScreenshot(widget, file).isEmpty();
}

}  // namespace testsupport
