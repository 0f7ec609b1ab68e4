/*
 * Builds two tables over one survey read and keeps the answers as the user gives them. A read
 * reaches mostrar(), which copies it into the fields and reloads both tables; their callbacks then
 * find the chosen category through seleccionadas() and the rows through
 * calcularNumeroRespuestas(). Picking an option goes straight to registrar(), while a finished
 * text is first put in respuestas_ and then recorded the same way. While a text view is being
 * edited, mostrar() does nothing, and the end of the edit queues another call. Both row helpers
 * also move pregunta_, so it names the question asked about last.
 */
#include "app/tasks/ZTPreguntas.h"

#include "app/common/ButtonTexts.h"
#include "app/common/ColumnRules.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/tasks/TareaTextos.h"
#include "app/tasks/ZEncuesta.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableViewCell.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
namespace FILE_LOCAL {

// seleccionadas() returns a reference, so its empty result needs an object that outlives the call.
const mobile::ObjectList<SUP_CMKTEVAL_QU> kNinguna;

// Paints a vertical gradient from white to light grey, both at alpha 102 (0.4 * 255), over a
// transparent image. The fill comes first because a new QImage holds uninitialized pixels and the
// gradient is blended onto them.
QImage degradado(const QSize& size) {
    QImage imagen(size, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(255, 255, 255, qRound(0.4 * 255)));
    g.setColorAt(1, QColor(229, 229, 229, qRound(0.4 * 255)));
    p.fillRect(imagen.rect(), g);
    return imagen;
}

}  // namespace FILE_LOCAL
}  // namespace

ZTPreguntas::ZTPreguntas(QObject* parent) : kit::ViewController(parent) {}

// The tables are built before the load, so they first show no categories and no questions;
// mostrar() fills them when the read arrives. It is registered before load() so that it is in
// place for the first read.
void ZTPreguntas::viewDidLoad() {
    catSeleccionada_ = 0;
    respuestas_.clear();
    kit::LayerStyle::of(view())->setBackgroundColor(Qt::transparent);
    kit::LayerStyle::of(view())->setBorder(2, Qt::black);
    kit::LayerStyle::of(view())->setCornerRadius(5);
    configurarListadoCategorias();
    listadoCategorias_->show();
    configurarListadoPreguntas();
    modelo_.onShown([this](const EncuestaContenido& contenido) { mostrar(contenido); });
    modelo_.followSynchronizations({"CMKT"});
    modelo_.load([] { return EncuestaContenido::primera(); });
}

// Replaces the survey on screen with a new read while keeping the answers whose questions are
// still in it. The early return changes nothing, not even onDevice_, so a withdrawn questionnaire
// is still noticed when the call is repeated after typing.
void ZTPreguntas::mostrar(const EncuestaContenido& contenido) {
    // A free-text answer being typed is not rebuilt under the user's fingers: the read is shown once it ends.
    if (escribiendo_) return;
    const bool retirada = onDevice_.left(contenido.cuestionario != nullptr);
    cuestionario_ = contenido.cuestionario;
    categorias_ = contenido.categorias;
    preguntas_ = contenido.preguntas;
    // The answers given so far stay with their questions.
    contenido.conservarRespuestas(respuestas_);
    // A record is kept only if its category and question ids still name a question in the new
    // read; the others leave the list.
    std::erase_if(listadoRespuestas_,
                  [&](const auto& r) { return !contenido.pregunta(EncuestaRespuestas::clave(r->ID_CAT(), r->ID_QU())); });
    // The selection is an index, not an id. With index 3 selected and a read of three categories,
    // 3 >= 3 sends it back to the first one.
    if (catSeleccionada_ >= static_cast<int>(categorias_.size())) catSeleccionada_ = 0;
    // The object held here belongs to the previous read; the reloads below set it again from the
    // new lists.
    pregunta_.reset();
    if (listadoCategorias_) listadoCategorias_->reloadData();
    if (listadoPreguntas_) listadoPreguntas_->reloadData();
    // The notice comes last, when the tables already show the read without the questionnaire.
    if (retirada) kit::AlertView(QString(), ZEncuesta::kEncuestaRetirada, nullptr, ButtonTexts::kAceptar).show();
}

