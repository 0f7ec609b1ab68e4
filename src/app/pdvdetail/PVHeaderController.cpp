/*
 * Shows the header card of a point of sale as a one-section table, and queues changes of its beer
 * front. Data flows one way: readCard loads a PVHeaderCard through card_, the onShown handler
 * reloads the table, and the row, band and status methods then draw from that last card without
 * reading the database. A new key, a synchronization or a front notification starts the next read.
 * cambiarFrente writes on a worker and comes back to the main thread, where the card is read
 * again. The row layout depends on existePDV and isRoot_, which the row count, row kinds and
 * status text must agree on.
 */
#include "app/pdvdetail/PVHeaderController.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/common/AlertTitles.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/RowOrder.h"
#include "app/common/Utils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "app/common/ZUIButton.h"
#include "app/pdvdetail/PVHeaderRules.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellScreens.h"
#include "app/sync/CallBackNotifications.h"
#include "app/web/WebAddresses.h"
#include "app/web/WebPageRequest.h"
#include "foundation/NotificationCenter.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <QLabel>

#include <array>

namespace {

// An absent value and an empty one look the same on the card.
QString orEmpty(const std::optional<QString>& value) { return value.value_or(QString()); }

// One section: the point of sale's band heads its rows.
enum class HeaderSection { Cabecera };
// The section count and the band look-up both go through this array, so a new section has to be
// added here as well as to the enum.
constexpr std::array kHeaderSections{HeaderSection::Cabecera};

void styleTitle(QLabel* label) {
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(label, ZColorSelector::colorForText());
}

}  // namespace

PVHeaderController::PVHeaderController(kit::TableViewStyle style, const QString& pdvKey, bool extended)
    : kit::TableViewController(style), pdvKey_(pdvKey), extended_(extended) {
    // Registered before the view loads, because loading starts the first read and its result
    // arrives here. The key is compared with pdvKey_ since the card shown can belong to the point
    // of sale set before; such a card must not touch the shared selection or be announced to the
    // delegate.
    card_.onShown([this](const PVHeaderCard& card) {
        // Showing the beer front of a point of sale held on the device refreshes the selected one's.
        if (card.existePDV && card.pdvKey == pdvKey_) PdVItemSeleccionado::getInstance().setCodFrenteCerveza(card.beerFrontCode);
        // A locator put away is made again from this read: it showed the point of sale and address read before.
        if (popOverController_ && !popOverController_->isPopoverVisible()) {
            // Only a hidden locator is dropped; one the user has open stays until it is dismissed.
            // Clearing the pointer makes showLocPopOver build a new one.
            popOverController_->deleteLater();
            popOverController_ = nullptr;
        }
        // The table is reloaded before the delegate is told, so the delegate finds the rows
        // already matching the card it is given.
        tableView()->reloadData();
        if (auto* d = delegate_.get(); d && card.pdvKey == pdvKey_) d->cardRead(card.pdvKey, card.held());
    });
    // The head, its names and the beer front come from the main package, the client's fronts from the client one.
    card_.followSynchronizations({"MIRVO", "JOQ00"});
    // The key and the extended flag must be set by now, as viewDidLoad copies both into the read.
    // isRoot_ is still false at this point; the owner sets it afterwards, and setIsRoot does not
    // reload the table.
    loadViewIfNeeded();  // the read starts as the view loads, inside the initialiser
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
}

PVHeaderController::~PVHeaderController() = default;

void PVHeaderController::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(Qt::transparent);
    readCard();
    observeFrontChanges();
}

void PVHeaderController::readCard() {
    // The key and flag are copied into the closure because the read runs off the main thread,
    // where the members could change under it.
    card_.load([key = pdvKey_, extended = extended_] { return PVHeaderCard::read(key, extended); });
}

// Both the key and the way of finding it must match. After setPdvKey this is false until the new
// read has shown, although card() still returns the previous point of sale.
bool PVHeaderController::loaded() const { return card_.held() && card().pdvKey == pdvKey_ && card().extended == extended_; }

void PVHeaderController::setPdvKey(const QString& key) {
    // Setting the same key again costs no read, so callers may pass it freely.
    if (key == pdvKey_) return;
    pdvKey_ = key;
    if (isViewLoaded()) readCard();
}

void PVHeaderController::setExtended(bool extended) {
    if (extended == extended_) return;
    extended_ = extended;
    if (isViewLoaded()) readCard();
}

