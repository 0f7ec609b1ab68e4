#include "app/alerts/ZAlertList.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRowCell.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertExpandList.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"
#include "foundation/Dispatch.h"
#include "kit/controls/Label.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

ZAlertList::ZAlertList(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, pdvKey, parent) {
    try {
        alerts_ = SUP_MIRVOALERT_ACTIVE::findByBP(pdvKey.toStdString());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer las alertas del punto de venta %@: %@", pdvKey.toStdString(), e.what());
    }
    seleccionarActivas();
}

void ZAlertList::seleccionarActivas() {
    const std::string closed = kStatusFinal.toStdString();
    alerts_.erase(std::remove_if(alerts_.begin(), alerts_.end(), [&](const auto& a) { return a->STATUS() == closed; }),
                  alerts_.end());
}

void ZAlertList::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    tableView()->reloadData();
}

void ZAlertList::viewWillAppear(bool animated) {
    ZPDVGeneric::viewWillAppear(animated);
    if (auto name = AlertLookups::pointOfSaleName(pdvKey().toStdString())) setTitle(QStringLiteral("Alertas para %1").arg(*name));
}

int ZAlertList::numberOfSections(kit::TableView*) { return 1; }

int ZAlertList::numberOfRowsInSection(kit::TableView*, int) { return std::max<int>(1, static_cast<int>(alerts_.size())); }

int ZAlertList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AlertRowCell::kRowHeight; }

int ZAlertList::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZAlertList::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(QStringLiteral("Alertas Activas"));
    return header;
}

kit::TableViewCell* ZAlertList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (alerts_.empty()) return AlertRowCell::emptyCell();
    auto& alert = *alerts_.at(static_cast<std::size_t>(indexPath.row));
    const QString expiry = AlertLookups::date(alert.EXPIRY_DATE());
    auto* cell = AlertRowCell::cell(AlertLookups::categoryDescription(alert).value_or(QString()),
                                    expiry.isEmpty() ? QString() : QStringLiteral("Vencimiento: %1").arg(expiry));
    const auto i = AlertRules::priorityIndex(optionalText(alert.PRIORITY()));
    const QRect frame = view()->width() > 320 ? QRect(435, 13, 200, 35) : QRect(100, 13, 200, 35);
    AlertRowCell::addLabel(cell, frame, i ? AlertRules::priorities()[static_cast<std::size_t>(*i)].text : QString(), Qt::black,
                           0);
    alert.clearRelationshipObjects();
    // As on the cards: the priority until an action plan exists.
    if (AlertRules::showsPriorityMarker(AlertLookups::hasExpiry(alert), AlertLookups::resultCount(alert)))
        AlertRowCell::addMarker(cell, AlertRules::priorityColour(optionalText(alert.PRIORITY())));
    return cell;
}

void ZAlertList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (alerts_.empty() || indexPath.row >= static_cast<int>(alerts_.size())) return;
    auto* detail = new ZAlertDetail(alerts_.at(static_cast<std::size_t>(indexPath.row))->ALERT_ID(), ZAlertDetail::kAALERT);
    detail->setDelegate(this);
    FormSheets::present(this, detail, QSize(920, 700));
}

void ZAlertList::dNavigateToBP(const std::optional<QString>&, const std::optional<QString>&) {}

void ZAlertList::updateForFinalize() {
    QPointer<ZAlertList> self(this);
    foundation::mainAsync([self] {
        if (!self) return;
        QPointer<QWidget> table = self->tableView();
        kit::ViewAnimation::animate(
            0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
            [table] {
                if (table) kit::ViewAnimation::setAlpha(table, 0);
            },
            [self](bool) {
                if (!self) return;
                ZAlertExpandList::cleanArrayFromClosed(self->alerts_);
                self->tableView()->reloadData();
                QPointer<QWidget> t = self->tableView();
                kit::ViewAnimation::animate(0.5, 0.0, kit::ViewAnimation::Curve::EaseOut, [t] {
                    if (t) kit::ViewAnimation::setAlpha(t, 1);
                });
            });
    });
}
