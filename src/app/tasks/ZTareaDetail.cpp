#include "app/tasks/ZTareaDetail.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOPackage.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "SurveyAnswers.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/GoneNotice.h"
#include "app/common/KeptEdit.h"
#include "app/common/OptionalText.h"
#include "app/common/TypedDrafts.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/tasks/ComentarioTarea.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/TareaDetailFrames.h"
#include "app/tasks/TareaEscrituras.h"
#include "app/tasks/TareaReglas.h"
#include "app/tasks/TareaTextos.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZHTarea.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/Label.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"
#include "mobile/values/DateTime.h"

#include <optional>
#include <utility>

namespace {
namespace FILE_LOCAL {

constexpr double kAparicion = 0.5;
constexpr double kCurl = 1.0;

}  // namespace FILE_LOCAL
}  // namespace

ZTareaDetail::ZTareaDetail(const QRect&, const std::shared_ptr<SUP_MIRVOTASK>& tarea, QObject* parent)
    : kit::ViewController(parent), tarea_(tarea) {
    header_ = new ZHTarea(kit::TableViewStyle::Grouped, tarea_, this);
    comentario_ = new kit::TextView;
    comentario_->setFont(ZColorSelector::fontForTextWithSize(18));
    comentario_->setTextColor(Qt::blue);
    comentario_->setBackgroundColor(Qt::white);
    kit::LayerStyle::of(comentario_)->setBorder(1, Qt::black);
    comentario_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    // The whole comment goes as the text of its line's operation; the back end cuts it into lines.
    ColumnRules::bindParameter(*comentario_, SUP_MIRVOTASK_COMMENTS::metaData(), "TASK_UPDATE_COMMENTS", "IM_TEXT");
    comentario_->setDelegate(this);
    kit::setTag(comentario_, kTagComentario);
    if (!tarea_) return;
    modelo_.onShown([this](const TareaContenido& contenido) { mostrar(contenido); });
    modelo_.onFailed([this] { MLOG_ERROR("No se pudo leer la tarea %@", tarea_->TASK_ID()); });
    // The questionnaire's survey comes with the task's read.
    modelo_.followSynchronizations({"MIRVO", "CMKT"});
    // A sheet opened again right after a tap queued a write shows what the write stored.
    modelo_.readAfterWritesOn(TareaEscrituras::carril());
    // The screen works on its own object of the stored task, read with the rest: the same keys, so a comment
    // reaches the task.
    modelo_.load([clave = tarea_->surrogateKey(), id = tarea_->TASK_ID()] { return TareaContenido::leer(clave, id); });
}

void ZTareaDetail::mostrar(const TareaContenido& contenido) {
    if (!contenido.tarea) {
        // Gone from the device: a comment kept for it has nowhere to go.
        if (tarea_) TypedDrafts::forgetRow(QString::fromStdString(tarea_->TASK_ID()));
        tareaRetirada();
        return;
    }
    tarea_ = contenido.tarea;
    lineasComentario_ = contenido.lineasComentario;
    // Once the questionnaire has taken the sheet, its header and comment box are gone.
    if (cuestionario_) return;
    header_->mostrar(contenido);
    // What the user typed stays, and a comment changed meanwhile is told.
    std::optional<QString> typed = isModify_ ? std::optional<QString>(comentario_->text()) : std::nullopt;
    // A save refused after the sheet had gone left its text: it is the user's edit again.
    const std::optional<QString> borrador =
        typed ? std::nullopt : TypedDrafts::of(TareaEscrituras::kBorradores, QString::fromStdString(tarea_->TASK_ID()), this);
    if (borrador) typed = borrador;
    if (KeptEdit::show(*ReadField::of(comentario_.data()), contenido.comentario, typed) && !borrador)
        KeptEdit::tell(contenido.comentario);
    if (borrador && *borrador != contenido.comentario) {
        isModify_ = true;
        escrito_ = *borrador;
    }
    if (construida_ && !cuestionario_) colocarControles();
}

