#pragma once
// The profitability tab of an agreement: its profitability (with its light when live, in force and not
// "YPRA"), litres agreed, consumed and pending, and the date of its last amortisation (with its light when live
// and of type "YFPE", "ZPEX" or "YPRA").
#include "app/agreements/AgreementTab.h"

#include <array>
#include <optional>

#include "mobile/values/Date.h"

class PDVAAEERentabilidad : public AgreementTab {
    Q_OBJECT
public:
    // `ultimaAmortizacion` is read with the agreement's page, off the main thread.
    PDVAAEERentabilidad(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee,
                        std::optional<mobile::Date> ultimaAmortizacion, QObject* parent = nullptr);
    enum class Fila { Rentabilidad, LitrosPactados, ConsumoAcumulado, LitrosPendientes, UltimaAmortizacion };
    static constexpr std::array kFilas{Fila::Rentabilidad, Fila::LitrosPactados, Fila::ConsumoAcumulado, Fila::LitrosPendientes,
                                       Fila::UltimaAmortizacion};
    Row rowAt(int row) override;
    int rowCount() const override { return static_cast<int>(kFilas.size()); }

    bool isVivo() const;
    bool isVigente() const;
    QString getSemaforoRentabilidad() const;
    std::optional<mobile::Date> getUltimaAmortizacion() const;
    static QString getSemaforoFUA(const std::optional<mobile::Date>& last);

private:
    std::optional<mobile::Date> ultimaAmortizacion_;
};
