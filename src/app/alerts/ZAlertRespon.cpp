/*
 * Lists an alert's responsibles by name in up to two sections. The constructor splits the given
 * list once into gcList_ and gaList_, and the table callbacks only read them. Section numbers are
 * not tied to a group: groups() works out which lists have anyone, and titles, counts and cells go
 * through it.
 */
#include "app/alerts/ZAlertRespon.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZAlertRespon::ZAlertRespon(kit::TableViewStyle style, const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& list,
                           QObject* parent)
    : kit::TableViewController(style, parent) {
    // Only the role kGAGES goes to the activation list; any other role type counts as commercial.
    // Each list keeps the order of the input.
    for (const auto& r : list) (r->BP_ROLE_TYPE() == kGAGES ? gaList_ : gcList_).push_back(r);
}

void ZAlertRespon::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::white);
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->reloadData();
}

// With both lists filled, section 0 is commercial and 1 is activation. With activation managers
// alone, section 0 is theirs, so a section must be resolved here and not by a fixed number.
std::vector<ZAlertRespon::Group> ZAlertRespon::groups() const {
    std::vector<Group> out;
    if (!gcList_.empty()) out.push_back(Group::Comerciales);
    if (!gaList_.empty()) out.push_back(Group::Activacion);
    return out;
}

const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& ZAlertRespon::listOf(int section) const {
    return rows::at(groups(), section) == Group::Comerciales ? gcList_ : gaList_;
}

int ZAlertRespon::numberOfSections(kit::TableView*) { return rows::count(groups()); }

int ZAlertRespon::numberOfRowsInSection(kit::TableView*, int section) { return static_cast<int>(listOf(section).size()); }

QString ZAlertRespon::titleForSection(int section) const {
    const bool commercial = rows::at(groups(), section) == Group::Comerciales;
    // The plural needs at least two people: one gives "Gestor Comercial", two give "Gestores
    // Comerciales".
    const bool several = listOf(section).size() > 1;
    if (commercial) return several ? QStringLiteral("Gestores Comerciales") : QStringLiteral("Gestor Comercial");
    return several ? QStringLiteral("Gestores Activación") : QStringLiteral("Gestor Activación");
}

int ZAlertRespon::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZAlertRespon::viewForHeaderInSection(kit::TableView*, int section) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 360, 30));
    header->titleLabel()->setText(titleForSection(section));
    return header;
}

kit::TableViewCell* ZAlertRespon::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& r = listOf(indexPath.section).at(static_cast<std::size_t>(indexPath.row));
    // Both names must be present; otherwise the row stays but its text is not set. Passing both to
    // one arg call keeps a "%1" inside a name from being replaced.
    if (r->NAME_FIRST() && r->NAME_LAST())
        cell->textLabel()->setText(
            QStringLiteral("%1 %2").arg(QString::fromStdString(*r->NAME_FIRST()), QString::fromStdString(*r->NAME_LAST())));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    return cell;
}