void PVHeaderController::observeFrontChanges() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Dropping the old tokens first keeps a repeated call from registering a second set, which
    // would read the card twice for each notification.
    observers_.clear();
    observers_.push_back(
        center.addObserver(kChangeSuccessNC, nullptr, this, [this](const foundation::Notification&) { readCard(); }));
    observers_.push_back(center.addObserver(kChangeInitNC, nullptr, this, [this](const foundation::Notification&) {
        MLOG_CONSOLE("========== changeInitNC ========");
        readCard();
    }));
    observers_.push_back(
        center.addObserver(kChangeFailureNC, nullptr, this, [this](const foundation::Notification&) { readCard(); }));
}

void PVHeaderController::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    // Releasing the tokens ends the three non-beer observers. frenteObservers_ is left alone, so a
    // beer front change still awaiting its outcome can reload the card.
    observers_.clear();
}

int PVHeaderController::numberOfSections(kit::TableView*) {
    MLOG_CONSOLE("numberOfSectionsInTableView.........");
    return rows::count(kHeaderSections);
}

int PVHeaderController::numberOfRowsInSection(kit::TableView*, int) {
    // The count must come from the same existePDV that row() receives in valueText and
    // cellForRowAtIndexPath, otherwise an index would be mapped to the wrong fact.
    const int rows = PVHeaderRules::rowCount(existePDV(), isRoot_);
    MLOG_CONSOLE("numberOfRowsInSection......... %i", rows);
    return rows;
}

int PVHeaderController::heightForHeaderInSection(kit::TableView*, int) {
    MLOG_CONSOLE("heightForHeaderInSection...");
    // The same height as the band built in viewForHeaderInSection; change both together.
    return 50;
}

QString PVHeaderController::valueText(int index) const {
    using Row = PVHeaderRules::Row;
    const PVHeaderCard& c = card();
    const auto& h = c.head;
    // The same index can stand for a different fact depending on whether the root is on the
    // device, so the row kind is resolved first and the index is not used directly.
    switch (PVHeaderRules::row(index, c.existePDV)) {
        case Row::Codigo:
            return h ? h->pdvKey : QString();
        case Row::Municipio:
            return h ? orEmpty(h->city) : QString();
        case Row::Calle:
            return h ? orEmpty(h->street) : QString();
        case Row::CodigoPostal:
            return h ? orEmpty(h->postalCode) : QString();
        case Row::CanalHoreca:
            return c.horeca;
        case Row::Distribuidor:
            return orEmpty(c.resellerName);
        // Two row kinds share the beer front's name; only their kind differs.
        case Row::FrenteCerveza:
        case Row::Frente:
            return c.beerFront;
        case Row::FrenteCafe:
            return c.frenteCafe;
        case Row::FrenteVino:
            return c.frenteVino;
        case Row::FrenteIndirecto:
            return c.frenteIndirecto;
        // The status row is built by configureStatusRow and the blank row has no text, so neither
        // has a value here.
        case Row::Estado:
        case Row::Vacia:
            return QString();
    }
    return QString();
}

kit::TableViewCell* PVHeaderController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = PVHeaderRules::row(indexPath.row, existePDV());
    // The status row leaves early because it uses the Default cell style with its own label and
    // button in place of a title and value pair.
    if (row == PVHeaderRules::Row::Estado) {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
        configureStatusRow(cell);
        return cell;
    }
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    // A blank row keeps its place in the table but gets neither title nor value.
    if (row == PVHeaderRules::Row::Vacia) return cell;
    cell->textLabel()->setText(PVHeaderRules::title(row));
    styleTitle(cell->textLabel());
    QString value = valueText(indexPath.row);
    const bool front = row == PVHeaderRules::Row::FrenteCerveza || row == PVHeaderRules::Row::Frente;
    // The red suffix depends on the head's classification and not on the front itself, so without
    // a head the plain name is shown.
    if (front && pdvHead() && Utils::paramBotella_EsDesarrolloBotella(pdvHead()->clasificCod)) {
        // The name is escaped because the label is switched to rich text: a front called A & B
        // must show those characters and not be parsed as markup. The suffix is a fixed constant
        // and needs no escaping.
        value = QStringLiteral("%1 / <span style=\"color:red\">%2</span>").arg(value.toHtmlEscaped(), kDesarrolloBotella);
        cell->detailTextLabel()->setTextFormat(Qt::RichText);
    }
    cell->detailTextLabel()->setText(value);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    return cell;
}

