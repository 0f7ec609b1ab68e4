#pragma once
// The overlay a dashboard lays over a table while a worker reads its figures: a spinner and a short text on a
// dark rounded panel. Callers give its view a frame (and maybe a centre), add it and remove it when done.
#include "kit/controller/ViewController.h"

namespace kit {
class ActivityIndicatorView;
class Label;
}  // namespace kit

class LoadingScreenViewController : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString kLoadingText = QStringLiteral("Cargando...");

    explicit LoadingScreenViewController(QObject* parent = nullptr) : kit::ViewController(parent) {}

    kit::ActivityIndicatorView* spinner() const { return spinner_; }
    kit::Label* textLabel() const { return label_; }

protected:
    void loadView() override;

private:
    kit::ActivityIndicatorView* spinner_ = nullptr;
    kit::Label* label_ = nullptr;
};
