/*
 * Declares a screen that is data source and delegate for two tables and delegate for the text
 * views inside one of them. Callbacks tell the tables apart by pointer and a text view's question
 * by its tag. The survey fields are replaced together by each read that is shown, while the two
 * answer stores carry over for questions that remain.
 */
#pragma once
// The questions screen: the survey's categories as buttons on the left, the selected category's questions on
// the right, one section each: the options of a yes/no question as rows, or a text view for a free-text one.
// The answers stay on the screen.
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_MIRVOTASK.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/tasks/EncuestaContenido.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <vector>

class ZTPreguntas : public kit::ViewController,
                    public kit::TableViewDataSource,
                    public kit::TableViewDelegate,
                    public kit::TextViewDelegate {
    Q_OBJECT
public:
    // Added to the section number to form a text view's tag, so section 0 has 9000.
    static constexpr int kTagTexto = 9000;
    static constexpr int kAltoTabla = 430;
    // Height of the question table during a text edit; it returns to kAltoTabla afterwards.
    static constexpr int kAltoEditando = 240;

    explicit ZTPreguntas(QObject* parent = nullptr);

    const std::shared_ptr<SUP_MIRVOTASK>& tarea() const { return tarea_; }
    void setTarea(const std::shared_ptr<SUP_MIRVOTASK>& tarea) { tarea_ = tarea; }
    const mobile::ObjectList<SUP_CMKTEVAL_CAT>& categorias() const { return categorias_; }
    const std::shared_ptr<SUP_CMKTEVAL_QU>& pregunta() const { return pregunta_; }
    kit::TableView* listadoCategorias() const { return listadoCategorias_; }
    kit::TableView* listadoPreguntas() const { return listadoPreguntas_; }
    const mobile::ObjectList<EncuestaRespuestas::Respuesta>& listadoRespuestas() const { return listadoRespuestas_; }
    int catSeleccionada() const { return catSeleccionada_; }
    ZUIButton* ultimoSeleccionado() const { return ultimoSeleccionado_; }
    const EncuestaRespuestas::Mapa& respuestas() const { return respuestas_; }
    const std::shared_ptr<SUP_CMKTEVAL_HEAD>& cuestionario() const { return cuestionario_; }

    // Whether the survey has been read since the view loaded.
    bool loaded() const { return modelo_.shown(); }
    void viewDidLoad() override;
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> obtenerPreguntas();
    void configurarListadoCategorias();
    void configurarListadoPreguntas();
    // Changes pregunta_ as well as returning the rows, so asking for a row count or height moves
    // the current question.
    QStringList calcularNumeroRespuestas(int s);
    std::shared_ptr<EncuestaRespuestas::Respuesta> existeRespuesta(const kit::IndexPath& indexPath);
    void cambioCategoria(ZUIButton* boton);

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textViewDidBeginEditing(kit::TextView* textView) override;
    void textViewDidEndEditing(kit::TextView* textView) override;

private:
    void mostrar(const EncuestaContenido& contenido);
    const mobile::ObjectList<SUP_CMKTEVAL_QU>& seleccionadas() const;
    kit::TableViewCell* celdaCategoriaEn(const kit::IndexPath& indexPath);
    kit::TableViewCell* celdaPreguntaEn(const kit::IndexPath& indexPath);
    void registrar(int s, const QStringList& filas, int fila);

    std::shared_ptr<SUP_MIRVOTASK> tarea_;
    mobile::ObjectList<SUP_CMKTEVAL_CAT> categorias_;
    // The question of the section last looked up by a table callback or by registrar(); null after
    // each shown read until a lookup sets it.
    std::shared_ptr<SUP_CMKTEVAL_QU> pregunta_;
    QPointer<kit::TableView> listadoCategorias_;
    QPointer<kit::TableView> listadoPreguntas_;
    // One record per question answered, of either kind, in the order first recorded.
    mobile::ObjectList<EncuestaRespuestas::Respuesta> listadoRespuestas_;
    // Index into both categorias_ and preguntas_.
    int catSeleccionada_ = 0;
    // The disabled button. Its cell can be destroyed by a reload, and the pointer then becomes
    // null.
    QPointer<ZUIButton> ultimoSeleccionado_;
    // One list per category, in the order of categorias_.
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> preguntas_;
    // Free-text answers by question key, from which the text rows are filled; yes/no choices go
    // only to listadoRespuestas_.
    EncuestaRespuestas::Mapa respuestas_;
    std::shared_ptr<SUP_CMKTEVAL_HEAD> cuestionario_;
    // True while a text view is being edited; a read arriving then waits in modelo_.
    bool escribiendo_ = false;
    // Remembers whether the survey shown last had a questionnaire, so that its loss is told to the
    // user.
    RowOnDevice<> onDevice_;
    // As the last member it is destroyed first, before the fields that mostrar() writes.
    ScreenModel<EncuestaContenido> modelo_{this, "de la encuesta", ReadFailure::shown()};
};
