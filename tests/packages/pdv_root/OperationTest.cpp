// How each back-end operation of these objects is recorded: the pending-change kind, the operation
// header ({"cvp_name","cvp_params"} or none), getLastOperation and the read-backs; the three-case
// delete of the model's delete operations; refusals and failed operations that leave nothing.
#include "PdvFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"

#include <functional>

using Entity = mobile::ChangeableEntity;

class OperationTest : public PdvTest {
protected:
    void SetUp() override {
        PdvTest::SetUp();
        root = deliverRoot(500, "0001000123");
    }

    std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> deliveredContact() {
        return deliverChild<SUP_MIRVOPDV_CONTACT_PERSON>(510, *root, [](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setBP_NUMBER("0001000123");
            c.setCP_NUMBER("0000000001");
            c.setNAME_FIRST(std::string("Marta"));
        });
    }
    std::shared_ptr<SUP_MIRVOPDV_COMMENT> deliveredComment() {
        return deliverChild<SUP_MIRVOPDV_COMMENT>(520, *root, [](SUP_MIRVOPDV_COMMENT& c) {
            c.setBP_NUMBER("0001000123");
            c.setIND("00");
            c.setTEXT(std::string("Sin terraza"));
        });
    }
    std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> newContact() {
        auto c = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
        c->setCP_NUMBER("1712150405");
        c->setNAME_FIRST(std::string("Andrés"));
        c->setPDV1(root);
        return c;
    }
    std::shared_ptr<SUP_MIRVOPDV_COMMENT> newComment() {
        auto c = SUP_MIRVOPDV_COMMENT::getInstance();
        c->setIND("00");
        c->setTEXT(std::string("Nuevo"));
        c->setPDV1(root);
        return c;
    }

    // The object's row as stored: its pending-change kind ('-' when it has no pending version) and
    // its operation header.
    std::pair<char, std::optional<std::string>> stored(Entity& e) {
        const auto& m = e.metaData();
        auto s = db->reader().prepare("SELECT _pc, cvp_operation_header FROM " + m.table() + " WHERE pending = 1 AND \"" +
                                      m.attribute(m.keys()[0]).column() + "\" = ?");
        s.bind(1, e.keyValue());
        if (!s.step()) return {'-', std::nullopt};
        std::optional<std::string> header;
        if (!s.isNull(1)) header = s.text(1);
        return {s.text(0)[0], header};
    }

    std::shared_ptr<SUP_MIRVOPDV> root;
};

