/*
 * Opens three package databases in one temporary folder for each test case and closes them when
 * the case ends. The deliver helpers pass through one template that stores a row under a chosen
 * surrogate key and hands back the stored row. Child rows copy their link and business key from
 * the root passed in, so a root has to be delivered before its children. The change helpers find a
 * row again by that surrogate key, edit it and run its operation, and replayRows counts what a
 * submission has queued. None of these calls is given a database: they work on the ones the scopes
 * held here have bound.
 */
#pragma once
// Fresh MIRVO, JOQ00 and CMKT databases per test, bound to the test's thread, with server id ranges; rows delivered
// as a synchronization delivers them; and the changes the screens record on them.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "app/AppTestSupport.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace optest {

class PendingTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    // The databases empty again (a case table starts each case afresh).
    void reopen() {
        // Closing has to come first: open() asks for fresh databases in the same folder and
        // assigns each database before its scope, so the old database would lose its reference
        // here while its scope still stood.
        close();
        open();
    }
    void open() {
        // The database and its scope are both moved into members, since the local holder goes away
        // when open() returns and the binding must last for the whole case.
        auto m = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        mirvo = std::move(m.db);
        mirvoScope = std::move(m.scope);
        auto j = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(tmp.path());
        joq = std::move(j.db);
        joqScope = std::move(j.scope);
        auto c = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(tmp.path());
        cmkt = std::move(c.db);
        cmktScope = std::move(c.scope);
    }
    void close() {
        // Reverse order of open(), and each scope goes before its own database, so no binding
        // outlives the fixture's reference. Resetting an empty pointer does nothing, so a second
        // call is harmless.
        cmktScope.reset();
        cmkt.reset();
        joqScope.reset();
        joq.reset();
        mirvoScope.reset();
        mirvo.reset();
    }

    // A row as the back end delivers it (not pending), read back from the database.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        // The database is taken from an instance of T, so the same helper serves the classes of
        // every package opened here.
        return testsupport::deliverRow<T>(T::getInstance()->database(), key, fill);
    }

    // Two different keys: deliverPdv(1, "A1") stores surrogate key 1, used by find and by the
    // children's links, and business key "A1", the one a submission collects.
    std::shared_ptr<SUP_MIRVOPDV> deliverPdv(std::int64_t key, const std::string& pdvKey) {
        return deliver<SUP_MIRVOPDV>(key, [&](SUP_MIRVOPDV& p) {
            p.setPDV_KEY(pdvKey);
            p.setUSERID(std::string("REP01"));
            p.setGC_FNAME(std::string("Lucía"));
        });
    }
    std::shared_ptr<SUP_MIRVOOTHER_DATA> deliverOtherData(std::int64_t key, const SUP_MIRVOPDV& root) {
        return deliver<SUP_MIRVOOTHER_DATA>(key, [&](SUP_MIRVOOTHER_DATA& o) {
            // For a root delivered as (1, "A1") the link becomes 1 and PDV_KEY becomes "A1"; the
            // two must come from the same root.
            o.setPDV1FK(root.surrogateKey());
            o.setPDV_KEY(root.PDV_KEY());
            o.setTEL_NUMBER(std::string("910000001"));
            // undoneOtherData() ends on this same day, so the two texts must be changed together.
            o.setREST_DAY(std::string("Lunes"));
        });
    }
    // Takes the key as text, not a root, because the row gets no link to a point of sale; it can
    // be delivered alone.
    std::shared_ptr<SUP_MIRVOPDV_HEAD> deliverHead(std::int64_t key, const std::string& pdvKey) {
        return deliver<SUP_MIRVOPDV_HEAD>(key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdvKey);
            h.setNAME(std::string("Bar Uno"));
            h.setFRENTE_COD(std::string("FA"));
            h.setSTREET("Mayor 1");
            h.setFLAG_WF("");
            h.setHORECA_TXT("Bar");
            h.setFRENTE_TXT("Frente A");
        });
    }
    std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> deliverContact(std::int64_t key, const SUP_MIRVOPDV& root) {
        return deliver<SUP_MIRVOPDV_CONTACT_PERSON>(key, [&](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setPDV1FK(root.surrogateKey());
            // In this class the point of sale's key goes into BP_NUMBER, not into a PDV_KEY as in
            // the other children.
            c.setBP_NUMBER(root.PDV_KEY());
            c.setCP_NUMBER("0000000001");
            c.setNAME_FIRST(std::string("Marta"));
        });
    }
    std::shared_ptr<SUP_MIRVOPDV_COMM_COND> deliverCondition(std::int64_t key, const SUP_MIRVOPDV& root) {
        return deliver<SUP_MIRVOPDV_COMM_COND>(key, [&](SUP_MIRVOPDV_COMM_COND& c) {
            c.setPDV1FK(root.surrogateKey());
            c.setPDV_KEY(root.PDV_KEY());
            c.setPRODUCT_ID("P1");
            c.setDISCOUNT_TYPE("01");
            c.setDATE_INI(mobile::Date::fromText("2026-01-01"));
            c.setDISCOUNT(mobile::Decimal::fromText("1.5"));
        });
    }

    // An update of other data recorded on the device.
    std::shared_ptr<SUP_MIRVOOTHER_DATA> changeOtherData(std::int64_t key,
                                                         const std::function<void(SUP_MIRVOOTHER_DATA&)>& change) {
        // The result is used without a check, so the row must have been delivered under this key
        // first. The closing find returns the row as recorded, not the object that was edited.
        auto o = SUP_MIRVOOTHER_DATA::find(key);
        change(*o);
        o->UPDATE_PDV_OTHER_DATA();
        return SUP_MIRVOOTHER_DATA::find(key);
    }
    // A change made and then undone by the user: recorded twice, ending equal to the delivered row.
    std::shared_ptr<SUP_MIRVOOTHER_DATA> undoneOtherData(std::int64_t key) {
        // The day goes from "Lunes" to "Martes" and back, with the operation run both times, so
        // the values match the delivered row although changes were recorded.
        changeOtherData(key, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Martes")); });
        return changeOtherData(key, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Lunes")); });
    }

    std::int64_t replayRows() {
        // Counts the whole table, whatever class or root an entry belongs to. A COUNT query gives
        // one row even for an empty table, so the step needs no check.
        auto s = mirvo->reader().prepare("SELECT COUNT(*) FROM " + SUP_MIRVOOperationReplay::metaData().table());
        s.step();
        return s.int64(0);
    }

    // Declared first so that it is destroyed last: the folder must still exist while the databases
    // below are released.
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> mirvo;
    std::unique_ptr<mobile::DatabaseScope> mirvoScope;
    std::shared_ptr<mobile::Database> joq;
    std::unique_ptr<mobile::DatabaseScope> joqScope;
    std::shared_ptr<mobile::Database> cmkt;
    std::unique_ptr<mobile::DatabaseScope> cmktScope;
};

}  // namespace optest