void ZTareaDetail::tareaRetirada() {
    // A sheet already closed (the user closed the task) has nothing to say.
    if (!presentingViewController() || std::exchange(retiradaDicha_, true)) return;
    // What is typed has nowhere to go: the user is told it was not sent, and shown it, before the sheet takes it away.
    const QStringList sinEnviar = isModify_ && comentario_ ? QStringList{comentario_->text()} : QStringList();
    isModify_ = false;
    GoneNotice::show(QString(), kTareaRetirada, sinEnviar);
    dismissViewController(true);
}

ZTareaDetail::~ZTareaDetail() {
    // Not yet placed in the view: nobody else owns it.
    if (comentario_ && !comentario_->parent()) delete comentario_;
}

void ZTareaDetail::viewDidLoad() { kit::LayerStyle::of(view())->setBackground(ZColorSelector::backgroundDetailColorImage()); }

void ZTareaDetail::viewDidAppear(bool) {
    if (construida_) return;
    construida_ = true;
    QWidget* cabecera = header_->view();
    cabecera->setParent(view());
    // Its header and six rows need 350 points: the table ends above the buttons, inside the 600-point sheet.
    cabecera->setGeometry(TareaDetailFrames::current().header);
    header_->tableView()->setScrollEnabled(false);
    kit::setTag(cabecera, kTagCabecera);
    comentario_->setParent(view());
    comentario_->setGeometry(TareaDetailFrames::current().comment);
    kit::ViewAnimation::setAlpha(cabecera, 0);
    kit::ViewAnimation::setAlpha(comentario_, 0);
    cabecera->show();
    comentario_->show();
    if (modelo_.shown()) colocarControles();
    crearTituloComentario();
    QPointer<QWidget> c(cabecera), t(comentario_.data()), v(view());
    kit::ViewAnimation::animate(FILE_LOCAL::kAparicion, 0.0, kit::ViewAnimation::Curve::EaseOut, [c, t, v] {
        if (c) kit::ViewAnimation::setAlpha(c, 1);
        if (t) kit::ViewAnimation::setAlpha(t, 1);
        if (v) kit::ViewAnimation::setAlpha(v, 1);
    });
}

void ZTareaDetail::colocarControles() {
    delete principal_.data();
    delete anular_.data();
    delete barra_.data();
    delete toolbar_.data();
    delete navigation_;
    navigation_ = nullptr;
    crearBotones();
    createBarButtons();
}

void ZTareaDetail::viewDidDisappear(bool) {
    // Saved now: a dismissed screen may be released before queued work runs.
    guardarComentarioEditado();
}

void ZTareaDetail::guardarComentarioEditado() {
    // A text on its way is not sent twice: a refusal is told once.
    if (!isModify_ || enCamino_ == escrito_) return;
    crearComentario();
}

void ZTareaDetail::textViewDidChange(kit::TextView* view) {
    // Typed back to what was read, the comment is unchanged.
    isModify_ = ReadField::of(view)->changed();
    escrito_ = view->text();
}

void ZTareaDetail::crearTituloComentario() {
    auto* titulo = new CustomFlatHeader(TareaDetailFrames::current().commentTitle, view());
    titulo->titleLabel()->setText(TareaTextos::kComentario);
    kit::setTag(titulo, kTagTituloComentario);
    titulo->show();
}

ZUIButton* ZTareaDetail::boton(const QString& titulo, const QRect& frame, int tag) {
    ZUIButton* b = ZColorSelector::createFlatButton(view());
    b->setGeometry(frame);
    b->setTitle(titulo);
    kit::LayerStyle::of(b)->setCornerRadius(4);
    kit::LayerStyle::of(b)->setBorder(2, Qt::black);
    b->setTag(tag);
    kit::setTag(b, tag);
    b->show();
    return b;
}

