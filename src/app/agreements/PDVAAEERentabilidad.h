#pragma once
// The profitability tab of an agreement: its profitability (with its light when live, in force and not
// "YPRA"), litres agreed, consumed and pending, and the date of its last amortisation (with its light when live
// and of type "YFPE", "ZPEX" or "YPRA").
#include "app/agreements/AgreementTab.h"

#include "mobile/values/Date.h"

class PDVAAEERentabilidad : public AgreementTab {
    Q_OBJECT
public:
    PDVAAEERentabilidad(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent = nullptr);
    Row rowAt(int row) override;
    int rowCount() const override { return 5; }

    bool isVivo() const;
    bool isVigente() const;
    QString getSemaforoRentabilidad() const;
    std::optional<mobile::Date> getUltimaAmortizacion() const;
    static QString getSemaforoFUA(const std::optional<mobile::Date>& last);
};
