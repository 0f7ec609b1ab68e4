/*
 * Lays out four titled tables on a fixed canvas and serves their rows as data source and delegate
 * of them all. One section index ties everything together: it selects the entry of layouts(), the
 * table in tables_ and the texts in rows_. Data arrive through setRows and appear after
 * reloadTables. Callbacks find their section by comparing table pointers.
 */
#include "app/finance/IBView.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLinearGradient>

namespace {
namespace FILE_LOCAL {

// The x is counted from the section's left edge, not from the screen's, since headings and cells
// are placed inside views that already start there.
struct Column {
    int x, width;
    const char* heading;
};
// Two lines of this size fit the 24-point row.
constexpr int kMinimumTwoLinePixels = 10;

struct Layout {
    QRect title;
    const char* text;
    int gradient;
    std::vector<Column> columns;
};
// The order of the entries must match the values of Section, because setRows and table() use those
// values as indexes. Texts are UTF-8 and have to go through fromUtf8 for their accents.
const std::array<Layout, 4>& layouts() {
    static const std::array<Layout, 4> l{{
        {QRect(10, 20, 600, 50),
         "Instalaciones de Barril",
         600,
         {{0, 120, "Código \nbase instalada"},
          {120, 120, "Enfriador"},
          {240, 120, "Columna / \nAccesorio"},
          {360, 120, "Marca"},
          {480, 120, "Columnas"}}},
        {QRect(732, 20, 240, 50), "Otros Activos", 290, {{0, 120, "Activo"}, {120, 120, "Cantidad"}}},
        {QRect(10, 320, 480, 50),
         "Histórico Visitas Preventivo",
         480,
         {{0, 120, "Fecha"}, {120, 120, "Equipo"}, {240, 120, "Marca"}, {360, 120, "Resultado"}}},
        {QRect(540, 320, 420, 50),
         "Histórico Visitas Avería",
         420,
         {{0, 120, "Fecha"}, {120, 180, "Equipo"}, {300, 120, "Resultado"}}},
    }};
    return l;
}

}  // namespace FILE_LOCAL
}  // namespace

IBView::IBView(QObject* parent) : kit::ViewController(parent) {}

void IBView::loadView() {
    auto* root = new QWidget();
    root->resize(1004, 620);
    kit::LayerStyle::of(root)->setBackgroundColor(kit::Color::clear());
    kit::addGestureRecognizer(root, new kit::PinchGestureRecognizer(
                                        [this](kit::PinchGestureRecognizer*) {
                                            // The delegate is looked up when the pinch happens, so
                                            // it may be set or changed after the view is loaded;
                                            // without one the gesture does nothing.
                                            if (auto* d = delegate()) d->closeModal();
                                        },
                                        root));
    for (std::size_t s = 0; s < 4; ++s) {
        const FILE_LOCAL::Layout& l = FILE_LOCAL::layouts()[s];
        auto* band = new QWidget(root);
        band->setGeometry(l.title);
        kit::LayerStyle::of(band)->setBackgroundColor(ZColorSelector::colorForTitles());
        kit::LayerStyle::of(band)->setCornerRadius(5);
        auto* title = new kit::Label(band);
        title->setGeometry(0, 0, l.title.width(), 50);
        TableUtils::tituloTab(title, kAppType);
        title->setText(QString::fromUtf8(l.text));

        auto* heading = new QWidget(root);
        // Each section stacks downwards from its title: 50 points of band, 30 of headings, 205 of
        // table. The upper sections run from 20 to 305 and the lower ones from 320 to 605, inside
        // the 620-point canvas, so a taller part needs the lower titles moved.
        heading->setGeometry(l.title.x(), l.title.y() + 50, l.title.width(), 30);
        QLinearGradient gradient(0, 0, 0, 30);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor(169, 169, 169));
        kit::LayerStyle::of(heading)->setBackground(QBrush(gradient));
        kit::LayerStyle::of(heading)->setCornerRadius(5);
        for (const FILE_LOCAL::Column& c : l.columns) {
            TableUtils::recuadro(QRect(c.x, 0, c.width, 30), heading);
            auto* label = new kit::Label(heading);
            label->setGeometry(c.x, 0, c.width, 30);
            TableUtils::subtituloTab(label);
            // Some headings contain a line feed, such as "Columna / \nAccesorio", and need both
            // lines.
            label->setNumberOfLines(2);
            label->setText(QString::fromUtf8(c.heading));
        }
    }
    for (std::size_t s = 0; s < 4; ++s) {
        const FILE_LOCAL::Layout& l = FILE_LOCAL::layouts()[s];
        auto* table =
            new kit::TableView(QRect(l.title.x(), l.title.y() + 80, l.title.width(), 205), kit::TableViewStyle::Plain, root);
        table->setDataSource(this);
        table->setDelegate(this);
        table->setRowHeight(24);
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        // From here on sectionOf recognizes the table; a callback made earlier would find no
        // section and report no rows.
        tables_[s] = table;
    }
    setView(root);
}

