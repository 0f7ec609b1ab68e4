#pragma once
// A row of a table: a content view with the labels and image of its style (default, value 1, value 2,
// subtitle), an accessory, background and selected background views, selection and highlight, and the
// editing controls the table asks it to show. Cells with a reuse identifier are kept by the table when they
// leave the screen and handed out again by dequeueReusableCellWithIdentifier.
#include "kit/table/TableTypes.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace kit {

class TableView;

class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class GroupPosition { None, Top, Middle, Bottom, Single };

    // How the table shows the cell; set by the table before the cell is displayed.
    struct TableContext {
        bool grouped = false;
        GroupPosition position = GroupPosition::None;
        bool separator = true;
        QColor separatorColor;
        bool editing = false;
        TableViewCellEditingStyle editingControl = TableViewCellEditingStyle::None;
        bool deleteConfirmation = false;
        QString deleteTitle;
        bool operator==(const TableContext&) const = default;
    };

    static constexpr int kEditingIndent = 38;
    static constexpr int kDefaultHeight = 44;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, QString reuseIdentifier = {},
                           QWidget* parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle cellStyle() const { return style_; }

    // Subviews of a cell go into its content view, which makes room for accessories and editing controls.
    QWidget* contentView() const { return content_; }
    QLabel* textLabel() const { return text_; }
    QLabel* detailTextLabel() const { return detail_; }
    QLabel* imageView() const { return image_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view in place of the accessory; the cell takes it.
    QWidget* accessoryView() const { return accessoryView_; }
    void setAccessoryView(QWidget* view);

    // Drawn under the content instead of the plain or grouped background; the cell takes them.
    QWidget* backgroundView() const { return backgroundView_; }
    void setBackgroundView(QWidget* view);
    QWidget* selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(QWidget* view);
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);

    // A title that shows whole neither on one line nor on the lines the row takes is drawn smaller, down to this
    // pixel size; 0, the default, cuts it short with an ellipsis instead.
    int minimumTitlePixelSize() const { return minimumTitlePixelSize_; }
    void setMinimumTitlePixelSize(int size);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return context_.editing; }

    const TableContext& tableContext() const { return context_; }
    void setTableContext(const TableContext& context);

    // Areas the table hit-tests, in cell coordinates (empty when not shown).
    QRect accessoryRect() const;
    QRect editingControlRect() const;
    QRect deleteConfirmationRect() const;

    // Called before a cell is handed out again; the base clears selection and highlight.
    virtual void prepareForReuse();
    // Lays the content view, labels and accessories out; called on every size or state change.
    virtual void layoutSubviews();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TableView;
    friend class TableCellDecorations;
    void updateSelectionLook();
    int accessoryWidth() const;

    TableViewCellStyle style_;
    // Whether the value-row layout, not the screen, turned on wrapping of the title or the value.
    bool layoutWrapsText_ = false;
    bool layoutWrapsDetail_ = false;
    int minimumTitlePixelSize_ = 0;
    // While the layout draws the title smaller: the screen's font of it, and the smaller one it set.
    std::optional<QFont> titleFont_;
    QFont shrunkTitleFont_;
    QString reuseIdentifier_;
    QWidget* content_;
    QLabel* text_;
    QLabel* detail_;
    QLabel* image_;
    QWidget* selectionLayer_;
    QWidget* decorations_;
    // The labels' own colours while the selection shows them white; set only then, so that labels white of their
    // own stay white once the selection goes.
    bool whitened_ = false;
    QPalette textPalette_;
    QPalette detailPalette_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    QPointer<QWidget> accessoryView_;
    QPointer<QWidget> backgroundView_;
    QPointer<QWidget> selectedBackgroundView_;
    QColor background_ = Qt::white;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
    TableContext context_;
    TableView* table_ = nullptr;  // the table that took the cell (cells count as created once per table)
};

}  // namespace kit
