#pragma once
// The status strip of the home page: one centred line of text on a background picture that tells the kind of
// message (alert, error or information). A change of look fades the old text and picture out and the new
// ones in; when changes overlap, the last one asked for wins.
#include "app/common/ZLabel.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ActivityIndicatorView.h"

#include <QPointer>
#include <QRect>

class ZStatusConnect : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString kAlertImage = QStringLiteral("alert.png");
    static inline const QString kErrorImage = QStringLiteral("error-alert-info.png");
    static inline const QString kInfoImage = QStringLiteral("alert-info.png");
    static constexpr double kFadeSeconds = 0.2;

    explicit ZStatusConnect(const QRect& frame, QObject* parent = nullptr);

    QRect viewFrame() const { return viewFrame_; }
    ZLabel* textInfo() const { return textInfo_; }
    kit::ActivityIndicatorView* indicator() const { return indicator_; }

    void cambiarFondoAlertaConTexto(const QString& text);
    void cambiarFondoErrorConTexto(const QString& text);
    void cambiarFondoInfoConTexto(const QString& text);
    void cambiarFondoAlerta();
    void cambiarFondoError();
    void cambiarFondoInfo();
    void iniciarSpinner();
    void pararSpinner();
    // Fades to the named picture (with the text set last).
    void internalChangeBackground(const QString& imageName);

    // The picture of the last change asked for (empty before the first) and the one on screen now.
    QString requestedImage() const { return requested_; }
    QString shownImage() const { return shown_; }
    QString text() const;

    void viewDidLoad() override;

protected:
    void loadView() override;

private:
    void changeTo(const QString& imageName, const QString* text);

    QRect viewFrame_;
    QPointer<ZLabel> textInfo_;
    QPointer<kit::ActivityIndicatorView> indicator_;
    QString requested_;
    QString shown_;
};
