/*
 * Shows a survey as a table of categories, each holding a nested table of yes/no questions, and
 * collects the answers. The model reads the survey off the screen's own path, and mostrar takes in
 * the first read and each later synchronization. This object is data source and delegate of the
 * outer table and of the nested ones, telling them apart by tag; categorias_ and preguntas_ run in
 * parallel, indexed by section. Answers are kept by question key, not by position. The delegate
 * hears of them in viewDidDisappear, according to how the user left.
 */
#include "app/tasks/ZEncuesta.h"

#include "app/operations/ZMBOController.h"

#include "app/common/ButtonTexts.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/StoredRowKey.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/tasks/TareaTextos.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <exception>

namespace {
namespace FILE_LOCAL {

constexpr int kAltoPregunta = 50;
constexpr int kPie = 20;

// Leaves 10 points above and below: a category of 3 questions has a row of 170, so its table is
// 150 high, exactly 3 rows of 50. Across, 240 + 480 reaches 720, the width of the category table.
QRect marcoPreguntas(int alto) { return QRect(240, 10, 480, alto - 20); }
// Centred in height: in a row of 170 the 60-point button starts at 55.
QRect marcoBoton(int alto) { return QRect(25, (alto - 60) / 2, 160, 60); }

// A new widget on each call, since a widget can stand in one place only and every footer needs its
// own.
QWidget* vistaVacia() {
    auto* v = new QWidget;
    v->setAttribute(Qt::WA_TranslucentBackground);
    return v;
}

bool upright() { return !kit::isLandscape(kit::Window::statusBarOrientation()); }

}  // namespace FILE_LOCAL
}  // namespace

ZEncuesta::ZEncuesta(bool desdeActividad, const std::optional<QString>& survey, const std::optional<QString>& activityID,
                     bool desdeBotonEncuesta, QObject* parent)
    : kit::ViewController(parent),
      desdeActividad_(desdeActividad),
      desdeBotonEncuesta_(desdeBotonEncuesta),
      currentActivityID_(activityID),
      survey_(survey) {
    // Sideways the box stands in the middle of a 900-point sheet; upright the sheet is as wide as the box.
    if (desdeActividad_) setPreferredContentSize(FILE_LOCAL::upright() ? QSize(760, 620) : QSize(900, 620));
}

// Leaves survey_ empty: viewDidLoad then reads a survey only if cuestionario_ is already set.
ZEncuesta::ZEncuesta(bool desdeActividad, const std::optional<QString>& canal, QObject* parent)
    : kit::ViewController(parent), desdeActividad_(desdeActividad), canal_(canal) {}

void ZEncuesta::viewDidLoad() {
    if (desdeActividad_) {
        configurarVista();
        crearBarraBotones(cuestionario_ ? QString::fromStdString(cuestionario_->TITULO()) : QString());
    }

    // From an activity the screen is a 620-point sheet: the box ends at its bottom edge.
    const int x = FILE_LOCAL::upright() ? 10 : 90;
    const QRect contenedor = desdeActividad_ ? QRect(x, 30, 740, 590) : QRect(x, 18, 740, 450);
    // The table keeps 10 points to each side of its box and ends inside it: wider, the box cut off the rows' right
    // border (and, embedded, their last points).
    const QRect tabla = desdeActividad_ ? QRect(10, 40, contenedor.width() - 20, 550)
                                        : QRect(10, 20, contenedor.width() - 20, contenedor.height() - 20);
    auto* caja = new QWidget(view());
    caja->setGeometry(contenedor);
    listadoCategorias_ = new kit::TableView(tabla, kit::TableViewStyle::Plain, caja);
    listadoCategorias_->setBackgroundColor(Qt::transparent);
    listadoCategorias_->setBackgroundView(FILE_LOCAL::vistaVacia());
    listadoCategorias_->setSeparatorColor(Qt::transparent);
    listadoCategorias_->setDataSource(this);
    listadoCategorias_->setDelegate(this);
    // A child made after its parent was shown stays hidden until it is shown itself.
    caja->show();

    // The id given at construction wins over that of a survey already held. With neither, the
    // table is drawn empty and no read starts.
    const std::optional<std::string> id = survey_         ? std::optional<std::string>(survey_->toStdString())
                                          : cuestionario_ ? std::optional<std::string>(cuestionario_->ID_SURVEY())
                                                          : std::nullopt;
    if (!id) {
        listadoCategorias_->reloadData();
        return;
    }
    // Both callbacks are set before load starts the read. Content goes in first, then a tap on
    // Finalizar that was waiting is carried out, provided a survey was found and the sheet is
    // still presented.
    modelo_.onShown([this](const EncuestaContenido& contenido) {
        mostrar(contenido);
        if (!esperandoLectura()) return;
        esperarLectura(false);
        if (cuestionario_ && presentingViewController()) finalizarActividad();
    });
    // The alert answers a waiting tap, and the spinner stops before it shows.
    modelo_.onFailed([this] {
        if (!esperandoLectura()) return;
        esperarLectura(false);
        kit::AlertView(QString(), kEncuestaIlegible, nullptr, ButtonTexts::kAceptar).show();
    });
    modelo_.followSynchronizations({"CMKT"});
    // The read captures the id by value and not the screen, so it touches none of the screen's
    // members.
    modelo_.load([id = *id] { return EncuestaContenido::deId(id, true); });
}