void ZTareaDetail::crearBotones() {
    const bool cuestionario = tarea_ && tarea_->TASK_TYPE() == std::optional<std::string>(TareaTextos::kCuestionario);
    const TareaDetailFrames frames = TareaDetailFrames::current();
    principal_ = cuestionario ? boton(TareaTextos::kRealizarEvaluacion, frames.evaluate, kTagPrincipal)
                              : boton(TareaTextos::kRealizadaBoton, frames.done, kTagPrincipal);
    principal_->addTarget([this](kit::Control*) { cambiarEstadoTarea(kTagPrincipal); }, kit::ControlEvent::TouchUpInside, this);
    if (sePuedeAnular() && !cuestionario) {
        anular_ = boton(TareaTextos::kAnular, frames.cancel, kTagAnular);
        anular_->addTarget([this](kit::Control*) { cambiarEstadoTarea(kTagAnular); }, kit::ControlEvent::TouchUpInside, this);
    }
}

void ZTareaDetail::createBarButtons() {
    barra_ = new kit::NavigationBar(view());
    barra_->setGeometry(TareaDetailFrames::current().bar);
    barra_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(barra_)->setBorder(1, Qt::black);

    const std::optional<std::string> rol = tarea_ ? tarea_->BP_ROL() : std::nullopt;
    const std::optional<std::string> numero = tarea_ ? tarea_->BP_NUMBER() : std::nullopt;
    const auto& nombre = modelo_.model().nombreInterlocutor;
    const TareaReglas::Barra b = TareaReglas::barra(rol, nombre, tarea_ ? tarea_->TASK_DESC() : std::nullopt, tieneActividad());

    navigation_ = new kit::NavigationItem(b.titulo, this);
    navigation_->setHidesBackButton(true);
    auto* atras = new kit::BarButtonItem(TareaTextos::kAtras, kit::BarButtonItem::Style::Bordered, [this] { backAction(); });
    navigation_->setLeftBarButtonItem(atras);

    toolbar_ = new kit::Toolbar;
    toolbar_->setGeometry(0, b.yToolbar, b.anchoToolbar, b.altoToolbar);
    QImage vacia(1, 1, QImage::Format_ARGB32_Premultiplied);
    vacia.fill(Qt::transparent);
    toolbar_->setBackgroundImage(vacia);  // no bar of its own
    QList<kit::BarButtonItem*> items;
    if (!b.botonInterlocutor.isEmpty())
        items << new kit::BarButtonItem(
            b.botonInterlocutor, kit::BarButtonItem::Style::Bordered, [this] { navigateToPdv(); }, toolbar_);
    items << new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FixedSpace, {}, toolbar_);
    if (b.verActividad)
        items << new kit::BarButtonItem(
            TareaTextos::kVerActividad, kit::BarButtonItem::Style::Bordered, [this] { navigateToACTVT(); }, toolbar_);
    toolbar_->setItems(items, false);
    // Our bar buttons are wider than the tablet's: the toolbar grows rather than cut "Ver Actividad".
    int necesario = 24 + 10 * (static_cast<int>(items.size()) - 1);
    for (kit::BarButtonItem* item : items)
        if (QWidget* v = toolbar_->viewForItem(item)) necesario += v->width();
    if (necesario > toolbar_->width()) toolbar_->resize(necesario, toolbar_->height());
    if (b.conToolbar) {
        navigation_->setRightBarButtonItem(new kit::BarButtonItem(toolbar_, navigation_));
    } else {
        toolbar_->deleteLater();
    }
    barra_->pushNavigationItem(navigation_, false);
    barra_->show();
}

bool ZTareaDetail::sePuedeAnular() { return tarea_ && TareaReglas::sePuedeAnular(modelo_.model().actividad); }

bool ZTareaDetail::tieneActividad() {
    return tarea_ && TareaReglas::tieneActividad(tarea_->ACTVT_ID(), modelo_.model().actividad);
}

void ZTareaDetail::alerta(const QString& titulo, const QString& mensaje) {
    kit::AlertView(titulo, mensaje, nullptr, TareaTextos::kAceptar).show();
}

