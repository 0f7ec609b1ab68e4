#pragma once
// Rows of the point-of-sale package the screens' benchmarks deliver.
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/entity/DeliveredRows.h"

#include <cstdint>
#include <memory>
#include <string>

namespace benchsupport {

// A point of sale's head with its street, flag and front texts blank; the benchmark sets the rest and delivers it.
inline std::shared_ptr<SUP_MIRVOPDV_HEAD> headRow(std::int64_t key, const std::string& pdvKey, const std::string& name) {
    auto h = SUP_MIRVOPDV_HEAD::getInstance();
    h->setSurrogateKey(key);
    h->setPDV_KEY(pdvKey);
    h->setNAME(name);
    h->setSTREET("");
    h->setFLAG_WF("");
    h->setHORECA_TXT("");
    h->setFRENTE_TXT("");
    return h;
}

// The one activity type of points of sale, delivered.
inline void deliverActivityType(const std::shared_ptr<mobile::Database>& db, const std::string& type,
                                const std::string& description) {
    mobile::DeliveredRows types(db, SUP_MIRVOACTVT_TYPE_CUST::metaData());
    auto t = SUP_MIRVOACTVT_TYPE_CUST::getInstance();
    t->setSurrogateKey(1);
    t->setACTVT_TYPE(type);
    t->setACTVT_TY_DESC(description);
    types.upsert(*t);
    types.commit();
}

}  // namespace benchsupport