ZUIButton* PVHeaderController::botonWorkFlow() {
    ZUIButton* button = ZColorSelector::createFlatButton();
    // Centred by taking half of the 250 width from the middle: in a view 700 wide the button
    // starts at 350 - 125 = 225 and ends at 475. The position is fixed when the cell is built, so
    // it follows a new width only after a reload.
    button->setGeometry(view()->width() / 2 - 125, 5, 250, 35);
    button->setTitle(PVHeaderRules::kWorkFlow);
    button->addTarget(this, &PVHeaderController::mostrarWorkFlow, kit::ControlEvent::TouchUpInside);
    // The button is still shown when the rule refuses it, only disabled. Before the first read the
    // rule gets typology 0 and no leader role, the card's defaults.
    button->setEnabled(PVHeaderRules::workflowEnabled(card().tipologia, card().leader));
    return button;
}

void PVHeaderController::configureStatusRow(kit::TableViewCell* cell) {
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    QLabel* title = cell->textLabel();
    title->setFont(ZColorSelector::fontForTextWithSize(18));
    title->setAlignment(Qt::AlignCenter);
    kit::setTextColor(title, Qt::lightGray);

    // The pending state comes from the card's head, but the workflow flag is asked of the
    // delegate; without a delegate it counts as not active.
    const bool pending = pdvHead() && pdvHead()->pending;
    auto* d = delegate_.get();
    const bool workflow = d && d->flagWFActivo();
    const auto status = PVHeaderRules::status(pending, workflow, existePDV(), isRoot_);
    if (!status.text.isEmpty()) {
        // The text goes either into a label of its own, which can take two lines and shrink to
        // size 14, or into the cell's centred title on a single line.
        if (status.asLabel) {
            auto* label = new kit::Label(status.text, cell->contentView());
            // The fixed 300 width applies only to the root card with nothing pending. Otherwise
            // the label takes half the view, for example 400 in a view 800 wide.
            const bool rootWidth = isRoot_ && !pending;
            label->setGeometry(20, 5, rootWidth ? 300 : view()->width() / 2, 35);
            label->setNumberOfLines(2);
            label->setMinimumFontSize(14);
            label->setAdjustsFontSizeToFitWidth(true);
            if (pending) label->setTextColor(Qt::lightGray);
            label->show();
        } else {
            title->setText(status.text);
            title->setWordWrap(false);
        }
    }
    // Independent of the text above: a status may carry a text, a button or both.
    if (status.button) {
        // The pointer follows the newest button and, being a QPointer, turns null when the cell
        // that owns the button is destroyed.
        workflowButton_ = botonWorkFlow();
        workflowButton_->setParent(cell->contentView());
        workflowButton_->show();
    }
}

QWidget* PVHeaderController::viewForHeaderInSection(kit::TableView*, int section) {
    if (rows::at(kHeaderSections, section) != HeaderSection::Cabecera) return nullptr;
    auto* band = new CustomFlatHeader(QRect(0, 0, view()->width(), 50));
    // The name comes from the head, so the band stays untitled until a head has been read.
    band->titleLabel()->setText(pdvHead() ? orEmpty(pdvHead()->name) : QString());
    // The locator sits at the right of the pane's band; a band in the narrow menu column has no room for it.
    const QRect locatorFrame(550, 8, 150, 35);
    // QRect::right() is the last column inside the rectangle, here 550 + 150 - 1 = 699, hence the
    // + 1: the band must be at least 700 wide for the locator to fit.
    if (existePDV() && band->width() >= locatorFrame.right() + 1) {
        auto* locator = new kit::Button(kit::Button::Type::Custom, band);
        locator->setGeometry(locatorFrame);
        locator->setTitle(PVHeaderRules::kLocalizador);
        locator->setTitleEdgeInsets(QMargins(20, 0, 0, 0));
        locator->setBackgroundImage(ZImages::named(QStringLiteral("BPdv_Localizador.png")));
        locator->setTitleFont(ZColorSelector::fontForTextWithSize(18));
        locator->addTarget([this](kit::Control* sender) { showLocPopOver(static_cast<kit::Button*>(sender)); },
                           kit::ControlEvent::TouchUpInside, this);
        locatorButton_ = locator;
    }
    // Left out on the root card and for a point of sale known only by its head.
    if (existePDV() && !isRoot_) {
        auto* segmentation = new kit::Button(kit::Button::Type::Custom, band);
        segmentation->setGeometry(8, 8, 158, 35);
        segmentation->setTitle(PVHeaderRules::kNuevaSegmentacion);
        segmentation->setBackgroundImage(ZImages::named(QStringLiteral("cambio_frente.png")));
        segmentation->setTitleFont(ZColorSelector::fontForTextWithSize(14));
        segmentation->addTarget([this](kit::Control* sender) { showFrentePopOver(static_cast<kit::Button*>(sender)); },
                                kit::ControlEvent::TouchUpInside, this);
        segmentationButton_ = segmentation;
    }
    return band;
}

