/*
 * Reads the alerts that are not closed into four fixed sections and serves the table from that
 * result. Loading the view starts the read through the model; when the rows are shown, the
 * callback set in the constructor reloads the table and tells the home pane to renew its badge.
 * The table methods and the counter use only the loaded rows and do not query the store.
 */
#include "app/shell/HomeAlertList.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"
#include "kit/table/TableView.h"

const std::array<const char*, 4> HomeAlertList::kPriorities = {"1", "3", "5", "9"};
// Paired by index with the codes above and with the sections: index 1 is code "3" and "Alta". The
// header decodes these texts as Latin-1, so a letter outside ASCII in a UTF-8 source would show
// garbled.
const std::array<const char*, 4> HomeAlertList::kPriorityTitles = {"Critica", "Alta", "Media", "Baja"};

HomeAlertList::HomeAlertList(navigateMainTableProtocol* delegate, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), delegate_(delegate) {
    model_.onShown([this](const Sections&) {
        // The table is left alone until the view exists, but the badge is told in either case.
        if (isViewLoaded()) tableView()->reloadData();
        reloaded();
    });
}

// Static, so it cannot touch the controller while it runs off the main thread; everything a cell
// or a tap needs is copied into the row here.
HomeAlertList::Sections HomeAlertList::read() {
    const std::string closed = kStatusFinal.toStdString();
    Sections sections;
    // A priority that cannot be read fails the read: the list says so rather than showing fewer alerts.
    for (std::size_t i = 0; i < kPriorities.size(); ++i) {
        for (const auto& alert : SUP_MIRVOALERT_ACTIVE::findByPriority(kPriorities[i])) {
            if (alert->STATUS() == closed) continue;
            HomeListRow row;
            row.id = alert->ALERT_ID();
            row.title = textOf(alert->ALERT_DESC());
            row.detail = HomeListCells::partnerAndExpiry(alert->BP_NUMBER(), alert->BP_ROL(), alert->EXPIRY_DATE());
            row.partnerNumber = optionalText(alert->BP_NUMBER());
            row.partnerRole = optionalText(alert->BP_ROL());
            sections[i].push_back(std::move(row));
        }
    }
    return sections;
}

void HomeAlertList::updateAlertList() { model_.reload(); }

int HomeAlertList::contadorElementos() {
    int count = 0;
    for (const auto& section : model_.model()) count += static_cast<int>(section.size());
    return count;
}

void HomeAlertList::viewDidLoad() {
    model_.load(&HomeAlertList::read);
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
}

// The array has a fixed size, so there are four sections even when no alert was read.
int HomeAlertList::numberOfSections(kit::TableView*) { return static_cast<int>(model_.model().size()); }

int HomeAlertList::numberOfRowsInSection(kit::TableView*, int section) {
    return static_cast<int>(model_.model().at(section).size());
}

QString HomeAlertList::titleForHeaderInSection(kit::TableView*, int section) {
    // Empty priorities show no header.
    return model_.model().at(section).empty() ? QString() : QString::fromLatin1(kPriorityTitles.at(section));
}

int HomeAlertList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeAlertList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Alerta"));
    HomeListCells::fill(cell, model_.model().at(indexPath.section).at(indexPath.row));
    return cell;
}

void HomeAlertList::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const HomeListRow& row = model_.model().at(indexPath.section).at(indexPath.row);
    // The delegate is held weakly and may be gone by the time of the tap, in which case only the
    // selection is cleared.
    if (auto* d = delegate_.get()) d->navigateToBP(row.partnerNumber, row.partnerRole);
}
