// Distributors in the pending-work counts and the submission: a distributor counts once with its contact
// persons, a created one does not count, its comment lines join only the printed list; the distributor
// carries its children's changes, goes after the points of sale, and is not handed over again while it
// waits for its replay.
#include "PendingFixture.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/operations/ZOperaciones.h"

#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using O = PendingSubmissionOrder;

// Builds three distributors, each with one comment line and one contact person, and follows their
// changes first through the counter and then through PendingSubmissionOrder. The counting test
// compares the returned number with the printed list, which may differ because comments reach only
// the list. The submission test mixes distributors with a point of sale, collects the keys,
// submits them and then repeats both steps to see that waiting work stays where it is.
class DistributorPending : public optest::PendingTest {
protected:
    // The key is the surrogate key that children store in RESELLER1FK; the number is what the
    // lookups and the printed lists use.
    std::shared_ptr<SUP_MIRVORESELLER> deliverReseller(std::int64_t key, const std::string& number) {
        return deliver<SUP_MIRVORESELLER>(key, [&](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM(number);
            r.setNAME(std::string("Bebidas del Sur"));
        });
    }
    void prepare() {
        // Each distributor takes three keys in a row: D1 is 500, its comment 501 and its contact
        // 502. The helpers below rely on there being one comment and one contact for each number.
        for (auto [key, number] : std::vector<std::pair<std::int64_t, const char*>>{{500, "D1"}, {600, "D2"}, {700, "D3"}}) {
            auto r = deliverReseller(key, number);
            deliver<SUP_MIRVORESELLER_COMMENTS>(key + 1, [&](SUP_MIRVORESELLER_COMMENTS& c) {
                c.setRESELLER1FK(key);
                c.setBP_NUMBER(number);
                c.setIND("00");
                c.setTEXT(std::string("Reparto los martes"));
            });
            deliver<SUP_MIRVORESELLER_CONTACT_PERSON>(key + 2, [&](SUP_MIRVORESELLER_CONTACT_PERSON& c) {
                c.setRESELLER1FK(key);
                c.setBP_NUMBER(number);
                c.setCP_NUMBER("0000000001");
                c.setNAME_FIRST(std::string("Marta"));
            });
        }
    }
    // Finds the distributor by its number, so prepare() must have delivered it first.
    static void updateReseller(const char* number, const char* email) {
        auto r = SUP_MIRVORESELLER::findByPrimaryKey(number);
        r->setEMAIL(std::string(email));
        r->RESELLER_UPDATE_EMAIL();
    }
    static void changeContact(const char* number) {
        // Index 0 is read without a check; it exists because prepare() delivers a contact for D1,
        // D2 and D3.
        auto c = SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(number)[0];
        c->setTEL_NUMBER(std::string("955000000"));
        c->RESELLER_UPDATE_CPERSON();
    }
    static void rewriteComment(const char* number) {
        auto line = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(number)[0];
        // The parent is set on the line before the operation. The new text travels as the
        // operation's argument, while the line's own TEXT is not set here.
        line->setRESELLER1(SUP_MIRVORESELLER::findByPrimaryKey(number));
        line->UPDATE_RESELLER_COMMENT("Reparto los jueves");
    }
};

