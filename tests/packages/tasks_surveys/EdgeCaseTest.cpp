// The edge cases of the survey and task objects, as tables: text order of ORDEN and IND, the limits of a
// survey's validity, the parent key against the task number, absent parameters, and child lists that load
// once and again after clearRelationshipObjects.
#include "TasksSurveysFixture.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using mobile::Date;

template <class List>
std::vector<std::string> field(const List& list, const std::function<std::string(const typename List::value_type&)>& f) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(f(o));
    return out;
}

using TasksSurveysEdgeCases = TasksSurveysTest;

// ORDEN is text: "1", "10", "2" in that order, for categories, questions and values alike.
TEST_F(TasksSurveysEdgeCases, OrdenSortsAsText) {
    deliverHead(1, "S1", std::nullopt, std::nullopt);
    const std::vector<std::string> orden = {"2", "10", "1"};
    for (std::size_t i = 0; i < orden.size(); ++i) {
        const std::int64_t key = 10 + static_cast<std::int64_t>(i);
        deliverTo<SUP_CMKTEVAL_CAT>(cmkt, key, [&](SUP_CMKTEVAL_CAT& c) {
            c.setID_SURVEY("S1"), c.setID_CAT("C" + orden[i]), c.setDES_CATEGORIA("Sección"), c.setORDEN(orden[i]);
        });
        deliverTo<SUP_CMKTEVAL_QU>(cmkt, key, [&](SUP_CMKTEVAL_QU& q) {
            q.setID_SURVEY("S1"), q.setID_CAT("C1"), q.setID_QU("Q" + orden[i]), q.setPREGUNTA("¿Pregunta?"),
                q.setORDEN(orden[i]);
            q.setTIPO("2");
        });
        deliverTo<SUP_CMKTEVAL_QV>(cmkt, key, [&](SUP_CMKTEVAL_QV& v) {
            v.setID_SURVEY("S1"), v.setID_CAT("C1"), v.setID_QU("Q1"), v.setID_QUVALOR("V" + orden[i]), v.setQUVALOR("Valor");
            v.setORDEN(orden[i]);
        });
    }
    const std::vector<std::string> expected = {"1", "10", "2"};
    const std::vector<std::pair<const char*, std::function<std::vector<std::string>()>>> cases = {
        {"categories",
         [] { return field(SUP_CMKTEVAL_CAT::findByID_SURVEYorder("S1"), [](const auto& c) { return c->ORDEN(); }); }},
        {"questions",
         [] { return field(SUP_CMKTEVAL_QU::findByID_SURVEYandID_CAT("S1", "C1"), [](const auto& q) { return q->ORDEN(); }); }},
        {"values",
         [] {
             return field(SUP_CMKTEVAL_QV::findByID_SURVEYandID_CATandID_QU("S1", "C1", "Q1"),
                          [](const auto& v) { return v->ORDEN(); });
         }},
        {"no survey",
         [] { return field(SUP_CMKTEVAL_CAT::findByID_SURVEYorder("S9"), [](const auto& c) { return c->ORDEN(); }); }},
    };
    for (const auto& [what, run] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(run(), std::string(what) == "no survey" ? std::vector<std::string>{} : expected);
    }
}

// Both limits belong to the span; a header without one of them is never valid; the channel takes no part.
TEST_F(TasksSurveysEdgeCases, SurveyValidOnADayWithinItsLimits) {
    deliverHead(1, "MARZO", Date(2027, 3, 1), Date(2027, 3, 31));
    deliverHead(2, "SIN_DESDE", std::nullopt, Date(2027, 12, 31));
    deliverHead(3, "SIN_HASTA", Date(2027, 1, 1), std::nullopt);
    const struct {
        Date day;
        const char* channel;
        const char* found;  // nullptr: none
    } cases[] = {
        {Date(2027, 3, 1), "*", "MARZO"},  {Date(2027, 3, 31), "01", "MARZO"}, {Date(2027, 3, 15), "", "MARZO"},
        {Date(2027, 2, 28), "*", nullptr}, {Date(2027, 4, 1), "*", nullptr},   {Date(2027, 6, 1), "*", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString() + " " + c.channel);
        auto head = SUP_CMKTEVAL_HEAD::findByInterval(c.day, c.channel);
        if (!c.found) {
            EXPECT_FALSE(head);
            continue;
        }
        ASSERT_TRUE(head);
        EXPECT_EQ(head->ID_SURVEY(), c.found);
    }
    EXPECT_FALSE(SUP_CMKTEVAL_HEAD::findByPrimaryKey("NINGUNA"));
}