// Takes in what a read found. The order matters: a withdrawn survey ends here before anything is
// replaced, an unchanged one returns before any cell is touched, and only then do the new lists
// come in, the answers being matched to them before the tables redraw.
void ZEncuesta::mostrar(const EncuestaContenido& contenido) {
    // Read once and gone since: a synchronization took the survey off the device.
    if (onDevice_.left(contenido.cuestionario != nullptr)) {
        encuestaRetirada();
        return;
    }
    // A synchronization that changed none of the survey leaves the questions as the user is answering them.
    if (modelo_.refreshing() && cuestionario_ && sameSurvey(contenido)) return;
    if (contenido.cuestionario) cuestionario_ = contenido.cuestionario;
    // Both lists change together, as a section number indexes the two of them.
    categorias_ = contenido.categorias;
    preguntas_ = contenido.preguntas;
    // The answers given so far stay with their questions, drawn or not; a question not answered has none.
    if (respuestas_) contenido.conservarRespuestas(*respuestas_);
    // From here on an empty map means that nothing is answered yet; encuestaRetirada takes the map
    // away altogether.
    if (!respuestas_) respuestas_.emplace();
    if (navigation_ && cuestionario_) navigation_->setTitle(QString::fromStdString(cuestionario_->TITULO()));
    if (!listadoCategorias_) return;
    // The first read has no cells worth keeping, so a plain reload will do.
    if (!modelo_.refreshing()) {
        listadoCategorias_->reloadData();
        return;
    }
    // A synchronization keeps the categories still there with their cells, their question tables and the place.
    listadoCategorias_->reloadDataInPlaceKeepingCells();
    for (const kit::IndexPath& ip : listadoCategorias_->indexPathsForVisibleRows())
        actualizarCeldaCategoria(listadoCategorias_->cellForRowAtIndexPath(ip), ip);
}

// Fits a kept cell to its present section. If a category goes from 3 questions to 2, its row
// shrinks from 170 to 120, the nested table from 150 to 100, and the button moves up from 55 to
// 30. A null cell is passed over.
void ZEncuesta::actualizarCeldaCategoria(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    if (!cell) return;
    const int h = heightForRowAtIndexPath(listadoCategorias_, indexPath);
    const auto s = static_cast<std::size_t>(indexPath.section);
    if (auto* preguntas = cell->contentView()->findChild<kit::TableView*>()) {
        // A category taken away above moves this one up a section: its questions are read from where it stands now.
        kit::setTag(preguntas, kTagPreguntas + indexPath.section);
        preguntas->setGeometry(FILE_LOCAL::marcoPreguntas(h));
        // Comes after the tag: the reload asks this object for rows, and categoriaDe finds the
        // category by that tag.
        preguntas->reloadDataInPlace();
    }
    if (auto* boton = cell->contentView()->findChild<ZUIButton*>()) {
        boton->setTag(indexPath.section);
        boton->setGeometry(FILE_LOCAL::marcoBoton(h));
        if (s < categorias_.size()) boton->setTitle(QString::fromStdString(categorias_[s]->DES_CATEGORIA()));
    }
}

