// What the back-end operations of the heads and load controls record on a row: its pending change,
// its operation header (exact text), the read-back accessors, getLastOperation, and the generic
// operations each entity refuses.
#include "packages/pdvhead/PdvHeadFixture.h"

#include "mobile/core/PersistenceError.h"

namespace {
namespace FILE_LOCAL {

// Runs the operations of each entity against a test database and checks what they leave, mostly on
// a row looked up again, so that the stored state is tested and not the object that wrote it. Rows
// start in one of two ways: delivered by the fixture, where an operation becomes a pending 'U' or
// 'D', or made with getInstance, where it becomes a pending 'C'. An operation records either no
// header, and getLastOperation then answers "create", "update" or "delete", or a JSON text whose
// cvp_name getLastOperation gives back. That text is compared whole, so the order of its
// parameters counts too.
std::optional<std::string> header(mobile::ChangeableEntity& e) { return e.cvpOperation().value(); }

// One head and one row of the search, both delivered with front RF. googletest builds a new
// fixture for each test, so a change made through these objects in one test is not seen through
// them in the next.
class HeadOperationTest : public PdvHeadTest {
protected:
    void SetUp() override {
        PdvHeadTest::SetUp();
        head = deliverHead(101, "0000000001", "Bar Manolo", "Madrid", "28001", "01", "RF");
        ext = deliverExt(201, "0000000010", "Casa Lucio");
    }
    std::shared_ptr<SUP_MIRVOPDV_HEAD> head;
    std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT> ext;
};

// The setters name the new values and the operation stores them as an ordinary update, so the row
// shows FA at once, with no approval to wait for.
TEST_F(HeadOperationTest, DirectFrontChangeIsAPlainUpdate) {
    head->setFRENTE_COD("FA");
    head->setFLAG_WF("");
    head->PDV_HEAD_CHANGE_FRENTE();

    auto row = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000001");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->pending());
    EXPECT_EQ(row->pendingChange(), u'U');
    EXPECT_EQ(row->FRENTE_COD(), "FA");
    EXPECT_EQ(row->FLAG_WF(), "");
    // Only the code was set: the text delivered with RF stays beside the new code FA, as the
    // operation does not look up another.
    EXPECT_EQ(row->FRENTE_TXT(), "Texto RF");
    EXPECT_EQ(header(*row), std::nullopt);
    EXPECT_EQ(row->getLastOperation(), "update");
    // These accessors read the parameters of the approval request, so they answer nothing here
    // although an update is pending.
    EXPECT_EQ(row->PDV_HEAD_CHANGE_FRENTE_WFIM_FRENTE_COD(), std::nullopt);
    EXPECT_EQ(row->PDV_HEAD_CHANGE_FRENTE_WFIM_COMMENT(), std::nullopt);
    // The delivered values are kept beside the pending ones: the row shows FA while its download
    // state still says RF.
    ASSERT_TRUE(row->getDownloadState());
    EXPECT_EQ(row->getDownloadState()->FRENTE_COD(), "RF");

    row->submitPending();
    EXPECT_TRUE(row->isSubmitted());
    // Submitting does not end the pending state: the row still counts among the pending objects.
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::getPendingObjects().size(), 1u);
}

// The front asked for goes into the header alone. The row keeps RF, while FLAG_WF, set before the
// call, is stored with the same update.
TEST_F(HeadOperationTest, FrontChangeWithApprovalKeepsTheFrontAndRecordsTheRequest) {
    struct Case {
        const char* comment;
        const char* expectedHeader;
    };
    // A missing comment is written as a JSON null and its parameter stays in the text, so both
    // cases have the same two parameters.
    const Case cases[] = {
        {"Cambio a restauración",
         R"({"cvp_name":"PDV_HEAD_CHANGE_FRENTE_WF","cvp_params":{"IM_FRENTE_COD":"RC","IM_COMMENT":"Cambio a restauración"}})"},
        {nullptr, R"({"cvp_name":"PDV_HEAD_CHANGE_FRENTE_WF","cvp_params":{"IM_FRENTE_COD":"RC","IM_COMMENT":null}})"},
    };
    std::int64_t key = 110;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment ? c.comment : "no comment");
        // Built before the next line raises the key, so both use the same number: 110 gives
        // "00000001110", and the second case gets 111 and "00000001111". Each case thus has a row
        // of its own, with no header from the case before.
        const std::string pdv = "00000001" + std::to_string(key);
        auto h = deliverHead(key++, pdv, "Bar", "Madrid", "28001", "01", "RF");
        // A std::string may not be built from a null pointer, so null is turned into an empty
        // optional first.
        std::optional<std::string> comment = c.comment ? std::optional<std::string>(c.comment) : std::nullopt;
        h->setFLAG_WF("X");
        h->PDV_HEAD_CHANGE_FRENTE_WF("RC", comment);