// Comment lines come by IND as text; the task's list goes by the parent key, the finder by the task number.
TEST_F(TasksSurveysEdgeCases, CommentLinesByIndAndByParentKey) {
    auto task = deliverTask(1, "T1");
    deliverLine(10, "T1", "10", task->surrogateKey());
    deliverLine(11, "T1", "00", task->surrogateKey());
    deliverLine(12, "T1", "01", std::nullopt);  // the back end's line without the device's parent key
    deliverLine(13, "T2", "00", task->surrogateKey());
    const struct {
        const char* what;
        std::function<mobile::ObjectList<SUP_MIRVOTASK_COMMENTS>()> run;
        std::vector<std::string> keys;  // TASK_ID/IND in order; the unordered loader is sorted first
        bool sorted;
    } cases[] = {
        {"findByTaskId", [] { return SUP_MIRVOTASK_COMMENTS::findByTaskId("T1"); }, {"T1/00", "T1/01", "T1/10"}, false},
        {"getTASKCOMMENTSs_for_TASK",
         [&] { return SUP_MIRVOTASK_COMMENTS::getTASKCOMMENTSs_for_TASK(task->surrogateKey()); },
         {"T1/00", "T1/10", "T2/00"},
         true},
        {"findByTaskId of no task", [] { return SUP_MIRVOTASK_COMMENTS::findByTaskId("T9"); }, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto keys = field(c.run(), [](const auto& l) { return l->TASK_ID() + "/" + l->IND(); });
        if (c.sorted) std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys);
    }
}

