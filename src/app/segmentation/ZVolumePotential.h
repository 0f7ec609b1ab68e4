#pragma once
// The yearly volume potential of a point of sale, presented over the split view: the own lines, then the
// competitor lines, in display order, with their totals. Only the team leader of a typology-1 point of sale may
// change anything (the edit gate).
#include "app/common/AskedDeletion.h"
#include "app/common/CoveredControls.h"
#include "app/common/ScreenModel.h"
#include "app/segmentation/VolumePotentialModel.h"
#include "app/segmentation/VolumePotentialStore.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVPTotals.h"
#include "app/segmentation/ZVTData.h"
#include "app/segmentation/ZVTInforme.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class BarButtonItem;
class NavigationBar;
class NavigationItem;
}  // namespace kit

class ZUIButton;

class ZVolumePotential : public kit::ViewController,
                         public ZVPTotalsProtocol,
                         public ZVTDataProtocol,
                         public ZVPItemProtocol,
                         public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Volumen Potencial");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString kInforme = QStringLiteral("Informe Ventas");
    static inline const QString kNuevaLinea = QStringLiteral("Nueva línea");
    static inline const QString kEliminar = QStringLiteral("Eliminar");
    static inline const QString kVolcado = QStringLiteral("Volcado de datos");
    static inline const QString kSeEliminara = QStringLiteral("Se eliminará %1 elemento");
    static inline const QString kSeEliminaran = QStringLiteral("Se eliminarán %1 elementos");
    static inline const QString kElemento = QStringLiteral("elemento");
    static inline const QString kElementos = QStringLiteral("elementos");
    static constexpr int kAlertaVolcado = 789000;

    explicit ZVolumePotential(const QString& pdvKey, QObject* parent = nullptr);
    ~ZVolumePotential() override;

    const QString& pdvKey() const { return pdvKey_; }
    kit::WeakAnchor* master() const { return master_.get(); }
    void setMaster(kit::WeakAnchor* master) { master_ = master; }
    static bool puedeEditar();

    // What the screen draws, read again off the main thread after every change; the latest read asked for wins.
    void load();
    // What a read answers, drawn.
    void showModel(VolumePotentialModel model);
    bool loaded() const { return loaded_; }
    const VolumePotentialModel& model() const { return model_; }
    const std::vector<VolumePotentialModel::Line>& dProp() const { return model_.own; }
    const std::vector<VolumePotentialModel::Line>& dComp() const { return model_.competitor; }
    QStringList totales() const { return model_.totals(); }
    QString titulo() const { return model_.title; }
    ZVTData* propias() const { return propias_; }
    ZVPTotals* totals() const { return totals_; }
    ZUIButton* createLine() const { return createLine_; }
    ZUIButton* deleteLine() const { return deleteLine_; }

    // What the line editor hands over for a new line.
    using Resultado = ZVPItemResultado;
    bool propExiste(const Resultado& r) const override;
    bool compExiste(const Resultado& r) const override;
    // Creates the line and closes the editor, or answers why it is refused (a missing category, a line that
    // already exists).
    std::optional<QString> createItem(const Resultado& r) override;
    // The new volume of the line chosen with editDataAtPath.
    void updateItem(const QString& text) override;
    // Deletes the lines drawn at these rows (flat row indices, as drawn now).
    void deleteFor(const std::vector<int>& rows);
    // Deletes these lines wherever they are drawn; a line no longer there is left alone.
    void deleteLines(const std::vector<ZVTData::LineKey>& keys);

    // The delete mode: the first press of "Eliminar" marks rows, the second asks to delete them.
    void deleteItem();
    void cancelDeleteItem();
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;
    ZUIButton* cancelLine() const { return cancelLine_; }

    // The line editor: embedded for a new line ("Nueva línea"), a form sheet for a line's volume.
    void createNewItem();
    ZVPItem* createIt() const { return createIt_; }
    ZVPItem* editor() const { return editor_; }
    void cancel() override;
    void cancelSelectedPath() override;

    // The tabs: the lines, or the monthly sales report ("Informe Ventas").
    enum class Vista { Lineas, Informe };
    Vista viewStatus() const { return viewStatus_; }
    void changeDataView();
    ZVTInforme* informe() const { return informe_; }
    kit::BarButtonItem* rightButton() const { return rightButton_; }
    kit::NavigationBar* nb() const { return nb_; }
    ZUIButton* volcado() const { return volcado_; }
    QStringList totalForAccum() const { return {model_.reportTotal}; }
    // The monthly volumes of each category become the volume of its billed own line, after a confirmation.
    void showConfirmationForDumpData();
    void dumpData();

    // After the screen has gone: how many line changes wait for the next submission, in the log.
    void sendInBackground();

    void dismissView();
    void changeViewSize(bool collapsed) override;
    void editDataAtPath(int row) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void redibujar();
    // A write to the lines, off the main thread, followed by a read of what the screen draws.
    void escribir(const std::string& whose, std::function<void()> write);

    QString pdvKey_;
    kit::Weak<kit::WeakAnchor> master_;
    VolumePotentialModel model_;
    bool loaded_ = false;
    ScreenModel<VolumePotentialModel> reader_{this, "del volumen potencial", ReadFailure::shown()};
    kit::NavigationBar* nb_ = nullptr;
    kit::NavigationItem* item_ = nullptr;
    QPointer<ZVPTotals> totals_;
    QPointer<ZVTData> propias_;
    AskedDeletion asked_{kElemento, kElementos};
    CoveredControls covered_;
    ZUIButton* createLine_ = nullptr;
    ZUIButton* deleteLine_ = nullptr;
    ZUIButton* cancelLine_ = nullptr;
    ZUIButton* volcado_ = nullptr;
    kit::BarButtonItem* rightButton_ = nullptr;
    QPointer<ZVTInforme> informe_;
    QPointer<ZVPItem> createIt_;
    QPointer<ZVPItem> editor_;
    Vista viewStatus_ = Vista::Lineas;
    void cerrarEditor();

    std::optional<VolumePotentialStore::LineRef> selectedForUpdate_;
    bool leaving_ = false;
    bool leavingStepsDone_ = false;
    bool diagnosed_ = false;
};
