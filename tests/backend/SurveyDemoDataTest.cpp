// The stand-in's demo surveys as a representative answers them: no survey asks a question twice, each section
// closes with its one free-text question, and every yes/no question offers its answers.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/handlers/surveys/SurveyDemoData.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

std::string text(const json& row, const char* column) { return row.at(column).get<std::string>(); }

TEST(SurveyDemoData, NoSurveyAsksAQuestionTwice) {
    // Several seeds: the draw of the questions is what repeated them.
    for (unsigned seed : {20240917u, 1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        testsupport::TempDir dir;
        backend::Backend server(testsupport::testBackendConfig(dir.path()));
        seeder::registerPackages(server);
        backend::loadSurveyDemoData(server, "2027-03-10", seed);
        std::map<std::string, std::set<std::string>> asked;          // by survey
        std::map<std::string, std::set<std::string>> sectionTitles;  // by survey
        std::map<std::string, int> openBySection;                    // by survey and section
        std::set<std::string> withValues;                            // survey, section and question
        for (const json& v : server.rows("CMKT", "EVAL_QV"))
            withValues.insert(text(v, "ID_SURVEY") + "/" + text(v, "ID_CAT") + "/" + text(v, "ID_QU"));
        for (const json& c : server.rows("CMKT", "EVAL_CAT"))
            EXPECT_TRUE(sectionTitles[text(c, "ID_SURVEY")].insert(text(c, "DES_CATEGORIA")).second)
                << text(c, "ID_SURVEY") << " has two sections " << text(c, "DES_CATEGORIA");
        const auto questions = server.rows("CMKT", "EVAL_QU");
        ASSERT_FALSE(questions.empty());
        for (const json& q : questions) {
            const std::string survey = text(q, "ID_SURVEY");
            EXPECT_TRUE(asked[survey].insert(text(q, "PREGUNTA")).second) << survey << " asks again " << text(q, "PREGUNTA");
            const std::string at = survey + "/" + text(q, "ID_CAT") + "/" + text(q, "ID_QU");
            if (text(q, "TIPO") == "1")
                ++openBySection[survey + "/" + text(q, "ID_CAT")];
            else
                EXPECT_TRUE(withValues.count(at)) << at << " offers no answers";
        }
        for (const auto& [section, open] : openBySection) EXPECT_EQ(open, 1) << section;
    }
}

}  // namespace FILE_LOCAL
}  // namespace
