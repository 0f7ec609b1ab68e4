#include "app/agreements/PDVAAEEGeneralInformation.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"

PDVAAEEGeneralInformation::PDVAAEEGeneralInformation(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee,
                                                     QObject* parent)
    : AgreementTab(style, std::move(aaee), agreements::texts::kInfoGeneralPdV, 500, parent) {}

AgreementTab::Row PDVAAEEGeneralInformation::rowAt(int row) {
    Row r;
    if (row < 0 || row >= rowCount() || !currentAAEE_) return r;
    r.title = agreements::texts::kGeneralTitles[row];
    const auto& a = *currentAAEE_;
    switch (row) {
        case 0:
            r.value = textOf(a.CODACUER());
            break;
        case 1:
            r.value = textOf(agreements::dayMonthYear(a.FECHAINI()));
            break;
        case 2:
            r.value = textOf(agreements::dayMonthYear(a.FECHAFIN()));
            break;
        case 3:
            r.value = textOf(a.TIPO());
            break;
        case 4:
            r.value = a.NUMMESES() ? QString::number(*a.NUMMESES()) : QString();
            break;
        case 5:
            r.value = textOf(agreements::upToTwoDecimals(a.COSTETEO()));
            break;
        case 6:
            r.value = textOf(a.CLIESPEC());
            break;
        case 7:
            r.value = textOf(a.ID_PDV_TIT());
            break;
        case 8:
            r.value = textOf(a.STAT_ACUER());
            break;
    }
    return r;
}
