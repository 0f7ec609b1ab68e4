/*
 * Lists a questionnaire's questions by category and collects the answers in memory. Reads arrive
 * through the screen model and end in mostrar, which fits the answers and any open popover to the
 * new content. Tapping a row remembers its question in pregunta_ and opens a ZTCRespuestas
 * popover; selectedObject then files the reply under that question's key, and the reloaded table
 * shows it. As a text popover reports while it closes, the order between changing pregunta_ and
 * dismissing matters throughout.
 */
#include "app/tasks/ZTCuestionario.h"

#include "app/common/ButtonTexts.h"
#include "app/common/ZColor.h"
#include "app/tasks/TareaCeldas.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZTCRespuestas.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZTCuestionario::ZTCuestionario(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZTCuestionario::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(true);
    // Loading the view starts with no answers; later reads go through mostrar, which keeps them.
    respuestas_.clear();
    tableView()->reloadData();
    // The handler is in place before the load starts, so the first read already has somewhere to
    // go.
    modelo_.onShown([this](const EncuestaContenido& contenido) { mostrar(contenido); });
    modelo_.followSynchronizations({"CMKT"});
    modelo_.load([] { return EncuestaContenido::primera(); });
}

void ZTCuestionario::mostrar(const EncuestaContenido& contenido) {
    // Worked out first but told last, so the notice appears over a table that already shows the
    // new content.
    const bool retirada = onDevice_.left(contenido.cuestionario != nullptr);
    // The answers given so far stay with their questions; an answer popover open on a question gone closes.
    contenido.conservarRespuestas(respuestas_);
    // Looked up by key, not by pointer, so a question that was read again as another object still
    // counts as the same one.
    if (pregunta_ && !contenido.pregunta(EncuestaRespuestas::clave(*pregunta_))) {
        // Cleared before the dismissal: a text popover reports as it goes, and selectedObject
        // drops a report without a question. The other way round, an answer would be stored for a
        // question that is gone.
        pregunta_.reset();
        if (popover_) popover_->dismissPopover(false);
    }
    tableView()->reloadData();
    if (retirada) kit::AlertView(QString(), ZEncuesta::kEncuestaRetirada, nullptr, ButtonTexts::kAceptar).show();
}

std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> ZTCuestionario::obtenerPreguntas() { return preguntas(); }

ZTCRespuestas* ZTCuestionario::respuestasAbiertas() const {
    return popover_ ? qobject_cast<ZTCRespuestas*>(popover_->contentViewController()) : nullptr;
}

int ZTCuestionario::numberOfSections(kit::TableView*) { return static_cast<int>(categorias().size()); }

int ZTCuestionario::numberOfRowsInSection(kit::TableView*, int section) {
    const auto s = static_cast<std::size_t>(section);
    const auto& p = preguntas();
    // Sections are counted from the categories and rows from the question lists, matched by index.
    // A category without a list gets no rows instead of a read past the end.
    return s < p.size() ? static_cast<int>(p[s].size()) : 0;
}

int ZTCuestionario::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 70; }

int ZTCuestionario::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZTCuestionario::viewForHeaderInSection(kit::TableView*, int section) {
    auto* cabecera = new QWidget;
    cabecera->resize(940, 90);
    auto* barra = new kit::NavigationBar(cabecera);
    // The bar ends at 15 + 30 = 45, inside the 50 given to the header, although the view itself is
    // taller.
    barra->setGeometry(43, 15, 853, 30);
    kit::LayerStyle::of(barra)->setBorder(1, Qt::black);
    kit::LayerStyle::of(barra)->setCornerRadius(1);
    barra->setTintColor(ZColor::greenTervalon());
    const auto s = static_cast<std::size_t>(section);
    auto* item = new kit::NavigationItem(
        s < categorias().size() ? QString::fromStdString(categorias()[s]->DES_CATEGORIA()) : QString(), cabecera);
    barra->pushNavigationItem(item, false);
    barra->setTintColor(ZColor::greenTervalon());
    return cabecera;
}

