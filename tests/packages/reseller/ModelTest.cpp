// The distributor objects as the screens and the pending-operation controls use them: finders over the
// visible rows, the recorded operations with their headers and refusals, the contact person's delete, the
// comment line's operations with their read-backs (the line removal in both of its forms), the cascade of
// a child's change with its distributor, and the filtered child lists.
#include "ResellerFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/query/Query.h"

#include <functional>

using ResellerModel = ResellerTest;

namespace {
namespace FILE_LOCAL {

using mobile::Query;
using mobile::TestCriteria;
using mobile::Value;

// Turns the null-aware property into an optional, so an operation recorded without a header
// compares equal to std::nullopt and the expectation tables can hold plain strings.
std::optional<std::string> header(mobile::ChangeableEntity& e) {
    return e.cvpOperation().isNull() ? std::nullopt : e.cvpOperation().value();
}

// Sets up delivered rows, puts pending changes on two of them, then runs a table of finders
// against the result. The rows are shared by all the cases, so an extra row in the setup shifts
// several expected counts at once.
TEST_F(ResellerModel, FindersSeeEachVisibleRowOnce) {
    auto d1 = deliverReseller(500, "D0001");
    auto d2 = deliverReseller(600, "D0002", "Comercial Levante");
    // Lines delivered out of order come back in IND order.
    deliverLine(501, *d1, "01", "segunda");
    // Key 502 carries IND 00 and key 501 carries IND 01, so key order and IND order differ and the
    // order check further down can tell them apart.
    deliverLine(502, *d1, "00", "primera");
    deliverLine(503, *d1, "02", "tercera");
    // Two persons may share a number: it is no key.
    deliverContact(510, *d1, "0000000001");
    deliverContact(511, *d1, "0000000001");
    // One counter feeds both loops below: the four relations take keys 520 to 523 and the three
    // load controls 524 to 526, clear of the keys written out above.
    std::int64_t next = 520;
    // Four relations of D0001: two of type ZDISSD, one ZDISSC and one with no type. The untyped
    // one counts among the relations of the number (4) but in neither of the lookups by type (2
    // and 1).
    for (const auto& [rel, type] : std::vector<std::pair<const char*, std::optional<std::string>>>{
             {"D0002", "ZDISSD"}, {"D0003", "ZDISSD"}, {"D0004", "ZDISSC"}, {"D0005", std::nullopt}}) {
        deliverChild<SUP_MIRVORESELLER_LOGISTIC_DATA>(next++, *d1, [&](SUP_MIRVORESELLER_LOGISTIC_DATA& l) {
            l.setRESLLER_NUM("D0001");
            l.setRESLLER_REL(rel);
            l.setTYPE(type);
        });
    }
    // The number and the user each repeat, but no pair does. D0001 and REP01 therefore find two
    // rows each, while the pair D0002 with REP02 finds none although both halves exist.
    for (const auto& [number, user] :
         std::vector<std::pair<const char*, const char*>>{{"D0001", "REP01"}, {"D0001", "REP02"}, {"D0002", "REP01"}})
        deliver<SUP_MIRVORESELLER_LDCTRL>(next++, [&](SUP_MIRVORESELLER_LDCTRL& c) {
            c.setRESLLER_NUM(number);
            c.setUSERID(user);
        });
    // A pending change shows its pending version only.
    d2->setNAME(std::string("Comercial Levante Sur"));
    d2->UPDATE_RESELLER();
    auto comment = SUP_MIRVORESELLER_COMMENTS::findByPrimaryKey("D0001", "01");
    comment->UPDATE_RESELLER_COMMENT("segunda línea cambiada");

    struct Case {
        const char* what;
        // Called in the loop after all the setup has run. Finders that return one object or null
        // are reduced to 1 or 0, so they fit the same count as the list finders.
        std::function<std::size_t()> found;
        std::size_t expected;
    };
    const Case cases[] = {
        {"every distributor", [] { return SUP_MIRVORESELLER::findAll().size(); }, 2},
        {"the second only", [] { return SUP_MIRVORESELLER::findAll(1, 1).size(); }, 1},
        {"a number", [] { return static_cast<std::size_t>(SUP_MIRVORESELLER::findByPrimaryKey("D0001") != nullptr); }, 1},
        {"an unknown number", [] { return static_cast<std::size_t>(SUP_MIRVORESELLER::findByPrimaryKey("D0009") != nullptr); },
         0},
        {"a distributor's lines", [] { return SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D0001").size(); }, 3},
        {"lines of a distributor without", [] { return SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D0002").size(); }, 0},
        {"an unknown line",
         [] { return static_cast<std::size_t>(SUP_MIRVORESELLER_COMMENTS::findByPrimaryKey("D0001", "09") != nullptr); }, 0},
        {"persons sharing a number", [] { return SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER("D0001").size(); }, 2},
        {"sub-distributors", [] { return SUP_MIRVORESELLER_LOGISTIC_DATA::findByResellerNumAndType("D0001", "ZDISSD").size(); },
         2},
        {"sub-concessionaires",
         [] { return SUP_MIRVORESELLER_LOGISTIC_DATA::findByResellerNumAndType("D0001", "ZDISSC").size(); }, 1},
        {"a kind matched by equality only",
         [] { return SUP_MIRVORESELLER_LOGISTIC_DATA::findByResellerNumAndType("D0001", "ZDISS").size(); }, 0},
        {"relations of a number", [] { return SUP_MIRVORESELLER_LOGISTIC_DATA::findByRESLLER_NUM("D0001").size(); }, 4},
        {"load control of a pair",
         [] { return static_cast<std::size_t>(SUP_MIRVORESELLER_LDCTRL::findByPrimaryKey("D0001", "REP02") != nullptr); }, 1},
        {"load control of another pair",
         [] { return static_cast<std::size_t>(SUP_MIRVORESELLER_LDCTRL::findByPrimaryKey("D0002", "REP02") != nullptr); }, 0},
        {"load controls of a number", [] { return SUP_MIRVORESELLER_LDCTRL::findByRESLLER_NUM("D0001").size(); }, 2},
        {"load controls of a user", [] { return SUP_MIRVORESELLER_LDCTRL::findByUSERID("REP01").size(); }, 2},
    };
    // The loop uses EXPECT, so one wrong finder does not hide the others, and the case's text
    // names the one that failed.
    for (const auto& c : cases) EXPECT_EQ(c.found(), c.expected) << c.what;

    // The counts alone would pass if the finder returned the delivered version, so the name is
    // read too: it must be the changed one.
    EXPECT_EQ(SUP_MIRVORESELLER::findByPrimaryKey("D0002")->NAME(), std::optional<std::string>("Comercial Levante Sur"));
    std::vector<std::string> order;
    // Sorted by surrogate key the list would read 01, 00, 02. The expected 00, 01, 02 can come
    // only from ordering by IND, and the pending version of 01 keeps its place.
    for (const auto& l : SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D0001")) order.push_back(l->IND());
    // The raw count that follows is 3 for two distributors: the delivered D0001, the delivered
    // D0002 and the pending version of D0002.
    EXPECT_EQ(order, (std::vector<std::string>{"00", "01", "02"}));
    // The table holds the delivered rows beside the pending versions; the finders show each once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_reseller"), 3);
}

// A plain update and a create leave no header, while the e-mail change leaves its own name and a
// header. Once the e-mail change is recorded it also blocks the plain update on that distributor.
TEST_F(ResellerModel, DistributorOperationsRecordTheirNames) {
    struct Case {
        const char* what;
        std::function<void(SUP_MIRVORESELLER&)> record;
        std::string last;
        // Empty for the plain update; the loop also uses its presence to decide whether the
        // refusals are checked.
        std::optional<std::string> header;
    };
    // Compared as text, not as parsed JSON, so key order and spacing count.
    const std::string email = R"({"cvp_name":"RESELLER_UPDATE_EMAIL","cvp_params":{}})";
    const Case cases[] = {
        {"plain update", [](SUP_MIRVORESELLER& r) { r.UPDATE_RESELLER(); }, "update", std::nullopt},
        {"e-mail change",
         [](SUP_MIRVORESELLER& r) {
             r.setEMAIL(std::string("nuevo@bebidasdelsur.es"));
             r.RESELLER_UPDATE_EMAIL();
         },
         "RESELLER_UPDATE_EMAIL", email},
        {"e-mail changed twice",
         [](SUP_MIRVORESELLER& r) {
             // Recording the same named operation again is accepted, unlike a plain update after
             // it, and the name and header stay as after one call.
             r.RESELLER_UPDATE_EMAIL();
             r.setEMAIL(std::string("otro@bebidasdelsur.es"));
             r.RESELLER_UPDATE_EMAIL();
         },
         "RESELLER_UPDATE_EMAIL", email},
    };
    std::int64_t key = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own distributor, D500 to D502, because an operation recorded by one
        // case would otherwise still be pending in the next.
        auto r = deliverReseller(key, "D" + std::to_string(key));
        ++key;
        c.record(*r);
        EXPECT_TRUE(r->isUpdated());
        EXPECT_EQ(r->getLastOperation(), c.last);
        EXPECT_EQ(header(*r), c.header);
        if (c.header) {
            // While the e-mail change is recorded a plain update is refused, and nothing changes.
            EXPECT_THROW(r->UPDATE_RESELLER(), mobile::PersistenceError);
            EXPECT_THROW(r->update(), mobile::PersistenceError);
            // Loads the row again instead of asking the object in hand, so it shows that the
            // refused calls left the stored operation alone.
            EXPECT_EQ(SUP_MIRVORESELLER::find(r->surrogateKey())->getLastOperation(), "RESELLER_UPDATE_EMAIL");
        }
    }

    auto created = SUP_MIRVORESELLER::getInstance();
    created->setRESLLER_NUM("D0999");
    // A create through its named method is recorded under the generic name "create" and has no
    // header, like the plain update.
    created->CREATE_RESELLER();
    EXPECT_EQ(created->getLastOperation(), "create");
    EXPECT_FALSE(header(*created));

    // The device never deletes a distributor.
    auto kept = deliverReseller(700, "D0700");
    EXPECT_THROW(kept->delete_(), mobile::UnsupportedOperationError);
    EXPECT_FALSE(kept->isDeleted());
    // The refusal must leave no trace in the table either, so the row is reloaded and must have no
    // pending change.
    EXPECT_FALSE(SUP_MIRVORESELLER::find(700)->pending());
}

// The same delete call has two outcomes. A person that exists only on the device disappears from
// the table, while a downloaded one stays as a pending delete that can still be sent.
TEST_F(ResellerModel, ContactDeleteWithdrawsWhatTheBackEndHasNotSeen) {
    auto root = deliverReseller(500, "D0001");
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SUP_MIRVORESELLER_CONTACT_PERSON>()> make;
        // Whether the delete leaves a pending row behind; if false, no row with that number may
        // remain at all.
        bool rowLeft;
        std::string last;  // of the row left
    };
    // Builds a person in memory without storing it. The distributor is attached here, which also
    // fills in BP_NUMBER; storing is left to the case that needs it.
    auto fresh = [&](const char* cp) {
        auto c = SUP_MIRVORESELLER_CONTACT_PERSON::getInstance();
        c->setCP_NUMBER(cp);
        c->setNAME_FIRST(std::string("Andrés"));
        c->setRESELLER1(root);
        return c;
    };
    const Case cases[] = {
        {"never stored", [&] { return fresh("0000000011"); }, false, ""},
        {"created, not submitted",
         [&] {
             auto c = fresh("0000000012");
             c->RESELLER_CREATE_CPERSON();
             EXPECT_EQ(c->getLastOperation(), "create");
             return c;
         },
         false, ""},
        {"downloaded", [&] { return deliverContact(520, *root, "0000000013"); }, true, "delete"},
        {"updated",
         [&] {
             // An update is already pending when the delete comes. The delete must take its place,
             // so the last operation reads "delete" and not "update".
             auto c = deliverContact(521, *root, "0000000014");
             c->setTEL_NUMBER(std::string("600000000"));
             c->RESELLER_UPDATE_CPERSON();
             EXPECT_EQ(c->getLastOperation(), "update");
             return c;
         },
         true, "delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto person = c.make();
        person->RESELLER_DELETE_CPERSON();
        // Holds for all four cases, including the person that was never stored: after the call the
        // object counts as deleted and no longer as new.
        EXPECT_TRUE(person->isDeleted());
        EXPECT_FALSE(person->isNew());
        // Column b holds CP_NUMBER. Each case uses a number of its own, so rows left by earlier
        // cases do not enter the count.
        const std::string where = " WHERE b = '" + person->CP_NUMBER() + "'";
        if (c.rowLeft) {
            // Exactly one pending row marked D. For the updated person this also rules out a
            // leftover pending update beside the delete.
            EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_reseller_contact_person" + where + " AND pending = 1 AND _pc = 'D'"),
                      1);
            auto stored = SUP_MIRVORESELLER_CONTACT_PERSON::find(person->surrogateKey());
            // An ASSERT, because the next lines dereference the pointer. It also shows that a
            // lookup by surrogate key still returns a row whose delete is pending.
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->getLastOperation(), c.last);
            EXPECT_FALSE(header(*stored));
        } else {
            // No filter on the pending flag here: neither a delivered nor a pending version may be
            // left.
            EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_reseller_contact_person" + where), 0);
        }
    }
}

// Each case records one operation on a line; the shared checks then read back its name, its kind
// of change, the text parameter and the stored text.
TEST_F(ResellerModel, CommentLinesRecordTheWholeTextAndRemoveLinesInBothForms) {
    auto root = deliverReseller(500, "D0001");
    // 161 characters: 140 a's, one ñ and 20 b's. A cut at 132 falls among the a's, so the kept
    // text is 132 a's, and a parameter that had been cut too would lack the ñ and the b's.
    const std::string whole = std::string(140, 'a') + "ñ" + std::string(20, 'b');  // over one line
    // A new line, not yet stored. Setting the parent supplies BP_NUMBER, so the cases give only
    // the IND.
    auto line = [&](const char* ind) {
        auto c = SUP_MIRVORESELLER_COMMENTS::getInstance();
        c->setRESELLER1(root);
        c->setIND(ind);
        return c;
    };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SUP_MIRVORESELLER_COMMENTS>()> record;
        std::string last;
        char16_t change;
        // The texts read back from the two operation parameters. A case expects a value just for
        // the operation it recorded; the other must stay empty, and both are empty for the
        // removals.
        std::optional<std::string> upsert, update;
    };
    const Case cases[] = {
        {"a first comment",
         [&] {
             auto c = line("00");
             c->setTEXT(whole);
             c->UPSERT_RESELLER_COMMENT(whole);
             return c;
         },
         "UPSERT_RESELLER_COMMENT", u'C', whole, std::nullopt},
        {"a rewrite of a downloaded line",
         [&] {
             auto c = deliverLine(510, *root, "00", "antes");
             c->setTEXT(whole);
             c->UPDATE_RESELLER_COMMENT(whole);
             return c;
         },
         "UPDATE_RESELLER_COMMENT", u'U', std::nullopt, whole},
        {"a new line removed: the create",
         [&] {
             // Unlike the contact person's delete, removing a line that was never stored does not
             // make it vanish: the call records a pending create, with change C and no text
             // parameter.
             auto c = line("03");
             c->DELETE_RESELLER_COMMENT_FROM_CDB();
             return c;
         },
         "create", u'C', std::nullopt, std::nullopt},
        {"a downloaded line removed: the named delete",
         [&] {
             // On a downloaded line the same call records the delete under its own name, with a
             // header and change D.
             auto c = deliverLine(511, *root, "01", "sobra");
             c->DELETE_RESELLER_COMMENT_FROM_CDB();
             EXPECT_EQ(header(*c),
                       std::optional<std::string>(R"({"cvp_name":"DELETE_RESELLER_COMMENT_FROM_CDB","cvp_params":{}})"));
             return c;
         },
         "DELETE_RESELLER_COMMENT_FROM_CDB", u'D', std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto l = c.record();
        EXPECT_EQ(l->getLastOperation(), c.last);
        EXPECT_TRUE(l->pending());
        EXPECT_EQ(l->pendingChange(), c.change);
        EXPECT_EQ(l->UPSERT_RESELLER_COMMENTIM_TEXT(), c.upsert);
        EXPECT_EQ(l->UPDATE_RESELLER_COMMENTIM_TEXT(), c.update);
        EXPECT_EQ(l->BP_NUMBER(), "D0001");  // copied from the distributor
        // The removals carry no text, so the check on length applies to the first two cases alone.
        if (c.upsert || c.update) {
            // The line keeps its first 132 characters; the parameter carries the whole comment.
            EXPECT_EQ(l->TEXT(), std::optional<std::string>(std::string(132, 'a')));
            // The cut must be in the stored row as well as in the object, so the line is loaded
            // again by its key.
            EXPECT_EQ(SUP_MIRVORESELLER_COMMENTS::find(l->surrogateKey())->TEXT(),
                      std::optional<std::string>(std::string(132, 'a')));
        }
    }
    // The generic update and delete are refused, even on a new line.
    auto fresh = line("05");
    EXPECT_THROW(fresh->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(fresh->delete_(), mobile::UnsupportedOperationError);
    // Neither refused call may change the line's state: it is still new afterwards and could be
    // recorded by a named operation.
    EXPECT_TRUE(fresh->isNew());
}

// The copy happens in the setter itself: the children are read back straight after it, without
// being stored.
TEST_F(ResellerModel, SettingTheParentCopiesTheNumberIntoEveryChild) {
    auto root = deliverReseller(500, "D0042");
    struct Case {
        const char* what;
        std::function<std::string()> attachAndRead;
    };
    const Case cases[] = {
        {"address",
         [&] {
             auto c = SUP_MIRVORESELLER_ADDRESS::getInstance();
             // Starts from a wrong number to show that attaching the parent overwrites a value
             // already set, not just an empty one.
             c->setBP_NUMBER("X");
             c->setRESELLER1(root);
             return c->BP_NUMBER();
         }},
        {"store address",
         [&] {
             auto c = SUP_MIRVORESELLER_STORE_ADDRESS::getInstance();
             c->setRESELLER1(root);
             return c->RESLLER_NUM();
         }},
        {"contact person",
         [&] {
             auto c = SUP_MIRVORESELLER_CONTACT_PERSON::getInstance();
             c->setRESELLER1(root);
             return c->BP_NUMBER();
         }},
        {"comment line",
         [&] {
             auto c = SUP_MIRVORESELLER_COMMENTS::getInstance();
             c->setRESELLER1(root);
             return c->BP_NUMBER();
         }},
        {"manager",
         [&] {
             auto c = SUP_MIRVORESELLER_MANAGER_DATA::getInstance();
             c->setRESELLER1(root);
             // The receiving field is spelled differently from child to child: BP_NUMBER,
             // RESLLER_NUM or, here, RESELLER_NUM. A new child type needs its own case with its
             // own field.
             return c->RESELLER_NUM();
         }},
        {"logistic relation",
         [&] {
             auto c = SUP_MIRVORESELLER_LOGISTIC_DATA::getInstance();
             c->setRESELLER1(root);
             return c->RESLLER_NUM();
         }},
        {"pre-sales person",
         [&] {
             auto c = SUP_MIRVORESELLER_PRESALES_DATA::getInstance();
             c->setRESELLER1(root);
             return c->RESLLER_NUM();
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.attachAndRead(), "D0042") << c.what;
}

// A child's change travels with its distributor: submitted and cancelled with it.
TEST_F(ResellerModel, ChildChangesAreSubmittedAndCancelledWithTheDistributor) {
    // Two distributors, so the test can show both that root's children travel with it and that a
    // change under the other one stays behind.
    auto root = deliverReseller(500, "D0001");
    auto other = deliverReseller(600, "D0002");
    deliverLine(510, *root, "00", "primera");
    deliverLine(511, *root, "01", "segunda");
    deliverContact(512, *other, "0000000001");

    auto person = SUP_MIRVORESELLER_CONTACT_PERSON::getInstance();
    person->setCP_NUMBER("1712103000");
    person->setNAME_FIRST(std::string("Inés"));
    person->setRESELLER1(root);
    person->RESELLER_CREATE_CPERSON();
    // The comment screen's rewrite: lines after the first removed, the first rewritten.
    auto lines = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D0001");
    // The indexing below relies on this size and on the IND order of the finder: lines[0] is 00
    // and lines[1] is 01.
    ASSERT_EQ(lines.size(), 2u);
    lines[1]->DELETE_RESELLER_COMMENT_FROM_CDB();
    lines[0]->setRESELLER1(root);
    lines[0]->UPDATE_RESELLER_COMMENT("Nuevo comentario");
    SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER("D0002")[0]->RESELLER_UPDATE_CPERSON();  // another distributor's

    // Gives the distributor a plain update of its own; that is the operation name the replay
    // record shows below.
    root->UPDATE_RESELLER();
    root->submitPending();
    auto records = replays();
    // One record for the whole tree: the new person, the rewritten line and the removed line
    // travel inside the distributor's record, not as records of their own.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].operation, "update");
    // The record is keyed by the surrogate key as text, not by the number D0001.
    EXPECT_EQ(records[0].entityKey, "500");
    const auto& entity = records[0].parameters["entity"];
    ASSERT_EQ(entity["RESELLERCONTACTPERSONs"].size(), 1u);
    EXPECT_EQ(entity["RESELLERCONTACTPERSONs"][0]["CP_NUMBER"], "1712103000");
    EXPECT_EQ(entity["RESELLERCONTACTPERSONs"][0]["_op"], "C");
    // Both changed lines are sent, the removed one included. A child list without changes, such as
    // the addresses, is left out of the record altogether.
    ASSERT_EQ(entity["RESELLERCOMMENTSs"].size(), 2u);
    EXPECT_FALSE(entity.contains("RESELLERADDRESSs"));
    // Passes if either the object in hand or its reloaded row reports the submission, so the test
    // does not depend on the in-memory person being refreshed.
    EXPECT_TRUE(person->isSubmitted() || SUP_MIRVORESELLER_CONTACT_PERSON::find(person->surrogateKey())->isSubmitted());
    EXPECT_FALSE(SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER("D0002")[0]->isSubmitted());

    // Cancelled with the distributor, the children's changes go too.
    auto again = SUP_MIRVORESELLER::find(500);
    again->cancelPending();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_reseller_comments WHERE pending = 1"), 0);
    // Limited to D0001 through column a, because the other distributor's person still has its
    // pending update, which this cancel must not touch.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_reseller_contact_person WHERE pending = 1 AND a = 'D0001'"), 0);
    EXPECT_EQ(SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D0001").size(), 2u);
    EXPECT_EQ(SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER("D0002").size(), 1u);
}

// Covers the two ways to reach children: the plain list, kept after its first read, and the
// filtered calls, which combine the caller's query with the parent.
TEST_F(ResellerModel, ChildListsLoadOnceAndFilterOnACopyOfTheQuery) {
    auto root = deliverReseller(500, "D0001");
    auto other = deliverReseller(600, "D0002");
    std::int64_t next = 510;
    for (const auto& [r, city] : std::vector<std::pair<std::shared_ptr<SUP_MIRVORESELLER>, const char*>>{
             {root, "Sevilla"}, {root, "Sevilla"}, {root, "Dos Hermanas"}, {other, "Sevilla"}})
        deliverChild<SUP_MIRVORESELLER_ADDRESS>(next++, *r, [&](SUP_MIRVORESELLER_ADDRESS& a) {
            a.setBP_NUMBER(r->RESLLER_NUM());
            // The fill sees the counter after its increment, so the address with key 510 gets
            // number 511. The numbers just need to differ; no check reads them.
            a.setADDRNUMBER(std::to_string(next));
            a.setCITY(std::string(city));
        });
    auto fresh = SUP_MIRVORESELLER::findByPrimaryKey("D0001");
    auto first = fresh->RESELLERADDRESSs();
    ASSERT_EQ(first.size(), 3u);
    // Compares pointers: the children refer back to the very object whose list was read, not to
    // another copy of the same distributor.
    for (const auto& a : first) EXPECT_EQ(a->RESELLER1().get(), fresh.get());
    // This read matters for the next step: it loads the empty list. Without it, the read after the
    // delivery would be the first and would find the new line.
    EXPECT_TRUE(fresh->RESELLERCOMMENTSs().empty());
    deliverLine(520, *fresh, "00", "tarde");  // a loaded list is a snapshot
    EXPECT_TRUE(fresh->RESELLERCOMMENTSs().empty());
    // Drops the loaded lists, so the next read goes to the table and finds the line delivered in
    // between.
    fresh->clearRelationshipObjects();
    EXPECT_EQ(fresh->RESELLERCOMMENTSs().size(), 1u);

    Query q;
    q.where(TestCriteria::equal("CITY", Value("Sevilla")));
    // Kept as text to compare after the calls, since a condition added to the caller's query would
    // show up here.
    const std::string before = q.testCriteria()->toString();
    EXPECT_EQ(fresh->getRESELLERADDRESSsFilterBy(q).size(), 2u);
    // The same query serves a second parent. Had the first call left its parent condition in it,
    // this one would ask for both parents at once and find nothing.
    EXPECT_EQ(other->getRESELLERADDRESSsFilterBy(q).size(), 1u);
    EXPECT_EQ(fresh->getRESELLERADDRESSsSize(q), 2);
    // With an empty query the parent is the sole condition, so all three addresses of D0001 count,
    // Dos Hermanas included.
    EXPECT_EQ(fresh->getRESELLERADDRESSsSize(Query()), 3);
    EXPECT_EQ(q.testCriteria()->toString(), before);
    // The static count has no parent condition: the two Sevilla addresses of D0001 and the one of
    // D0002 make three.
    EXPECT_EQ(SUP_MIRVORESELLER_ADDRESS::getSize(q), 3);
}

}  // namespace FILE_LOCAL
}  // namespace
