#pragma once
// The commercial conditions the back end holds for a point of sale, one row per material with amount, unit,
// quantity and validity, read-only; "Rappeles" opens its rappel agreements in a sheet.
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace kit {
class TableView;
}

class CondicionesComercialesViewController : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Cond. Comerciales: ");
    // As the screen has always titled itself once the name is known.
    static inline const QString kTituloConNombre = QStringLiteral("Cond. Comeriales: ");
    static inline const QString kRappeles = QStringLiteral("Rappeles");

    explicit CondicionesComercialesViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    QString pdvKey() const { return pdvKey_; }
    // The shown rows: six texts each.
    const std::vector<std::vector<QString>>& bonificacionesData() const { return rows_; }
    kit::TableView* ibBonificacionesTable();
    int loadsDone() const { return loadsDone_; }

    void mostrarRappeles();
    void navigateBack();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return 44; }

protected:
    void loadView() override;

private:
    QString pdvKey_;
    std::vector<std::vector<QString>> rows_;
    QPointer<kit::TableView> table_;
    int loadNumber_ = 0;
    int loadsDone_ = 0;
};
