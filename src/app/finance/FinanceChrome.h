#pragma once
// The chrome the pushed financial screens share: a title band, a grey column-heading strip, the text styles of
// their cells, and going back to the point-of-sale menu's first screen.
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class CustomFlatHeader;
class QWidget;

namespace kit {
class Label;
class TableView;
class TableViewCell;
class ViewController;
}  // namespace kit

class FinanceChrome {
public:
    FinanceChrome() = delete;

    // A flat band with its title styled as a dashboard title.
    static CustomFlatHeader* band(QWidget* parent, const QRect& frame, const QString& title);
    // A strip of column headings (x and width of each, left to right) over a white-to-grey gradient.
    struct Heading {
        int x, width;
        QString text;
    };
    static QWidget* strip(QWidget* parent, const QRect& frame, const std::vector<Heading>& headings);
    // Text in the edition's text colour, detail in black, both on clear backgrounds in `font`.
    static void styleTexts(kit::TableViewCell* cell, const QFont& font);
    // A data label of a grid row: right-aligned, clipped, grey border, shrinking to fit.
    static kit::Label* gridLabel(QWidget* parent, const QRect& frame, int tag, const QFont& font);
    // A column of a data grid: its width, heading, text alignment and whether its text shrinks to fit.
    struct GridColumn {
        int width;
        QString heading;
        Qt::Alignment alignment = Qt::AlignRight;
        bool shrinks = true;
    };
    // The heading strip of a grid whose columns share their one-point borders.
    static QWidget* gridStrip(QWidget* parent, const QRect& frame, const std::vector<GridColumn>& columns);
    // A row of the grid, made once per table (labels tagged 10 + column) and filled with `texts` in column order.
    static kit::TableViewCell* gridCell(kit::TableView* table, const std::vector<GridColumn>& columns, int height,
                                        const QFont& font, const QStringList& texts);
    // Pops the screen's navigation controller back to its second screen; nothing with fewer than two.
    static void navigateBack(kit::ViewController* screen);
    // The back button, hidden while the menu column shows beside the screen; held upright the column hides and the
    // back button (beside the screen's own left button) is the user's way out.
    static void showBackHeldUpright(kit::ViewController* screen);
    // Gives a presented sheet the frame `inWindow` (window coordinates), kept inside the window's content.
    static void placeSheet(kit::ViewController* sheet, const QRect& inWindow);
};
