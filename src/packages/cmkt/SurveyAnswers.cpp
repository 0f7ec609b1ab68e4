/*
 * Turns the answers of one survey into a single back-end operation. record converts the lines,
 * fills the operation and creates it, leaving submission to its caller; send runs record and the
 * submission inside one transaction, itself within a durable unit.
 */
#include "SurveyAnswers.h"

#include "SUP_CMKTCMKTDB.h"
#include "mobile/db/Transaction.h"

// Converted values match none of the three words, so a second pass changes nothing. The flag tells
// "No Aplica" apart from a line whose answer was simply left empty.
void SurveyAnswers::toBackEndForm(Line& line) {
    const std::string answer = line.RESP_SINO();
    if (answer == "Si") {
        line.setRESP_SINO("X");
    } else if (answer == "No") {
        line.setRESP_SINO("-");
    } else if (answer == "No Aplica") {
        line.setRESP_SINO("");
        line.setFLG_NOAP("X");
    }
}

std::shared_ptr<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation> SurveyAnswers::record(const std::string& surveyId,
                                                                                const std::string& taskId,
                                                                                const std::string& taskType, Lines lines,
                                                                                const mobile::Date& day) {
    auto answer = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getInstance();
    answer->setIM_FECHA(day);
    answer->setIM_ID_SURVEY(surveyId);
    answer->setIM_TASK_ID(taskId);
    answer->setIM_TASK_TYPE(taskType);
    Lines sent;
    for (const auto& line : lines) {
        if (!line) continue;  // a question the screen never filled has no line to send
        // The line is converted in place, not on a copy. Of three entries with one null, two reach
        // the operation.
        toBackEndForm(*line);
        sent.push_back(line);
    }
    answer->setIM_ZNO_TT_SURVEY_RESP(sent);
    answer->create();
    return answer;
}

std::shared_ptr<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation> SurveyAnswers::send(const std::string& surveyId,
                                                                              const std::string& taskId,
                                                                              const std::string& taskType, Lines lines,
                                                                              const mobile::Date& day) {
    // One commit: answers created and not submitted would stay on the device and never reach the back end.
    auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
    mobile::Transaction transaction(SUP_CMKTCMKTDB::instance());
    auto answer = record(surveyId, taskId, taskType, std::move(lines), day);
    answer->submitPending();
    // An exception from record or submitPending skips both the commit and finish; the unit is
    // finished only after the commit has gone through.
    transaction.commit();
    unit.finish();
    return answer;
}
