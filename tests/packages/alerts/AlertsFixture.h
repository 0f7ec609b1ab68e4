#pragma once
// A fresh MIRVO database per test, bound to the test's thread, with a server id range; alerts and notices
// delivered as a synchronization would, and the stored state of an object's row.
#include "support/PackageDbTest.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVONOTIF_RESPONSIBLE.h"

class AlertsTest : public testsupport::PackageDbTest<SUP_MIRVOMIRVODB> {
protected:
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> deliverAlert(std::int64_t key, const std::string& id, const char* priority = "1",
                                                        std::optional<mobile::Date> expiry = mobile::Date(2026, 12, 20),
                                                        const char* bp = "0001000001") {
        return deliver<SUP_MIRVOALERT_ACTIVE>(key, [&](SUP_MIRVOALERT_ACTIVE& a) {
            a.setALERT_ID(id);
            a.setALERT_TYPE(std::string("ZT10"));
            a.setALERT_CAT(std::string("Z01"));
            a.setPRIORITY(std::string(priority));
            a.setEXPIRY_DATE(expiry);
            a.setBP_NUMBER(std::string(bp));
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setSTATUS(std::string("E0001"));
        });
    }

    std::shared_ptr<SUP_MIRVONOTIFICATION> deliverNotice(std::int64_t key, const std::string& id, const char* category = "ZA1") {
        return deliver<SUP_MIRVONOTIFICATION>(key, [&](SUP_MIRVONOTIFICATION& n) {
            n.setNOTIF_ID(id);
            n.setNOTIF_TYPE("ZN01");
            n.setNOTIF_CAT(category);
            n.setNOTIF_DESC("Aviso");
            n.setSTATUS("E0001");
        });
    }

    // The object's pending row: its change kind ('-' when it has none) and its operation header.
    std::pair<char, std::optional<std::string>> stored(mobile::ChangeableEntity& e) {
        const auto& m = e.metaData();
        auto s = db->reader().prepare("SELECT _pc, cvp_operation_header FROM " + m.table() + " WHERE pending = 1 AND \"" +
                                      m.attribute(m.keys()[0]).column() + "\" = ?");
        s.bind(1, e.keyValue());
        if (!s.step()) return {'-', std::nullopt};
        std::optional<std::string> header;
        if (!s.isNull(1)) header = s.text(1);
        return {s.text(0)[0], header};
    }

    std::int64_t rowsOf(const mobile::EntityMetaData& m) { return count("SELECT COUNT(*) FROM " + m.table()); }
};
