#pragma once
// The small per-category tables of the objective and result sheets: one table a category, found again by its
// tag, with a corporate bar over it naming the category and a grey-marked row per value.
#include "kit/table/TableTypes.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;
namespace kit {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace kit

class CategoryTables {
public:
    CategoryTables() = delete;

    // The category a table shows: its tag counted from `firstTag`; none for a table of no category.
    static int indexOf(const kit::TableView* table, int firstTag, std::size_t categories);
    template <class Category>
    static const Category* categoryOf(const std::vector<Category>& categs, const kit::TableView* table, int firstTag) {
        const int index = indexOf(table, firstTag, categs.size());
        return index < 0 ? nullptr : &categs[static_cast<std::size_t>(index)];
    }

    // Table `index`: tagged, without lines, served by the screen and kept in `tables`, then shown and filled.
    // Where several values may be chosen it stays in editing mode, which shows the marks.
    static void prepare(kit::TableView* table, int firstTag, int index, const QColor& background, bool multipleChoice,
                        kit::TableViewDataSource* dataSource, kit::TableViewDelegate* delegate,
                        QList<QPointer<kit::TableView>>& tables);
    // The rows already chosen, marked.
    static void markRows(kit::TableView* table, std::size_t rows, const std::function<bool(std::size_t)>& chosen,
                         kit::TableViewScrollPosition position);

    // A value row; the caller puts its text (and, before the frame, a background of its own).
    static kit::TableViewCell* cell(QWidget* background = nullptr);
    // The category's bar, `height` high with a line of gap above it.
    static QWidget* header(const QString& title, int width, int height);
    // Every word with a capital first letter and the rest in small letters.
    static QString capitalized(const QString& title);
};
