#pragma once
// The questionnaire table: a survey's categories as sections, one row per question with the answer so far;
// a row opens the answer popover beside it. The answers stay on the screen.
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/tasks/EncuestaContenido.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/ZTCRespuestasProtocol.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <vector>

class ZTCRespuestas;

class ZTCuestionario : public kit::TableViewController, public ZTCRespuestasProtocol {
    Q_OBJECT
public:
    explicit ZTCuestionario(kit::TableViewStyle style, QObject* parent = nullptr);

    kit::PopoverController* popover() const { return popover_; }
    const std::shared_ptr<SUP_CMKTEVAL_HEAD>& cuestionario() const { return modelo_.model().cuestionario; }
    const mobile::ObjectList<SUP_CMKTEVAL_CAT>& categorias() const { return modelo_.model().categorias; }
    const std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>>& preguntas() const { return modelo_.model().preguntas; }
    const std::shared_ptr<SUP_CMKTEVAL_QU>& pregunta() const { return pregunta_; }
    const EncuestaRespuestas::Mapa& respuestas() const { return respuestas_; }
    ZTCRespuestas* respuestasAbiertas() const;

    // Whether the survey has been read since the view loaded.
    bool loaded() const { return modelo_.shown(); }
    void viewDidLoad() override;
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> obtenerPreguntas();
    void showPopOverForIndexPath(const kit::IndexPath& indexPath);
    void selectedObject(const QString& value) override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void mostrar(const EncuestaContenido& contenido);
    QPointer<kit::PopoverController> popover_;
    // Whether the survey shown before this hand-over had a questionnaire: the model already holds the new read
    // when it is handed over, and a questionnaire withdrawn meanwhile is told to the user.
    RowOnDevice<> onDevice_;
    std::shared_ptr<SUP_CMKTEVAL_QU> pregunta_;
    EncuestaRespuestas::Mapa respuestas_;
    ScreenModel<EncuestaContenido> modelo_{this, "de la encuesta", ReadFailure::shown()};
};
