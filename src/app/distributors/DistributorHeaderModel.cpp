#include "app/distributors/DistributorHeaderModel.h"

#include "SUP_MIRVORESELLER_ADDRESS.h"
#include "app/distributors/DSTRBDHeader.h"
#include "mobile/log/Logger.h"

#include <exception>

DistributorHeaderModel DistributorHeaderModel::read(const QString& distKey) {
    DistributorHeaderModel model;
    model.distKey = distKey;
    try {
        model.dist = SUP_MIRVORESELLER::findByPrimaryKey(distKey.toStdString());
        if (!model.dist) return model;
        for (const auto& m : model.dist->RESELLERMANAGERDATAs()) model.managers.push_back(m);
        for (const auto& s : model.dist->RESELLERSTOREADDRESSs()) model.stores.push_back(s);
        // The last address marked standard is the main one.
        for (const auto& a : model.dist->RESELLERADDRESSs())
            if (a->STANDARDADDRESS() && QString::fromStdString(*a->STANDARDADDRESS()) == DSTRBDHeader::kAddressStandarAddress)
                model.mainAddress = DSTRBDHeader::addressText(a->STREET_TYPE(), a->STREET());
        if (model.dist->EMAIL()) model.email = QString::fromStdString(*model.dist->EMAIL());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el distribuidor %@: %@", distKey.toStdString(), e.what());
    }
    return model;
}