void ZTareaDetail::crearComentario() {
    if (!tarea_) return;
    enCamino_ = escrito_;
    TareaEscrituras::comentario(this, tarea_->TASK_ID(), enCamino_->toStdString(),
                                storedRowByKey(SUP_MIRVOPackage::metaData(), SUP_MIRVOTASK::metaData(),
                                               {{"TASK_ID", QString::fromStdString(tarea_->TASK_ID())}}),
                                [this, texto = *enCamino_](bool guardado) {
                                    enCamino_.reset();
                                    // Saved only once it landed, and only what was sent: a refused text stays changed for the
                                    // next leaving.
                                    if (guardado && escrito_ == texto) isModify_ = false;
                                    // The store's lines changed under the sheet's: read again for a sheet that stays.
                                    if (isOnScreen()) modelo_.reload();
                                });
}

void ZTareaDetail::cambiarEstadoTarea(int senderTag) {
    // The task as last read (the read follows every synchronization): the tap reads nothing.
    if (!tarea_) return;
    if (tarea_->TASK_TYPE() == std::optional<std::string>(TareaTextos::kCuestionario)) {
        // The questionnaire takes the comment box's place: what was typed in it is saved first, on the lane its
        // close follows.
        guardarComentarioEditado();
        iniciarCuestionario();
        return;
    }
    // A close on its way answers first: a second tap does nothing.
    if (cerrando_) return;
    const mobile::DateTime ahora = mobile::DateTime::now();
    // The comment goes before the close on the same lane, each on the task as stored.
    if (senderTag == kTagPrincipal) guardarComentarioEditado();
    cerrando_ = true;
    // The sheet's own task stays open until the close has happened.
    TareaEscrituras::cerrar(this, tarea_->TASK_ID(),
                            std::string(senderTag == kTagPrincipal ? TareaTextos::kRealizada : TareaTextos::kCancelada),
                            ahora.date(), ahora.time(), [this](std::optional<QString> error) {
                                cerrando_ = false;
                                if (error) {
                                    alerta(TareaTextos::kError, TareaTextos::kErrorCerrar.arg(*error));
                                    return;
                                }
                                if (ZTareaDetailDelegate* d = delegate_.get()) d->eliminarTarea(tarea_);
                                dismissViewController(true);
                            });
}

void ZTareaDetail::backAction() { dismissViewController(true); }

void ZTareaDetail::navigateToPdv() {
    if (ZTareaDetailDelegate* d = delegate_.get())
        d->dNavigateToBP(optionalText(tarea_->BP_NUMBER()), optionalText(tarea_->BP_ROL()));
    dismissViewController(true);
}

void ZTareaDetail::navigateToACTVT() {
    if (ZTareaDetailDelegate* d = delegate_.get()) d->dNavigateToACTVT(optionalText(tarea_->ACTVT_ID()));
    dismissViewController(true);
}

// --- The questionnaire ---------------------------------------------------------------------------------------