kit::TableViewCell* ZTCuestionario::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const QString id = QStringLiteral("ZTCCuestionarioCell");
    kit::TableViewCell* cell = TareaCeldas::tituloYValor(table, id);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    const auto s = static_cast<std::size_t>(indexPath.section);
    const auto r = static_cast<std::size_t>(indexPath.row);
    if (s >= preguntas().size() || r >= preguntas()[s].size()) return cell;
    const auto& q = preguntas()[s][r];
    QString titulo = QString::fromStdString(q->PREGUNTA());
    // Mandatory questions carry a mark: "¿Hay stock?" is drawn as "¿Hay stock? *".
    if (q->OBLIGATORIA() == "X") titulo += QStringLiteral(" *");
    cell->textLabel()->setWordWrap(true);
    cell->textLabel()->setText(titulo);
    // Stays empty for an unanswered question and is still written to the cell, so a reused cell
    // does not show another question's answer.
    QString detalle;
    if (auto it = respuestas_.find(EncuestaRespuestas::clave(*q)); it != respuestas_.end())
        detalle = QString::fromStdString(EncuestaRespuestas::esSiNo(*q) ? it->second->RESP_SINO() : it->second->RESP_TEXTO());
    cell->detailTextLabel()->setText(detalle);
    return cell;
}

void ZTCuestionario::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    showPopOverForIndexPath(indexPath);
}

void ZTCuestionario::showPopOverForIndexPath(const kit::IndexPath& indexPath) {
    const auto s = static_cast<std::size_t>(indexPath.section);
    const auto r = static_cast<std::size_t>(indexPath.row);
    if (s >= preguntas().size() || r >= preguntas()[s].size()) return;
    // The old popover goes while pregunta_ still names its question, because a text popover
    // reports its text on the way out. Moving the assignment above this would file that text under
    // the newly tapped question.
    if (popover_) {
        popover_->dismissPopover(false);
        popover_->deleteLater();
    }
    pregunta_ = preguntas()[s][r];
    QString tipo;
    QStringList datos;
    // Height for a text answer: the popover's header of 50 plus its text row of 200.
    int alto = 250;
    if (EncuestaRespuestas::esSiNo(*pregunta_)) {
        tipo = QStringLiteral("2");
        datos = EncuestaRespuestas::opciones(*pregunta_);
        // Header plus 50 for each option, so two options give 50 + 50 × 2 = 150.
        alto = 50 + 50 * static_cast<int>(datos.size());
    } else {
        tipo = QStringLiteral("1");
        // The earlier text travels as the only entry of the list, and the popover starts from it;
        // with no earlier answer the list is empty and so is the text view.
        if (auto it = respuestas_.find(EncuestaRespuestas::clave(*pregunta_)); it != respuestas_.end())
            datos << QString::fromStdString(it->second->RESP_TEXTO());
    }
    auto* contenido = new ZTCRespuestas(tipo, datos);
    contenido->setDelegate(this);
    contenido->setPreferredContentSize(QSize(360, alto));
    popover_ = new kit::PopoverController(contenido, this);
    // The row spans the screen: the popover points at its middle so that it stays on screen at its right.
    const QRect fila = tableView()->rectForRowAtIndexPath(indexPath, tableView());
    const QRect ancla(fila.center().x(), fila.y(), 1, fila.height());
    popover_->presentPopoverFromRect(ancla, tableView(), kit::PopoverController::ArrowDirection::Left, true);
}

void ZTCuestionario::selectedObject(const QString& value) {
    // A report that arrives after its question was withdrawn is ignored.
    if (!pregunta_) return;
    const auto& q = *pregunta_;
    auto respuesta = EncuestaRespuestas::nueva(q, "");
    const bool sino = EncuestaRespuestas::esSiNo(q);
    if (sino)
        respuesta->setRESP_SINO(value.toStdString());
    else
        respuesta->setRESP_TEXTO(value.toStdString());
    const std::string clave = EncuestaRespuestas::clave(q);
    // Erasing first makes an emptied text remove the answer: if "Bien" was stored and the user
    // clears it, the report is "" and no entry is left. A yes/no reply is stored whatever its
    // value, a text one when the type is "1" and it is not empty.
    respuestas_.erase(clave);
    if (sino || (q.TIPO() == "1" && !value.isEmpty())) respuestas_[clave] = respuesta;
    // Redraws the rows so that the detail shows the answer just stored or removed.
    if (isViewLoaded()) tableView()->reloadData();
    // A text popover reports while it goes: it is already on its way out.
    if (popover_ && popover_->isPopoverVisible()) popover_->dismissPopover(true);
}
