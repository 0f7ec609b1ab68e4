#pragma once
// The deduplication selection: the header card of every point of sale a team leader has chosen in the list (two
// to five, the pressed one first), "Deduplicar" sends their keys to the deduplication request and shows its
// answer, "Volver" leaves without a request. The header card comes from the shell's screen registry; until the
// point-of-sale menu's area fills that slot a row shows the key.
#include "foundation/ObserverToken.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

#include <functional>
#include <vector>

class PVControllerMultiSelectDelegate : public kit::WeakAnchor {
public:
    virtual void exitEditMode() = 0;
    virtual void completeReloadTableView() = 0;
    virtual void reloadTableView() = 0;
    virtual void resetDetailView() = 0;
};

class PVControllerMultiSelect : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kMaximo = 5;
    static inline const QString kTitulo = QStringLiteral("Seleccione para deduplicar");
    static inline const QString kAddPdV = QStringLiteral("addPdV");
    static inline const QString kRemovePdV = QStringLiteral("removePdV");
    static inline const QString kDemasiados = QStringLiteral("demasiadospdvsparadeduplicar");
    static inline const QString kIdPdV = QStringLiteral("idPdV");
    static inline const QString kMinimo = QStringLiteral("Debe tener seleccionado al menos dos puntos de venta para deduplicar");
    static inline const QString kDeduplicando = QStringLiteral(" Deduplicando ...");
    static constexpr int kOverlayTag = 707000;

    // Starts the request for the keys; the deduplication request by default, replaceable by tests.
    static std::function<void(const QStringList& keys)>& requestStarter();

    explicit PVControllerMultiSelect(const QString& codigoPrimerPdV);

    void setDelegate(PVControllerMultiSelectDelegate* delegate) { delegate_ = delegate; }
    const QStringList& keys() const { return keys_; }

    void btnVolverPressed();
    void btnDeduplicarPressed();
    // The waiting overlay while a request runs, over the split view that holds the detail column.
    void showDeduplicatingViewWithText(const QString& text);
    void hideDeduplicatingView();
    QWidget* overlayHost() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void addingPdV(const QVariantMap& info);
    void removingPdV(const QVariantMap& info);
    void onDeduplicacionSuccess(const QVariantMap& info);
    void onDeduplicacionError(const QVariantMap& info);
    void hideLoadingAndShowAlertDialog(const QString& title, const QString& text);

    QString codigoPrimerPdV_;
    QStringList keys_;
    kit::Weak<PVControllerMultiSelectDelegate> delegate_;
    std::vector<foundation::ObserverToken> observers_;
};