std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> ZTPreguntas::obtenerPreguntas() { return preguntas_; }

void ZTPreguntas::configurarListadoCategorias() {
    listadoCategorias_ = new kit::TableView(QRect(10, 18, 170, 600), kit::TableViewStyle::Plain, view());
    listadoCategorias_->setBackgroundColor(Qt::transparent);
    listadoCategorias_->setSeparatorColor(Qt::transparent);
    listadoCategorias_->setDataSource(this);
    listadoCategorias_->setDelegate(this);
    listadoCategorias_->reloadData();
}

// Places the question table inside a bordered container, with a margin of 10 on each side: 740 -
// 20 = 720 wide, and 430 high within 450.
void ZTPreguntas::configurarListadoPreguntas() {
    auto* contenedor = new QWidget(view());
    contenedor->setGeometry(200, 18, 740, 450);
    kit::LayerStyle::of(contenedor)->setBorder(2, Qt::black);
    kit::LayerStyle::of(contenedor)->setCornerRadius(5);
    kit::LayerStyle::of(contenedor)->setBackground(QBrush(FILE_LOCAL::degradado(contenedor->size())));
    listadoPreguntas_ =
        new kit::TableView(QRect(10, 10, contenedor->width() - 20, kAltoTabla), kit::TableViewStyle::Plain, contenedor);
    listadoPreguntas_->setBackgroundColor(Qt::transparent);
    listadoPreguntas_->setSeparatorColor(Qt::black);
    listadoPreguntas_->setDataSource(this);
    listadoPreguntas_->setDelegate(this);
    // Options are chosen while the table shows its editing controls, one at a time.
    listadoPreguntas_->setAllowsSelectionDuringEditing(true);
    // Editing mode stays on, so editingStyleForRowAtIndexPath() decides which rows carry an insert
    // control.
    listadoPreguntas_->setEditing(true);
    listadoPreguntas_->setBackgroundView(new QWidget);
    listadoPreguntas_->reloadData();
    contenedor->show();
}

// Category and question lists are matched by position: category n has its questions in
// preguntas_[n]. Before the first read, or for an index outside the lists, the result is the
// shared empty list. The reference lasts only until mostrar() replaces preguntas_.
const mobile::ObjectList<SUP_CMKTEVAL_QU>& ZTPreguntas::seleccionadas() const {
    const auto c = static_cast<std::size_t>(catSeleccionada_);
    return c < preguntas_.size() ? preguntas_[c] : FILE_LOCAL::kNinguna;
}

// Gives the row texts of a section and makes its question the current one. A yes/no question
// yields its options; a free-text one yields exactly one entry, empty when nothing has been
// answered, so its row exists either way. Callers rely on that: a size of 1 means a text row of
// height 100 without an insert control. A section out of range yields no rows and leaves pregunta_
// as it was.
QStringList ZTPreguntas::calcularNumeroRespuestas(int s) {
    const auto& lista = seleccionadas();
    if (s < 0 || s >= static_cast<int>(lista.size())) return {};
    pregunta_ = lista[static_cast<std::size_t>(s)];
    if (EncuestaRespuestas::esSiNo(*pregunta_)) return EncuestaRespuestas::opciones(*pregunta_);
    auto it = respuestas_.find(EncuestaRespuestas::clave(*pregunta_));
    return {it != respuestas_.end() ? QString::fromStdString(it->second->RESP_TEXTO()) : QString()};
}

// Looks for the record of the section's question by survey, category and question id; the row
// plays no part. It also sets pregunta_, which registrar() uses right after. Null means either no
// record yet or a section past the end, and in the second case pregunta_ is not touched.
std::shared_ptr<EncuestaRespuestas::Respuesta> ZTPreguntas::existeRespuesta(const kit::IndexPath& indexPath) {
    const auto& lista = seleccionadas();
    if (indexPath.section >= static_cast<int>(lista.size())) return nullptr;
    pregunta_ = lista[static_cast<std::size_t>(indexPath.section)];
    for (const auto& r : listadoRespuestas_)
        if (r->ID_SURVEY() == pregunta_->ID_SURVEY() && r->ID_CAT() == pregunta_->ID_CAT() && r->ID_QU() == pregunta_->ID_QU())
            return r;
    return nullptr;
}

