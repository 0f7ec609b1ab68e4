/*
 * Builds one agreement's page in code and fills it from the agreement held in currentAAEE_.
 * loadView() creates the widgets; viewDidLoad() then styles them, picks what the edition shows,
 * connects the tables to this controller and sets the title and lights, so the agreement has to be
 * set before the view loads. Both tables share the same callbacks: datos() turns the table pointer
 * into a list of fields, and titulo() and valueAt() turn a field into the two texts of its row.
 * The details button opens a PDVAAEEDetails sheet on the same agreement and its conditions.
 */
#include "app/agreements/PDVAAEEDataView.h"

#include "app/agreements/AgreementImages.h"
#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEDetails.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controls/Button.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

PDVAAEEDataView::PDVAAEEDataView(QObject* parent) : kit::ViewController(parent) {}

// The container v is the root handed to setView(), and the other widgets hang below generalView_,
// so Qt deletes them with their parents. Positions are fixed for a page of 343 by 664. No
// agreement data is read here.
void PDVAAEEDataView::loadView() {
    auto* v = new QWidget;
    v->resize(343, 664);
    generalView_ = new QWidget(v);
    generalView_->setGeometry(0, 0, 343, 664);
    kit::LayerStyle::of(generalView_)->setBackgroundColor(Qt::white);
    title_ = new kit::Label(generalView_);
    title_->setGeometry(10, 8, 323, 24);
    title_->setTextAlignment(Qt::AlignCenter);
    semaforo_ = new kit::ImageView(QImage(), generalView_);
    // Light and caption share a centre line: 60 + 60/2 = 90 here and 40 + 100/2 = 90 for the
    // label. The second pair is centred on 250 in the same way.
    semaforo_->setGeometry(60, 40, 60, 21);
    semaforoLabel_ = new kit::Label(QStringLiteral("Importe"), generalView_);
    semaforoLabel_->setGeometry(40, 62, 100, 16);
    semaforoRentabilidad_ = new kit::ImageView(QImage(), generalView_);
    semaforoRentabilidad_->setGeometry(220, 40, 60, 21);
    semaforoRentabilidadLabel_ = new kit::Label(QStringLiteral("Rentabilidad"), generalView_);
    semaforoRentabilidadLabel_->setGeometry(200, 62, 100, 16);
    // Scrolling is turned off in viewDidLoad(), so the height must hold the header and all rows:
    // 44 + 10 * 25 = 294 of 300 here, and 44 + 5 * 25 = 169 of 175 in the table below. An eleventh
    // financial row would need 319 and be cut off.
    financial_ = new kit::TableView(QRect(5, 84, 333, 300), kit::TableViewStyle::Plain, generalView_);
    situation_ = new kit::TableView(QRect(5, 392, 333, 175), kit::TableViewStyle::Plain, generalView_);
    details_ = new kit::Button(kit::Button::Type::RoundedRect, generalView_);
    details_->setGeometry(96, 600, 150, 40);
    details_->setTitle(agreements::texts::kTabDetalle);
    details_->addTarget(this, &PDVAAEEDataView::showDetails, kit::ControlEvent::TouchUpInside);
    setView(v);
}

void PDVAAEEDataView::viewDidLoad() {
    setStyle();
    // Held as a string_view so that the == below compares characters and not pointers.
    const std::string_view edition = kAppType;
    const auto tipo = currentAAEE_ ? currentAAEE_->TIPO() : std::nullopt;
    if (edition == "JOQ") {
        semaforoRentabilidad_->hide();
        semaforoRentabilidadLabel_->hide();
        // Only the three listed codes hide the button, so an agreement without a type keeps it. In
        // the other editions the button is hidden for all types, while the profitability light
        // stays.
        details_->setVisible(!(tipo && (*tipo == "YFPE" || *tipo == "YPRA" || *tipo == "ZPEX")));
    } else {
        details_->hide();
    }
    for (kit::TableView* t : {financial_, situation_}) {
        t->setBackgroundColor(Qt::transparent);
        t->setScrollEnabled(false);
        t->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        // Source and delegate are set before reloadData(), because the row counts, heights and
        // cells it needs come from this object.
        t->setDataSource(this);
        t->setDelegate(this);
        t->reloadData();
    }
    if (currentAAEE_) title_->setText(textOf(currentAAEE_->CODACUER()));
    setSemaforo();
}

