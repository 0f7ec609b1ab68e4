#pragma once
// The screen of one task, as a form sheet: its header and comment, "Realizada" or "Anular", the jumps to its
// partner and activity, and for a questionnaire task the embedded survey with "Enviar Evaluación". What it shows
// is read off the main thread, and again when a synchronization ends; a task the run took away is said to be gone
// and the sheet closes.
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/tasks/TareaContenido.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZTareaDetailDelegate.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/TextView.h"
#include "kit/controls/Toolbar.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class ZHTarea;
namespace kit {
class NavigationItem;
}  // namespace kit

class ZTareaDetail : public kit::ViewController, public kit::TextViewDelegate {
    Q_OBJECT
public:
    enum Tag { kTagPrincipal = 1, kTagAnular = 2, kTagTituloComentario = 3, kTagCabecera = 4, kTagComentario = 5 };
    static inline const QString kTareaRetirada =
        QStringLiteral("La tarea ya no está en el dispositivo: la sincronización la ha retirado.");

    ZTareaDetail(const QRect& frame, const std::shared_ptr<SUP_MIRVOTASK>& tarea, QObject* parent = nullptr);
    ~ZTareaDetail() override;

    const std::shared_ptr<SUP_MIRVOTASK>& tarea() const { return tarea_; }
    ZHTarea* header() const { return header_; }
    ZEncuesta* cuestionario() const { return cuestionario_; }
    kit::TextView* comentario() const { return comentario_; }
    bool isModify() const { return isModify_; }
    // What the sheet shows has been read.
    bool loaded() const { return modelo_.shown(); }
    ZTareaDetailDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZTareaDetailDelegate* delegate) { delegate_ = delegate; }
    kit::NavigationItem* navigation() const { return navigation_; }
    kit::NavigationBar* barra() const { return barra_; }
    kit::Toolbar* toolbar() const { return toolbar_; }
    std::optional<QString> canal() const { return canal_; }
    const std::shared_ptr<SUP_CMKTEVAL_HEAD>& evaluacion() const { return evaluacion_; }
    ZUIButton* botonEnviar() const { return enviar_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void textViewDidChange(kit::TextView* textView) override;

    void crearTituloComentario();
    void crearBotones();
    void createBarButtons();
    bool sePuedeAnular();
    bool tieneActividad();
    // The comment saved off the main thread, on the task as stored.
    void crearComentario();
    // Saves the comment when it was edited since it was last saved; it counts as saved once the save has landed.
    void guardarComentarioEditado();
    void cambiarEstadoTarea(int senderTag);
    void backAction();
    void navigateToPdv();
    void navigateToACTVT();

    // The questionnaire.
    // None when they cannot be read, or are not read yet.
    std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> obtenerPreguntasObligatorias();
    bool cuestionarioCompleto() { return !incompleto(); }
    // A mandatory question without an answer: the first one, when the mandatory questions could be read.
    struct Incompleto {
        std::shared_ptr<SUP_CMKTEVAL_QU> pregunta;
    };
    // None when every mandatory question has its answer.
    std::optional<Incompleto> incompleto();
    void finalizarCuestionario();

private:
    void mostrar(const TareaContenido& contenido);
    void tareaRetirada();
    // The buttons and the bar, made again for what was read.
    void colocarControles();
    void iniciarCuestionario();
    ZUIButton* boton(const QString& titulo, const QRect& frame, int tag);
    static void alerta(const QString& titulo, const QString& mensaje);

    std::shared_ptr<SUP_MIRVOTASK> tarea_;
    mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> lineasComentario_;
    ZHTarea* header_ = nullptr;
    QPointer<ZEncuesta> cuestionario_;
    QPointer<kit::TextView> comentario_;
    bool isModify_ = false;
    // The comment as typed, kept when the questionnaire takes the box's place, and the text whose save has not
    // landed yet.
    QString escrito_;
    std::optional<QString> enCamino_;
    bool cerrando_ = false;
    bool construida_ = false;
    kit::Weak<ZTareaDetailDelegate> delegate_;
    kit::NavigationItem* navigation_ = nullptr;
    QPointer<kit::NavigationBar> barra_;
    QPointer<kit::Toolbar> toolbar_;
    std::optional<QString> canal_;
    std::shared_ptr<SUP_CMKTEVAL_HEAD> evaluacion_;
    QPointer<ZUIButton> enviar_;
    QPointer<ZUIButton> principal_;
    QPointer<ZUIButton> anular_;
    bool retiradaDicha_ = false;
    ScreenModel<TareaContenido> modelo_{this, "de la tarea", ReadFailure::shown()};
};
