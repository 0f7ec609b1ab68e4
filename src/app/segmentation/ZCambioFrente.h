#pragma once
// The modal request to move a point of sale to another beer front: the fronts allowed from the current one,
// those that need the back end's approval marked, an optional comment for them, and one hand-over to the owner
// on "Confirmar". It writes nothing. The fronts are read off the main thread, and again when a synchronization of the
// main package ends; the chosen target is held by its code, so a renamed one stays chosen and a removed one is
// dropped, back to the choice.
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/FrentesCerveza.h"
#include "app/shell/ZCambioFrenteDelegado.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class ZCambioFrente : public kit::ViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate,
                      public kit::TextViewDelegate,
                      public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Cambio de Frente");
    static inline const QString kFrenteActual = QStringLiteral("Frente Actual");
    static inline const QString kNuevoFrente = QStringLiteral("Nuevo Frente");
    static inline const QString kPeticion = QStringLiteral("Petición");
    static inline const QString kComentario = QStringLiteral("Comentario");
    static inline const QString kModificarPeticion = QStringLiteral("Modificar Petición");
    static inline const QString kRequiereAprobacion = QStringLiteral("Requiere Aprobación");
    static inline const QString kPista = QStringLiteral("Puedes añadir un comentario a la petición de cambio de frente.");

    enum class Estado { Eligiendo, Elegido, Comentario };

    explicit ZCambioFrente(QObject* parent = nullptr);
    ~ZCambioFrente() override;

    void setDelegado(ZCambioFrenteDelegado* delegado) { delegado_ = delegado; }
    Estado estado() const { return estado_; }
    // The fronts have been read.
    bool loaded() const { return leido_; }
    const std::vector<FrenteCerveza>& frentesPosibles() const { return frentesPosibles_; }
    kit::TableView* contenedor() const { return contenedor_; }
    kit::TableView* contenedorComentario() const { return contenedorComentario_; }
    ZUIButton* confirmar() const { return confirmar_; }
    kit::TextView* comentario() const { return comentario_; }
    QWidget* cabecera() const { return cabecera_; }
    kit::BarButtonItem* botonModificarPeticion() const { return modificarPeticion_; }
    kit::BarButtonItem* botonCerrar() const { return cerrar_; }
    // The chosen target's row as the fronts now are.
    std::optional<kit::IndexPath> pSeleccionado() const;

    void obtenerFrentesPosibles();
    const FrenteCerveza* obtenerFrenteConCodigo(const QString& codigo) const;
    QString obtenerDescripcionFrente(const FrenteCerveza* destino) const;
    QString frenteSeleccionado() const;
    bool necesitaWorkflow(int index) const;
    // "Confirmar", "Modificar Petición", "Cerrar".
    void cambiarFrente();
    void volverAtras();
    void cerrarVista();

    void viewDidLoad() override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    bool canEditRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool textViewShouldBeginEditing(kit::TextView* textView) override;

private:
    std::optional<QString> actual() const;
    void frentesLeidos();
    kit::TableView* crearTabla();
    kit::TableViewCell* celdaParaContenedor(const kit::IndexPath& indexPath);
    kit::TableViewCell* celdaParaContenedorComentario(const kit::IndexPath& indexPath);
    void mostrarBotonConfirmar();
    void ocultarBotonConfirmar();
    void mostrarContenedor();
    void ocultarContenedor();
    void mostrarContenedorComentario();
    void ocultarContenedorComentario();

    kit::Weak<ZCambioFrenteDelegado> delegado_;
    ScreenModel<FrentesCerveza> frentes_;
    bool leido_ = false;
    std::vector<FrenteCerveza> frentesPosibles_;
    std::optional<QString> elegido_;
    Estado estado_ = Estado::Eligiendo;
    // The comment outlives the cell that shows it: the table builds its cells anew.
    QString textoComentario_;
    bool pista_ = true;
    QPointer<QWidget> cabecera_;
    bool primeraSeccion(kit::TableView* table, int section) const;
    QPointer<kit::TableView> contenedor_;
    QPointer<kit::TableView> contenedorComentario_;
    QPointer<ZUIButton> confirmar_;
    QPointer<kit::TextView> comentario_;
    QPointer<kit::BarButtonItem> modificarPeticion_;
    QPointer<kit::BarButtonItem> cerrar_;
};
