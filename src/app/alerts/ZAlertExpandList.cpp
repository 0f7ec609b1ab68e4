#include "app/alerts/ZAlertExpandList.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRowCell.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/shell/ShellConstants.h"
#include "foundation/Dispatch.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

ZAlertExpandList::ZAlertExpandList(AlertArray alerts, QObject* parent)
    : kit::ViewController(parent),
      alerts_(alerts ? std::move(alerts) : std::make_shared<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>()) {}

void ZAlertExpandList::viewDidLoad() {
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    v->setPalette(p);
    // The table ends at the sheet's bottom edge (720), so its last rows scroll into sight.
    containerView_ = new kit::TableView(QRect(0, 50, 700, 670), kit::TableViewStyle::Grouped, v);
    containerView_->setDelegate(this);
    containerView_->setDataSource(this);
    containerView_->setBackgroundView(new QWidget);
    containerView_->setScrollEnabled(true);
    containerView_->show();
}

void ZAlertExpandList::viewWillAppear(bool) { createBarButtons(); }

QString ZAlertExpandList::barTitle() const {
    if (alerts_->empty()) return QStringLiteral("Listado de alertas");
    const auto i = AlertRules::priorityIndex(AlertLookups::q(alerts_->front()->PRIORITY()));
    return i ? AlertRules::priorities()[static_cast<std::size_t>(*i)].text : QStringLiteral("Listado de alertas");
}

void ZAlertExpandList::createBarButtons() {
    if (barHolder_) barHolder_->deleteLater();
    barHolder_ = new QWidget(view());
    barHolder_->setGeometry(0, 0, 700, 45);
    auto* bar = new kit::NavigationBar(barHolder_);
    bar->setGeometry(0, 0, 700, 45);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
    auto* item = new kit::NavigationItem(barTitle(), barHolder_);
    item->setHidesBackButton(true);
    QPointer<ZAlertExpandList> self(this);
    item->setLeftBarButtonItem(new kit::BarButtonItem(
        QStringLiteral("Atrás"), kit::BarButtonItem::Style::Bordered,
        [self] {
            if (self) self->backAction();
        },
        item));
    bar->pushNavigationItem(item, false);
    barHolder_->show();
}

void ZAlertExpandList::backAction() { dismissViewController(true); }

int ZAlertExpandList::numberOfRowsInSection(kit::TableView*, int) { return std::max<int>(1, static_cast<int>(alerts_->size())); }

int ZAlertExpandList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AlertRowCell::kRowHeight; }

int ZAlertExpandList::heightForHeaderInSection(kit::TableView*, int) { return 0; }

kit::TableViewCell* ZAlertExpandList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (alerts_->empty()) return AlertRowCell::emptyCell();
    auto& alert = *alerts_->at(static_cast<std::size_t>(indexPath.row));
    alert.clearRelationshipObjects();
    const auto category = AlertLookups::categoryDescription(alert);
    // The point of sale whatever the role: a distributor alert reads as one without description.
    const auto pdvName = AlertLookups::pointOfSaleName(alert.BP_NUMBER());
    const QString title =
        category && pdvName ? QStringLiteral("%1 en %2").arg(*category, *pdvName) : QStringLiteral("Alerta sin descripción");
    const QString expiry = AlertLookups::date(alert.EXPIRY_DATE());
    auto* cell = AlertRowCell::cell(title, expiry.isEmpty() ? QString() : QStringLiteral("Vencimiento: %1").arg(expiry));
    if (AlertRules::showsPriorityMarker(AlertLookups::hasExpiry(alert), AlertLookups::resultCount(alert)))
        AlertRowCell::addMarker(cell, AlertRules::priorityColour(AlertLookups::q(alert.PRIORITY())));
    else
        AlertRowCell::addNote(cell, QStringLiteral("Tiene plan"));
    return cell;
}

void ZAlertExpandList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (alerts_->empty() || indexPath.row >= static_cast<int>(alerts_->size())) return;
    const auto& alert = alerts_->at(static_cast<std::size_t>(indexPath.row));
    auto* detail = new ZAlertDetail(alert->ALERT_ID(), ZAlertDetail::kAALERT);
    detail->setDelegate(this);
    FormSheets::present(this, detail, QSize(920, 700));
}

void ZAlertExpandList::cleanArrayFromClosed(mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>& array) {
    const std::string closed = kStatusFinal.toStdString();
    const auto copy = array;
    for (const auto& a : copy) {
        try {
            a->refresh();
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo releer la alerta %@: %@", a->ALERT_ID(), e.what());
        }
        if (a->STATUS() == closed) array.erase(std::remove(array.begin(), array.end(), a), array.end());
    }
}

void ZAlertExpandList::dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    if (auto* d = delegate_.get())
        d->dNavigateToBP(number, role);
    else if (auto* h = home_.get())
        h->navigateToBP(number, role);
    dismissViewController(true);
}

void ZAlertExpandList::updateForFinalize() {
    QPointer<ZAlertExpandList> self(this);
    foundation::mainAsync([self] {
        if (!self || !self->containerView_) return;
        QPointer<kit::TableView> table = self->containerView_;
        kit::ViewAnimation::animate(
            0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
            [table] {
                if (table) kit::ViewAnimation::setAlpha(table, 0);
            },
            [self](bool) {
                if (!self) return;
                cleanArrayFromClosed(*self->alerts_);
                self->containerView_->reloadData();
                QPointer<kit::TableView> t = self->containerView_;
                kit::ViewAnimation::animate(
                    0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
                    [t] {
                        if (t) kit::ViewAnimation::setAlpha(t, 1);
                    },
                    [self](bool) {
                        if (!self) return;
                        if (auto* d = self->delegate_.get())
                            d->updateList();
                        else if (auto* h = self->home_.get())
                            h->updateForFinal();
                    });
            });
    });
}
