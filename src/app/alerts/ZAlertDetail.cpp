#include "app/alerts/ZAlertDetail.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertSheetFrames.h"
#include "app/alerts/AlertSheetWrites.h"
#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZHDetail.h"
#include "app/alerts/ZHResultContainer.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CountedText.h"
#include "app/common/GoneNotice.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"

#include <QDateTime>

#include <exception>

namespace {
namespace FILE_LOCAL {

constexpr double kFade = 0.5;

void fade(std::initializer_list<QWidget*> views, qreal alpha, double seconds = kFade) {
    QList<QPointer<QWidget>> targets;
    for (QWidget* v : views)
        if (v) targets << v;
    kit::ViewAnimation::animate(seconds, 0.0, kit::ViewAnimation::Curve::EaseOut, [targets, alpha] {
        for (const auto& v : targets)
            if (v) kit::ViewAnimation::setAlpha(v, alpha);
    });
}

void setShown(QWidget* view, bool shown) {
    if (!view) return;
    kit::ViewAnimation::setAlpha(view, shown ? 1 : 0);
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
}

void showError(const QString& message) { kit::AlertView(AlertTitles::kError, message, nullptr, ButtonTexts::kAceptar).show(); }

}  // namespace FILE_LOCAL
}  // namespace

using FILE_LOCAL::setShown;
using FILE_LOCAL::showError;

ZAlertDetail::ZAlertDetail(const std::string& aid, const QString& type, QObject* parent)
    : kit::ViewController(parent), aid_(aid), stored_(this, "de la alerta", ReadFailure::shown()), type_(type) {
    const AlertSheetFrames frames = AlertSheetFrames::current();
    view()->setGeometry(QRect(QPoint(50, 50), frames.sheet));
    headerContainer_ = new ZHDetail(kit::TableViewStyle::Grouped, nullptr, this);
    headerContainer_->setDelegate(this);
    headerContainer_->view()->setGeometry(frames.header);
    createResultTable();
    stored_.onShown([this](const AlertDetailModel& model) { show(model); });
    stored_.onFailed([this] { MLOG_ERROR("No se pudo leer la alerta %@", aid_); });
    // A closed alert is looked at as it was opened.
    if (type_ == kAALERT) stored_.followSynchronizations({"MIRVO"});
    // A sheet opened again right after a tap queued a write shows what the write stored.
    stored_.readAfterWritesOn(AlertSheetWrites::lane());
    stored_.load([aid, offers = ShellScreens::shared().activityCreationOffers] { return AlertDetailModel::read(aid, offers); });
}

ZAlertDetail::~ZAlertDetail() = default;

void ZAlertDetail::show(const AlertDetailModel& model) {
    // Read once and gone since: a synchronization took it off the device.
    if (onDevice_.left(aid_, model.alert != nullptr)) alertGone();
    if (!model.alert) return;
    const bool first = !found_;
    found_ = true;
    // What the synchronization changed in it is shown; what the user is typing stays.
    alert_ = model.alert;
    commentLines_ = model.commentLines;
    permiso_ = model.permiso;
    esAlertaVencimiento_ = AlertLookups::hasExpiry(*alert_);
    hasResults_ = !model.results.empty();
    headerContainer_->show(model);
    // A closed alert lists no results. Results being marked for deletion are listed as read too: the marks are held by
    // the results' keys, so one taken away by a synchronization is neither listed, nor counted, nor deleted.
    if (resultContainer_)
        resultContainer_->show(type_ == kAALERT ? alert_ : nullptr,
                               type_ == kAALERT ? model.results : mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>(),
                               model.customizing);
    if (!built_) return;
    // A popover shown from the bar keeps the bar it points at.
    if (!popoverController_ || !popoverController_->isPopoverVisible()) createBarButtons();
    if (first) createButtons();
}

void ZAlertDetail::createResultTable() {
    resultContainer_ = new ZHResultContainer(kit::TableViewStyle::Plain, nullptr, this);
    resultContainer_->view()->setGeometry(AlertSheetFrames::current().results);
    resultContainer_->tableView()->setScrollEnabled(true);
}