void PDVAAEEDataView::setStyle() {
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* w : {generalView_, static_cast<QWidget*>(financial_), static_cast<QWidget*>(situation_)}) {
        kit::LayerStyle::of(w)->setCornerRadius(7);
        kit::LayerStyle::of(w)->setBorder(0.5, Qt::lightGray);
    }
    title_->setFont(ZColorSelector::fontForTextWithSize(17));
    title_->setTextColor(Qt::darkGray);
    for (kit::Label* l : {semaforoLabel_, semaforoRentabilidadLabel_}) {
        l->setFont(ZColorSelector::fontForTextWithSize(12));
        l->setTextAlignment(Qt::AlignCenter);
    }
}

// True means the agreement's end date still counts as recent seen from today. Without an agreement
// the result is false, which leads setSemaforo() to grey.
bool PDVAAEEDataView::checkOld() const {
    return currentAAEE_ && agreements::isRecent(currentAAEE_->FECHAFIN(), agreements::today());
}

// Works out both light values, keeps them for the accessors, and then picks the images from them.
// The amount light rests on IMPACPRO, the figure the Provisionado row shows, and the other on
// RENTABILIDAD. When checkOld() is false both are grey whatever the figures say. The image views
// must already exist.
void PDVAAEEDataView::setSemaforo() {
    const bool judged = checkOld();
    amountLight_ = judged && currentAAEE_ ? agreements::amountLight(currentAAEE_->IMPACPRO()) : agreements::kGrey;
    profitabilityLight_ =
        judged && currentAAEE_ ? agreements::earlierProfitabilityLight(currentAAEE_->RENTABILIDAD()) : agreements::kGrey;
    semaforo_->setImage(AgreementImages::named(QString::fromLatin1(agreements::lightImage(amountLight_))));
    semaforoRentabilidad_->setImage(AgreementImages::named(QString::fromLatin1(agreements::lightImage(profitabilityLight_))));
}

// The span points into static constexpr arrays, so it stays valid after the call. A table other
// than financial_ gets the situation list.
std::span<const PDVAAEEDataView::Dato> PDVAAEEDataView::datos(const kit::TableView* table) const {
    if (table == financial_) return kFinancieros;
    return kSituacion;
}

// A new Dato needs a case here and in valueAt(), and a place in one of the two lists. The return
// after the switch gives a value without a case an empty caption.
QString PDVAAEEDataView::titulo(Dato dato) {
    switch (dato) {
        case Dato::Acuerdo:
            return QStringLiteral("Nº Acuerdo");
        case Dato::FechaInicio:
            return QStringLiteral("Fecha Inicio");
        case Dato::FechaFin:
            return QStringLiteral("Fecha Fin");
        case Dato::Meses:
            return QStringLiteral("Nº Meses");
        case Dato::Tipo:
            return QStringLiteral("Tipo");
        case Dato::Importe:
            return QStringLiteral("Importe Acuerdo");
        case Dato::CosteTeorico:
            return QStringLiteral("Coste Teórico");
        case Dato::LitrosPactados:
            return QStringLiteral("Litros Pactados");
        case Dato::ClienteEspecifico:
            return QStringLiteral("Cliente Especifico");
        case Dato::Marca:
            return QStringLiteral("Marca");
        case Dato::ConsumoAcumulado:
            return QStringLiteral("Consumo Acumulado");
        case Dato::ImporteAmortizado:
            return QStringLiteral("Importe Amortizado");
        case Dato::DeudaPendiente:
            return QStringLiteral("Deuda Pendiente");
        case Dato::Provisionado:
            return QStringLiteral("Importe Acumulado Provisionado");
        case Dato::Rentabilidad:
            return QStringLiteral("Rentabilidad del acuerdo");
    }
    return {};
}

