#pragma once
// Sending the answers of one survey: every screen that collects a survey's answers (a visit's survey, a
// questionnaire task) turns them into one answer operation of the marketing package the same way.
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "mobile/values/Date.h"

#include <memory>
#include <string>

class SurveyAnswers {
public:
    using Line = SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
    using Lines = mobile::ObjectList<Line>;

    // The yes/no answer in the back end's form: "Si" -> "X", "No" -> "-", "No Aplica" -> "" with FLG_NOAP "X";
    // anything else ("X", "-", nothing) stays as it is.
    static void toBackEndForm(Line& line);

    // Fills a new answer operation for the survey, the visit or task it was answered in (its id and type)
    // and the day, with the lines in the back end's form, creates it and submits it. Raises the runtime's
    // error when the operation cannot be stored or submitted: nothing is queued then, and the caller reports it.
    // The same operation created but not submitted, for a caller that submits it once its own change is in
    // place (or cancels it when that change fails).
    static std::shared_ptr<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation> record(const std::string& surveyId,
                                                                            const std::string& taskId,
                                                                            const std::string& taskType, Lines lines,
                                                                            const mobile::Date& day);
    static std::shared_ptr<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation> send(const std::string& surveyId, const std::string& taskId,
                                                                          const std::string& taskType, Lines lines,
                                                                          const mobile::Date& day);
};
