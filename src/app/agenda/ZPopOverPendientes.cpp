/*
 * Shows one pending point of sale as a small read-only table, its name in the header and one field
 * per row. The values are copied from the head at creation, so the table can be drawn at once.
 * Only the street is looked up further: viewDidLoad starts a read of the stored addresses, and
 * when its result is shown the table reloads with it. Until then, or when no complete standard
 * address is found, the head's street stands.
 */
#include "app/agenda/ZPopOverPendientes.h"

#include "SUP_MIRVOPDV_ADDRESS.h"
#include "app/agenda/PlannerStore.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/OptionalText.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>

ZPopOverPendientes::ZPopOverPendientes(QObject* parent) : kit::ViewController(parent) {}

// Copies what it needs from the head, so the head need not outlive the call. The fields must be
// set before the view loads, since viewDidLoad passes the key and the street on to the address
// read.
ZPopOverPendientes* ZPopOverPendientes::initConActividad(const PendingPointOfSale& head, QObject* parent) {
    auto* p = new ZPopOverPendientes(parent);
    p->mPdvKey_ = head.key;
    p->mCanalHoreca_ = head.horeca;
    p->mCity_ = head.city;
    p->mAddress_ = head.street;
    p->mCP_ = head.postalCode;
    p->mPdvName_ = head.name;
    return p;
}

void ZPopOverPendientes::loadView() {
    auto* v = new QWidget;
    v->setGeometry(0, 0, 400, 255);
    setView(v);
    // Comes after setView() because the table is created as a child of view().
    contenedor_ = creacionContenedor();
}

kit::TableView* ZPopOverPendientes::creacionContenedor() {
    auto* table = new kit::TableView(QRect(5, 5, 390, 245), kit::TableViewStyle::Plain, view());
    table->setSeparatorColor(Qt::transparent);
    table->setDataSource(this);
    table->setDelegate(this);
    // Nothing can scroll into sight, so the content has to fit: of the 245 points of height the
    // header takes 45, and the remaining 200 hold five rows of 40.
    table->setScrollEnabled(false);
    return table;
}

void ZPopOverPendientes::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    contenedor_->show();
    setPreferredContentSize(QSize(400, 255));
    // Registered before the load starts, so the result can't be shown without the table reloading.
    address_.onShown([this](const QString&) { contenedor_->reloadData(); });
    // The read works on its own copies of key and street and doesn't capture the popover, so it
    // touches none of its members while it runs.
    address_.load([key = mPdvKey_.toStdString(), street = mAddress_] { return addressOf(key, street); });
}

int ZPopOverPendientes::numberOfRowsInSection(kit::TableView*, int) { return kRows; }

int ZPopOverPendientes::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 40; }

int ZPopOverPendientes::heightForHeaderInSection(kit::TableView*, int) { return 45; }

QWidget* ZPopOverPendientes::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new QWidget;
    header->resize(390, 45);
    auto* bar = new kit::NavigationBar(header);
    bar->setGeometry(0, 0, 390, 45);
    bar->setTintColor(ZColor::greenTervalon());
    bar->setStyleSheet(QStringLiteral("border: 1px solid black;"));
    // The bar and its item get the header as parent and so go away with it.
    bar->pushNavigationItem(new kit::NavigationItem(mPdvName_, header), false);
    return header;
}

// The one mapping from row to field, shared by the label and the value so that they can't drift
// apart. A row without a field gives no value, and both texts are then empty.
std::optional<ZPopOverPendientes::Campo> ZPopOverPendientes::campoEn(const kit::IndexPath& indexPath) {
    return rows::at(kCampos, indexPath.row);
}

QString ZPopOverPendientes::textoCampoPara(const kit::IndexPath& indexPath) const {
    const auto campo = campoEn(indexPath);
    if (!campo) return {};
    // Without a default case the compiler can warn when a new field is added but not handled here;
    // the same goes for the switch over the values.
    switch (*campo) {
        case Campo::CodigoPdV:
            return QStringLiteral("Código PdV");
        case Campo::CanalHoreca:
            return QStringLiteral("Canal Horeca");
        case Campo::Calle:
            return QStringLiteral("Calle y número");
        case Campo::Municipio:
            return QStringLiteral("Municipio");
        case Campo::CodigoPostal:
            return QStringLiteral("Código postal");
    }
    return {};
}

QString ZPopOverPendientes::textoValorPara(const kit::IndexPath& indexPath) const {
    const auto campo = campoEn(indexPath);
    if (!campo) return {};
    switch (*campo) {
        case Campo::CodigoPdV:
            return mPdvKey_;
        case Campo::CanalHoreca:
            return mCanalHoreca_;
        case Campo::Calle:
            return getValueForAddress();
        case Campo::Municipio:
            return mCity_;
        case Campo::CodigoPostal:
            return mCP_;
    }
    return {};
}

// Looks for the address marked "X" as standard. Null entries and addresses without the mark are
// skipped, and if several carry it the last one wins. A read that throws is logged and not passed
// on, so to the caller it looks like a point of sale with no standard address.
std::shared_ptr<SUP_MIRVOPDV_ADDRESS> ZPopOverPendientes::getStandarAddress(const std::string& pdvKey) {
    std::shared_ptr<SUP_MIRVOPDV_ADDRESS> standard;
    try {
        for (const auto& a : SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(pdvKey))
            if (a && a->STANDARDADDRESS() == std::optional<std::string>("X")) standard = a;
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer las direcciones del PdV %@: %@", pdvKey, e.what());
    }
    return standard;
}

QString ZPopOverPendientes::addressOf(const std::string& pdvKey, const QString& street) {
    const auto a = getStandarAddress(pdvKey);
    // All three parts must be present, otherwise the given street is used whole instead of a
    // partial address. For example "Calle", "Mayor" and "5" become "Calle Mayor,Nº 5". The single
    // arg() call fills the three places in one pass, so a "%1" inside a street name is left as it
    // is.
    if (a && a->STREET_TYPE() && a->STREET() && a->NUMBER())
        return QStringLiteral("%1 %2,Nº %3")
            .arg(QString::fromStdString(*a->STREET_TYPE()), QString::fromStdString(*a->STREET()),
                 QString::fromStdString(*a->NUMBER()));
    return street;
}

QString ZPopOverPendientes::getValueForAddress() const { return address_.shown() ? address_.model() : mAddress_; }

kit::TableViewCell* ZPopOverPendientes::creacionCelda(const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setBackgroundView(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    for (QLabel* l : {cell->textLabel(), cell->detailTextLabel()}) {
        // A cell may come without a detail label, hence this check and the one before the value is
        // set.
        if (!l) continue;
        kit::setTextColor(l, ZColorSelector::colorForText());
        l->setFont(ZColorSelector::fontForTextWithSize(18));
        l->setAutoFillBackground(false);
    }
    cell->textLabel()->setText(textoCampoPara(indexPath));
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(textoValorPara(indexPath));
    return cell;
}

kit::TableViewCell* ZPopOverPendientes::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return creacionCelda(indexPath);
}

// The rows lead nowhere; a tap only has its gray highlight taken away again.
void ZPopOverPendientes::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
}
