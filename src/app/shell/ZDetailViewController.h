#pragma once
// The base of the home pane: the background of the detail column by orientation (a picture in portrait, clear
// in landscape) and landscape-only rotation.
#include "kit/controller/ViewController.h"

class ZDetailViewController : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString kPortraitBackground = QStringLiteral("Fondo_port.png");

    explicit ZDetailViewController(QObject* parent = nullptr) : kit::ViewController(parent) {}

    // The detail column's background for the status bar's orientation now.
    void setBackground();
};