TEST_F(DistributorPending, DistributorsCountOnceAndCommentsOnlyJoinTheList) {
    struct Case {
        const char* what;
        std::function<void()> record;
        std::int64_t count;
        // Null means that no list line may appear. It is kept apart from the count because a lone
        // comment gives count 0 and still prints (D3).
        const char* printed;  // the console list, when it lists anything
    };
    const std::vector<Case> cases = {
        {"nothing pending", [] {}, 0, nullptr},
        {"a distributor and its contact count once",
         [] {
             // Two pending objects, the distributor and its contact, share the number D1 and so
             // count 1.
             updateReseller("D1", "a@b.es");
             changeContact("D1");
         },
         1, "(D1)"},
        {"a contact alone counts its distributor", [] { changeContact("D2"); }, 1, "(D2)"},
        {"a comment alone is not counted, only listed", [] { rewriteComment("D3"); }, 0, "(D3)"},
        {"a comment joins the printed list only",
         [] {
             updateReseller("D1", "a@b.es");
             rewriteComment("D3");
         },
         1, "(D1, D3)"},
        {"a created distributor is not counted",
         [] {
             // The creation of D9 is left out of the list as well as the count, unlike a comment,
             // which is listed.
             auto r = SUP_MIRVORESELLER::getInstance();
             r->setRESLLER_NUM("D9");
             r->CREATE_RESELLER();
         },
         0, nullptr},
        {"a change made and undone is purged",
         [] {
             auto r = SUP_MIRVORESELLER::findByPrimaryKey("D2");
             r->setNAME(std::string("Otro"));
             r->UPDATE_RESELLER();
             // This is the name set by deliverReseller(); the undo works only while the two texts
             // agree.
             r->setNAME(std::string("Bebidas del Sur"));
             r->UPDATE_RESELLER();
         },
         0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each row without the changes of the one before, as the expected lists name only
        // what the row itself records.
        reopen();
        prepare();
        c.record();
        apptest::LogCapture log;
        EXPECT_EQ(ZOperaciones::contarRESELLERPendientes(), c.count);
        if (c.printed)
            EXPECT_TRUE(log.contains(std::string("Distribuidores pendientes: ") + c.printed)) << log.text();
        else
            EXPECT_FALSE(log.contains("Distribuidores pendientes")) << log.text();
    }
}

TEST_F(DistributorPending, ADistributorCarriesItsChildrenAfterThePointsOfSaleAndOnce) {
    prepare();
    auto a1 = deliverPdv(1, "A1");
    deliverOtherData(20, *a1);
    changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
    // D1 and D2 have no change of their own here: one is reached through its contact, the other
    // through its comment, so their submission depends on the children.
    changeContact("D1");
    rewriteComment("D2");
    // A point of sale's contact whose number names no distributor: gathered, found by no distributor.
    deliverContact(40, *a1);
    // This puts A1 among the distributor keys as well, since contacts are gathered by their number
    // whoever the parent is.
    auto pdvContact = SUP_MIRVOPDV_CONTACT_PERSON::find(40);
    pdvContact->setEMAIL(std::string("marta@bar.example"));
    pdvContact->UPDATE_PDV_CONTACT_PERSON();

    EXPECT_TRUE(O::hasPendingObjects(O::mv01()));
    const auto keys = O::collect(O::mv01());
    EXPECT_EQ(keys.at(O::kRESELLER), (std::vector<std::string>{"D2", "D1", "A1"}));  // comments are read before contacts

    apptest::LogCapture log;
    // Four keys lead to three submissions: A1 as a point of sale, then D2 and D1. A1 among the
    // distributor keys finds no distributor, so it adds neither a replay row nor a log line.
    auto first = O::submit(O::mv01(), keys);
    EXPECT_EQ(first.submitted, 3);  // A1, D2, D1
    EXPECT_EQ(replayRows(), 3);
    EXPECT_TRUE(log.contains("Enviando RESELLER :D1"));
    EXPECT_TRUE(log.contains("Enviando RESELLER :D2"));
    EXPECT_FALSE(log.contains("Enviando RESELLER :A1"));
    // Compares positions in the log. If the line for A1 were missing, find() would give npos, the
    // largest value, and the check would fail as well.
    EXPECT_LT(log.text().find("Enviando PDV :A1"), log.text().find("Enviando RESELLER :D2"));
    // Nobody submits the contact or the comment directly; they must become submitted along with
    // their distributor, or their changes would stay behind.
    EXPECT_TRUE(SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER("D1")[0]->isSubmitted());
    EXPECT_TRUE(SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER("D2")[0]->isSubmitted());

    // Waiting for their replay, the distributors are not handed over again.
    auto again = O::submit(O::mv01(), O::collect(O::mv01()));
    // The keys are collected afresh, and the three objects are now reported as awaiting instead of
    // submitted. The unchanged number of replay rows shows that nothing was queued twice.
    EXPECT_EQ(again.submitted, 0);
    EXPECT_EQ(again.awaiting, 3);
    EXPECT_EQ(replayRows(), 3);
}

}  // namespace FILE_LOCAL
}  // namespace
