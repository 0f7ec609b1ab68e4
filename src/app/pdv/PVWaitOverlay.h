#pragma once
// The dimmed box with a spinner and a text that the point-of-sale list (searching, downloading) and the
// deduplication selection (waiting for the answer) lay over the split view. Only one at a time: showing one
// removes any other first. It is shown only in landscape.
#include <QString>

class QWidget;

class PVWaitOverlay {
public:
    static constexpr int kTag = 707000;

    // Lays the overlay over `host` and returns it; nothing without a host or in portrait.
    static QWidget* show(QWidget* host, const QString& text);
    // Removes every overlay from `host`.
    static void hide(QWidget* host);
    // The overlay on `host`, if any.
    static QWidget* find(QWidget* host);
};