TEST_F(OperationTest, EachOperationIsRecordedAsItsKindAsks) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Entity>()> run;  // makes the object, records, returns it
        char change;                                   // '-' when nothing is stored as pending
        const char* header;                            // null: no operation header
        const char* last;                              // getLastOperation
    };
    const std::string upsert = R"({"cvp_name":"UPSERT_PDV_COMMENT","cvp_params":{"IM_TEXT":"Abre a las 7"}})";
    const std::string update = R"({"cvp_name":"UPDATE_PDV_COMMENT","cvp_params":{"IM_TEXT":"Abre a las 8"}})";
    const std::string create = R"({"cvp_name":"CREATE_PDV_CONTACT_PERSON","cvp_params":{}})";
    const Case cases[] = {
        // The first parameterless operation of a kind: a plain change, no header.
        {"load request of the root",
         [] {
             auto r = SUP_MIRVOPDV::getInstance();
             r->setPDV_KEY("0001000777");
             r->LOAD_PDV_GEN_DATA();
             return r;
         },
         'C', nullptr, "create"},
        {"general-data update of the root",
         [&] {
             root->UPDATE_PDV_GEN_DATA();
             return root;
         },
         'U', nullptr, "update"},
        {"load request of an address",
         [&] {
             auto x = SUP_MIRVOPDV_ADDRESS::getInstance();
             x->setPDV1(root);
             x->LOAD_PDV_ADDRESS();
             return x;
         },
         'C', nullptr, "create"},
        {"other data update",
         [&] {
             auto o = deliverChild<SUP_MIRVOOTHER_DATA>(530, *root, [](SUP_MIRVOOTHER_DATA& d) { d.setPDV_KEY("0001000123"); });
             o->setSMT_ADR(std::string("bar@ejemplo.es"));
             o->UPDATE_PDV_OTHER_DATA();
             return o;
         },
         'U', nullptr, "update"},
        {"distributor preference",
         [&] {
             auto d = deliverChild<SUP_MIRVOPDV_RESELLER>(540, *root, [](SUP_MIRVOPDV_RESELLER& r) {
                 r.setPDV_KEY("0001000123");
                 r.setRESELLER_COD("D1");
                 r.setDISTRIB_PREFER("X");
             });
             d->setDISTRIB_PREFER("");
             d->UPDATE_RESELLER_PREF();
             return d;
         },
         'U', nullptr, "update"},
        {"contact load request",
         [&] {
             auto c = newContact();
             c->LOAD_PDV_CONTACT_PERSON();
             return c;
         },
         'C', nullptr, "create"},
        {"contact update",
         [&] {
             auto c = deliveredContact();
             c->setTEL_NUMBER(std::string("913 555 010"));
             c->UPDATE_PDV_CONTACT_PERSON();
             return c;
         },
         'U', nullptr, "update"},
        {"contact delete",
         [&] {
             auto c = deliveredContact();
             c->DELETE_PDV_CONTACT_PERSON();
             return c;
         },
         'D', nullptr, "delete"},
        {"comment delete",
         [&] {
             auto c = deliveredComment();
             c->DELETE_PDV_COMMENT_FROM_CDB();
             return c;
         },
         'D', nullptr, "delete"},
        // A further parameterless operation of a kind: named, with empty parameters.
        {"contact created on the form",
         [&] {
             auto c = newContact();
             c->CREATE_PDV_CONTACT_PERSON();
             return c;
         },
         'C', create.c_str(), "CREATE_PDV_CONTACT_PERSON"},
        // Operations with parameters: named, the whole comment as the parameter.
        {"first comment",
         [&] {
             auto c = newComment();
             c->UPSERT_PDV_COMMENT("Abre a las 7");
             return c;
         },
         'C', upsert.c_str(), "UPSERT_PDV_COMMENT"},
        {"comment changed",
         [&] {
             auto c = deliveredComment();
             c->UPDATE_PDV_COMMENT("Abre a las 8");
             return c;
         },
         'U', update.c_str(), "UPDATE_PDV_COMMENT"},
        {"generic create of a comment line",
         [&] {
             auto c = newComment();
             c->create();
             return c;
         },
         'C', nullptr, "create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto e = c.run();
        auto [change, header] = stored(*e);
        EXPECT_EQ(change, c.change);
        EXPECT_EQ(header, c.header ? std::optional<std::string>(c.header) : std::nullopt);
        EXPECT_EQ(e->getLastOperation(), c.last);
        EXPECT_FALSE(e->isDirty());
        // A fresh copy from the database answers the same.
        auto again = std::static_pointer_cast<Entity>(
            mobile::Finder::findEntity(db, e->metaData(), {e->keyValue()}, mobile::Finder::factoryFor(db, e->metaData().name())));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getLastOperation(), c.last);
    }
    EXPECT_EQ(deliverRoot(600, "0001000999")->getLastOperation(), "");
}

// The model's delete: a new object is only marked, a create that was never submitted is taken back,
// anything else becomes a pending delete.
TEST_F(OperationTest, ModelDeleteInThreeCases) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Entity>()> prepare;
        std::function<void(Entity&)> remove;
        char change;
        bool rowLeft;  // a row of the object stays in the table
    };
    auto contactDelete = [](Entity& e) { static_cast<SUP_MIRVOPDV_CONTACT_PERSON&>(e).DELETE_PDV_CONTACT_PERSON(); };
    auto commentDelete = [](Entity& e) { static_cast<SUP_MIRVOPDV_COMMENT&>(e).DELETE_PDV_COMMENT_FROM_CDB(); };
    const Case cases[] = {
        {"new contact", [&] { return newContact(); }, contactDelete, '-', false},
        {"new comment line", [&] { return newComment(); }, commentDelete, '-', false},
        {"contact created, not submitted",
         [&] {
             auto c = newContact();
             c->CREATE_PDV_CONTACT_PERSON();
             return c;
         },
         contactDelete, '-', false},
        {"comment created, not submitted",
         [&] {
             auto c = newComment();
             c->UPSERT_PDV_COMMENT("x");
             return c;
         },
         commentDelete, '-', false},
        {"contact created and submitted",
         [&] {
             auto c = newContact();
             c->CREATE_PDV_CONTACT_PERSON();
             c->submitPending();
             return c;
         },
         contactDelete, 'D', true},
        {"delivered comment line", [&] { return deliveredComment(); }, commentDelete, 'D', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto e = c.prepare();
        const bool wasStored = !e->isNew();
        c.remove(*e);
        EXPECT_TRUE(e->isDeleted());
        EXPECT_FALSE(e->isNew());
        EXPECT_EQ(stored(*e).first, c.change);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + e->metaData().table() + " WHERE \"" +
                        e->metaData().attribute(e->metaData().keys()[0]).column() + "\" = " + e->keyValue().toText()) > 0,
                  c.rowLeft);
        if (c.change == 'D') {
            EXPECT_EQ(e->getLastOperation(), "delete");
        }
        if (!wasStored) {
            EXPECT_EQ(replays().size(), 0u);
        }
    }
    // The generic delete leaves an object that is already deleted as it is.
    auto line = deliveredComment();
    line->DELETE_PDV_COMMENT_FROM_CDB();
    const auto counter = line->replayCounter();
    line->delete_();
    EXPECT_EQ(SUP_MIRVOPDV_COMMENT::find(520)->replayCounter(), counter);
}