// The selected category is the one whose button is disabled, so the previous button is enabled
// again before the new one is remembered. The button's tag is its section in the category table,
// which is also the index into preguntas_.
void ZTPreguntas::cambioCategoria(ZUIButton* boton) {
    if (ultimoSeleccionado_) ultimoSeleccionado_->setEnabled(true);
    ultimoSeleccionado_ = boton;
    boton->setEnabled(false);
    catSeleccionada_ = boton->tag();
    listadoPreguntas_->reloadData();
    // A category without questions has no row 0 to scroll to.
    if (!seleccionadas().empty())
        listadoPreguntas_->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 0), kit::TableViewScrollPosition::Bottom, true);
}

int ZTPreguntas::numberOfSections(kit::TableView* table) {
    if (table == listadoCategorias_) return static_cast<int>(categorias_.size());
    if (table == listadoPreguntas_) return static_cast<int>(seleccionadas().size());
    return 0;
}

// Each category is a section of its own with a single row, so the section number alone identifies
// it.
int ZTPreguntas::numberOfRowsInSection(kit::TableView* table, int section) {
    if (table == listadoCategorias_) return 1;
    if (table == listadoPreguntas_) return static_cast<int>(calcularNumeroRespuestas(section).size());
    return 0;
}

// A category row is 80 high for a button of 70, which leaves a gap of 10 between buttons. A
// question row is 100 for a text view and 40 for an option.
int ZTPreguntas::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table == listadoCategorias_) return 80;
    if (table == listadoPreguntas_) return calcularNumeroRespuestas(indexPath.section).size() == 1 ? 100 : 40;
    return 70;
}

int ZTPreguntas::heightForHeaderInSection(kit::TableView* table, int) { return table == listadoPreguntas_ ? 50 : 0; }

// Draws the question's text in a bar, numbered from 1: section 0 reads "1) ...". The mark at the
// right appears only when OBLIGATORIA is "X".
QWidget* ZTPreguntas::viewForHeaderInSection(kit::TableView* table, int section) {
    if (table != listadoPreguntas_) return nullptr;
    const auto& lista = seleccionadas();
    if (section >= static_cast<int>(lista.size())) return nullptr;
    const auto& q = lista[static_cast<std::size_t>(section)];
    auto* cabecera = new QWidget;
    cabecera->resize(720, 50);
    auto* barra = new kit::NavigationBar(cabecera);
    barra->setGeometry(0, 5, 720, 40);
    kit::LayerStyle::of(barra)->setBorder(1, Qt::black);
    kit::LayerStyle::of(barra)->setCornerRadius(1);
    barra->setTintColor(ZColor::greenTervalon());
    auto* titulo = new QWidget;
    titulo->resize(720, 40);
    auto* texto = new ZLabel(QRect(0, 0, 600, 40), titulo);
    texto->setTextColor(Qt::white);
    texto->setText(QStringLiteral("%1) %2 ").arg(section + 1).arg(QString::fromStdString(q->PREGUNTA())));
    auto* marca = new ZLabel(QRect(615, 0, 320, 40), titulo);
    marca->setTextColor(Qt::white);
    marca->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    marca->setText(q->OBLIGATORIA() == "X" ? TareaTextos::kObligatoria : QString());
    // The item goes after its bar, with the header.
    auto* item = new kit::NavigationItem(QString(), cabecera);
    item->setTitleView(titulo);
    barra->pushNavigationItem(item, false);
    barra->setTintColor(ZColor::greenTervalon());
    return cabecera;
}

kit::TableViewCell* ZTPreguntas::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table == listadoCategorias_) return celdaCategoriaEn(indexPath);
    if (table == listadoPreguntas_) return celdaPreguntaEn(indexPath);
    return nullptr;
}

