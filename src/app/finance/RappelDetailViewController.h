#pragma once
// The conditions of one rappel agreement by material, as read when the agreement was opened and again when a
// synchronization of MIRVO ends: the rows stay under the user by their stored rows, and an agreement the
// synchronization took away is told once; read-only.
#ifndef Q_MOC_RUN
#include "app/finance/RappelViewController.h"
#endif

#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/shell/ZNavegacionAtras.h"
#include "kit/controller/ViewController.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class CustomFlatHeader;
namespace kit {
class TableView;
}

class RappelDetailViewController : public kit::ViewController,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate,
                                   public kit::KeyedDataSource,
                                   public ZNavegacionAtras {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Condiciones de Rappel: ");
    static inline const QString kAcuerdoRetirado =
        QStringLiteral("El acuerdo de rappel ya no está en el dispositivo: la sincronización lo ha retirado.");
    using Condicion = RappelViewController::Condicion;

    RappelDetailViewController(const QString& pdvKey, std::optional<RappelViewController::Acuerdo> cabecera,
                               std::vector<Condicion> data, QObject* parent = nullptr);

    const std::optional<RappelViewController::Acuerdo>& cabecera() const { return cabecera_; }
    const std::vector<Condicion>& rappelDetailData() const { return rows_; }
    kit::TableView* ibRappelDetailTable();
    QString bandTitle() const;

    void backAction();
    void navigateBack() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    // The agreement as a synchronization left it; none when it went. Without operator==: always handed over.
    struct Leido {
        std::optional<RappelViewController::Acuerdo> acuerdo;
    };
    void mostrarLeido(const Leido& leido);

    std::optional<RappelViewController::Acuerdo> cabecera_;
    std::vector<Condicion> rows_;
    RowOnDevice<> enDispositivo_;
    ScreenModel<Leido> leido_{this, "de las condiciones del rappel", ReadFailure::shown()};
    QPointer<kit::TableView> table_;
    QPointer<CustomFlatHeader> band_;
};
