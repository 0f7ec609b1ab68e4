#pragma once
// The rows a financial-situation query queues, as the view makes them: the customers of the search, and request
// rows whose non-null figures are zero so they can be stored.
#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER.h"

#include <string>
#include <vector>

namespace testsupport {

inline mobile::ObjectList<SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER> customers(const std::vector<std::string>& numbers) {
    mobile::ObjectList<SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER> list;
    for (const auto& n : numbers) {
        auto c = SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER::getInstance();
        c->setKUNNR(n);
        list.push_back(c);
    }
    return list;
}

inline std::shared_ptr<SUP_MIRVOCREDIT_LIMIT_JOQ> creditRequest() {
    auto r = SUP_MIRVOCREDIT_LIMIT_JOQ::getInstance();
    r->setKLIMK(mobile::Decimal::fromText("0"));
    r->setOBLIG(mobile::Decimal::fromText("0"));
    r->setAGOTA(mobile::Decimal::fromText("0"));
    r->setDBWAE("");
    return r;
}

inline std::shared_ptr<SUP_MIRVODEBT_JOQ> debtRequest() {
    auto r = SUP_MIRVODEBT_JOQ::getInstance();
    r->setDOC_NO("");
    r->setLOC_CURRCY("");
    r->setDOC_TYPE("");
    r->setLC_AMOUNT(mobile::Decimal::fromText("0"));
    r->setREF_DOC_NO_LONG("");
    return r;
}

}  // namespace testsupport