void ZAlertDetail::viewDidLoad() {
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    v->setPalette(p);
    kit::ViewAnimation::setAlpha(v, 0);
}

void ZAlertDetail::viewWillAppear(bool) {
    QPointer<QWidget> v = view();
    kit::ViewAnimation::animate(FILE_LOCAL::kFade, 0.0, kit::ViewAnimation::Curve::EaseOut, [v] {
        if (v) kit::ViewAnimation::setAlpha(v, 1);
    });
}

void ZAlertDetail::viewDidAppear(bool) {
    if (built_) return;
    built_ = true;
    QWidget* header = headerContainer_->view();
    QWidget* results = resultContainer_->view();
    kit::ViewAnimation::setAlpha(header, 0);
    kit::ViewAnimation::setAlpha(results, 0);
    header->setParent(view());
    results->setParent(view());
    header->show();
    results->show();
    createBarButtons();
    FILE_LOCAL::fade({header, results}, 1);
    // Before the read answers the sheet shows its frame and the way back; the rest comes with the alert.
    if (alert_) createButtons();
}

void ZAlertDetail::createBarButtons() {
    // Made again for each read: the partner's name and what the bar offers may have changed.
    delete barHolder_.data();
    auto* holder = new QWidget(view());
    barHolder_ = holder;
    const QRect frame = AlertSheetFrames::current().bar;
    holder->setGeometry(frame);
    bar_ = new kit::NavigationBar(holder);
    bar_->setGeometry(0, 0, frame.width(), frame.height());
    bar_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar_)->setBorder(1, Qt::black);
    const AlertDetailModel& read = stored_.model();
    const bool pdv = alert_ && AlertLookups::isPointOfSale(*alert_);
    const std::optional<QString> name = alert_ ? read.partnerName : std::nullopt;
    title_ = AlertRules::detailTitle(pdv, alert_ ? optionalText(alert_->NRETRIES()) : std::nullopt, name);
    auto* item = new kit::NavigationItem(title_, holder);
    item->setHidesBackButton(true);
    auto* back = new kit::BarButtonItem(QStringLiteral("Atrás"), kit::BarButtonItem::Style::Done,
                                        foundation::guard(this, &ZAlertDetail::backAction), item);
    item->setLeftBarButtonItem(back);
    const bool deletedPdv = read.deletedPdv;
    QList<kit::BarButtonItem*> items;
    if (!hideButton_ && alert_) {
        const auto role = alert_->BP_ROL();
        if (pdv) {
            if (!deletedPdv)
                items << new kit::BarButtonItem(QStringLiteral("Ver PdV"), kit::BarButtonItem::Style::Bordered,
                                                foundation::guard(this, &ZAlertDetail::navigateToPdv), item);
        } else if (!(role && role->empty())) {
            items << new kit::BarButtonItem(QStringLiteral("Ver Distribuidor"), kit::BarButtonItem::Style::Bordered,
                                            foundation::guard(this, &ZAlertDetail::navigateToPdv), item);
        }
    }
    // Scheduling a visit needs the activity-creation form, with a type to offer the alert's partner; without them
    // the button is not offered.
    const bool visitOffered = alert_ && read.visitOffered;
    if (!deletedPdv && ShellScreens::shared().activityCreation && visitOffered) {
        auto* visit = new kit::BarButtonItem(QStringLiteral("Agendar Visita"), kit::BarButtonItem::Style::Bordered, {}, item);
        QPointer<kit::BarButtonItem> visitItem(visit);
        visit->setAction(foundation::guard(this, [this, visitItem] { agendarVisita(visitItem); }));
        items << visit;
    }
    toolbarItems_.clear();
    for (auto* i : items) toolbarItems_ << i;
    // Right to left on the bar: the visit last, as on the toolbar.
    QList<kit::BarButtonItem*> right(items.rbegin(), items.rend());
    item->setRightBarButtonItems(right);
    bar_->pushNavigationItem(item, false);
    holder->show();
    holder->raise();
}

QStringList ZAlertDetail::toolbarTitles() const {
    QStringList titles;
    for (const auto& i : toolbarItems_)
        if (i) titles << i->title();
    return titles;
}

