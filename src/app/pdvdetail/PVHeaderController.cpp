#include "app/pdvdetail/PVHeaderController.h"

#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "app/common/AlertTitles.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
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

QString orEmpty(const std::optional<QString>& value) { return value.value_or(QString()); }

// One section: the point of sale's band heads its rows.
enum class HeaderSection { Cabecera };
constexpr std::array kHeaderSections{HeaderSection::Cabecera};

void styleTitle(QLabel* label) {
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(label, ZColorSelector::colorForText());
}

}  // namespace

PVHeaderController::PVHeaderController(kit::TableViewStyle style, const QString& pdvKey, bool extended)
    : kit::TableViewController(style), pdvKey_(pdvKey), extended_(extended) {
    existePDV_ = !pdvKey_.isEmpty() && SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString()) != nullptr;
    loadViewIfNeeded();  // the data is read as the view loads, inside the initialiser
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
}

PVHeaderController::~PVHeaderController() = default;

void PVHeaderController::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(Qt::transparent);
    if (!pdvKey_.isEmpty()) {
        if (existePDV_) {
            if (const auto pdv = SUP_MIRVOPDV::findByPrimaryKey(pdvKey_.toStdString())) {
                const auto resellers = pdv->PDVRESELLERs();
                if (!resellers.empty() && resellers.front()) resellerName_ = textOf(resellers.front()->RESELLER_NAME());
            }
        }
        pdvHead_ = PVHeadFacts::forHeader(pdvKey_);
    }
    observeFrontChanges();
}

void PVHeaderController::observeFrontChanges() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    observers_.clear();
    observers_.push_back(center.addObserver(kChangeSuccessNC, nullptr, this,
                                            [this](const foundation::Notification&) { tableView()->reloadData(); }));
    observers_.push_back(center.addObserver(kChangeInitNC, nullptr, this, [this](const foundation::Notification&) {
        MLOG_CONSOLE("========== changeInitNC ========");
        tableView()->reloadData();
    }));
    observers_.push_back(center.addObserver(kChangeFailureNC, nullptr, this,
                                            [this](const foundation::Notification&) { tableView()->reloadData(); }));
}

void PVHeaderController::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    observers_.clear();
}

int PVHeaderController::numberOfSections(kit::TableView*) {
    MLOG_CONSOLE("numberOfSectionsInTableView.........");
    return rows::count(kHeaderSections);
}

int PVHeaderController::numberOfRowsInSection(kit::TableView*, int) {
    const int rows = PVHeaderRules::rowCount(existePDV_, isRoot_);
    MLOG_CONSOLE("numberOfRowsInSection......... %i", rows);
    return rows;
}

int PVHeaderController::heightForHeaderInSection(kit::TableView*, int) {
    MLOG_CONSOLE("heightForHeaderInSection...");
    return 50;
}

QString PVHeaderController::beerFront(bool downloaded) const {
    const auto code = pdvHead_ ? pdvHead_->frenteCod : std::nullopt;
    std::shared_ptr<SUP_MIRVOFRENTE_VENTAS_CUST> row;
    if (code) row = SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey(code->toStdString());
    // Showing the front refreshes the selected point of sale's beer front; a card not held on the device never does.
    if (downloaded)
        PdVItemSeleccionado::getInstance().setCodFrenteCerveza(
            row ? std::optional<QString>(QString::fromStdString(row->FRENTE_COD())) : std::nullopt);
    // A code without a row in the value list shows nothing rather than a stale text.
    return row ? QString::fromStdString(row->FRENTE_DESC()) : QString();
}

QString PVHeaderController::nonBeerFront(int kind) const {
    const auto& client = PdVItemSeleccionado::getInstance().codCLIENTE();
    if (!client) return QString();
    if (const auto pending = Utils::getFrente_CliSegmentacion(*client, kind)) return *pending;
    if (const auto row = Utils::getCliSegmentacion(*client, kind))
        return Utils::traducirFRENTE(QString::fromStdString(row->FRENTE()), kind);
    return QString();
}

