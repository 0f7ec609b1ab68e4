/*
 * Reads the notices through a ScreenModel, leaves out those with status E0010 and draws one row
 * for each of the rest. refrescarDatos starts a read, and the result arrives in the onShown
 * callback set in the constructor, which reloads the table if there is a view. Row count, cells,
 * header title and unread count are all taken from the same avisos() list. Selecting a row opens a
 * ZAvisoDetail with this list as its delegate, and a detail that changed its notice calls
 * refrescarDatos after its write.
 */
#include "app/alerts/ZAvisoList.h"
#include "app/common/StoredRowKey.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/NoticeRules.h"
#include "app/alerts/NoticeSheetFrames.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/shell/ShellConstants.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

#include <algorithm>

ZAvisoList::ZAvisoList(kit::TableViewStyle style, QObject* parent)
    : kit::TableViewController(style, parent), model_(this, "de los avisos", ReadFailure::shown()) {
    // Set before the first load below, so that no result is missed. That load can finish before
    // the view exists: the table is then left alone and viewDidLoad fills it, while reloaded()
    // runs either way.
    model_.onShown([this](const auto&) {
        // A synchronization's refresh keeps the user's place in the notices.
        if (isViewLoaded()) model_.refreshing() ? tableView()->reloadDataInPlace() : tableView()->reloadData();
        reloaded();
    });
    model_.followSynchronizations({"MIRVO"});
    // The tab's badge counts before the list is ever shown.
    refrescarDatos();
}

mobile::ObjectList<SUP_MIRVONOTIFICATION> ZAvisoList::obtenerPendientes() {
    // A failed read is the list's failure, never a list with no notices.
    mobile::ObjectList<SUP_MIRVONOTIFICATION> list = SUP_MIRVONOTIFICATION::findAllOrderdByDate();
    // The erase keeps the order of the rows that stay, so the order of the query is also the order
    // on screen.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& a) { return a->STATUS() == "E0010"; }), list.end());
    return list;
}

// A creation time without a date gives an empty line, since the date is tested first. A date
// without a time gives the date alone, with no trailing space.
QString ZAvisoList::detailLine(const SUP_MIRVONOTIFICATION& aviso) {
    if (!aviso.CREA_DATE()) return {};
    QString line = AlertLookups::date(aviso.CREA_DATE());
    if (aviso.CREA_TIME()) line += QLatin1Char(' ') + AlertLookups::time(aviso.CREA_TIME());
    return line;
}

// Counts in the list in memory, without a read of the store. The cells ask NoticeRules::unread
// instead of comparing with kStatusPending, so a change to what counts as unread has to reach both
// places.
int ZAvisoList::contadorElementos() {
    const std::string unread = kStatusPending.toStdString();
    return static_cast<int>(
        std::count_if(avisos().begin(), avisos().end(), [&](const auto& a) { return a->STATUS() == unread; }));
}

void ZAvisoList::refrescarDatos() {
    model_.load([] { return obtenerPendientes(); });
}

void ZAvisoList::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->reloadData();
}

int ZAvisoList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(avisos().size()); }

int ZAvisoList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 60; }

int ZAvisoList::heightForHeaderInSection(kit::TableView*, int) { return 35; }

QWidget* ZAvisoList::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new QWidget;
    header->setGeometry(0, 0, 720, 30);
    auto* bar = new kit::NavigationBar(header);
    bar->setGeometry(0, 0, 720, 30);
    // The table gives the header its own width.
    kit::Autoresizing::setMask(bar, kit::AutoresizingFlag::FlexibleWidth);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setCornerRadius(1);
    // The title is chosen when the header is built, so a list that becomes empty or gets its first
    // notice shows the right text after a reload.
    bar->pushNavigationItem(
        new kit::NavigationItem(avisos().empty() ? QStringLiteral("No existen Avisos") : QStringLiteral("Avisos"), header),
        false);
    return header;
}

// The key is built from NOTIF_ID and not from the row number, because a refresh can move a notice
// to another row. An index outside the list gives an empty key.
kit::RowKey ZAvisoList::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(avisos().size())) return {};
    const auto& aviso = avisos()[static_cast<std::size_t>(indexPath.row)];
    return storedRowKey(QString::fromStdString(aviso->NOTIF_ID()), aviso);
}

kit::TableViewCell* ZAvisoList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& aviso = *avisos().at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(QString::fromStdString(aviso.NOTIF_DESC()));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    if (NoticeRules::unread(QString::fromStdString(aviso.STATUS()))) {
        auto* marker = new QWidget(cell);
        marker->setObjectName(QStringLiteral("unread"));
        marker->setGeometry(660, 5, 10, 50);
        kit::LayerStyle::of(marker)->setCornerRadius(5);
        kit::LayerStyle::of(marker)->setBackgroundColor(Qt::black);
        marker->show();
    } else {
        // The label spans x 420 to 660 (420 + 240), so its right-aligned text ends where the
        // marker of an unread row begins.
        auto* label = new ZLabel(QRect(420, 13, 240, 35), cell);
        label->setObjectName(QStringLiteral("decision"));
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->changeFontColor(Qt::black);
        label->setText(NoticeRules::decisionText(optionalText(aviso.DECISION())));
        label->show();
    }
    cell->detailTextLabel()->setText(detailLine(aviso));
    return cell;
}

void ZAvisoList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (avisos().empty() || indexPath.row >= static_cast<int>(avisos().size())) return;
    // The detail shares this list's notice object. When opening marks it read, its status changes
    // here at once, but the row keeps its marker until the table is reloaded.
    auto* detail = new ZAvisoDetail(avisos().at(static_cast<std::size_t>(indexPath.row)));
    detail->setDelegate(this);
    FormSheets::present(this, detail, NoticeSheetFrames::current().sheet);
}