// Makes a new cell with its button on each call. The section goes into the button's tag, where
// cambioCategoria() reads it back.
kit::TableViewCell* ZTPreguntas::celdaCategoriaEn(const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    ZUIButton* boton = ZColorSelector::createFlatButton(cell->contentView());
    boton->setTag(indexPath.section);
    boton->setGeometry(5, 0, 160, 70);
    kit::LayerStyle::of(boton)->setCornerRadius(10);
    kit::LayerStyle::of(boton)->setBorder(2, Qt::black);
    const auto s = static_cast<std::size_t>(indexPath.section);
    if (s < categorias_.size()) boton->setTitle(QString::fromStdString(categorias_[s]->DES_CATEGORIA()));
    // The sender is the button itself.
    boton->addTarget(
        [this](kit::Control* sender) {
            if (auto* b = qobject_cast<ZUIButton*>(sender)) cambioCategoria(b);
        },
        kit::ControlEvent::TouchUpInside, this);
    // After a reload the buttons are new objects, so the selected one is disabled again and
    // remembered here; otherwise the next change would have no button to enable.
    if (indexPath.section == catSeleccionada_) {
        boton->setEnabled(false);
        ultimoSeleccionado_ = boton;
    }
    return cell;
}

// Several rows mean an option cell with plain text; a single row gets a text view showing the
// answer held in respuestas_, or a grey prompt.
kit::TableViewCell* ZTPreguntas::celdaPreguntaEn(const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
    kit::LayerStyle::of(cell)->setBorder(1, Qt::black);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    const QStringList filas = calcularNumeroRespuestas(indexPath.section);
    if (filas.size() > 1) {
        if (indexPath.row < filas.size()) cell->textLabel()->setText(filas.at(indexPath.row));
        return cell;
    }
    auto* texto = new kit::TextView(cell->contentView());
    texto->setGeometry(5, 5, 710, 90);
    texto->setBackgroundColor(Qt::transparent);
    texto->setFont(ZColorSelector::fontForTextWithSize(18));
    texto->setScrollEnabled(true);
    texto->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    // Ties the text view to the column that the answer is stored in, RESP_TEXTO.
    ColumnRules::bind(*texto, EncuestaRespuestas::Respuesta::metaData(), "RESP_TEXTO");
    texto->setDelegate(this);
    // The tag carries the section to the editing callbacks: section 2 gets 9002, and they subtract
    // 9000 to get 2 back.
    kit::setTag(texto, kTagTexto + indexPath.section);
    const QString held = filas.isEmpty() ? QString() : filas.first();
    // The prompt is real text in the view, told from an answer by its colour. Editing starts by
    // clearing it, so it is not mixed with what the user types.
    if (held.isEmpty()) {
        texto->setTextColor(Qt::lightGray);
        texto->setText(TareaTextos::kIntroduceRespuesta);
    } else {
        texto->setTextColor(ZColorSelector::colorForTitles());
        texto->setText(held);
    }
    texto->show();
    return cell;
}

kit::TableViewCellEditingStyle ZTPreguntas::editingStyleForRowAtIndexPath(kit::TableView* table,
                                                                          const kit::IndexPath& indexPath) {
    if (table != listadoPreguntas_) return kit::TableViewCellEditingStyle::None;
    return calcularNumeroRespuestas(indexPath.section).size() == 1 ? kit::TableViewCellEditingStyle::None
                                                                   : kit::TableViewCellEditingStyle::Insert;
}

