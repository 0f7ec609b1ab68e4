/*
 * Shows the possible answers to one question, in one of two forms chosen by the type: "2" gives a
 * list of options, anything else a single row with a text view. A tapped row reports its string at
 * once, while typed text is reported when the view is about to disappear. Both go to the delegate
 * through selectedObject, so whoever opens this must set the delegate first.
 */
#include "app/tasks/ZTCRespuestas.h"

#include "app/common/ColumnRules.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/TareaTextos.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

// The list has two uses: for type "2" it holds the options, otherwise its first entry, if there is
// one, is the text answered earlier.
ZTCRespuestas::ZTCRespuestas(const QString& tipo, const QStringList& datos, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), tipo_(tipo), datos_(datos) {}

void ZTCRespuestas::viewDidLoad() {
    tableView()->setSeparatorColor(Qt::transparent);
    if (datos_.isEmpty()) tableView()->setScrollEnabled(false);
    // This has to happen before the row is drawn, because configureCell copies the earlier answer
    // from here into the text view.
    if (esTexto() && !datos_.isEmpty()) comentario_ = datos_.first();
}

void ZTCRespuestas::viewWillDisappear(bool) {
    // The text view exists once its row has been drawn. If it never was, nothing is reported, so
    // an earlier answer is not overwritten with an empty one. A drawn but empty view does report
    // an empty string.
    if (!esTexto() || !text_) return;
    if (ZTCRespuestasProtocol* d = delegate_.get()) d->selectedObject(text_->text());
}

int ZTCRespuestas::numberOfRowsInSection(kit::TableView*, int) { return esTexto() ? 1 : static_cast<int>(datos_.size()); }

// ZTCuestionario sizes the popover from these heights and the header's 50: text takes 50 + 200 =
// 250, two options 50 + 2 × 50 = 150. Change them together.
int ZTCRespuestas::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return esTexto() ? 200 : 50; }

int ZTCRespuestas::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZTCRespuestas::viewForHeaderInSection(kit::TableView*, int) {
    auto* cabecera = new QWidget;
    cabecera->resize(360, 45);
    auto* barra = new kit::NavigationBar(cabecera);
    barra->setGeometry(0, 0, 360, 45);
    barra->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(barra)->setBorder(1, Qt::black);
    // The item goes after its bar, with the header.
    auto* item =
        new kit::NavigationItem(esTexto() ? TareaTextos::kEscribaRespuesta : TareaTextos::kSeleccioneRespuesta, cabecera);
    barra->pushNavigationItem(item, false);
    return cabecera;
}

kit::TableViewCell* ZTCRespuestas::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A new cell each time, not a reused one, so configureCell never adds a second text view to a
    // cell that already has one.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->textLabel()->setAutoFillBackground(false);
    configureCell(cell, indexPath);
    return cell;
}

void ZTCRespuestas::configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    if (!esTexto()) {
        if (indexPath.row < datos_.size()) cell->textLabel()->setText(datos_.at(indexPath.row));
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return;
    }
    text_ = new kit::TextView(cell->contentView());
    text_->setGeometry(0, 0, 360, 200);
    text_->setBackgroundColor(Qt::transparent);
    text_->setFont(ZColorSelector::fontForTextWithSize(18));
    text_->setText(comentario_);
    text_->setScrollEnabled(true);
    text_->setEditable(true);
    text_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    // The text answer the questionnaire writes.
    ColumnRules::bind(*text_, EncuestaRespuestas::Respuesta::metaData(), "RESP_TEXTO");
    // Set after the earlier answer is in place, so that loading it does not pass through
    // shouldChangeTextInRange.
    text_->setDelegate(this);
    text_->show();
}

void ZTCRespuestas::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (datos_.isEmpty() || indexPath.row >= datos_.size()) return;
    // Closing the popover is left to the delegate.
    if (ZTCRespuestasProtocol* d = delegate_.get()) d->selectedObject(datos_.at(indexPath.row));
}

bool ZTCRespuestas::aceptaCambio(const QString& actual, const QString& reemplazo) {
    // An empty replacement is a deletion; letting it through at any length means a long text can
    // still be shortened.
    return reemplazo.isEmpty() || actual.size() <= kLimite;
}

bool ZTCRespuestas::shouldChangeTextInRange(kit::TextView* textView, kit::TextRange, const QString& text) {
    return aceptaCambio(textView->text(), text);
}
