/*
 * Gives the marketing tests rows that look as if the server had sent them. SetUp opens a new
 * SUP_CMKTCMKTDB inside a temporary directory and TearDown closes it; in between, the deliver
 * helpers write through that one open handle by way of testsupport::deliverRow, filling the row in
 * a lambda. An action has to be delivered before its children, because a child takes its foreign
 * key and action id from the action handed in. The remaining helpers read results back, as id
 * lists from finders or as counts from plain SQL.
 */
#pragma once
// A fresh CMKT database per test, bound to the test's thread, with a server id range; leads, actions and the
// action's child rows delivered as a synchronization delivers them.
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTACTION_COMMENTS_DATA.h"
#include "SUP_CMKTACTION_FRENTE_DATA.h"
#include "SUP_CMKTACTION_OBJECTIVE_CUST.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTACTION_PROV_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTACTION_STATUS_CUST.h"
#include "SUP_CMKTACTION_TYDET_CUST.h"
#include "SUP_CMKTACTION_TYPE_CUST.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class MarketingTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(tmp.path()); }
    void TearDown() override { open.close(); }

    // Values for one delivered lead. The tests fill it by position in a brace list, so a change in
    // the member order shifts their values. An empty optional is passed on as null, except for the
    // dates, whose setters are then not called.
    struct LeadRow {
        std::int64_t key;
        std::string id, bp;
        std::optional<std::string> status, description, action;
        std::optional<std::string> start, end;  // "YYYY-MM-DD"
    };
    std::shared_ptr<SUP_CMKTLEAD> deliverLead(const LeadRow& r) {
        return testsupport::deliverRow<SUP_CMKTLEAD>(open.db, r.key, [&](SUP_CMKTLEAD& l) {
            l.setLEAD_ID(r.id);
            l.setBP_NUMBER(r.bp);
            l.setSTATUS(r.status);
            l.setLEAD_DESC(r.description);
            l.setOBJ_REF(r.action);
            // fromText needs a text to parse, so an absent date skips the setter and the column
            // stays as the new row has it.
            if (r.start) l.setDATE_INI(mobile::Date::fromText(*r.start));
            if (r.end) l.setDATE_FIN(mobile::Date::fromText(*r.end));
        });
    }

    // Type ZA01 and status E0002 are defaults that a test can replace by another code or by
    // nullopt.
    std::shared_ptr<SUP_CMKTACTION> deliverAction(std::int64_t key, const std::string& id,
                                                  std::optional<std::string> start = std::nullopt,
                                                  std::optional<std::string> end = std::nullopt,
                                                  std::optional<std::string> type = std::string("ZA01"),
                                                  std::optional<std::string> status = std::string("E0002")) {
        return testsupport::deliverRow<SUP_CMKTACTION>(open.db, key, [&](SUP_CMKTACTION& a) {
            a.setACTION_ID(id);
            a.setDESCRIPTION("Acción " + id);
            a.setACTION_TYPE(type);
            a.setSTATUS(status);
            if (start) a.setPLANNED_START_DATE(mobile::Date::fromText(*start));
            if (end) a.setPLANNED_END_DATE(mobile::Date::fromText(*end));
            // The model declares these four columns without null, so they get fixed values
            // whatever the caller passes.
            a.setTYPE_DETAIL("D1");
            a.setACCION_ANT("X");
            a.setPRODUCT_ID("P1");
            a.setPRODUCT_TXT("Tercio 33 cl");
        });
    }

    // A delivered child row of `action`: foreign key and action id as the device resolves them.
    template <class T, class Fill>
    std::shared_ptr<T> deliverChild(std::int64_t key, const SUP_CMKTACTION& action, Fill fill) {
        // fill runs last, so it can add the child's own columns and can also overwrite the link
        // made here.
        return testsupport::deliverRow<T>(open.db, key, [&](T& c) {
            c.setACTIONFK(action.surrogateKey());
            c.setACTION_ID(action.ACTION_ID());
            fill(c);
        });
    }

    // Without figures the row holds 10, 2 and 1; nullopt stores a null, which is not the same as
    // 0.
    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> deliverQuota(std::int64_t key, const SUP_CMKTACTION& action,
                                                            std::optional<std::int32_t> plan = 10,
                                                            std::optional<std::int32_t> asig = 2,
                                                            std::optional<std::int32_t> impl = 1) {
        return deliverChild<SUP_CMKTACTION_QUOTA_DATA>(key, action, [&](SUP_CMKTACTION_QUOTA_DATA& q) {
            q.setBU_PARTNER("REP01");
            q.setQUOTA_PLAN(plan);
            q.setQUOTA_ASIG(asig);
            q.setQUOTA_IMPL(impl);
        });
    }

    // Keeps the list's order, so comparing with expected ids also checks the order a finder
    // returned.
    template <class T, class F>
    static std::vector<std::string> valuesOf(const mobile::ObjectList<T>& list, F field) {
        std::vector<std::string> out;
        for (const auto& o : list) out.push_back(field(*o));
        return out;
    }
    static std::vector<std::string> leadIds(const mobile::ObjectList<SUP_CMKTLEAD>& list) {
        return valuesOf(list, [](const SUP_CMKTLEAD& l) { return l.LEAD_ID(); });
    }
    static std::vector<std::string> actionIds(const mobile::ObjectList<SUP_CMKTACTION>& list) {
        return valuesOf(list, [](const SUP_CMKTACTION& a) { return a.ACTION_ID(); });
    }

    std::int64_t count(const std::string& sql) { return testsupport::countOf(*open.db, sql); }

    // Declared before open and so destroyed after it: the directory has to outlive the database in
    // it.
    testsupport::TempDir tmp;
    testsupport::OpenDb open;
};