// Compares the survey, its categories, then the questions of each category in order. Content
// without a survey counts as different. The caller must have checked that cuestionario_ is set.
bool ZEncuesta::sameSurvey(const EncuestaContenido& contenido) const {
    if (!contenido.cuestionario || !ZMBOController::compareTwoMBOs(cuestionario_.get(), contenido.cuestionario.get()) ||
        !ZMBOController::compareTwoLists(categorias_, contenido.categorias) || preguntas_.size() != contenido.preguntas.size())
        return false;
    // The sizes were found equal above, so one index serves both lists.
    for (std::size_t i = 0; i < preguntas_.size(); ++i)
        if (!ZMBOController::compareTwoLists(preguntas_[i], contenido.preguntas[i])) return false;
    return true;
}

void ZEncuesta::encuestaRetirada() {
    categorias_.clear();
    preguntas_.clear();
    respuestas_.reset();
    // The lists are emptied first, so the reload finds no sections and drops the rows.
    if (listadoCategorias_) listadoCategorias_->reloadData();
    kit::AlertView(QString(), kEncuestaRetirada, nullptr, ButtonTexts::kAceptar).show();
    // From an activity the sheet goes without sending anything; embedded, the task's own send has nothing to send.
    if (desdeActividad_ && presentingViewController()) backAction();
}

std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> ZEncuesta::obtenerPreguntas() { return preguntas_; }

void ZEncuesta::configurarVista() {
    const QString fondo = kAppType == "QELT" ? QStringLiteral("newFondoQeltTEMP.png") : QStringLiteral("Fondo_land_JOQ.png");
    kit::LayerStyle::of(view())->setBackground(QBrush(ZImages::named(fondo)));
}

// The title may be empty here, when the survey is still to be read; mostrar sets it later through
// navigation_. The bar leaves 5 points at each side of the sheet: 750 of 760 upright, 890 of 900
// sideways.
void ZEncuesta::crearBarraBotones(const QString& titulo) {
    barra_ = new kit::NavigationBar(view());
    barra_->setGeometry(5, 5, FILE_LOCAL::upright() ? 750 : 890, 45);
    barra_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(barra_)->setBorder(1, Qt::black);
    navigation_ = new kit::NavigationItem(titulo, this);
    // The ways out are the bar's own buttons, whose actions set the flags that viewDidDisappear
    // reads.
    navigation_->setHidesBackButton(true);
    auto* finalizar =
        new kit::BarButtonItem(TareaTextos::kFinalizar, kit::BarButtonItem::Style::Bordered, [this] { finalizarActividad(); });
    navigation_->setRightBarButtonItem(finalizar);
    if (desdeBotonEncuesta_) {
        auto* atras = new kit::BarButtonItem(TareaTextos::kAtras, kit::BarButtonItem::Style::Bordered, [this] { backAction(); });
        navigation_->setLeftBarButtonItem(atras);
    }
    barra_->pushNavigationItem(navigation_, false);
    barra_->show();
}

void ZEncuesta::finalizarActividad() {
    // Until its questions are read the survey has nothing answered to send: the tap waits for the read, and says so.
    if (modelo_.loading()) {
        esperarLectura(true);
        return;
    }
    // The host queues the answers once the screen has gone, and marks the survey done with them.
    finalizar_ = true;
    // The flag has to be set before this call, since viewDidDisappear looks at it to decide
    // whether to send.
    dismissViewController(true);
}

// Starts or stops the spinner over the sheet. It is made at the first wait and used again later;
// stopping when none was made does nothing.
void ZEncuesta::esperarLectura(bool esperar) {
    if (!esperar) {
        if (espera_) espera_->stopAnimating();
        return;
    }
    if (!espera_) {
        espera_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray, view());
        espera_->setGeometry(view()->width() / 2 - 20, view()->height() / 2 - 20, 40, 40);
    }
    espera_->startAnimating();
    espera_->show();
    // Puts the spinner above the box with the table, which would otherwise be able to cover it.
    espera_->raise();
}

// Leaves without sending: the flag makes viewDidDisappear return before it reaches the delegate.
void ZEncuesta::backAction() {
    salirSinRealizar_ = true;
    dismissViewController(true);
}

