#pragma once
// The shell's drawn images (assets/images/shell.qrc, ":/images/<name>"), registered with the shared images
// before the first look-up.
#include <QBrush>
#include <QImage>
#include <QString>

class ShellImages {
public:
    // Registers the shell's and the shared image resources once; safe from any thread.
    static void registerResources();
    // A null image when there is none.
    static QImage named(const QString& name);
    // The image tiled as a background colour; a transparent brush when there is none.
    static QBrush pattern(const QString& name);
};