// An absent parameter compares with equality against null: no row.
TEST_F(TasksSurveysEdgeCases, AbsentParametersFindNothing) {
    deliverTask(1, "T1", "1");
    deliverTask(2, "T2", "5", "2027-05-01");
    const struct {
        const char* what;
        std::function<std::size_t()> run;
        std::size_t found;
    } cases[] = {
        {"findByPriority", [] { return SUP_MIRVOTASK::findByPriority(std::nullopt).size(); }, 0},
        {"findByBP", [] { return SUP_MIRVOTASK::findByBP(std::nullopt).size(); }, 0},
        {"findByBPAndPriority", [] { return SUP_MIRVOTASK::findByBPAndPriority(std::string("1000000001"), std::nullopt).size(); },
         0},
        {"findByActvt", [] { return SUP_MIRVOTASK::findByActvt(std::nullopt).size(); }, 0},
        {"findByPriority 5", [] { return SUP_MIRVOTASK::findByPriority(std::string("5")).size(); }, 1},
        {"findByBP", [] { return SUP_MIRVOTASK::findByBP(std::string("1000000001")).size(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.found);
    }
    // Latest expiry first.
    EXPECT_EQ(field(SUP_MIRVOTASK::findByBP(std::string("1000000001")), [](const auto& t) { return t->TASK_ID(); }),
              (std::vector<std::string>{"T2", "T1"}));
    EXPECT_FALSE(SUP_MIRVOTASK::findByTaskId("T9"));
}

// A child list is read from the store once, and again after clearRelationshipObjects: a row that arrives in
// between shows only then. Its elements point back at the very parent that loaded them, which stays clean.
TEST_F(TasksSurveysEdgeCases, ChildListsLoadOnceAndAgainAfterClearing) {
    auto head = deliverHead(1, "S1", std::nullopt, std::nullopt);
    auto task = deliverTask(5, "T1");
    auto cat = [&](std::int64_t key) {
        deliverTo<SUP_CMKTEVAL_CAT>(cmkt, key, [&](SUP_CMKTEVAL_CAT& c) {
            c.setID_SURVEY("S1"), c.setID_CAT("C" + std::to_string(key)), c.setEVALHEADFK(1);
        });
    };
    auto qu = [&](std::int64_t key) {
        deliverTo<SUP_CMKTEVAL_QU>(cmkt, key, [&](SUP_CMKTEVAL_QU& q) {
            q.setID_SURVEY("S1"), q.setID_QU("Q" + std::to_string(key)), q.setEVALHEADFK(1);
        });
    };
    auto qv = [&](std::int64_t key) {
        deliverTo<SUP_CMKTEVAL_QV>(cmkt, key, [&](SUP_CMKTEVAL_QV& v) {
            v.setID_SURVEY("S1"), v.setID_QUVALOR("V" + std::to_string(key)), v.setEVALHEADFK(1);
        });
    };
    auto line = [&](std::int64_t key) { deliverLine(key, "T1", std::to_string(key), 5); };
    auto responsible = [&](std::int64_t key) {
        deliverTo<SUP_MIRVOTASK_RESPONSIBLE>(mirvo, key, [&](SUP_MIRVOTASK_RESPONSIBLE& r) {
            r.setTASK_ID("T1"), r.setRESP_USERID("U" + std::to_string(key)), r.setISMAIN(std::string("X")), r.setTASK1FK(5);
        });
    };
    // Each list with its parent: read it (checking the back-references), add a row to the store.
    struct Case {
        const char* list;
        std::function<std::size_t()> read;
        std::function<void(std::int64_t)> add;
        std::function<void()> clear;
    };
    auto onHead = [&](auto list) {
        return [&, list] {
            auto l = list();
            for (const auto& c : l) EXPECT_EQ(c->EVALHEAD(), head);
            return l.size();
        };
    };
    auto onTask = [&](auto list) {
        return [&, list] {
            auto l = list();
            for (const auto& c : l) EXPECT_EQ(c->TASK1(), task);
            return l.size();
        };
    };
    const std::vector<Case> cases = {
        {"EVALCATs", onHead([&] { return head->EVALCATs(); }), cat, [&] { head->clearRelationshipObjects(); }},
        {"EVALQUs", onHead([&] { return head->EVALQUs(); }), qu, [&] { head->clearRelationshipObjects(); }},
        {"EVALQVs", onHead([&] { return head->EVALQVs(); }), qv, [&] { head->clearRelationshipObjects(); }},
        {"TASKCOMMENTSs", onTask([&] { return task->TASKCOMMENTSs(); }), line, [&] { task->clearRelationshipObjects(); }},
        {"TASKRESPONSIBLEs", onTask([&] { return task->TASKRESPONSIBLEs(); }), responsible,
         [&] { task->clearRelationshipObjects(); }},
    };
    std::int64_t key = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        c.clear();
        EXPECT_EQ(c.read(), 0u) << "a parent without children has an empty list";
        c.add(key++);
        EXPECT_EQ(c.read(), 0u) << "the held list is not read again";
        c.clear();
        EXPECT_EQ(c.read(), 1u);
        c.add(key++);
        EXPECT_EQ(c.read(), 1u);
        c.clear();
        EXPECT_EQ(c.read(), 2u);
    }
    EXPECT_FALSE(head->isDirty());
    EXPECT_FALSE(task->isDirty());
}

// The rules answer the runtime's query objects as the visit screen composes them: type, place (province or
// one of the province's zones), front, channel and validity, sorted by ORDEN as text.
TEST_F(TasksSurveysEdgeCases, RulesAnswerTheComposedVisitQuery) {
    using mobile::TestCriteria;
    const Date today(2027, 3, 15);
    struct RuleRow {
        const char *id, *tipo, *zona, *bland, *frente, *canal, *orden;
        std::optional<Date> from, to;
    };
    const RuleRow rules[] = {
        {"R1", "*", "", "*", "*", "*", "9", Date(2027, 3, 1), Date(2027, 3, 31)},
        {"R2", "JE", "NORTE", "*", "*", "*", "10", Date(2027, 3, 1), today},
        {"R3", "JE", "", "28", "FA", "*", "0002", today, Date(2027, 12, 31)},
        {"R4", "*", "", "*", "*", "*", "0001", Date(2027, 1, 1), Date(2027, 3, 14)},  // expired
        {"R5", "*", "", "*", "*", "*", "0000", std::nullopt, Date(2027, 12, 31)},     // no first day
        {"R6", "ZZ", "", "*", "*", "*", "00", Date(2027, 1, 1), Date(2027, 12, 31)},  // another type
        {"R7", "JE", "SUR", "*", "*", "01", "0003", Date(2027, 1, 1), Date(2027, 12, 31)},
    };
    std::int64_t key = 1;
    for (const auto& r : rules)
        deliverTo<SUP_CMKTEVAL_RULE>(cmkt, key++, [&](SUP_CMKTEVAL_RULE& x) {
            x.setID(r.id), x.setTIPO(r.tipo), x.setZONA(r.zona), x.setBLAND(r.bland), x.setFRENTE(r.frente);
            x.setCANAL_HORECA(r.canal), x.setORDEN(r.orden), x.setF_DESDE(r.from), x.setF_HASTA(r.to),
                x.setID_SURVEY("S" + std::string(r.id));
        });
    for (const auto& [zone, province] :
         std::vector<std::pair<std::string, std::string>>{{"NORTE", "48"}, {"NORTE", "07"}, {"ISLAS", "07"}})
        deliverTo<SUP_CMKTEVAL_ZP>(cmkt, key++, [&](SUP_CMKTEVAL_ZP& z) { z.setZONA(zone), z.setBLAND(province); });

    auto matching = [&](const std::optional<std::string>& province, const std::optional<std::string>& front,
                        const std::optional<std::string>& channel) {
        std::vector<TestCriteria> place = {TestCriteria::equal("BLAND", mobile::Value(std::string("*")))};
        if (province) place.push_back(TestCriteria::equal("BLAND", mobile::Value(*province)));
        std::vector<TestCriteria> anyPlace = {TestCriteria::any(place) &&
                                              TestCriteria::equal("ZONA", mobile::Value(std::string()))};
        if (province)
            for (const auto& z : SUP_CMKTEVAL_ZP::findByBLAND(*province))
                anyPlace.push_back(TestCriteria::equal("ZONA", mobile::Value(z->ZONA())));
        auto optional = [](const char* attribute, const std::optional<std::string>& value) {
            std::vector<TestCriteria> any = {TestCriteria::equal(attribute, mobile::Value(std::string("*")))};
            if (value) any.push_back(TestCriteria::equal(attribute, mobile::Value(*value)));
            return TestCriteria::any(any);
        };
        mobile::Query q;
        q.where(TestCriteria::any({TestCriteria::equal("TIPO", mobile::Value(std::string("*"))),
                                   TestCriteria::equal("TIPO", mobile::Value(std::string("JE")))}) &&
                TestCriteria::any(anyPlace) && optional("FRENTE", front) && optional("CANAL_HORECA", channel) &&
                TestCriteria::lessEqual("F_DESDE", mobile::Value(today)) &&
                TestCriteria::greaterEqual("F_HASTA", mobile::Value(today)));
        q.orderBy("ORDEN", mobile::SortOrder::Ascending, mobile::TextRule::Literal);
        return field(SUP_CMKTEVAL_RULE::findWithQuery(q), [](const auto& r) { return r->ID(); });
    };
    const struct {
        const char* what;
        std::optional<std::string> province, front, channel;
        std::vector<std::string> rules;
    } cases[] = {
        {"a province of a zone: \"10\" before \"9\"", "48", "RF", "02", {"R2", "R1"}},
        {"the province and front of a rule valid from today", "28", "FA", "02", {"R3", "R1"}},
        {"a province in two zones", "07", "RC", "01", {"R2", "R1"}},
        {"a province without zones", "41", "RC", "01", {"R1"}},
        {"no province: only rules for every province", std::nullopt, "FA", std::nullopt, {"R1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matching(c.province, c.front, c.channel), c.rules);
    }
    EXPECT_TRUE(SUP_CMKTEVAL_ZP::findByBLAND("99").empty());
    EXPECT_FALSE(SUP_CMKTEVAL_ZP::findByPrimaryKey("ISLAS", "48"));
    EXPECT_FALSE(SUP_CMKTEVAL_RULE::findByPrimaryKey("R9"));
}

}  // namespace FILE_LOCAL
}  // namespace
