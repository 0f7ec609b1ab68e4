/*
 * Builds the two databases in one folder and holds each in its scope for as long as the object
 * lives. The row helpers each take a key and a few values, fill the remaining fields with
 * constants and pass through one template to the shared delivery routine. Rows can be added in any
 * order once construction is done.
 */
#pragma once
// Fresh MIRVO and CMKT databases for the home page's data, bound to the test's thread, and rows put on them
// as a synchronization delivers them.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_CMKTLEAD_TYPE_CUST.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOTASK.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"

#include <filesystem>
#include <memory>
#include <string>

namespace shelltest {

// Cannot be copied, because of the unique_ptr scopes, nor moved, because the declared destructor
// suppresses the implicit move.
class HomeData {
public:
    explicit HomeData(const std::filesystem::path& folder) {
        mirvo = SUP_MIRVOMIRVODB::newInstance(folder);
        mirvo->createDatabase();
        mirvoScope = std::make_unique<mobile::DatabaseScope>(mirvo);
        cmkt = SUP_CMKTCMKTDB::newInstance(folder);
        cmkt->createDatabase();
        cmktScope = std::make_unique<mobile::DatabaseScope>(cmkt);
    }
    // Scopes close in the reverse of their opening, while both shared pointers still hold their
    // databases.
    ~HomeData() {
        cmktScope.reset();
        mirvoScope.reset();
    }

    // T cannot be deduced and must be named, and db must be the database of T's package. Call it
    // directly with cmkt for leads, as the helpers below write to mirvo only.
    template <class T, class Fill>
    void deliver(const std::shared_ptr<mobile::Database>& db, std::int64_t key, Fill fill) {
        testsupport::deliverRow<T>(db, key, fill);
    }

    void alert(std::int64_t key, const std::string& id, const std::string& priority, const std::string& status,
               const std::string& expiry, const std::string& title, const std::string& bp = "P1",
               const std::string& role = "ZCRPDV") {
        deliver<SUP_MIRVOALERT_ACTIVE>(mirvo, key, [&](SUP_MIRVOALERT_ACTIVE& a) {
            a.setALERT_ID(id);
            a.setPRIORITY(priority);
            a.setSTATUS(status);
            a.setEXPIRY_DATE(mobile::Date::fromText(expiry));
            a.setALERT_DESC(title);
            a.setBP_NUMBER(bp);
            a.setBP_ROL(role);
            a.setNUM_OPER_EXT("");
        });
    }
    // Without an activity, ACTVT_ID is set from nullopt, not from an empty string. Role and expiry
    // are the same for every task, so a test that varies them needs deliver.
    void task(std::int64_t key, const std::string& id, const std::string& status, const std::string& title,
              std::optional<std::string> activity = std::nullopt, const std::string& bp = "P1") {
        deliver<SUP_MIRVOTASK>(mirvo, key, [&](SUP_MIRVOTASK& t) {
            t.setTASK_ID(id);
            t.setSTATUS(status);
            t.setTASK_DESC(title);
            t.setACTVT_ID(activity);
            t.setBP_NUMBER(bp);
            t.setBP_ROL(std::string("ZCRPDV"));
            t.setEXPIRY_DATE(mobile::Date::fromText("2026-12-31"));
        });
    }
    // Day and time go into separate fields, so two notices created on one day can still differ by
    // time.
    void notice(std::int64_t key, const std::string& id, const std::string& status, const std::string& created,
                const std::string& time, const std::string& title) {
        deliver<SUP_MIRVONOTIFICATION>(mirvo, key, [&](SUP_MIRVONOTIFICATION& n) {
            n.setNOTIF_ID(id);
            n.setNOTIF_TYPE("ZN01");
            n.setNOTIF_CAT("ZA1");
            n.setNOTIF_DESC(title);
            n.setSTATUS(status);
            n.setCREA_DATE(mobile::Date::fromText(created));
            n.setCREA_TIME(mobile::Time::fromText(time));
        });
    }
    // The fields a caller cannot choose are set to empty text explicitly, not left untouched.
    void pointOfSale(std::int64_t key, const std::string& pdv, const std::string& name) {
        deliver<SUP_MIRVOPDV_HEAD>(mirvo, key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdv);
            h.setNAME(name);
            h.setSTREET("");
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
    }

    std::shared_ptr<mobile::Database> mirvo;
    std::shared_ptr<mobile::Database> cmkt;
    std::unique_ptr<mobile::DatabaseScope> mirvoScope;
    std::unique_ptr<mobile::DatabaseScope> cmktScope;
};

}  // namespace shelltest
