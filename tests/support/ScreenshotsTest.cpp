// The screenshots' own rules: a saved file reads back as the image that was saved, in every form a suite hands
// over, and a name saved once a process is not grabbed or written again.
#include "support/Screenshots.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace {

// $MIRVODA_SCREENSHOTS pointed at a folder of the test's own (or unset) while it lives.
class ScreenshotFolder {
public:
    explicit ScreenshotFolder(const std::optional<QString>& folder)
        : had_(qEnvironmentVariableIsSet("MIRVODA_SCREENSHOTS")), before_(qgetenv("MIRVODA_SCREENSHOTS")) {
        if (folder)
            qputenv("MIRVODA_SCREENSHOTS", folder->toUtf8());
        else
            qunsetenv("MIRVODA_SCREENSHOTS");
    }
    ~ScreenshotFolder() {
        if (had_)
            qputenv("MIRVODA_SCREENSHOTS", before_);
        else
            qunsetenv("MIRVODA_SCREENSHOTS");
    }

private:
    bool had_;
    QByteArray before_;
};

// A small image of `format` whose every pixel differs from its neighbours in each channel (and in alpha where the
// format keeps it). An odd width leaves padding at the end of each row of three-byte pixels.
QImage pattern(QImage::Format format) {
    QImage image(7, 5, format);
    const bool alpha = image.hasAlphaChannel();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(10 + 30 * x, 200 - 35 * y, 7 * (x + y), alpha ? 40 + 30 * x : 255));
    return image;
}

struct FormatCase {
    const char* name;
    QImage::Format format;
};

TEST(ScreenshotFiles, ASavedImageReadsBackPixelForPixel) {
    const FormatCase cases[] = {
        {"opaque window grab", QImage::Format_RGB32},
        {"opaque, three bytes a pixel", QImage::Format_RGB888},
        {"translucent widget grab", QImage::Format_ARGB32_Premultiplied},
        {"translucent, straight alpha", QImage::Format_ARGB32},
        {"grey", QImage::Format_Grayscale8},
    };
    testsupport::TempDir dir;
    const ScreenshotFolder folder(QString::fromStdString(dir.path().string()));
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage saved = pattern(c.format);
        const QString path = testsupport::saveScreenshot(saved, QString::fromLatin1(c.name) + QStringLiteral(".png"));
        ASSERT_FALSE(path.isEmpty());
        const QImage read(path, "PNG");
        ASSERT_FALSE(read.isNull());
        ASSERT_EQ(read.size(), saved.size());
        EXPECT_EQ(read.hasAlphaChannel(), saved.hasAlphaChannel());
        // Compared as straight colour: premultiplied channels round differently on the way back.
        const QImage want = saved.convertToFormat(QImage::Format_ARGB32);
        const QImage got = read.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QColor w = want.pixelColor(x, y), g = got.pixelColor(x, y);
                EXPECT_EQ(g.rgba(), w.rgba()) << "pixel " << x << "," << y << ": " << g.name(QColor::HexArgb).toStdString()
                                              << " for " << w.name(QColor::HexArgb).toStdString();
            }
    }
}

TEST(ScreenshotFiles, NothingIsSavedWithoutAFolder) {
    const ScreenshotFolder folder(std::nullopt);
    QWidget widget;
    widget.resize(20, 10);
    EXPECT_TRUE(testsupport::saveScreenshot(pattern(QImage::Format_RGB32), QStringLiteral("none.png")).isEmpty());
    EXPECT_TRUE(testsupport::saveScreenshot(widget, QStringLiteral("none.png")).isEmpty());
    EXPECT_FALSE(testsupport::saveScreenshotOnce(widget, QStringLiteral("none-once.png")));
}

TEST(ScreenshotFiles, ANameIsSavedOnceAProcess) {
    testsupport::TempDir dir;
    const ScreenshotFolder folder(QString::fromStdString(dir.path().string()));
    QWidget widget;
    widget.resize(20, 10);
    const QString name = testsupport::screenshotFileName(QStringLiteral("once-"), QStringLiteral("Conexión fuera de tiempo"));
    EXPECT_EQ(name, QStringLiteral("once-Conexi-n-fuera-de-tiempo.png"));
    EXPECT_TRUE(testsupport::saveScreenshotOnce(widget, name));
    ASSERT_TRUE(std::filesystem::exists(dir / name.toStdString()));
    // Taken away: the second ask for the name does not write it again.
    std::filesystem::remove(dir / name.toStdString());
    EXPECT_FALSE(testsupport::saveScreenshotOnce(widget, name));
    EXPECT_FALSE(std::filesystem::exists(dir / name.toStdString()));
    // Another name is saved.
    EXPECT_TRUE(testsupport::saveScreenshotOnce(widget, QStringLiteral("once-other.png")));
    EXPECT_TRUE(std::filesystem::exists(dir / "once-other.png"));
}

}  // namespace
