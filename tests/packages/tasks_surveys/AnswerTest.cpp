// The answers of a survey: the answer lines' JSON form and its round trip, the back end's form of a yes/no
// answer, and the sending function that stores one answer operation with its lines as JSON text.
#include "TasksSurveysFixture.h"

#include "SurveyAnswers.h"
#include "mobile/core/PersistenceError.h"

namespace {
namespace FILE_LOCAL {

using Line = SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;

// Builds a line of survey S1. A setter runs only when its argument is given, so an answer left out
// stays unset and becomes null in JSON, which differs from an empty text. FLG_NOAP is never set
// here.
std::shared_ptr<Line> line(const std::string& cat, const std::string& qu, std::optional<std::string> sino = std::nullopt,
                           std::optional<std::string> texto = std::nullopt) {
    auto l = Line::getInstance();
    l->setID_SURVEY("S1");
    l->setID_CAT(cat);
    l->setID_QU(qu);
    if (sino) l->setRESP_SINO(*sino);
    if (texto) l->setRESP_TEXTO(*texto);
    return l;
}

// Joins the getters for a comparison in one go. Unset and empty look the same in it: line("C2",
// "Q1") gives "S1|C2|Q1|||".
std::string fields(const Line& l) {
    return l.ID_SURVEY() + "|" + l.ID_CAT() + "|" + l.ID_QU() + "|" + l.RESP_SINO() + "|" + l.RESP_TEXTO() + "|" + l.FLG_NOAP();
}

using SurveyAnswerTest = TasksSurveysTest;

TEST_F(SurveyAnswerTest, AnswerLinesTravelAsJsonObjectsInOrder) {
    const mobile::ObjectList<Line> lines = {line("C1", "Q1", "X"), line("C1", "Q2", std::nullopt, "Buen trato"),
                                            line("C2", "Q1")};
    const mobile::Json array = Line::toJSONList(lines);
    ASSERT_EQ(array.size(), 3u);
    // Keys in declaration order; a field never set is null.
    EXPECT_EQ(array[2].dump(),
              R"({"ID_SURVEY":"S1","ID_CAT":"C2","ID_QU":"Q1","RESP_SINO":null,"RESP_TEXTO":null,"FLG_NOAP":null})");
    const auto back = Line::fromJSONList(array);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(fields(*back->at(i)), fields(*lines[i])) << i;
    EXPECT_EQ(Line::toJSONList({}).dump(), "[]");
    EXPECT_TRUE(Line::fromJSONList(mobile::Json::array())->empty());
    // A JSON null gives no list at all, whereas the empty array above gives an empty list.
    EXPECT_FALSE(Line::fromJSONList(mobile::Json()));
    // Setting a field leaves the line's flags alone.
    auto l = line("C1", "Q1", "X");
    // Read after line() has used the setters, so only the two calls below are measured; the second
    // sets an unchanged value.
    const bool isNew = l->isNew(), dirty = l->isDirty();
    l->setRESP_SINO("-");
    l->setRESP_SINO("-");
    EXPECT_EQ(l->isNew(), isNew);
    EXPECT_EQ(l->isDirty(), dirty);
}

TEST_F(SurveyAnswerTest, YesNoAnswersInTheBackEndsForm) {
    // "Si" and "No" become "X" and "-", while "No Aplica" empties the answer and moves the "X" to
    // the flag. Values already converted pass unchanged, and so does "si", as the match is
    // case-sensitive.
    const struct {
        std::optional<std::string> given;
        std::string sino, noAplica;
    } cases[] = {
        {"Si", "X", ""}, {"No", "-", ""},        {"No Aplica", "", "X"}, {"X", "X", ""},
        {"-", "-", ""},  {std::nullopt, "", ""}, {"si", "si", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.value_or("(none)"));
        auto l = line("C1", "Q1", c.given);
        SurveyAnswers::toBackEndForm(*l);
        EXPECT_EQ(l->RESP_SINO(), c.sino);
        EXPECT_EQ(l->FLG_NOAP(), c.noAplica);
        // The getter returns an empty text both for "No Aplica" and for no answer; only the JSON
        // value tells them apart.
        EXPECT_EQ(l->getAttributeJson(48).is_null(), !c.given) << "an unset answer stays unset";
    }
}

TEST_F(SurveyAnswerTest, SendingStoresOneSubmittedAnswerWithItsLinesAsJson) {
    const struct {
        const char* what;
        mobile::ObjectList<Line> lines;
        std::string column;  // column "e" as stored
    } cases[] = {
        {"three questions",
         {line("C1", "Q1", "Si"), line("C1", "Q2", "No Aplica"), line("C2", "Q1", std::nullopt, "Bien")},
         R"([{"ID_SURVEY":"S1","ID_CAT":"C1","ID_QU":"Q1","RESP_SINO":"X","RESP_TEXTO":null,"FLG_NOAP":null},)"
         R"({"ID_SURVEY":"S1","ID_CAT":"C1","ID_QU":"Q2","RESP_SINO":"","RESP_TEXTO":null,"FLG_NOAP":"X"},)"
         R"({"ID_SURVEY":"S1","ID_CAT":"C2","ID_QU":"Q1","RESP_SINO":null,"RESP_TEXTO":"Bien","FLG_NOAP":null}])"},
        {"no question", {}, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lines go in as "Si" and "No Aplica" and are stored converted, so send() applies the
        // back end's form itself.
        auto answer = SurveyAnswers::send("S1", "T0000001", "ZT03", c.lines, mobile::Date(2027, 3, 2));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->getLastOperation(), "create");
        EXPECT_TRUE(answer->isSubmitted());
        // Reads the row directly, without the model. The columns don't follow send()'s argument
        // order: the date is in "b" and "T0000001" in "d".
        auto s = cmkt.db->reader().prepare(
            R"(SELECT "a","b","c","d","e","_pc" FROM "cmkt_1_0_eval_headrespond_surveyoperation" WHERE "f" = ?)");
        s.bindInt64(1, answer->id_());
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text(0), "S1");
        EXPECT_EQ(s.text(1), "2027-03-02");
        EXPECT_EQ(s.text(2), "ZT03");
        EXPECT_EQ(s.text(3), "T0000001");
        EXPECT_EQ(s.text(4), c.column);
        EXPECT_EQ(s.text(5), "C");
        // Read back, the lines come in the order they were stored.
        auto again = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::find(answer->id_());
        ASSERT_TRUE(again);
        EXPECT_EQ(Line::toJSONList(again->IM_ZNO_TT_SURVEY_RESP()).dump(), c.column);
    }
    // One row from each of the two cases; a further case raises both counts.
    EXPECT_EQ(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::findAll().size(), 2u);
    EXPECT_EQ(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects().size(), 2u);
}

TEST_F(SurveyAnswerTest, ARefusedAnswerRaisesAndQueuesNothing) {
    auto answer = SurveyAnswers::send("S1", "T1", "ZT03", {line("C1", "Q1", "Si")}, mobile::Date(2027, 3, 2));
    // send() has already created this object, so a second create() must throw.
    EXPECT_THROW(answer->create(), mobile::PersistenceError) << "an answer is created once";
    {
        // The inner block releases the lock before the next send() runs.
        std::lock_guard lock(cmkt.db->dblock());
        cmkt.db->writer().exec(R"(DROP TABLE "cmkt_1_0_eval_headrespond_surveyoperation")");
    }
    // With its table gone the answer can't be stored. Any exception type is accepted here, unlike
    // above.
    EXPECT_ANY_THROW(SurveyAnswers::send("S1", "T2", "ZT03", {line("C1", "Q1", "No")}, mobile::Date(2027, 3, 2)));
}

}  // namespace FILE_LOCAL
}  // namespace