// Writes the answer of section s into its record, creating one if needed. The section must exist,
// because existeRespuesta() sets pregunta_ from it and the lines below read it. A yes/no question
// stores the text of the chosen row; a free-text one stores the first entry and ignores the row.
void ZTPreguntas::registrar(int s, const QStringList& filas, int fila) {
    const kit::IndexPath ip = kit::IndexPath::forRow(fila, s);
    auto respuesta = existeRespuesta(ip);
    const bool nueva = !respuesta;
    if (nueva) respuesta = EncuestaRespuestas::nueva(*pregunta_, "");
    respuesta->setID_SURVEY(pregunta_->ID_SURVEY());
    respuesta->setID_CAT(pregunta_->ID_CAT());
    respuesta->setID_QU(pregunta_->ID_QU());
    if (EncuestaRespuestas::esSiNo(*pregunta_))
        respuesta->setRESP_SINO(fila < filas.size() ? filas.at(fila).toStdString() : std::string());
    else
        respuesta->setRESP_TEXTO(filas.isEmpty() ? std::string() : filas.first().toStdString());
    // A record found earlier was changed in place through its shared pointer; adding it again
    // would list the question twice.
    if (nueva) listadoRespuestas_.push_back(respuesta);
}

void ZTPreguntas::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table != listadoPreguntas_) return;
    const int s = indexPath.section;
    // Keeps one option per question: picking row 1 of two deselects row 0, and the text of row 1
    // is then recorded.
    for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
        if (r != indexPath.row) table->deselectRowAtIndexPath(kit::IndexPath::forRow(r, s), false);
    registrar(s, calcularNumeroRespuestas(s), indexPath.row);
}

void ZTPreguntas::textViewDidBeginEditing(kit::TextView* textView) {
    const int s = kit::tag(textView) - kTagTexto;
    if (listadoPreguntas_ && s >= 0) {
        listadoPreguntas_->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, s), kit::TableViewScrollPosition::Bottom, true);
        // The animation may run after the table has been destroyed, so it holds a guarded pointer
        // instead of the raw one.
        QPointer<kit::TableView> tabla(listadoPreguntas_);
        kit::ViewAnimation::animate(0.2, [tabla] {
            if (tabla) kit::ViewAnimation::setFrame(tabla, QRect(tabla->x(), tabla->y(), tabla->width(), kAltoEditando));
        });
    }
    // From here until the edit ends, mostrar() leaves the screen alone.
    escribiendo_ = true;
    textView->setText(QString());
    textView->setTextColor(ZColorSelector::colorForTitles());
}

// Stores the typed text, restores the table's height and queues a refresh. The flag is cleared
// first, since mostrar() would otherwise return without showing anything.
void ZTPreguntas::textViewDidEndEditing(kit::TextView* textView) {
    escribiendo_ = false;
    if (listadoPreguntas_)
        listadoPreguntas_->setGeometry(listadoPreguntas_->x(), listadoPreguntas_->y(), listadoPreguntas_->width(), kAltoTabla);
    const int s = kit::tag(textView) - kTagTexto;
    // Read before the prompt is put back below, so the prompt is not taken for an answer.
    const QString typed = textView->text();
    // The typed text becomes the question's answer: it is held under its key and recorded.
    const auto& lista = seleccionadas();
    // The tag must give a section of the selected category, and its question must be a free-text
    // one.
    if (s >= 0 && s < static_cast<int>(lista.size()) && !EncuestaRespuestas::esSiNo(*lista[static_cast<std::size_t>(s)])) {
        const auto& q = lista[static_cast<std::size_t>(s)];
        const std::string clave = EncuestaRespuestas::clave(*q);
        if (typed.isEmpty()) {
            // An emptied text leaves no entry in the map, so the row shows the prompt again, while
            // registrar() sets the record's text to empty.
            respuestas_.erase(clave);
        } else {
            auto r = EncuestaRespuestas::nueva(*q, "");
            r->setRESP_TEXTO(typed.toStdString());
            respuestas_[clave] = r;
        }
        registrar(s, {typed}, 0);
    }
    if (typed.isEmpty()) {
        textView->setTextColor(Qt::lightGray);
        textView->setText(TareaTextos::kIntroduceRespuesta);
    }
    // Rows rebuilt while typing show the held text again; not from inside the text view's own event.
    foundation::mainAsync(foundation::guard(this, [this] {
        // A read that came while the user typed is shown now.
        if (modelo_.shown())
            mostrar(modelo_.model());
        else if (listadoPreguntas_)
            listadoPreguntas_->reloadData();
    }));
}
