#pragma once
// The amounts tab of an agreement; the unconsumed row shows, for "YPRA", the unpaid instalments instead, with its
// light when the agreement is live (and, for the unconsumed amount, in force).
#include "app/agreements/AgreementTab.h"

#include <array>

class PDVAAEEImportes : public AgreementTab {
    Q_OBJECT
public:
    PDVAAEEImportes(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent = nullptr);
    enum class Fila { Importe, AcumuladoAmortizado, Amortizado, Saldo, NoConsumido, Provisionado };
    static constexpr std::array kFilas{Fila::Importe, Fila::AcumuladoAmortizado, Fila::Amortizado,
                                       Fila::Saldo,   Fila::NoConsumido,         Fila::Provisionado};
    Row rowAt(int row) override;
    int rowCount() const override { return static_cast<int>(kFilas.size()); }

    bool isVivo() const;
    bool isVigente() const;
    QString getSemaforoImporte() const;
    QString getSemaforoCuotasImpagadas() const;
};