void ZTareaDetail::iniciarCuestionario() {
    // The survey as the task's read found it: the tap reads nothing.
    const TareaContenido& contenido = modelo_.model();
    const bool encontrada = contenido.encuesta != nullptr;
    if (encontrada) {
        evaluacion_ = contenido.encuesta;
        canal_ = QString::fromStdString(contenido.canalEncuesta);
    }
    if (encontrada && navigation_) navigation_->setTitle(QString::fromStdString(evaluacion_->TITULO()));
    cuestionario_ = new ZEncuesta(false, canal_, this);
    if (encontrada) cuestionario_->setCuestionario(evaluacion_);
    addChildViewController(cuestionario_);
    QWidget* encuesta = cuestionario_->view();
    encuesta->setGeometry(TareaDetailFrames::current().survey);
    kit::setTag(encuesta, 0);

    QPointer<QWidget> vista(encuesta);
    kit::ViewTransition::transition(
        view(), kit::ViewTransition::Kind::CurlUp, FILE_LOCAL::kCurl, foundation::guard(this, [this, vista] {
            for (QWidget* w : view()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (kit::tag(w) > 0) {
                    w->hide();
                    w->deleteLater();
                }
            if (vista) {
                vista->setParent(view());
                vista->show();
            }
            enviar_ = boton(TareaTextos::kEnviarEvaluacion, QRect(300, 550, 400, 40), 0);
            kit::setTag(enviar_, 0);
            enviar_->addTarget(this, &ZTareaDetail::finalizarCuestionario, kit::ControlEvent::TouchUpInside);
        }));
}

std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> ZTareaDetail::obtenerPreguntasObligatorias() {
    if (!cuestionario_ || !cuestionario_->cuestionario()) return mobile::ObjectList<SUP_CMKTEVAL_QU>();
    // Those of the survey shown, as its screen last read them: it reads them again with the survey when a
    // synchronization ends, whichever survey the task's own read finds by then.
    if (cuestionario_->leida()) return cuestionario_->obligatorias();
    // Until it has answered, those the task's read found for the same survey; else they are not known yet.
    const TareaContenido& contenido = modelo_.model();
    if (contenido.encuesta && contenido.encuesta->ID_SURVEY() == cuestionario_->cuestionario()->ID_SURVEY())
        return contenido.obligatorias;
    return std::nullopt;
}

std::optional<ZTareaDetail::Incompleto> ZTareaDetail::incompleto() {
    static const EncuestaRespuestas::Mapa ninguna;
    // Mandatory questions that could not be read are not taken as answered.
    const auto leidas = obtenerPreguntasObligatorias();
    if (!leidas) return Incompleto{nullptr};
    const auto& obligatorias = *leidas;
    const auto& respuestas = cuestionario_ && cuestionario_->respuestas() ? *cuestionario_->respuestas() : ninguna;
    if (auto falta = EncuestaRespuestas::sinResponder({obligatorias.begin(), obligatorias.end()}, respuestas))
        return Incompleto{std::move(falta)};
    return std::nullopt;
}

void ZTareaDetail::finalizarCuestionario() {
    // A close on its way answers first: a second tap does nothing.
    if (cerrando_) return;
    if (const auto falta = incompleto()) {
        alerta(TareaTextos::kAviso, TareaTextos::kFaltanObligatorias);
        // The user finds the question to answer in view, marked as unanswered.
        if (falta->pregunta && cuestionario_) cuestionario_->mostrarPregunta(*falta->pregunta);
        return;
    }
    const mobile::DateTime ahora = mobile::DateTime::now();
    // Before the close, on the same lane.
    guardarComentarioEditado();
    std::optional<std::string> survey;
    SurveyAnswers::Lines lineas;
    if (cuestionario_ && cuestionario_->cuestionario()) {
        survey = cuestionario_->cuestionario()->ID_SURVEY();
        if (const auto& r = cuestionario_->respuestas())
            for (const auto& [clave, linea] : *r)
                lineas.push_back(EncuestaRespuestas::copia(*linea));  // the screen keeps its own
    }
    cerrando_ = true;
    TareaEscrituras::cerrarCuestionario(
        this, tarea_->TASK_ID(), survey, std::move(lineas), ahora.date(), ahora.time(),
        [this](const TareaEscrituras::CierreCuestionario& r) {
            using Fallo = TareaEscrituras::CierreCuestionario::Fallo;
            cerrando_ = false;
            if (r.fallo != Fallo::Ninguno) {
                alerta(TareaTextos::kError,
                       (r.fallo == Fallo::Respuestas ? TareaTextos::kErrorGuardarRespuestas : TareaTextos::kErrorCerrar)
                           .arg(r.detalle));
                // The sheet's task as the lane left it, for another try.
                modelo_.reload();
                return;
            }
            if (ZTareaDetailDelegate* d = delegate_.get()) d->eliminarTarea(tarea_);
            dismissViewController(true);
        });
}