ZUIButton* ZAlertDetail::flatButton(const QRect& frame, const QString& title, int border) {
    ZUIButton* b = ZColorSelector::createFlatButton(view());
    b->setGeometry(frame);
    b->setTitle(title);
    b->setTitle(title, kit::ControlState::Highlighted);
    b->setTitleColor(Qt::white);
    b->setTitleColor(Qt::white, kit::ControlState::Highlighted);
    kit::LayerStyle::of(b)->setBorder(border, Qt::black);
    b->show();
    return b;
}

void ZAlertDetail::createButtons() {
    const auto b = AlertRules::buttons(permiso_, esAlertaVencimiento_, hasResults_);
    if (!b.any) return;
    const AlertSheetFrames frames = AlertSheetFrames::current();
    closeButton_ = flatButton(frames.close, b.closeTitle, 2);
    kit::LayerStyle::of(closeButton_)->setCornerRadius(4);
    const bool expiry = esAlertaVencimiento_;
    closeButton_->addTarget(foundation::guard(this,
                                              [this, expiry](kit::Control*) {
                                                  if (expiry)
                                                      backAction();
                                                  else
                                                      finalizeAlert();
                                              }),
                            kit::ControlEvent::TouchUpInside);
    const QFont small = ZColorSelector::fontForTextWithSize(14);
    createLine_ = flatButton(frames.resultButton(b.addX, b.addWidth), b.addTitle, 1);
    createLine_->setTitleFont(small);
    createLine_->addTarget(this, &ZAlertDetail::showViewForResult, kit::ControlEvent::TouchUpInside);
    setShown(createLine_, b.addVisible);
    deleteLine_ = flatButton(frames.resultButton(500, 150), QStringLiteral("Eliminar"), 1);
    deleteLine_->setTitleFont(small);
    deleteLine_->addTarget(this, &ZAlertDetail::deleteItem, kit::ControlEvent::TouchUpInside);
    setShown(deleteLine_, b.deleteVisible);
    cancelLine_ = flatButton(frames.resultButton(750, 150), ButtonTexts::kCancelar, 1);
    cancelLine_->setTitleFont(small);
    cancelLine_->addTarget(this, &ZAlertDetail::cancelDelete, kit::ControlEvent::TouchUpInside);
    setShown(cancelLine_, false);
}

// --- Title bar ------------------------------------------------------------------------------------------------

void ZAlertDetail::backAction() { dismissViewController(true); }

void ZAlertDetail::alertGone() {
    // The comment being written has nowhere to go: the user is told it was not sent, and shown it.
    const QStringList unsent =
        headerContainer_ && headerContainer_->isModify() ? QStringList{headerContainer_->sComment()} : QStringList();
    if (headerContainer_) headerContainer_->setIsModify(false);
    GoneNotice::show(QString(), kAlertaRetirada, unsent);
    // Nothing is left to save or send for it: the sheet goes without its leaving steps.
    alert_.reset();
    navPdv_ = false;
    dismissViewController(true);
}

void ZAlertDetail::navigateToPdv() {
    navPdv_ = true;
    dismissViewController(true);
}

void ZAlertDetail::agendarVisita(kit::BarButtonItem* item) {
    if (!alert_ || !alert_->BP_NUMBER() || !alert_->BP_ROL()) return;
    const bool pdv = AlertLookups::isPointOfSale(*alert_);
    // Whether the partner is on the device, as the sheet's read found it: the tap reads nothing.
    if (!stored_.model().partnerStored) {
        showError(QStringLiteral("No existe datos para ese interlocutor comercial"));
        return;
    }
    const auto& factory = ShellScreens::shared().activityCreation;
    kit::ViewController* form =
        factory ? factory(QString::fromStdString(*alert_->BP_NUMBER()), pdv ? QStringLiteral("P") : QStringLiteral("D"))
                : nullptr;
    if (!form) return;
    if (popoverController_)
        popoverController_->setContentViewController(form);
    else
        popoverController_ = new kit::PopoverController(form, this);
    if (item) popoverController_->presentPopoverFromBarButtonItem(item, kit::PopoverController::ArrowDirection::Up, true);
}

// --- Results --------------------------------------------------------------------------------------------------

