#pragma once
// The general-information tab of an agreement: number, dates, type, terms, theoretical cost, specific client,
// holder and status.
#include "app/agreements/AgreementTab.h"

#include <array>

class PDVAAEEGeneralInformation : public AgreementTab {
    Q_OBJECT
public:
    PDVAAEEGeneralInformation(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent = nullptr);
    enum class Fila { Acuerdo, FechaInicio, FechaFin, Tipo, Plazos, CosteTeorico, ClienteEspecifico, Titular, Estado };
    static constexpr std::array kFilas{Fila::Acuerdo,      Fila::FechaInicio,       Fila::FechaFin, Fila::Tipo,  Fila::Plazos,
                                       Fila::CosteTeorico, Fila::ClienteEspecifico, Fila::Titular,  Fila::Estado};
    Row rowAt(int row) override;
    int rowCount() const override { return static_cast<int>(kFilas.size()); }
};
