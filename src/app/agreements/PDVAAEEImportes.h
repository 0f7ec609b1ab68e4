#pragma once
// The amounts tab of an agreement; row 4 is the unconsumed amount or, for "YPRA", the unpaid instalments, with
// its light when the agreement is live (and, for the unconsumed amount, in force).
#include "app/agreements/AgreementTab.h"

class PDVAAEEImportes : public AgreementTab {
    Q_OBJECT
public:
    PDVAAEEImportes(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent = nullptr);
    Row rowAt(int row) override;
    int rowCount() const override { return 6; }

    bool isVivo() const;
    bool isVigente() const;
    QString getSemaforoImporte() const;
    QString getSemaforoCuotasImpagadas() const;
};
