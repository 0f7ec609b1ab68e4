#pragma once
// Fresh MIRVO and CMKT databases per test, bound to the test's thread, with helpers that deliver tasks,
// surveys and their children as a synchronization would, and count the finder calls the trace records.
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_CMKTEVAL_QV.h"
#include "SUP_CMKTEVAL_RULE.h"
#include "SUP_CMKTEVAL_ZP.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "SUP_MIRVOTASK_RESPONSIBLE.h"
#include "mobile/trace/Trace.h"

#include <gtest/gtest.h>

class TasksSurveysTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path() / "mirvo");
        cmkt = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(tmp.path() / "cmkt");
    }
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        cmkt.close();
        mirvo.close();
    }

    template <class T, class Fill>
    std::shared_ptr<T> deliverTo(testsupport::OpenDb& db, std::int64_t key, Fill fill) {
        return testsupport::deliverRow<T>(db.db, key, fill);
    }

    std::shared_ptr<SUP_CMKTEVAL_HEAD> deliverHead(std::int64_t key, const std::string& id, std::optional<mobile::Date> from,
                                                   std::optional<mobile::Date> to) {
        return deliverTo<SUP_CMKTEVAL_HEAD>(cmkt, key, [&](SUP_CMKTEVAL_HEAD& h) {
            h.setID_SURVEY(id);
            h.setTITULO("Encuesta " + id);
            h.setF_DESDE(from);
            h.setF_HASTA(to);
        });
    }

    std::shared_ptr<SUP_MIRVOTASK> deliverTask(std::int64_t key, const std::string& id, const std::string& priority = "5",
                                               const std::string& expiry = "2027-03-31") {
        return deliverTo<SUP_MIRVOTASK>(mirvo, key, [&](SUP_MIRVOTASK& t) {
            t.setTASK_ID(id);
            t.setTASK_TYPE(std::string("ZT01"));
            t.setPRIORITY(priority);
            t.setSTATUS(std::string("E0001"));
            t.setBP_NUMBER(std::string("1000000001"));
            t.setBP_ROL(std::string("ZCRPDV"));
            t.setEXPIRY_DATE(mobile::Date::fromText(expiry));
        });
    }

    // A comment line as the back end sends it; without a parent key it hangs from no task's list.
    std::shared_ptr<SUP_MIRVOTASK_COMMENTS> deliverLine(std::int64_t key, const std::string& taskId, const std::string& ind,
                                                        std::optional<std::int64_t> parent, const std::string& text = "línea") {
        return deliverTo<SUP_MIRVOTASK_COMMENTS>(mirvo, key, [&](SUP_MIRVOTASK_COMMENTS& c) {
            c.setTEXTID("A001");
            c.setIND(ind);
            c.setTASK_ID(taskId);
            c.setTEXT(text);
            c.setTASK1FK(parent);
        });
    }

    // How many times the trace saw the finder since the last clear (tracing on from the first call).
    static int calls(const std::string& finder) {
        int n = 0;
        for (const auto& r : mobile::Trace::shared().requests())
            if (r.functionName == finder) ++n;
        return n;
    }
    static void traceFinders() {
        mobile::Trace::shared().setLevel(2);
        mobile::Trace::shared().clear();
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb mirvo, cmkt;
};