        // Read back from the database, not from the object that wrote it.
        auto row = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdv);
        EXPECT_TRUE(row->pending());
        EXPECT_EQ(row->pendingChange(), u'U');
        EXPECT_EQ(row->FRENTE_COD(), "RF");
        EXPECT_EQ(row->FLAG_WF(), "X");
        EXPECT_EQ(header(*row), std::optional<std::string>(c.expectedHeader));
        EXPECT_EQ(row->getLastOperation(), "PDV_HEAD_CHANGE_FRENTE_WF");
        EXPECT_EQ(row->PDV_HEAD_CHANGE_FRENTE_WFIM_FRENTE_COD(), "RC");
        EXPECT_EQ(row->PDV_HEAD_CHANGE_FRENTE_WFIM_COMMENT(), comment);
    }
}

TEST_F(HeadOperationTest, AnUpdateAgainstAnotherOperationsHeaderIsRefusedAndChangesNothing) {
    head->setFLAG_WF("X");
    head->PDV_HEAD_CHANGE_FRENTE_WF("RC", "primero");
    // Kept as text to show after the refusal that the first request stands unchanged, comment
    // included.
    const auto before = header(*head);

    head->setFRENTE_COD("FA");
    // Caught by hand and not with EXPECT_THROW because the error's code matters: the update must
    // be refused as such, not fail for another reason.
    try {
        head->PDV_HEAD_CHANGE_FRENTE();
        FAIL() << "the direct change was accepted";
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), mobile::errc::kUpdateRefused);
    }
    // Looked up anew, since FA was already set on the object before the refusal; only the stored
    // row can show that RF was kept.
    auto row = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000001");
    EXPECT_EQ(row->FRENTE_COD(), "RF");
    EXPECT_EQ(header(*row), before);

    // The same operation again replaces its header.
    row->PDV_HEAD_CHANGE_FRENTE_WF("FC", "segundo");
    // The header now holds FC in place of RC: a repeated request overwrites the earlier one and
    // does not queue behind it.
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000001")->PDV_HEAD_CHANGE_FRENTE_WFIM_FRENTE_COD(), "FC");
}

// The refusal must come before anything is recorded, so both rows are read again to see that no
// pending delete was left behind.
TEST_F(HeadOperationTest, HeadsRefuseDelete) {
    EXPECT_THROW(head->delete_(), mobile::UnsupportedOperationError);
    EXPECT_THROW(ext->delete_(), mobile::UnsupportedOperationError);
    auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000001");
    EXPECT_FALSE(h->pending());
    EXPECT_FALSE(h->isDeleted());
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY("0000000010").front()->pending());
}

// A new row is found by its primary key as soon as the load is recorded, before it is submitted.
TEST_F(HeadOperationTest, LoadOfAHeadIsAPlainCreate) {
    auto h = SUP_MIRVOPDV_HEAD::getInstance();
    h->setPDV_KEY("0000000002");
    h->setSTREET("");
    h->setFLAG_WF("");
    h->setHORECA_TXT("");
    h->setFRENTE_TXT("");
    h->LOAD_PDV_HEAD();
    auto row = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000002");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pendingChange(), u'C');
    EXPECT_EQ(header(*row), std::nullopt);
    EXPECT_EQ(row->getLastOperation(), "create");
}

