/*
 * Builds the label and the spinner in the constructor, attaches them when the view loads, and
 * sends every change of look through `changeTo` to `internalChangeBackground`. That method works
 * in two stages: a fade-out, whose completion sets the picture and starts the fade-in.
 * `requested_` carries the wanted picture from one stage to the other, and `shown_` follows when
 * the second stage begins.
 */
#include "app/shell/ZStatusConnect.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/shell/ShellImages.h"
#include "foundation/OwnerGuard.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"

ZStatusConnect::ZStatusConnect(const QRect& frame, QObject* parent) : kit::ViewController(parent), viewFrame_(frame) {
    textInfo_ = new ZLabel(QRect(0, 0, frame.width(), frame.height()));
    textInfo_->setTextAlignment(Qt::AlignHCenter);
    textInfo_->setTextColor(ZColorSelector::colorForTextOnStatus());
    // The text starts transparent and becomes visible with the first change of look.
    kit::ViewAnimation::setAlpha(textInfo_, 0);
    indicator_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::White);
    indicator_->setGeometry(20, 0, 40, 40);
}

void ZStatusConnect::loadView() {
    auto* v = new QWidget;
    v->setGeometry(viewFrame_);
    setView(v);
}

void ZStatusConnect::viewDidLoad() {
    view()->setGeometry(viewFrame_);
    textInfo_->setParent(view());
    // Qt hides a widget when it gets a new parent, so the label has to be shown again.
    textInfo_->show();
    indicator_->setParent(view());
    // The label fills the whole strip, so the spinner is raised above it.
    indicator_->raise();
}

QString ZStatusConnect::text() const { return textInfo_ ? textInfo_->text() : QString(); }

void ZStatusConnect::cambiarFondoAlertaConTexto(const QString& text) { changeTo(kAlertImage, &text); }
void ZStatusConnect::cambiarFondoErrorConTexto(const QString& text) { changeTo(kErrorImage, &text); }
void ZStatusConnect::cambiarFondoInfoConTexto(const QString& text) { changeTo(kInfoImage, &text); }
void ZStatusConnect::cambiarFondoAlerta() { changeTo(kAlertImage, nullptr); }
void ZStatusConnect::cambiarFondoError() { changeTo(kErrorImage, nullptr); }
void ZStatusConnect::cambiarFondoInfo() { changeTo(kInfoImage, nullptr); }

void ZStatusConnect::iniciarSpinner() { indicator_->startAnimating(); }
void ZStatusConnect::pararSpinner() { indicator_->stopAnimating(); }

// A null `text` keeps the words already there; a pointer to an empty string clears them.
void ZStatusConnect::changeTo(const QString& imageName, const QString* text) {
    internalChangeBackground(imageName);
    // The new text fades out with the old picture and comes back with the new one.
    if (text && textInfo_) textInfo_->setText(*text);
}

void ZStatusConnect::internalChangeBackground(const QString& imageName) {
    QWidget* v = view();
    // Stored before the fade starts, because the completion reads it. If an alert is followed at
    // once by an error, both completions find "error-alert-info.png" and neither brings the alert
    // picture back.
    requested_ = imageName;
    kit::ViewAnimation::animate(
        kFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
        [&] {
            kit::ViewAnimation::setAlpha(textInfo_, 0);
            kit::ViewAnimation::setAlpha(v, 0);
        },
        foundation::guard(this, [this](bool) {
            // `viewIfLoaded` does not create a view, so a strip whose view is gone by now is left
            // alone.
            QWidget* view = viewIfLoaded();
            if (!view) return;
            // Overlapping changes each end here; every one shows the picture asked for last.
            kit::ViewAnimation::animate(kFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut, [&] {
                // `shown_` changes here and nowhere else, so `shownImage` still names the old
                // picture while the fade-out runs.
                shown_ = requested_;
                kit::LayerStyle::of(view)->setBackground(ShellImages::pattern(shown_));
                kit::ViewAnimation::setAlpha(textInfo_, 1);
                kit::ViewAnimation::setAlpha(view, 1);
            });
        }));
}