void ZAlertDetail::showViewForResult() {
    if (!alert_) return;
    if (!container_) {
        container_ = new ZAResultContainer(kit::TableViewStyle::Plain, stored_.model().customizing, alert_->ALERT_TYPE(),
                                           alert_->ALERT_CAT(), this);
        container_->setDelegate(this);
        QWidget* v = container_->view();
        v->setParent(view());
        v->setGeometry(AlertSheetFrames::current().resultPicker);
        kit::LayerStyle::of(v)->setCornerRadius(5);
        kit::ViewAnimation::setAlpha(v, 0);
        container_->tableView()->setAllowsMultipleSelection(true);
    }
    picked_->clear();
    container_->updateSelected(picked_);
    QWidget* v = container_->view();
    v->show();
    v->raise();
    v->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    FILE_LOCAL::fade({v}, 1);
    FILE_LOCAL::fade({resultContainer_->view(), deleteLine_, createLine_}, 0);
    if (createLine_) createLine_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (deleteLine_) deleteLine_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ZAlertDetail::closePicker() {
    if (container_) {
        QPointer<QWidget> picker = container_->view();
        kit::ViewAnimation::animate(
            FILE_LOCAL::kFade, 0.0, kit::ViewAnimation::Curve::EaseOut,
            [picker] {
                if (picker) kit::ViewAnimation::setAlpha(picker, 0);
            },
            // Out of the way once faded: nothing of it is drawn or tapped.
            [picker](bool) {
                if (picker) picker->hide();
            });
    }
    FILE_LOCAL::fade({resultContainer_->view(), deleteLine_, createLine_}, 1);
    if (createLine_) {
        createLine_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        createLine_->setTitle(AlertRules::addTitle(esAlertaVencimiento_));
    }
    if (deleteLine_) deleteLine_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ZAlertDetail::insertResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) {
    if (!alert_) {
        showError(QStringLiteral("No es posible establecer la alerta"));
        return;
    }
    // The results as shown (the last read's and those added here since) and those on their way: the tap reads
    // nothing, and a result picked twice is recorded once.
    const std::string code = row->RESULT_CODE();
    bool known = adding_.contains(code);
    for (const auto& r : resultContainer_->results()) known = known || r->RESULT_CODE() == code;
    if (known) {
        closePicker();
        return;
    }
    picked_->append(QString::fromStdString(code));
    adding_.insert(code);
    AlertSheetWrites::addResult(this, alert_->ALERT_ID(), row->CODEGRUPPE(), code,
                                [this, code](std::shared_ptr<SUP_MIRVOA_ALERT_RESULTS> line, std::optional<QString> error) {
                                    adding_.erase(code);
                                    if (error) {
                                        // The close waited for a result that is not there: the user is told why.
                                        finalizeAfterAdding_ = false;
                                        showError(QStringLiteral("Se ha producido un error al añadir el resultado. "
                                                                 "Descripción del error '%1'")
                                                      .arg(*error));
                                        return;
                                    }
                                    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> shown = resultContainer_->results();
                                    shown.push_back(line);
                                    resultContainer_->updateResults(shown);
                                    if (finalizeAfterAdding_ && adding_.empty()) {
                                        finalizeAfterAdding_ = false;
                                        finalizeAlert();
                                    }
                                });
    closePicker();
}

void ZAlertDetail::deleteResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) {
    picked_->removeAll(QString::fromStdString(row->RESULT_CODE()));
}

std::optional<std::string> ZAlertDetail::obtenerTipoAlerta() { return alert_ ? alert_->ALERT_TYPE() : std::nullopt; }

void ZAlertDetail::deleteItem() {
    kit::TableView* table = resultContainer_->tableView();
    if (resultContainer_->results().empty()) {
        kit::AlertView(QStringLiteral("Mensaje"), QStringLiteral("No hay resultados para eliminar"), nullptr,
                       ButtonTexts::kAceptar)
            .show();
        return;
    }
    if (table->isEditing()) {
        const qsizetype count = asked_.ask(*table);
        confirmation_ = kit::AlertView(
            QStringLiteral("Mensaje"),
            countedText(count, QStringLiteral("Se eliminará %1 resultado"), QStringLiteral("Se eliminarán %1 resultados")), this,
            ButtonTexts::kCancelar, {ButtonTexts::kAceptar});
        confirmation_.show();
        return;
    }
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true, true);
    deleteLine_->setTitle(QStringLiteral("Borrar Selección"));
    deleteLine_->setTitle(QStringLiteral("Borrar Selección"), kit::ControlState::Highlighted);
    setShown(cancelLine_, true);
    setShown(deleteLine_, true);
}