// Sets neither flag, so what the delegate hears depends on how the screen was opened: from the
// survey button it is still told, from an activity otherwise it is not.
void ZEncuesta::cerrarPantalla() { dismissViewController(true); }

// Reports once the screen has gone. Leaving by backAction reports nothing. Opened from the survey
// button, any other way out calls enviarEncuestaSinFinalizarActividad; from an activity otherwise,
// only Finalizar leads to enviarEncuesta.
void ZEncuesta::viewDidDisappear(bool) {
    if (salirSinRealizar_) {
        // Cleared at once, so that it counts for a single departure.
        salirSinRealizar_ = false;
        return;
    }
    ZEncuestaDelegate* d = delegado_.get();
    if (!d) return;
    if (desdeBotonEncuesta_)
        d->enviarEncuestaSinFinalizarActividad();
    else if (desdeActividad_ && finalizar_)
        d->enviarEncuesta();
}

QHash<QString, QColor> ZEncuesta::colorParaCategoria(int) {
    return {{QStringLiteral("alto"), QColor(98, 125, 77)}, {QStringLiteral("bajo"), QColor(31, 59, 8)}};
}

// Paints the gradient into an image of the view's present size, so the view needs its geometry
// beforehand. A later move does no harm as long as the size stays, as with the 160 by 60 category
// button.
void ZEncuesta::crearGradiente(QWidget* view, int categoria) {
    const auto colores = colorParaCategoria(categoria);
    // At least 1 by 1: a view without size would give a null image, on which nothing can be
    // painted.
    QImage imagen(view->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&imagen);
    QLinearGradient g(0, 0, 0, imagen.height());
    g.setColorAt(0, colores.value(QStringLiteral("alto")));
    g.setColorAt(1, colores.value(QStringLiteral("bajo")));
    p.fillRect(imagen.rect(), g);
    // The painter must let go of the image before the image is handed on.
    p.end();
    if (auto* boton = qobject_cast<kit::Button*>(view))
        boton->setBackgroundImage(imagen);
    else
        kit::LayerStyle::of(view)->setBackground(QBrush(imagen));
}

QStringList ZEncuesta::calcularNumeroRespuestas(int) { return {TareaTextos::kSiTexto, TareaTextos::kNoTexto}; }

// Undoes the tag set on a nested table: kTagPreguntas + 2 gives category 2. A table with a lower
// tag gives -1, which callers treat as having no questions.
int ZEncuesta::categoriaDe(kit::TableView* table) const {
    const int tag = kit::tag(table);
    return tag >= kTagPreguntas ? tag - kTagPreguntas : -1;
}

// Identifies a row by what it holds, the category's id or the question's key, so that it can be
// recognised after a synchronization has moved it. A position outside the lists gets an empty key.
kit::RowKey ZEncuesta::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const auto fila = static_cast<std::size_t>(indexPath.row);
    if (table == listadoCategorias_) {
        const auto s = static_cast<std::size_t>(indexPath.section);
        if (s >= categorias_.size() || !categorias_[s]) return {};
        return storedRowKey(QString::fromStdString(categorias_[s]->ID_CAT()), categorias_[s]);
    }
    const int c = categoriaDe(table);
    if (c < 0 || c >= static_cast<int>(preguntas_.size())) return {};
    const auto& lista = preguntas_[static_cast<std::size_t>(c)];
    if (fila >= lista.size() || !lista[fila]) return {};
    return storedRowKey(QString::fromStdString(EncuestaRespuestas::clave(*lista[fila])), lista[fila]);
}

// Each category is a section with a single row, which lets a footer separate it from the next; a
// nested table has one section with all its questions.
int ZEncuesta::numberOfSections(kit::TableView* table) {
    if (table == listadoCategorias_) return static_cast<int>(categorias_.size());
    return categoriaDe(table) >= 0 ? 1 : 0;
}

int ZEncuesta::numberOfRowsInSection(kit::TableView* table, int) {
    if (table == listadoCategorias_) return 1;
    const int c = categoriaDe(table);
    if (c < 0 || c >= static_cast<int>(preguntas_.size())) return 0;
    return static_cast<int>(preguntas_[static_cast<std::size_t>(c)].size());
}

