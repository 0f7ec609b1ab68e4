#pragma once
// The general-information tab of an agreement: number, dates, type, terms, theoretical cost, specific client,
// holder and status.
#include "app/agreements/AgreementTab.h"

class PDVAAEEGeneralInformation : public AgreementTab {
    Q_OBJECT
public:
    PDVAAEEGeneralInformation(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent = nullptr);
    Row rowAt(int row) override;
    int rowCount() const override { return 9; }
};