void ZAlertDetail::clickedButtonAtIndex(kit::AlertView&, int index) {
    if (index == 0)
        cancelDelete();
    else if (index == 1)
        deleteSelected();
}

void ZAlertDetail::cancelDelete() {
    kit::TableView* table = resultContainer_->tableView();
    table->setEditing(false, true);
    table->reloadData();
    deleteLine_->setTitle(QStringLiteral("Eliminar"));
    deleteLine_->setTitle(QStringLiteral("Eliminar"), kit::ControlState::Highlighted);
    setShown(cancelLine_, false);
}

void ZAlertDetail::deleteSelected() {
    kit::TableView* table = resultContainer_->tableView();
    // Taken before editing ends, which takes the marks away.
    const auto marked = resultContainer_->resultsOf(asked_.answer(*table));
    table->setAllowsMultipleSelectionDuringEditing(false);
    table->setEditing(false, true);
    deleteLine_->setTitle(QStringLiteral("Eliminar"));
    deleteLine_->setTitle(QStringLiteral("Eliminar"), kit::ControlState::Highlighted);
    setShown(cancelLine_, false);
    if (!esAlertaVencimiento_) setShown(deleteLine_, false);
    std::vector<AlertSheetWrites::Deletion> deletions;
    // A result added here and not yet taken by the back end is simply taken back.
    for (const auto& result : marked) deletions.push_back({result->surrogateKey(), result->isPending() && result->isCreated()});
    asked_.tellDifference(static_cast<qsizetype>(deletions.size()));
    table->reloadData();
    setShown(createLine_, true);
    AlertSheetWrites::deleteResults(this, alert_ ? alert_->ALERT_ID() : aid_, std::move(deletions),
                                    [this](const std::vector<std::int64_t>& gone) { resultsDeleted(gone); });
}

void ZAlertDetail::resultsDeleted(const std::vector<std::int64_t>& gone) {
    auto& results = resultContainer_->results();
    std::erase_if(results, [&](const auto& r) { return std::find(gone.begin(), gone.end(), r->surrogateKey()) != gone.end(); });
    resultContainer_->tableView()->reloadData();
    if (!esAlertaVencimiento_) setShown(deleteLine_, !results.empty());
}

// --- Comment, commitment date, closing -----------------------------------------------------------------------

void ZAlertDetail::createComment(const QString& text) {
    if (!alert_) return;
    // The lines as the sheet read them, kept in step with what it writes: the save reads nothing.
    std::vector<std::optional<QString>> inds;
    for (const auto& l : commentLines_) inds.push_back(QString::fromStdString(l->IND()));
    const auto plan = AlertRules::commentPlan(inds);
    AlertSheetWrites::Comment comment{text.toStdString(), {}, std::nullopt};
    for (int i : plan.deleted) comment.deletedKeys.push_back(commentLines_.at(static_cast<std::size_t>(i))->surrogateKey());
    if (plan.target) comment.targetKey = commentLines_.at(static_cast<std::size_t>(*plan.target))->surrogateKey();
    AlertSheetWrites::saveComment(this, alert_->ALERT_ID(), std::move(comment),
                                  [this](mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS> lines, bool refused) {
                                      commentLines_ = std::move(lines);
                                      if (refused)
                                          showError(QStringLiteral("El comentario se encuentra bloqueado por otra transacción."));
                                  });
}

void ZAlertDetail::updateFechaCompromiso() {
    // The header kept the date as it was picked; its operation follows on the same lane.
    if (alert_) AlertSheetWrites::updateCommitmentDate(alert_->ALERT_ID());
}