QString PVHeaderController::valueText(int index) const {
    using Row = PVHeaderRules::Row;
    const auto& h = pdvHead_;
    switch (PVHeaderRules::row(index, existePDV_)) {
        case Row::Codigo:
            return h ? h->pdvKey : QString();
        case Row::Municipio:
            return h ? orEmpty(h->city) : QString();
        case Row::Calle:
            return h ? orEmpty(h->street) : QString();
        case Row::CodigoPostal:
            return h ? orEmpty(h->postalCode) : QString();
        case Row::CanalHoreca: {
            if (!h || !h->horecaCod) return QString();
            const auto row = SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey(h->horecaCod->toStdString());
            return row ? QString::fromStdString(row->HORECA_DESC()) : QString();
        }
        case Row::Distribuidor:
            return orEmpty(resellerName_);
        case Row::FrenteCerveza:
            return beerFront(true);
        case Row::Frente:
            return beerFront(false);
        case Row::FrenteCafe:
            return nonBeerFront(1);
        case Row::FrenteVino:
            return nonBeerFront(0);
        case Row::FrenteIndirecto:
            return nonBeerFront(2);
        case Row::Estado:
        case Row::Vacia:
            return QString();
    }
    return QString();
}

kit::TableViewCell* PVHeaderController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = PVHeaderRules::row(indexPath.row, existePDV_);
    if (row == PVHeaderRules::Row::Estado) {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
        configureStatusRow(cell);
        return cell;
    }
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    if (row == PVHeaderRules::Row::Vacia) return cell;
    cell->textLabel()->setText(PVHeaderRules::title(row));
    styleTitle(cell->textLabel());
    QString value = valueText(indexPath.row);
    const bool front = row == PVHeaderRules::Row::FrenteCerveza || row == PVHeaderRules::Row::Frente;
    if (front && pdvHead_ && Utils::paramBotella_EsDesarrolloBotella(pdvHead_->clasificCod)) {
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
    button->setGeometry(view()->width() / 2 - 125, 5, 250, 35);
    button->setTitle(PVHeaderRules::kWorkFlow);
    button->addTarget([this](kit::Control*) { mostrarWorkFlow(); }, kit::ControlEvent::TouchUpInside, this);
    const auto& context = PdVItemSeleccionado::getInstance();
    button->setEnabled(PVHeaderRules::workflowEnabled(context.tipologia(), context.soy(0)));
    return button;
}