// The two requests of a server search, as the search makes them.
TEST_F(HeadOperationTest, ServerSearchRequests) {
    // The row is saved before the operation is called, yet both requests below end as 'C': the
    // operation joins the create that is not yet submitted and does not turn it into an update.
    // FLAG_WF is left unset on purpose of the check on the reset, which expects it to be null and
    // not "".
    auto request = [] {
        auto r = SUP_MIRVOPDV_HEAD_EXT::getInstance();
        r->setUSERID("REPRE01");
        r->setPDV_KEY("");
        r->setCITY("");
        r->setNAME("");
        r->setPOSTAL_CODE("");
        r->setHORECA_COD("");
        r->setHORECA_TXT("");
        r->setFRENTE_COD("");
        r->setFRENTE_TXT("");
        r->setSTREET("");
        r->setCLASIFIC_COD("");
        r->setCLASIFIC_TXT("");
        r->save();
        return r;
    };

    // The reset is the plain create of the row.
    auto reset = request();
    reset->PDV_HEAD_EXT_SEARCH_RESET();
    reset->submitPending();
    EXPECT_TRUE(reset->isSubmitted());
    EXPECT_EQ(reset->pendingChange(), u'C');
    EXPECT_EQ(header(*reset), std::nullopt);
    EXPECT_EQ(reset->getLastOperation(), "create");
    EXPECT_EQ(reset->FLAG_WF(), std::nullopt);

    auto search = request();
    // The arguments follow the order of the parameters in the expected header: postal code, name,
    // city, street, classification, front, horeca. The name is left out here and must appear as
    // null.
    search->PDV_HEAD_EXT_SEARCH_V2("28001", std::nullopt, "Madrid", "Gran Via", "C1", "FA", "01");
    search->submitPending();
    // Found by surrogate key, because the requests all carry an empty PDV_KEY and could not be
    // told apart by it.
    auto row = SUP_MIRVOPDV_HEAD_EXT::find(search->surrogateKey());
    ASSERT_TRUE(row);
    EXPECT_EQ(
        header(*row),
        std::optional<std::string>(
            R"({"cvp_name":"PDV_HEAD_EXT_SEARCH_V2","cvp_params":{"IM_POSTAL_CODE":"28001","IM_NAME":null,"IM_CITY":"Madrid","IM_STREET":"Gran Via","IM_CLASIFIC_COD":"C1","IM_FRENTE_COD":"FA","IM_HORECA_COD":"01"}})"));
    EXPECT_EQ(row->getLastOperation(), "PDV_HEAD_EXT_SEARCH_V2");
    EXPECT_EQ(row->pendingChange(), u'C');
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_POSTAL_CODE(), "28001");
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_NAME(), std::nullopt);
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_CITY(), "Madrid");
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_STREET(), "Gran Via");
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_CLASIFIC_COD(), "C1");
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_FRENTE_COD(), "FA");
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCH_V2IM_HORECA_COD(), "01");
    // The first form's accessors answer only for their own operation.
    EXPECT_EQ(row->PDV_HEAD_EXT_SEARCHIM_POSTAL_CODE(), std::nullopt);
    EXPECT_EQ(row->PDV_HEAD_EXT_CHANGE_FRENTE_WFIM_FRENTE_COD(), std::nullopt);

    // The first form is recorded the same way, without the classification.
    auto first = request();
    // With no classification, the fifth argument is the front here, where in the V2 form it is the
    // sixth. The % in the name is recorded as typed.
    first->PDV_HEAD_EXT_SEARCH(std::nullopt, "Casa%", std::nullopt, std::nullopt, "RF", std::nullopt);
    EXPECT_EQ(
        header(*first),
        std::optional<std::string>(
            R"({"cvp_name":"PDV_HEAD_EXT_SEARCH","cvp_params":{"IM_POSTAL_CODE":null,"IM_NAME":"Casa%","IM_CITY":null,"IM_STREET":null,"IM_FRENTE_COD":"RF","IM_HORECA_COD":null}})"));
    EXPECT_EQ(first->PDV_HEAD_EXT_SEARCHIM_NAME(), "Casa%");
    EXPECT_EQ(first->PDV_HEAD_EXT_SEARCH_V2IM_NAME(), std::nullopt);
}

TEST_F(HeadOperationTest, FrontChangesOfAPointOfSaleKnownFromTheSearch) {
    EXPECT_EQ(ext->PDV_HEAD_EXT_CHANGE_FRENTE_WFIM_FRENTE_COD(), std::nullopt);  // nothing pending yet

    ext->setUSERID("REPRE02");
    ext->setFLAG_WF("X");
    ext->PDV_HEAD_EXT_CHANGE_FRENTE_WF("RC", std::nullopt);
    ext->submitPending();
    // Reads the row again into the same object, so the checks below see what was stored and not
    // what the setters left.
    ext->refresh();
    EXPECT_EQ(ext->FRENTE_COD(), "RF");
    EXPECT_EQ(ext->FLAG_WF(), "X");
    EXPECT_EQ(ext->USERID(), "REPRE02");
    EXPECT_EQ(ext->pendingChange(), u'U');
    EXPECT_EQ(ext->PDV_HEAD_EXT_CHANGE_FRENTE_WFIM_FRENTE_COD(), "RC");
    EXPECT_EQ(ext->PDV_HEAD_EXT_CHANGE_FRENTE_WFIM_COMMENT(), std::nullopt);
    EXPECT_EQ(header(*ext),
              std::optional<std::string>(
                  R"({"cvp_name":"PDV_HEAD_EXT_CHANGE_FRENTE_WF","cvp_params":{"IM_FRENTE_COD":"RC","IM_COMMENT":null}})"));

    auto other = deliverExt(202, "0000000011", "Casa Paco");
    other->setFRENTE_COD("FA");
    other->setFLAG_WF("");
    other->PDV_HEAD_EXT_CHANGE_FRENTE();
    auto row = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY("0000000011");
    // The change belongs to the delivered row: a second row under the same PDV_KEY would mean it
    // had been recorded as a create.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->FRENTE_COD(), "FA");
    EXPECT_EQ(row[0]->FLAG_WF(), "");
    EXPECT_EQ(row[0]->FRENTE_TXT(), "Restauración");
    EXPECT_EQ(row[0]->getLastOperation(), "update");
    EXPECT_EQ(header(*row[0]), std::nullopt);
}