QString PDVAAEEDataView::valueAt(Dato dato) const {
    if (!currentAAEE_) return {};
    const auto& a = *currentAAEE_;
    switch (dato) {
        case Dato::Acuerdo:
            // The row shows only the leading number of the code, while the page title shows
            // CODACUER whole.
            return textOf(agreements::leadingNumber(a.CODACUER()));
        case Dato::FechaInicio:
            return textOf(agreements::dayMonthYear(a.FECHAINI()));
        case Dato::FechaFin:
            return textOf(agreements::dayMonthYear(a.FECHAFIN()));
        case Dato::Meses:
            // The count is tested before it is dereferenced, so a missing one leaves the cell
            // blank and does not read as 0.
            return a.NUMMESES() ? QString::number(*a.NUMMESES()) : QString();
        case Dato::Tipo:
            return textOf(a.TIPO());
        case Dato::Importe:
            return textOf(agreements::twoDecimals(a.IMPACUER()));
        case Dato::CosteTeorico:
            return textOf(agreements::twoDecimals(a.COSTETEO()));
        case Dato::LitrosPactados:
            return textOf(agreements::twoDecimals(a.LITRPACT()));
        case Dato::ClienteEspecifico:
            return textOf(a.CLIESPEC());
        case Dato::Marca:
            return textOf(a.MARCA());
        case Dato::ConsumoAcumulado:
            return textOf(agreements::twoDecimals(a.CONSACUM()));
        case Dato::ImporteAmortizado:
            return textOf(agreements::twoDecimals(a.IMPAMORT()));
        case Dato::DeudaPendiente:
            return textOf(agreements::twoDecimals(a.DEUDAPEN()));
        case Dato::Provisionado:
            return textOf(agreements::twoDecimals(a.IMPACPRO()));
        case Dato::Rentabilidad:
            // The sign is added only to an existing figure; a missing one gives an empty text and
            // not a lone "%".
            return a.RENTABILIDAD() ? textOf(agreements::twoDecimals(a.RENTABILIDAD())) + QStringLiteral("%") : QString();
    }
    return {};
}

// The count follows the list: 10 rows for the financial table and 5 for the situation. The section
// is ignored, as both tables are treated as having one.
int PDVAAEEDataView::numberOfRowsInSection(kit::TableView* table, int) { return rows::count(datos(table)); }
int PDVAAEEDataView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 25; }
int PDVAAEEDataView::heightForHeaderInSection(kit::TableView*, int) { return 44; }

QWidget* PDVAAEEDataView::viewForHeaderInSection(kit::TableView* table, int) {
    auto* header = new QWidget;
    header->resize(table->width(), 44);
    // The caption is picked by the same pointer test as in datos(), so the heading and the rows
    // below it stay in step.
    auto* label =
        new kit::Label(table == financial_ ? agreements::texts::kDatosFinancieros : agreements::texts::kSituacionActual, header);
    label->setGeometry(10, 0, table->width(), 44);
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    label->setTextColor(ZColorSelector::colorForText());
    return header;
}

kit::TableViewCell* PDVAAEEDataView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A cell may come back from an earlier row, so both texts are written on each call, with an
    // empty string when the row has no field. Otherwise old text could stay visible.
    auto* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("MyIdentifier"));
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("MyIdentifier"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto dato = rows::at(datos(table), indexPath.row);
    cell->textLabel()->setText(dato ? titulo(*dato) : QString());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(12));
    kit::setTextColor(cell->detailTextLabel(), Qt::darkGray);
    cell->detailTextLabel()->setText(dato ? valueAt(*dato) : QString());
    return cell;
}

// Without an agreement a tap does nothing. The sheet shares the agreement and gets its own copy of
// the condition list, so condiciones_ is still there for the next tap.
void PDVAAEEDataView::showDetails() {
    if (!currentAAEE_) return;
    presentViewController(new PDVAAEEDetails(currentAAEE_, condiciones_), true);
}
