#include "app/distributors/DistributorHeaderModel.h"

#include "SUP_MIRVORESELLER_ADDRESS.h"
#include "app/distributors/DSTRBDHeader.h"

DistributorHeaderModel DistributorHeaderModel::read(const QString& distKey) {
    DistributorHeaderModel model;
    model.distKey = distKey;
    // A failed read is the screen's failure, never a distributor that is not there.
    model.dist = SUP_MIRVORESELLER::findByPrimaryKey(distKey.toStdString());
    if (!model.dist) return model;
    for (const auto& m : model.dist->RESELLERMANAGERDATAs()) model.managers.push_back(m);
    for (const auto& s : model.dist->RESELLERSTOREADDRESSs()) model.stores.push_back(s);
    // The last address marked standard is the main one.
    for (const auto& a : model.dist->RESELLERADDRESSs())
        if (a->STANDARDADDRESS() && QString::fromStdString(*a->STANDARDADDRESS()) == DSTRBDHeader::kAddressStandarAddress)
            model.mainAddress = DSTRBDHeader::addressText(a->STREET_TYPE(), a->STREET());
    if (model.dist->EMAIL()) model.email = QString::fromStdString(*model.dist->EMAIL());
    return model;
}