// The two load controls are twins: every case runs on both.
template <class T>
class LoadControlTest : public PdvHeadTest {
protected:
    // Exists in memory only: until an operation or create() is called on it, findAll does not
    // return it.
    std::shared_ptr<T> fresh(const std::string& number) {
        auto r = T::getInstance();
        r->setUSERID("REPRE01");
        r->setPDV_NUMBER(number);
        return r;
    }
    // Stands for a row that came from the back end: it is stored under the given surrogate key
    // with nothing pending.
    std::shared_ptr<T> delivered(std::int64_t key, const std::string& number) {
        return this->template deliver<T>(key, [&](T& r) {
            r.setUSERID("REPRE01");
            r.setPDV_NUMBER(number);
        });
    }
    // The twins name the same operations differently, so these four are specialised for each type.
    // There is no general definition: a further type added to the list does not link until it has
    // its own four.
    static void load(T& r);
    static void reset(T& r);
    static void drop(T& r);
    static const char* resetName();
};

template <>
void LoadControlTest<SUP_MIRVOPDV_LDCTRL>::load(SUP_MIRVOPDV_LDCTRL& r) {
    r.LOAD_PDV_LDCTRL();
}
template <>
void LoadControlTest<SUP_MIRVOPDV_LDCTRL>::reset(SUP_MIRVOPDV_LDCTRL& r) {
    r.PDV_LDCTRL_RESET();
}
template <>
void LoadControlTest<SUP_MIRVOPDV_LDCTRL>::drop(SUP_MIRVOPDV_LDCTRL& r) {
    r.PDV_LDCRTL_DEL_CDB();
}
template <>
const char* LoadControlTest<SUP_MIRVOPDV_LDCTRL>::resetName() {
    return "PDV_LDCTRL_RESET";
}
template <>
void LoadControlTest<SUP_MIRVOPDV_HEAD_LDCTRL>::load(SUP_MIRVOPDV_HEAD_LDCTRL& r) {
    r.LOAD_PDV_HEAD_LDCTRL();
}
template <>
void LoadControlTest<SUP_MIRVOPDV_HEAD_LDCTRL>::reset(SUP_MIRVOPDV_HEAD_LDCTRL& r) {
    r.PDV_HEAD_LDCTRL_RESET();
}
template <>
void LoadControlTest<SUP_MIRVOPDV_HEAD_LDCTRL>::drop(SUP_MIRVOPDV_HEAD_LDCTRL& r) {
    r.PDV_HEAD_LDCTRL_DEL_CDB();
}
template <>
const char* LoadControlTest<SUP_MIRVOPDV_HEAD_LDCTRL>::resetName() {
    return "PDV_HEAD_LDCTRL_RESET";
}

using LoadControls = ::testing::Types<SUP_MIRVOPDV_LDCTRL, SUP_MIRVOPDV_HEAD_LDCTRL>;
// Must stand before the typed tests, which are built once for each type in the list.
TYPED_TEST_SUITE(LoadControlTest, LoadControls);

// An empty cvp_params object is not the same as no header: it is what lets the back end operation
// keep its name, where a plain load would read as "create".
TYPED_TEST(LoadControlTest, ResetCarriesItsNameWithEmptyParameters) {
    auto r = this->fresh("");
    TestFixture::reset(*r);
    r->submitPending();
    auto rows = TypeParam::findAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->pendingChange(), u'C');
    EXPECT_TRUE(rows[0]->isSubmitted());
    EXPECT_EQ(rows[0]->PDV_NUMBER(), "");
    // The first piece is made a std::string because two character pointers cannot be added. For
    // SUP_MIRVOPDV_LDCTRL the whole reads {"cvp_name":"PDV_LDCTRL_RESET","cvp_params":{}}.
    EXPECT_EQ(header(*rows[0]),
              std::optional<std::string>(std::string(R"({"cvp_name":")") + TestFixture::resetName() + R"(","cvp_params":{}})"));
    EXPECT_EQ(rows[0]->getLastOperation(), TestFixture::resetName());
}