void PVHeaderController::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table) table->deselectRowAtIndexPath(indexPath, true);
}

void PVHeaderController::showLocPopOver(kit::Button* sender) {
    // An open locator is closed and then presented again below, so a second tap moves it to the
    // sender and does not close it for good.
    if (popOverController_ && popOverController_->isPopoverVisible()) popOverController_->dismissPopover(true);
    if (!popOverController_) {
        // The card read the name and the address with the rest of it.
        auto* map = new ZLocalViewController(pdvKey_, pdvHead() ? pdvHead()->name : std::nullopt, card().location);
        // The map closes its popover through dismissView, which it reaches by this delegate.
        map->setDelegate(this);
        popOverController_ = new kit::PopoverController(map, this);
    }
    // mapTo needs view() to be an ancestor of the sender, as it is for the band's button. Without
    // a sender the popover is anchored to an empty rectangle.
    const QRect from = sender ? QRect(sender->mapTo(view(), QPoint(0, 0)), sender->size()) : QRect();
    popOverController_->presentPopoverFromRect(from, view(), kit::PopoverController::ArrowDirection::Up, true);
}

void PVHeaderController::dismissView() {
    if (popOverController_ && popOverController_->isPopoverVisible()) popOverController_->dismissPopover(true);
}

void PVHeaderController::showFrentePopOver(kit::Button* sender) {
    // Here a second tap only closes the popover, unlike the locator.
    if (frentePopOverController_ && frentePopOverController_->isPopoverVisible()) {
        frentePopOverController_->dismissPopover(true);
        return;
    }
    // HTTPS on the configured server (the test host for the development server), the key encoded as a value.
    WebPageScreenRequest request;
    request.url = WebAddresses::segmentationPage();
    request.tipo = WebPageRequest::kUI5Pdv;
    request.pdv = pdvKey_;
    request.frame = QRect(0, 0, 680, 620);
    // The web screen is made through a registered factory. When none is set, or it gives nothing,
    // the tap is only logged and the previous popover object is kept.
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    kit::ViewController* raw = factory ? factory(request) : nullptr;
    if (!raw) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", "ZContenedorWeb");
        return;
    }
    raw->setPreferredContentSize(QSize(680, 620));
    // The page is built anew for each opening and so is its popover; the old one is deleted later,
    // once control is back in the event loop.
    if (frentePopOverController_) frentePopOverController_->deleteLater();
    frentePopOverController_ = new kit::PopoverController(raw, this);
    // The popover points at the whole band that holds the button, not at the button.
    QWidget* band = sender ? sender->parentWidget() : nullptr;
    const QRect from = band ? QRect(band->mapTo(view(), QPoint(0, 0)), band->size()) : QRect();
    frentePopOverController_->presentPopoverFromRect(from, view(), kit::PopoverController::ArrowDirection::Up, true);
}

void PVHeaderController::mostrarWorkFlow() {
    if (auto* d = delegate_.get()) d->mostrarWorkFlow();
}

void PVHeaderController::initSave() { MLOG_CONSOLE("INIT SAVE......"); }

// The front code of the head on the card, whichever table it came from; nothing while no head is
// shown. After a change sent for approval this is still the old code.
std::optional<QString> PVHeaderController::obtenerFrenteActual() const { return pdvHead() ? pdvHead()->frenteCod : std::nullopt; }

