#pragma once
// The corporate style by edition: title and text colours, background patterns, the text font and the
// flat button. Every call builds a new value; nothing is kept between calls.
#include "app/config/Edition.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

class QWidget;
class ZUIButton;

class ZColorSelector {
public:
    // The edition with its own colours, images and typeface.
    static constexpr std::string_view kEditionQelt = "QELT";
    // The corporate typeface of that edition. It is not shipped: a free sans-serif stands in for it under
    // this name (DejaVu Sans).
    static inline const QString kCorporateFontFamily = QStringLiteral("TERVALON Core");
    static inline const QString kCorporateFontFallback = QStringLiteral("DejaVu Sans");

    static QColor colorForTitles(std::string_view appType = kAppType);
    static QColor colorForText(std::string_view appType = kAppType);
    // Texts on a black band (a list unfolded under its row): a lighter shade of the edition's title colour where
    // that reads there, white where the edition's green is too dark for it.
    static QColor colorForTextOnDark(std::string_view appType = kAppType);
    // The corporate green where white texts lie on it (section bands, flat buttons, a sheet's bar), dark enough for
    // them to read; the shade of a flat button pressed or shown as the active one likewise.
    static QColor brandGreen();
    static QColor brandGreenHighlighted();
    // The navigation bars' tint: the bar's gradient lightens it upwards, and the white title lies on its middle.
    static QColor barTint();
    // A table's column titles on the grey band over it, in a small size.
    static QColor colorForColumnTitles();
    // The texts of a greyed-out row (a closed action): told apart from the others, yet read.
    static QColor colorForGreyedText();
    // A menu's marked row, under the edition's text colour.
    static QColor markedRowBackground();
    // The exit button of the web pages, under a white title.
    static QColor exitRed();
    // The grey of a list's secondary button ("Limpiar Filtros"), under a white title.
    static QColor secondaryButtonGrey();
    // A total row's band, from its top to its bottom and its separator line, under white figures.
    struct Band {
        QColor top;
        QColor bottom;
        QColor line;
    };
    static Band totalRowBand();
    // A negative figure, on a row of the light band and on a total row's band.
    static QColor negativeFigure();
    static QColor negativeFigureOnTotal();
    // The status strip's text, over the strip's green, yellow and red pictures.
    static QColor colorForTextOnStatus(std::string_view appType = kAppType);
    // The badges of a point of sale's front, under white letters.
    static QColor frontYellow();
    static QColor frontDarkGreen();
    static QColor frontOrange();
    static QBrush backgroundColorImage(std::string_view appType = kAppType);
    static QBrush backgroundDetailColorImage(std::string_view appType = kAppType);
    static QString backgroundImageName(std::string_view appType = kAppType);
    static QString backgroundDetailImageName(std::string_view appType = kAppType);
    static QFont fontForTextWithSize(int size, std::string_view appType = kAppType);

    // A new flat button, not highlighted (so green), white title in the text font of 18; no frame yet.
    static ZUIButton* createFlatButton(QWidget* parent = nullptr);

    static bool isQelt(std::string_view appType) { return appType == kEditionQelt; }
};
