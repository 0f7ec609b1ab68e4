/*
 * Gives every test a database in a temporary directory and the means to fill and inspect it. The
 * deliver helpers hand a key and a function that sets the fields to testsupport::deliverRow, while
 * newActivity only builds an object and leaves storing it to the test. A comment or result names
 * its activity twice, by the ACTVT_ID text and by the parent number, and nothing here checks that
 * the two agree, so the caller has to pass a matching pair.
 */
#pragma once
// A fresh MIRVO database per test with helpers that deliver open and closed activities, their children,
// points of sale and value-list rows as the back end does.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_CLOSE_LDCTRL.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// An absent date stays absent; only a text that is there gets parsed.
inline std::optional<mobile::Date> day(const std::optional<std::string>& t) {
    return t ? std::optional<mobile::Date>(mobile::Date::fromText(*t)) : std::nullopt;
}
inline std::optional<mobile::Time> hour(const std::optional<std::string>& t) {
    return t ? std::optional<mobile::Time>(mobile::Time::fromText(*t)) : std::nullopt;
}

// One open activity as the fixtures describe it; dates "YYYY-MM-DD", times "HH:MM:SS".
struct ActvtRow {
    std::string id;
    // The same status that newActivity sets. deliverClosed takes this struct too and gets the same
    // default, so a test that depends on a closed activity's status has to name it.
    std::string status = "E0002";
    std::optional<std::string> bp;
    std::optional<std::string> dateIni, dateFin, timeIni, timeFin;
    std::optional<std::string> closeDate, closeTime;
};

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path()); }
    // GoogleTest calls this before it destroys the fixture, so the database is closed while its
    // directory still exists.
    void TearDown() override { open.close(); }

    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> deliverActive(std::int64_t key, const ActvtRow& r) {
        return testsupport::deliverRow<SUP_MIRVOACTVT_ACTIVE>(open.db, key, [&](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID(r.id);
            a.setACTVT_TYPE(std::string("ZP10"));
            a.setSTATUS(r.status);
            a.setBP_NUMBER(r.bp);
            // The role goes with the partner: without a bp both fields are null, never the role
            // alone.
            a.setBP_ROL(r.bp ? std::optional<std::string>("ZCRPDV") : std::nullopt);
            a.setDATE_INI(day(r.dateIni));
            a.setDATE_FIN(day(r.dateFin));
            a.setTIME_INI(hour(r.timeIni));
            a.setTIME_FIN(hour(r.timeFin));
            a.setCLOUSURE_DATE(day(r.closeDate));
            a.setCLOUSURE_TIME(hour(r.closeTime));
            // These three are set to empty texts, not left unset, so a test that needs a name or
            // an address has to set it on its own.
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }

    // Sets fewer fields than deliverActive: the type, the partner's role, the company name and the
    // address are left as deliverRow finds them.
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> deliverClosed(std::int64_t key, const ActvtRow& r) {
        return testsupport::deliverRow<SUP_MIRVOACTVT_CLOSED>(open.db, key, [&](SUP_MIRVOACTVT_CLOSED& a) {
            a.setACTVT_ID(r.id);
            a.setSTATUS(r.status);
            a.setBP_NUMBER(r.bp);
            a.setDATE_INI(day(r.dateIni));
            a.setDATE_FIN(day(r.dateFin));
            a.setTIME_INI(hour(r.timeIni));
            a.setTIME_FIN(hour(r.timeFin));
            a.setCLOUSURE_DATE(day(r.closeDate));
            a.setCLOUSURE_TIME(hour(r.closeTime));
        });
    }

    // The text is optional and passed on as it is, so a test can deliver a comment whose TEXT is
    // null.
    std::shared_ptr<SUP_MIRVOA_ACTVT_COMMENTS> deliverComment(std::int64_t key, std::int64_t parent, const std::string& actvtId,
                                                              const std::string& textId, const std::string& ind,
                                                              std::optional<std::string> text) {
        return testsupport::deliverRow<SUP_MIRVOA_ACTVT_COMMENTS>(open.db, key, [&](SUP_MIRVOA_ACTVT_COMMENTS& c) {
            c.setACTVT_ID(actvtId);
            c.setTEXTID(textId);
            c.setIND(ind);
            c.setTEXT(text);
            // Links the comment to its activity by number; the ACTVT_ID above is only a text
            // beside it.
            c.setACTVTACTIVE1FK(parent);
        });
    }

    std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS> deliverResult(std::int64_t key, std::int64_t parent, const std::string& actvtId,
                                                            const std::string& code, std::optional<std::string> objId) {
        return testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(open.db, key, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID(actvtId);
            r.setRESULT_CODE(code);
            r.setCODEGRUPPE("ZR400020");
            r.setCOUNTER("0");
            // Set only together with an object id, so a result without an object has both fields
            // null.
            r.setOBJ_TYPE(objId ? std::optional<std::string>("2") : std::nullopt);
            r.setOBJ_ID(objId);
            r.setACTVTACTIVE1FK(parent);
        });
    }

    std::shared_ptr<SUP_MIRVOPDV_HEAD> deliverHead(std::int64_t key, const std::string& pdvKey, const std::string& name) {
        return testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(open.db, key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdvKey);
            h.setNAME(name);
            // The same code for every point of sale; a test that tells them apart by it needs rows
            // made another way.
            h.setFRENTE_COD(std::string("FA"));
        });
    }

    // A new open activity as the creation form makes one: planned, made by hand, not stored yet.
    static std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> newActivity(const std::string& id) {
        auto a = SUP_MIRVOACTVT_ACTIVE::getInstance();
        a->setACTVT_ID(id);
        a->setACTVT_TYPE(std::string("ZP10"));
        a->setACTVT_CAT(std::string("ZP2"));
        a->setSTATUS(std::string("E0002"));
        // A fixed hour on a fixed day, 10:00 to 11:00 on 2026-03-10, so the object does not change
        // with the day the test runs. A test that compares with the current date has to set its
        // own.
        a->setDATE_INI(mobile::Date::fromText("2026-03-10"));
        a->setDATE_FIN(mobile::Date::fromText("2026-03-10"));
        a->setTIME_INI(mobile::Time::fromText("10:00:00"));
        a->setTIME_FIN(mobile::Time::fromText("11:00:00"));
        return a;
    }

    // Keeps the order of the list and any repeated id, so a comparison shows a wrong order or an
    // activity listed twice.
    template <class T>
    static std::vector<std::string> ids(const mobile::ObjectList<T>& list) {
        std::vector<std::string> out;
        for (const auto& o : list) out.push_back(o->ACTVT_ID());
        return out;
    }
    // For lists whose order is not part of what is tested; repeated ids still show.
    template <class T>
    static std::vector<std::string> sortedIds(const mobile::ObjectList<T>& list) {
        auto out = ids(list);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Runs statements on the writer (a downloaded-state copy, a table of another model).
    void exec(const std::string& sql) {
        // Held until the function returns, so the statement runs with the database's lock taken.
        // The caller should not hold it already unless that lock may be taken twice.
        std::lock_guard lock(open.db->dblock());
        open.db->writer().exec(sql);
    }

    // Declared before open and therefore destroyed after it: the directory outlasts the database
    // object that uses it.
    testsupport::TempDir tmp;
    testsupport::OpenDb open;
};
