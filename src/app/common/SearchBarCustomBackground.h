#pragma once
// Gives every search bar of the application the background image "UISearchBarBack.png" in place of its own
// background, and hides segmented controls among its direct subviews. Installed once for the whole
// application; bars of classes derived from the kit's search bar keep their own look.
#include <QImage>
#include <QObject>

namespace kit {
class SearchBar;
}

class SearchBarCustomBackground : public QObject {
    Q_OBJECT
public:
    // Starts watching the application's search bars (once; later calls do nothing).
    static void install();
    // Gives one bar the look now: the image by its width and its segmented controls hidden.
    static void apply(kit::SearchBar* bar);

    // Both the same image, loaded on first use and kept.
    static QImage bgImagePortrait();
    static QImage bgImageLandscape();
    // Bars wider than this take the landscape image.
    static constexpr int kPortraitWidth = 320;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