void PVHeaderController::configureStatusRow(kit::TableViewCell* cell) {
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    QLabel* title = cell->textLabel();
    title->setFont(ZColorSelector::fontForTextWithSize(18));
    title->setAlignment(Qt::AlignCenter);
    kit::setTextColor(title, Qt::lightGray);

    const bool pending = pdvHead_ && pdvHead_->pending;
    auto* d = delegate_.get();
    const bool workflow = d && d->flagWFActivo();
    const auto status = PVHeaderRules::status(pending, workflow, existePDV_, isRoot_);
    if (!status.text.isEmpty()) {
        if (status.asLabel) {
            auto* label = new kit::Label(status.text, cell->contentView());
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
    if (status.button) {
        workflowButton_ = botonWorkFlow();
        workflowButton_->setParent(cell->contentView());
        workflowButton_->show();
    }
}

QWidget* PVHeaderController::viewForHeaderInSection(kit::TableView*, int section) {
    if (rows::at(kHeaderSections, section) != HeaderSection::Cabecera) return nullptr;
    auto* band = new CustomFlatHeader(QRect(0, 0, view()->width(), 50));
    band->titleLabel()->setText(pdvHead_ ? orEmpty(pdvHead_->name) : QString());
    // The locator sits at the right of the pane's band; a band in the narrow menu column has no room for it.
    const QRect locatorFrame(550, 8, 150, 35);
    if (existePDV_ && band->width() >= locatorFrame.right() + 1) {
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
    if (existePDV_ && !isRoot_) {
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
    if (popOverController_ && popOverController_->isPopoverVisible()) popOverController_->dismissPopover(true);
    if (!popOverController_) {
        const auto head = PVHeadFacts::listHead(pdvKey_);
        auto* map = new ZLocalViewController(pdvKey_, head ? head->name : std::nullopt);
        map->setDelegate(this);
        popOverController_ = new kit::PopoverController(map, this);
    }
    const QRect from = sender ? QRect(sender->mapTo(view(), QPoint(0, 0)), sender->size()) : QRect();
    popOverController_->presentPopoverFromRect(from, view(), kit::PopoverController::ArrowDirection::Up, true);
}

void PVHeaderController::dismissView() {
    if (popOverController_ && popOverController_->isPopoverVisible()) popOverController_->dismissPopover(true);
}

void PVHeaderController::showFrentePopOver(kit::Button* sender) {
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
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    kit::ViewController* raw = factory ? factory(request) : nullptr;
    if (!raw) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", "ZContenedorWeb");
        return;
    }
    raw->setPreferredContentSize(QSize(680, 620));
    if (frentePopOverController_) frentePopOverController_->deleteLater();
    frentePopOverController_ = new kit::PopoverController(raw, this);
    QWidget* band = sender ? sender->parentWidget() : nullptr;
    const QRect from = band ? QRect(band->mapTo(view(), QPoint(0, 0)), band->size()) : QRect();
    frentePopOverController_->presentPopoverFromRect(from, view(), kit::PopoverController::ArrowDirection::Up, true);
}

void PVHeaderController::mostrarWorkFlow() {
    if (auto* d = delegate_.get()) d->mostrarWorkFlow();
}

void PVHeaderController::initSave() { MLOG_CONSOLE("INIT SAVE......"); }

std::optional<QString> PVHeaderController::obtenerFrenteActual() const { return pdvHead_ ? pdvHead_->frenteCod : std::nullopt; }

namespace {

// The change on a head row: with approval the local front stays until the back end decides.
template <class Head, class WithWF, class Plain>
void queueFrontChange(Head& head, const QString& frente, bool conWF, const std::optional<QString>& comentario, WithWF withWF,
                      Plain plain) {
    mobile::DurableUnit unit(head.database());
    if (conWF) {
        head.setFLAG_WF(std::string("X"));
        (head.*withWF)(frente.toStdString(), comentario ? std::optional<std::string>(comentario->toStdString()) : std::nullopt);
    } else {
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
    if (!frente) return;
    AppServices::shared().addObserverForCambioFrente();
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto outcome = [this](const foundation::Notification&) {
        pdvHead_ = PVHeadFacts::forHeader(pdvKey_);
        tableView()->reloadData();
        frenteObservers_.clear();
    };
    // Replaced, not added: one outcome reloads once however many requests were made.
    frenteObservers_.clear();
    frenteObservers_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteSuccess, nullptr, this, outcome));
    frenteObservers_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteFailure, nullptr, this, outcome));
    try {
        // The row the card shows: the list head, else the first server-search row of the point of sale.
        if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey_.toStdString())) {
            queueFrontChange(*head, *frente, conWF, comentario, &SUP_MIRVOPDV_HEAD::PDV_HEAD_CHANGE_FRENTE_WF,
                             &SUP_MIRVOPDV_HEAD::PDV_HEAD_CHANGE_FRENTE);
        } else {
            const auto rows = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey_.toStdString());
            if (rows.empty() || !rows.front()) {
                frenteObservers_.clear();
                AppServices::shared().showAlertViewWithTitle(
                    AlertTitles::kError, QStringLiteral("No se puede modificar el frente del PdV seleccionado"));
                return;
            }
            auto ext = rows.front();
            ext->setUSERID(ZSettingController::upperCaseSyncUser().toStdString());
            queueFrontChange(*ext, *frente, conWF, comentario, &SUP_MIRVOPDV_HEAD_EXT::PDV_HEAD_EXT_CHANGE_FRENTE_WF,
                             &SUP_MIRVOPDV_HEAD_EXT::PDV_HEAD_EXT_CHANGE_FRENTE);
        }
        pdvHead_ = PVHeadFacts::forHeader(pdvKey_);
        tableView()->reloadData();
    } catch (const std::exception& e) {
        MLOG_INFO("Exception %@", e.what());
        AppServices::shared().showAlertViewWithTitle(
            QStringLiteral("Error de Conexión"),
            QStringLiteral("El dispositivo no puede conectar con el servidor, se ha producido una excepción"));
    }
}