// The load records no name of its own, so its stored row cannot be told from one made with
// create().
TYPED_TEST(LoadControlTest, LoadAndCreateLeaveTheSameState) {
    auto loaded = this->fresh("0000000001");
    TestFixture::load(*loaded);
    auto created = this->fresh("0000000002");
    created->create();
    for (const auto& r : {TypeParam::find(loaded->surrogateKey()), TypeParam::find(created->surrogateKey())}) {
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->pending());
        EXPECT_EQ(r->pendingChange(), u'C');
        EXPECT_EQ(header(*r), std::nullopt);
        EXPECT_EQ(r->getLastOperation(), "create");
    }
}

// The four cases share one database and their order counts: the first two must leave no row, as
// they check that findAll is empty, and the last two leave one each, which makes the 2 at the end.
TYPED_TEST(LoadControlTest, DropByTheStateOfTheRow) {
    // Never saved: only marked deleted, nothing to submit.
    auto unsaved = this->fresh("0000000001");
    TestFixture::drop(*unsaved);
    EXPECT_TRUE(unsaved->isDeleted());
    EXPECT_FALSE(unsaved->isNew());
    EXPECT_TRUE(TypeParam::findAll().empty());
    unsaved->delete_();  // already deleted: nothing happens
    EXPECT_TRUE(TypeParam::getPendingObjects().empty());

    // A load not yet submitted is cancelled, and the back end never hears of it.
    auto load = this->fresh("0000000002");
    TestFixture::load(*load);
    TestFixture::drop(*load);
    EXPECT_TRUE(TypeParam::findAll().empty());
    EXPECT_TRUE(TypeParam::getPendingObjects().empty());

    // A submitted load is followed by its drop.
    auto submitted = this->fresh("0000000003");
    TestFixture::load(*submitted);
    // This is the only difference from the case before: once submitted, the load can no longer be
    // cancelled here, so the row stays and its pending change turns from 'C' to 'D'.
    submitted->submitPending();
    TestFixture::drop(*submitted);
    auto afterSubmitted = TypeParam::find(submitted->surrogateKey());
    ASSERT_TRUE(afterSubmitted);
    EXPECT_EQ(afterSubmitted->pendingChange(), u'D');
    EXPECT_EQ(afterSubmitted->getLastOperation(), "delete");

    // A downloaded row becomes a pending delete with an empty header.
    auto downloaded = this->delivered(500, "0000000004");
    TestFixture::drop(*downloaded);
    auto row = TypeParam::find(500);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->pending());
    EXPECT_EQ(row->pendingChange(), u'D');
    EXPECT_EQ(header(*row), std::nullopt);
    EXPECT_EQ(row->getLastOperation(), "delete");
    EXPECT_EQ(TypeParam::findAll().size(), 2u);
}

// The setter changes the object alone. On a row that is already stored, save() is refused just as
// update() is, and the table keeps the number ending in 4 with nothing pending.
TYPED_TEST(LoadControlTest, UpdateIsRefused) {
    auto row = this->delivered(500, "0000000004");
    row->setPDV_NUMBER("0000000005");
    EXPECT_THROW(row->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(row->save(), mobile::UnsupportedOperationError);
    auto stored = TypeParam::find(500);
    EXPECT_FALSE(stored->pending());
    EXPECT_EQ(stored->PDV_NUMBER(), "0000000004");
}

// A reset is recorded as a create with a name, which is why the refusal carries the create's code
// and not the update's.
TYPED_TEST(LoadControlTest, AFailedResetLeavesTheRowAsItWas) {
    // A reset on a row whose create was submitted is refused; the row keeps what it had.
    auto r = this->fresh("");
    TestFixture::load(*r);
    r->submitPending();
    try {
        TestFixture::reset(*r);
        FAIL() << "the reset was accepted";
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), mobile::errc::kCreateRefused);
    }
    auto row = TypeParam::find(r->surrogateKey());
    // The name of the reset must not stay on the row: with it, the load already submitted would
    // read as a reset.
    EXPECT_EQ(header(*row), std::nullopt);
    EXPECT_EQ(row->getLastOperation(), "create");
    EXPECT_TRUE(row->isSubmitted());
}

}  // namespace FILE_LOCAL
}  // namespace