void ZAlertDetail::finalizeAlert() {
    // A close on its way answers first: a second tap does nothing.
    if (!alert_ || closing_) return;
    // A result picked and still being written is the user's answer: the close follows its write.
    if (!adding_.empty()) {
        finalizeAfterAdding_ = true;
        return;
    }
    // The results as the sheet shows them (the last read's, with those added and deleted here since): the tap
    // reads nothing.
    if (resultContainer_->results().empty()) {
        showError(QStringLiteral("Es necesario informar un resultado para poder cerrar la alerta"));
        return;
    }
    headerContainer_->setIsModifyFVenc(false);
    if (headerContainer_->isModify()) {
        headerContainer_->setIsModify(false);
        createComment(headerContainer_->sComment());
    }
    const QDateTime now = foundation::currentDate();
    const bool online =
        ZNetworkUtils::checkNetwork() && AppServices::shared().connectionStatus() == AppServices::kStatusConnected;
    closing_ = true;
    // Closed on the stored alert: the sheet's own stays open until the close has happened.
    AlertSheetWrites::close(this, alert_->ALERT_ID(), mobile::Date(now.date().year(), now.date().month(), now.date().day()),
                            mobile::Time(now.time().hour(), now.time().minute(), now.time().second()), online,
                            [this](std::optional<QString> error) {
                                closing_ = false;
                                if (error) {
                                    showError(QStringLiteral("Se ha producido un error al cerrar la alerta. Descripción "
                                                             "del error '%1'")
                                                  .arg(*error));
                                    return;
                                }
                                if (auto* d = delegate_.get()) d->updateForFinalize();
                                dismissViewController(true);
                            });
}

// --- Leaving ----------------------------------------------------------------------------------------------------

void ZAlertDetail::viewWillDisappear(bool) {
    if (popoverController_ && popoverController_->isPopoverVisible()) popoverController_->dismissPopover(false);
    // The header hands over what was edited in it.
    if (headerContainer_) headerContainer_->reportChanges();
}

void ZAlertDetail::viewDidDisappear(bool) {
    if (navPdv_ && alert_) {
        if (auto* d = delegate_.get()) d->dNavigateToBP(optionalText(alert_->BP_NUMBER()), optionalText(alert_->BP_ROL()));
    }
    sendInBackground();
}

void ZAlertDetail::sendInBackground() {
    const std::string id = alert_ ? alert_->ALERT_ID() : aid_;
    const bool commentChanged = headerContainer_ && headerContainer_->isModify();
    const bool expiry = esAlertaVencimiento_;
    const bool online =
        ZNetworkUtils::checkNetwork() && AppServices::shared().connectionStatus() == AppServices::kStatusConnected;
    // The list that opened the sheet hears of the submission on the main thread, if it is still there; the sending
    // carries on whatever becomes of the sheet.
    // On the lane of the sheet's writes: what the sheet wrote last is there to be sent.
    QPointer<QObject> listener = dynamic_cast<QObject*>(delegate_.get());
    kit::Weak<ZAlertDetailProtocol> delegate = delegate_;
    const auto sendChanges = [id, commentChanged, expiry, online]() -> bool {
        if (!online) {
            MLOG_INFO("-----------------------------------------------------------");
            MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
            return false;
        }
        // Its own read of the alert: the screen's object belongs to the main thread.
        auto alert = SUP_MIRVOALERT_ACTIVE::findByAlertId(id);
        if (!alert) return false;
        bool changed = false;
        if (alert->isPending()) {
            MLOG_INFO("Se ha modificado la alerta. Enviando operaciones");
            changed = true;
        } else {
            alert->clearRelationshipObjects();
            for (const auto& r : alert->ALERTRESULTSs()) {
                if (r->isPending()) {
                    MLOG_INFO("Se ha modificado un resultado de la alerta. Enviando operaciones");
                    changed = true;
                    break;
                }
            }
            if (commentChanged) changed = true;
        }
        if (!changed) return false;
        alert->submitPending();
        return expiry;
    };
    AlertSheetWrites::afterWrites("del envío de la alerta", [sendChanges, listener, delegate] {
        if (!sendChanges()) return;
        foundation::mainAsync([listener, delegate] {
            if (!listener) return;
            if (auto* d = delegate.get()) d->updateForFinalize();
        });
    });
}