int ZEncuesta::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table == listadoCategorias_) {
        const auto s = static_cast<std::size_t>(indexPath.section);
        const int n = s < preguntas_.size() ? static_cast<int>(preguntas_[s].size()) : 0;
        // The 20 points are the margins marcoPreguntas takes off again: 3 questions make 50 * 3 +
        // 20 = 170. Keep the two in step, as the nested table does not scroll.
        return FILE_LOCAL::kAltoPregunta * n + 20;
    }
    return FILE_LOCAL::kAltoPregunta;
}

int ZEncuesta::heightForHeaderInSection(kit::TableView*, int) { return 0; }

int ZEncuesta::heightForFooterInSection(kit::TableView* table, int) { return table == listadoCategorias_ ? FILE_LOCAL::kPie : 0; }

QWidget* ZEncuesta::viewForFooterInSection(kit::TableView*, int) { return FILE_LOCAL::vistaVacia(); }

kit::TableViewCell* ZEncuesta::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table == listadoCategorias_) return celdaCategoriaEn(indexPath);
    return celdaPreguntaEn(indexPath, table);
}

// Builds a category's row: the nested table at the right and the button with its name at the left.
// The nested table fills itself through this same object while the cell is being made.
kit::TableViewCell* ZEncuesta::celdaCategoriaEn(const kit::IndexPath& indexPath) {
    const int h = heightForRowAtIndexPath(listadoCategorias_, indexPath);
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    kit::LayerStyle::of(cell)->setBorder(1, ZColorSelector::colorForTitles());
    kit::LayerStyle::of(cell)->setCornerRadius(2);
    kit::LayerStyle::of(cell->contentView())->setBackgroundColor(QColor(0, 0, 0, qRound(0.05 * 255)));

    auto* preguntas = new kit::TableView(FILE_LOCAL::marcoPreguntas(h), kit::TableViewStyle::Plain, cell->contentView());
    // Set before the reload below: without the tag categoriaDe answers -1 and the table would come
    // up empty.
    kit::setTag(preguntas, kTagPreguntas + indexPath.section);
    preguntas->setSeparatorColor(Qt::transparent);
    kit::LayerStyle::of(preguntas)->setBorder(2, Qt::black);
    // The table is as tall as its rows, so dragging is left to the outer table.
    preguntas->setScrollEnabled(false);
    preguntas->setDataSource(this);
    preguntas->setDelegate(this);
    preguntas->reloadData();

    ZUIButton* boton = ZColorSelector::createFlatButton(cell->contentView());
    boton->setTag(indexPath.section);
    boton->setGeometry(FILE_LOCAL::marcoBoton(h));
    kit::LayerStyle::of(boton)->setCornerRadius(10);
    kit::LayerStyle::of(boton)->setBorder(2, Qt::black);
    // After setGeometry, because the gradient is drawn at the button's size.
    crearGradiente(boton, indexPath.section);
    const auto s = static_cast<std::size_t>(indexPath.section);
    if (s < categorias_.size()) boton->setTitle(QString::fromStdString(categorias_[s]->DES_CATEGORIA()));
    // A category's name such as "Relación con el distribuidor" takes two lines of the 160-point button.
    boton->titleLabel()->setNumberOfLines(2);
    return cell;
}

