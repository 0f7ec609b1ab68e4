#include "app/shell/HomeAlertList.h"

#include "app/common/OptionalText.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/ShellConstants.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

const std::array<const char*, 4> HomeAlertList::kPriorities = {"1", "3", "5", "9"};
const std::array<const char*, 4> HomeAlertList::kPriorityTitles = {"Critica", "Alta", "Media", "Baja"};

HomeAlertList::HomeAlertList(navigateMainTableProtocol* delegate, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), delegate_(delegate) {
    load();
}

void HomeAlertList::load() {
    for (std::size_t i = 0; i < kPriorities.size(); ++i) {
        try {
            sections_[i] = SUP_MIRVOALERT_ACTIVE::findByPriority(kPriorities[i]);
        } catch (const std::exception& e) {
            // Without the database (before the first synchronization) the list is empty.
            MLOG_ERROR("No se pudieron leer las alertas de prioridad %@: %@", kPriorities[i], e.what());
            sections_[i].clear();
        }
    }
    removeClosed();
}

void HomeAlertList::removeClosed() {
    const std::string closed = kStatusFinal.toStdString();
    for (auto& section : sections_)
        section.erase(
            std::remove_if(section.begin(), section.end(), [&](const auto& alert) { return alert->STATUS() == closed; }),
            section.end());
}

void HomeAlertList::updateAlertList() {
    load();
    if (isViewLoaded()) tableView()->reloadData();
}

int HomeAlertList::contadorElementos() {
    removeClosed();
    int count = 0;
    for (const auto& section : sections_) count += static_cast<int>(section.size());
    return count;
}

void HomeAlertList::viewDidLoad() {
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
}

int HomeAlertList::numberOfSections(kit::TableView*) { return static_cast<int>(sections_.size()); }

int HomeAlertList::numberOfRowsInSection(kit::TableView*, int section) { return static_cast<int>(sections_.at(section).size()); }

QString HomeAlertList::titleForHeaderInSection(kit::TableView*, int section) {
    // Empty priorities show no header.
    return sections_.at(section).empty() ? QString() : QString::fromLatin1(kPriorityTitles.at(section));
}

int HomeAlertList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeAlertList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Alerta"));
    const auto& alert = sections_.at(indexPath.section).at(indexPath.row);
    QString detail = HomeListCells::partnerName(alert->BP_NUMBER(), alert->BP_ROL());
    if (const QString expiry = HomeListCells::date(alert->EXPIRY_DATE()); !expiry.isEmpty())
        detail += QStringLiteral("  ·  Vence el %1").arg(expiry);
    HomeListCells::fill(cell, textOf(alert->ALERT_DESC()), detail);
    return cell;
}

void HomeAlertList::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const auto& alert = sections_.at(indexPath.section).at(indexPath.row);
    if (auto* d = delegate_.get()) d->navigateToBP(optionalText(alert->BP_NUMBER()), optionalText(alert->BP_ROL()));
}