namespace {

// The change on a head row: with approval the local front stays until the back end decides.
template <class Head, class WithWF, class Plain>
void queueFrontChange(Head& head, const QString& frente, bool conWF, const std::optional<QString>& comentario, WithWF withWF,
                      Plain plain) {
    // The field changes, the queued operation and its submission belong to one unit. An exception
    // on the way skips finish() and reaches the catch in cambiarFrente.
    mobile::DurableUnit unit(head.database());
    if (conWF) {
        // With approval FRENTE_COD is left untouched and the new front travels only as an argument
        // of the operation. Going from front A to B, the row still says A, and the X makes
        // workflowOpen() true.
        head.setFLAG_WF(std::string("X"));
        (head.*withWF)(frente.toStdString(), comentario ? std::optional<std::string>(comentario->toStdString()) : std::nullopt);
    } else {
        // Without approval the row takes the new front at once and the flag is emptied. The
        // operation gets no arguments, so both fields are set before it is called.
        head.setFRENTE_COD(frente.toStdString());
        head.setFLAG_WF(std::string());
        (head.*plain)();
    }
    head.submitPending();
    unit.finish();
}

}  // namespace

void PVHeaderController::cambiarFrente(const std::optional<QString>& frente, bool conWF,
                                       const std::optional<QString>& comentario) {
    // Without a front nothing is queued and the observers of an earlier request stay as they are.
    if (!frente) return;
    AppServices::shared().addObserverForCambioFrente();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Success and failure are handled alike, since the fresh read shows whichever state the row
    // ended in. Clearing comes last because it releases both tokens, including that of the
    // observer now running.
    const auto outcome = [this](const foundation::Notification&) {
        readCard();
        frenteObservers_.clear();
    };
    // Replaced, not added: one outcome reloads once however many requests were made.
    frenteObservers_.clear();
    // Registered before the work is started, so that an outcome cannot arrive with nobody
    // listening.
    frenteObservers_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteSuccess, nullptr, this, outcome));
    frenteObservers_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteFailure, nullptr, this, outcome));
    // The row is taken and the change queued off the main thread; the card tells the outcome when it answers.
    enum class Outcome { Queued, NoRow, Failed };
    // The key, front, comment and user are copied on the calling thread, so the worker part reads
    // no member of this object. The captured this is used only in the function handed back at the
    // end.
    PackageDataWorker::run(
        this, "del cambio de frente",
        [this, key = pdvKey_.toStdString(), frente = *frente, conWF, comentario,
         user = ZSettingController::upperCaseSyncUser().toStdString()] {
            Outcome done = Outcome::Queued;
            // Covers the look-ups as well as the queueing: an exception from either becomes Failed
            // and does not leave the worker.
            try {
                // The row the card shows: the list head, else the first server-search row of the point of sale.
                if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)) {
                    queueFrontChange(*head, frente, conWF, comentario, &SUP_MIRVOPDV_HEAD::PDV_HEAD_CHANGE_FRENTE_WF,
                                     &SUP_MIRVOPDV_HEAD::PDV_HEAD_CHANGE_FRENTE);
                } else if (const auto rows = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key); rows.empty() || !rows.front()) {
                    done = Outcome::NoRow;
                } else {
                    auto ext = rows.front();
                    // Set on server-search rows only, and before queueFrontChange so that it is in
                    // place when the change is submitted.
                    ext->setUSERID(user);
                    queueFrontChange(*ext, frente, conWF, comentario, &SUP_MIRVOPDV_HEAD_EXT::PDV_HEAD_EXT_CHANGE_FRENTE_WF,
                                     &SUP_MIRVOPDV_HEAD_EXT::PDV_HEAD_EXT_CHANGE_FRENTE);
                }
            } catch (const std::exception& e) {
                MLOG_INFO("Exception %@", e.what());
                done = Outcome::Failed;
            }
            return std::function<void()>([this, done] {
                switch (done) {
                    case Outcome::Queued:
                        // Shows the queued state straight away; the two observers stay registered
                        // for the back end's answer, which reads the card once more.
                        readCard();
                        break;
                    case Outcome::NoRow:
                        // Nothing was queued, so no outcome will follow for this request and its
                        // observers are dropped.
                        frenteObservers_.clear();
                        AppServices::shared().showAlertViewWithTitle(
                            AlertTitles::kError, QStringLiteral("No se puede modificar el frente del PdV seleccionado"));
                        break;
                    case Outcome::Failed:
                        AppServices::shared().showAlertViewWithTitle(
                            QStringLiteral("Error de Conexión"),
                            QStringLiteral("El dispositivo no puede conectar con el servidor, se ha producido una excepción"));
                        break;
                }
            });
        });
}
