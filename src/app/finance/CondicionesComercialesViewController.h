#pragma once
// The commercial conditions the back end holds for a point of sale, one row per material with amount, unit,
// quantity and validity, read-only; "Rappeles" opens its rappel agreements in a sheet.
#include "app/finance/FinancePdvScreen.h"

#include <QPointer>
#include <QString>

#include <vector>

class CondicionesComercialesViewController : public FinancePdvScreen {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Cond. Comerciales: ");
    // As the screen has always titled itself once the name is known.
    static inline const QString kTituloConNombre = QStringLiteral("Cond. Comeriales: ");
    static inline const QString kRappeles = QStringLiteral("Rappeles");

    explicit CondicionesComercialesViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    // The shown rows: six texts each.
    const std::vector<std::vector<QString>>& bonificacionesData() const { return rows_; }
    kit::TableView* ibBonificacionesTable();

    void mostrarRappeles();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    Lectura lectura() override;

private:
    std::vector<std::vector<QString>> rows_;
    QPointer<kit::TableView> table_;
};
