#pragma once
// The commercial conditions of a point of sale: its active or historic lines, a line opened in the editor to look
// at, new lines composed there, and the selected lines deleted or ended. It opens, records, leaves and chains as
// every dashboard does; "Atrás" goes back to the commercial-terms home. Leaving queues the sending of the point of
// sale's pending changes. Its lines are read off the main thread, and again when a synchronization ends: the user's
// place and selection stay, a line that is gone leaves the list (and the editor looking at it closes).
#include "app/common/AskedDeletion.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CoveredControls.h"
#include "app/common/ScreenModel.h"
#include "app/commterms/CTEdicion.h"
#include "app/commterms/CTListModel.h"
#include "app/commterms/ZCTDataProtocol.h"
#include "app/commterms/ZCTItemProtocol.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "kit/alert/AlertView.h"

#include "app/common/ZUIButton.h"
#include "app/commterms/ZCTData.h"
#include "app/commterms/ZCTItem.h"
#include "kit/controller/BarButtonItem.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class ZCommTerms : public CuadroMandoViewController,
                   public ZCTDataProtocol,
                   public ZCTItemProtocol,
                   public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kHistoricas = QStringLiteral("Históricas");
    static inline const QString kActivas = QStringLiteral("Activas");
    static inline const QString kNuevaLinea = QStringLiteral("Nueva línea");
    static inline const QString kEliminar = QStringLiteral("Eliminar");
    static inline const QString kBorrarSeleccion = QStringLiteral("Borrar Selección");
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kSinLineas = QStringLiteral("No hay líneas para eliminar");
    static inline const QString kSeEliminara = QStringLiteral("Se eliminará %1 elemento");
    static inline const QString kSeEliminaran = QStringLiteral("Se eliminarán %1 elementos");
    static inline const QString kSoloConsulta =
        QStringLiteral("El PdV es de la lista de otro representante: sus condiciones son solo de consulta");
    static inline const QString kSinPdv =
        QStringLiteral("El PdV no está en el dispositivo: descárguelo antes de crear condiciones");
    static constexpr int kConfirmTag = 4403;

    // An empty key is the instance only the navigation history records.
    explicit ZCommTerms(const QString& pdvKey = QString(), CTEdicion edicion = CTEdicion::build(), QObject* parent = nullptr);
    ~ZCommTerms() override;

    const QString& pdvKey() const { return pdvKey_; }
    ZCTData* datos() const { return datos_; }
    ZCTItem* itemNuevo() const { return itemNuevo_; }
    ZUIButton* createLine() const { return createLine_; }
    ZUIButton* deleteLine() const { return deleteLine_; }
    ZUIButton* cancelLine() const { return cancelLine_; }
    kit::BarButtonItem* rightButton() const { return rightButton_; }
    int viewStatus() const { return viewStatus_; }
    bool isOpen() const { return isOpen_; }
    // The latest read of the lines is shown and no write of the list is still on its way.
    bool loaded() const { return lineas_.shown() && escrituras_ == 0; }

    void dismissView();
    void changeDataView();
    void createNewItem();
    void deleteItem() { enableEditMode(); }
    void cancelDeleteItem() { cancelDelete(); }

    void editDataAtPath(int row) override;
    void cancel() override;
    void createItem(const QVariantMap& item) override;
    void cancelSelectedPath() override;
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void createDataForContainerForActivas(bool activas, bool withOverlay = true);
    void lineasLeidas(const CTListModel& model);
    void lecturaFallida();
    void initialSetup();
    void enableEditMode();
    void cancelDelete();
    void leaveEditMode();
    void deleteItems();
    // Queues `write` off the main thread, before any sending asked for later; the active lines are read again once it
    // has run.
    void escribir(const std::string& whose, std::function<void()> write);
    void showItem(ZCTItem* item);
    // Another's point of sale, as the last read found it: nothing of its lines may be created or taken away.
    bool soloConsulta() const { return lineas_.model().pdv.soloConsulta; }
    // Tells the user, when the point of sale is another's; true then.
    bool avisoSoloConsulta() const;

    QString pdvKey_;
    CTEdicion edicion_;
    QPointer<kit::BarButtonItem> rightButton_;
    CoveredControls covered_;
    QPointer<ZUIButton> createLine_;
    QPointer<ZUIButton> deleteLine_;
    QPointer<ZUIButton> cancelLine_;
    QPointer<QWidget> vistaGradSub_;
    QPointer<ZCTData> datos_;
    AskedDeletion asked_{QStringLiteral("elemento"), QStringLiteral("elementos")};
    ScreenModel<CTListModel> lineas_;
    std::optional<CommTermsRules::Lista> listaMostrada_;
    CommTermsRules::Lista listaPedida_ = CommTermsRules::Lista::Activas;
    QPointer<ZCTItem> itemNuevo_;
    int sP_ = -1;
    // The stored line the editor looks at.
    std::optional<std::int64_t> lineaAbierta_;
    int viewStatus_ = 0;
    bool isOpen_ = false;
    // "Nueva línea" tapped before the first read answered.
    bool nuevaPedida_ = false;
    // Writes queued and not yet run.
    int escrituras_ = 0;
};