// Builds a question's row, its category taken from the table's tag. A position outside the lists
// gets a blank cell rather than a null one.
kit::TableViewCell* ZEncuesta::celdaPreguntaEn(const kit::IndexPath& indexPath, kit::TableView* tabla) {
    const int c = categoriaDe(tabla);
    // The value beside the question says when it has no answer yet.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (c < 0 || c >= static_cast<int>(preguntas_.size())) return cell;
    const auto& lista = preguntas_[static_cast<std::size_t>(c)];
    if (indexPath.row >= static_cast<int>(lista.size())) return cell;
    const auto& q = lista[static_cast<std::size_t>(indexPath.row)];

    cell->textLabel()->setText(QString::fromStdString(q->PREGUNTA()));
    cell->textLabel()->setWordWrap(true);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    kit::LayerStyle::of(cell)->setBorder(1, colorParaCategoria(c).value(QStringLiteral("alto")));

    auto* interruptor = new DCRoundSwitch(QRect(385, 10, 75, 30));
    // Copied into the switch's action below, so the action needs neither this row's position nor
    // the question object.
    const std::string clave = EncuestaRespuestas::clave(*q);
    if (respuestas_ && respuestas_->count(clave)) {
        // Set before the switch has a target: not reported as a change.
        interruptor->setOn(respuestas_->at(clave)->RESP_SINO() == TareaTextos::kSi, true);
    } else {
        // Unanswered stays unanswered: an off switch would read as "No", and "No" would be sent.
        interruptor->setUndecided();
        cell->detailTextLabel()->setText(TareaTextos::kSinResponder);
        cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(12));
        // The mark takes room from the question: a long one is drawn smaller rather than cut.
        cell->setMinimumTitlePixelSize(12);
        kit::setTextColor(cell->detailTextLabel(), ZColorSelector::colorForTitles());
    }
    // The position as it was when drawn, which cambioSeleccion reads back; the action below goes
    // by the key instead.
    interruptor->setCategoria(c);
    interruptor->setPertenece(indexPath);
    interruptor->setOnText(TareaTextos::kSiTexto);
    interruptor->setOffText(TareaTextos::kNoTexto);
    interruptor->setOnTintColor(ZColorSelector::colorForTitles());
    // The sender is the switch itself.
    // Answered by the question's key: a kept cell's switch stays with its question when rows above it go.
    QPointer<kit::TableViewCell> celda(cell);
    interruptor->addTarget(
        [this, celda, clave](kit::Control* sender) {
            // The first change creates the answer, after which the "Sin responder" mark is
            // cleared. The cell is held by a QPointer, which turns null if the cell is deleted.
            if (auto* s = qobject_cast<DCRoundSwitch*>(sender)) responder(clave, s->isOn());
            if (celda) celda->detailTextLabel()->clear();
        },
        kit::ControlEvent::ValueChanged, this);
    cell->setAccessoryView(interruptor);
    return cell;
}

// Answers by the position kept in the switch, checked against the present lists; a position they
// no longer hold is ignored. It ends in responder, as the switch's own action does.
void ZEncuesta::cambioSeleccion(DCRoundSwitch* interruptor) {
    const auto c = static_cast<std::size_t>(interruptor->categoria());
    const auto fila = interruptor->pertenece();
    if (c >= preguntas_.size() || !fila || fila->row >= static_cast<int>(preguntas_[c].size())) return;
    const auto& q = preguntas_[c][static_cast<std::size_t>(fila->row)];
    if (q) responder(EncuestaRespuestas::clave(*q), interruptor->isOn());
}

// Records an answer for the question with this key. The first one creates the line from the
// question, later ones overwrite it: yes and then no leaves one line holding "-". A key that is no
// longer among the questions changes nothing.
void ZEncuesta::responder(const std::string& clave, bool si) {
    for (const auto& lista : preguntas_)
        for (const auto& q : lista) {
            if (!q || EncuestaRespuestas::clave(*q) != clave) continue;
            if (!respuestas_) respuestas_.emplace();
            // Indexing adds an empty entry for a new key; the next line fills it at once, so no
            // null line stays in the map.
            auto& respuesta = (*respuestas_)[clave];
            if (!respuesta) respuesta = EncuestaRespuestas::nueva(*q);
            respuesta->setRESP_SINO(si ? TareaTextos::kSi : TareaTextos::kNo);
            return;
        }
}

// Brings a question into view by scrolling to its category's row, the only row of its section,
// since the nested table does not scroll. A question not in the survey leaves the table where it
// is.
void ZEncuesta::mostrarPregunta(const SUP_CMKTEVAL_QU& pregunta) {
    if (!listadoCategorias_) return;
    const std::string clave = EncuestaRespuestas::clave(pregunta);
    for (std::size_t c = 0; c < preguntas_.size(); ++c)
        for (const auto& q : preguntas_[c])
            if (q && EncuestaRespuestas::clave(*q) == clave) {
                listadoCategorias_->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, static_cast<int>(c)),
                                                           kit::TableViewScrollPosition::Middle, true);
                return;
            }
}
