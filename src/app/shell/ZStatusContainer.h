#pragma once
// The list of the user's work still to reach the back end: first the changes the back end refused (what, why, and
// what was undone with each), kept until the user dismisses them; then the business-object types with pending
// operations, one row per type with the number of its pending objects; sized for a popover. With nothing to show
// it has one row that says so.
#include "app/sync/RefusedChanges.h"
#include "kit/alert/AlertView.h"
#include "kit/table/TableViewController.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <vector>

// Type name -> number of its objects with pending operations, in the order given.
using ZPendingObjects = QList<QPair<QString, qsizetype>>;

class ZStatusContainer : public kit::TableViewController, public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSinPendientes = QStringLiteral("No hay operaciones pendientes");
    static inline const QString kRechazados = QStringLiteral("Cambios rechazados por el sistema");
    static inline const QString kPendientes = QStringLiteral("Operaciones pendientes");
    static inline const QString kMantener = QStringLiteral("Mantener");
    static inline const QString kDescartar = QStringLiteral("Descartar");

    explicit ZStatusContainer(const ZPendingObjects& datos, QObject* parent = nullptr);
    explicit ZStatusContainer(kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    const ZPendingObjects& datos() const { return datos_; }
    const QStringList& atitles() const { return atitles_; }
    const std::vector<RefusedChange>& rechazados() const { return rechazados_; }
    void createTitles();

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    QString titleForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // A refused change shows whole, and may be dismissed.
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }

private:
    bool conRechazados() const { return !rechazados_.empty(); }
    int seccionPendientes() const { return conRechazados() ? 1 : 0; }

    ZPendingObjects datos_;
    QStringList atitles_;
    std::vector<RefusedChange> rechazados_;
};