TEST_F(OperationTest, ReadBacksAnswerForTheirOwnOperation) {
    auto c = newComment();
    EXPECT_FALSE(c->UPSERT_PDV_COMMENTIM_TEXT());
    c->UPSERT_PDV_COMMENT("Cierra en agosto");
    EXPECT_EQ(c->UPSERT_PDV_COMMENTIM_TEXT(), "Cierra en agosto");
    EXPECT_FALSE(c->UPDATE_PDV_COMMENTIM_TEXT());
    auto stored = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER("0001000123");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->UPSERT_PDV_COMMENTIM_TEXT(), "Cierra en agosto");

    auto d = deliveredComment();
    d->UPDATE_PDV_COMMENT("Abre en agosto");
    EXPECT_EQ(d->UPDATE_PDV_COMMENTIM_TEXT(), "Abre en agosto");
    EXPECT_FALSE(d->UPSERT_PDV_COMMENTIM_TEXT());
    d->cancelPending();
    EXPECT_FALSE(d->UPDATE_PDV_COMMENTIM_TEXT());

    // A plain change records no header, so neither read-back answers.
    auto e = newComment();
    e->LOAD_PDV_COMMENTS();
    EXPECT_FALSE(e->UPSERT_PDV_COMMENTIM_TEXT());
    EXPECT_FALSE(e->UPDATE_PDV_COMMENTIM_TEXT());
}

// Refused or failing operations raise and leave the object and its rows as they were.
TEST_F(OperationTest, FailedOperationsLeaveNothing) {
    // A comment line that was never stored cannot be updated: the comment panel shows its alert.
    auto fresh = newComment();
    EXPECT_THROW(fresh->UPDATE_PDV_COMMENT("x"), mobile::PersistenceError);
    EXPECT_TRUE(fresh->isNew());
    EXPECT_TRUE(fresh->cvpOperation().isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_comment"), 0);

    // A delivered contact cannot be created again; the named create rolls back whole.
    auto contact = deliveredContact();
    EXPECT_THROW(contact->CREATE_PDV_CONTACT_PERSON(), mobile::PersistenceError);
    EXPECT_FALSE(contact->pending());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_contact_person WHERE pending = 1"), 0);

    // A contact recorded under its named create is not updated over that name, neither by the form's
    // update nor generically: the form withdraws the create first (cancelPending).
    for (bool generic : {false, true}) {
        auto c = newContact();
        c->CREATE_PDV_CONTACT_PERSON();
        c->setEMAIL(std::string("andres@ejemplo.es"));
        try {
            if (generic)
                c->update();
            else
                c->UPDATE_PDV_CONTACT_PERSON();
            ADD_FAILURE() << "the update must be refused";
        } catch (const mobile::PersistenceError& e) {
            EXPECT_EQ(e.code(), 3212);
        }
        EXPECT_EQ(stored(*c),
                  std::make_pair('C', std::optional<std::string>(R"({"cvp_name":"CREATE_PDV_CONTACT_PERSON","cvp_params":{}})")));
        c->cancelPending();
    }

    // Generic changes the entity has no operation for.
    auto address = deliverChild<SUP_MIRVOPDV_ADDRESS>(550, *root, [](SUP_MIRVOPDV_ADDRESS& x) {
        x.setBP_NUMBER("0001000123");
        x.setADDRNUMBER("1");
    });
    address->setCITY(std::string("Sevilla"));
    EXPECT_THROW(address->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(address->delete_(), mobile::UnsupportedOperationError);
    EXPECT_THROW(deliveredComment()->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(root->delete_(), mobile::UnsupportedOperationError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_address WHERE pending = 1"), 0);
    EXPECT_FALSE(SUP_MIRVOPDV::find(500)->pending());
}