// Replaces the stored texts only and does not touch the table, so it also works before the view is
// loaded; a table already on show needs reloadTables afterwards.
void IBView::setRows(Section section, std::vector<Row> rows) { rows_[static_cast<std::size_t>(section)] = std::move(rows); }

kit::TableView* IBView::table(Section section) {
    // The tables are created in loadView, so the view is loaded first to have a pointer to return.
    loadViewIfNeeded();
    return tables_[static_cast<std::size_t>(section)];
}

void IBView::reloadTables() {
    for (auto& t : tables_)
        if (t) t->reloadData();
}

int IBView::sectionOf(kit::TableView* table) const {
    for (std::size_t s = 0; s < 4; ++s)
        if (tables_[s] == table) return static_cast<int>(s);
    // An unknown table gets -1, which the data source methods turn into no sections, no rows or a
    // cell without labels.
    return -1;
}

int IBView::numberOfSections(kit::TableView* table) { return sectionOf(table) < 0 ? 0 : 1; }

int IBView::numberOfRowsInSection(kit::TableView* table, int) {
    const int s = sectionOf(table);
    return s < 0 ? 0 : static_cast<int>(rows_[static_cast<std::size_t>(s)].size());
}

kit::TableViewCell* IBView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    static const QString kId = QStringLiteral("MyIdentifier");
    const int s = sectionOf(table);
    // Labels are made only with a new cell, for the columns of its own section. The four tables
    // share this identifier, so reuse has to stay within one table: a cell built for "Otros
    // Activos" has tags 10 and 11 only, while "Instalaciones de Barril" fills 10 to 14.
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, kId);
        if (s >= 0) {
            int tag = 10;
            for (const FILE_LOCAL::Column& c : FILE_LOCAL::layouts()[static_cast<std::size_t>(s)].columns) {
                auto* label = new kit::Label(cell->contentView());
                // The text is inset by 5 points on both sides: a column at 240 of width 120 gets a
                // label at 245 of width 110.
                label->setGeometry(c.x + 5, 0, c.width - 10, 24);
                TableUtils::labelsTabForData(label);
                label->setAdjustsFontSizeToFitWidth(true);
                kit::setTag(label, tag++);
                // The box is 25 points high in a 24-point row, so its lower edge reaches one point
                // into the row below.
                TableUtils::recuadro(QRect(c.x, 0, c.width, 25), cell->contentView());
            }
        }
        cell->setBackgroundView(new CustomCellBackground());
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    }
    if (s < 0) return cell;
    const auto& list = rows_[static_cast<std::size_t>(s)];
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    // setRows may shorten the list before the table is reloaded, so the index is checked again
    // here and not trusted from the earlier row count.
    if (at >= list.size()) return cell;
    const auto& columns = FILE_LOCAL::layouts()[static_cast<std::size_t>(s)].columns;
    // Texts and columns are matched by position through the tag 10 + i; texts beyond the last
    // column are ignored.
    for (std::size_t i = 0; i < list[at].size() && i < columns.size(); ++i)
        if (auto* l = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), 10 + static_cast<int>(i)))) {
            l->setText(list[at][i]);
            // A description longer than the column at the smallest readable size takes two smaller lines.
            const FILE_LOCAL::Column& c = columns[i];
            // This comes after setText because the fit depends on the new text. The rectangles
            // repeat those used when the cell was made, so a change to the inset or the height
            // must be made in both places.
            TableUtils::fitInColumn(l, QRect(c.x + 5, 0, c.width - 10, 24), QRect(c.x, 0, c.width, 25),
                                    ZColorSelector::fontForTextWithSize(11), FILE_LOCAL::kMinimumTwoLinePixels);
        }
    return cell;
}
