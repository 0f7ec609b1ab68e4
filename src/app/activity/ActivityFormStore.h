#pragma once
// What the objective and result form reads and writes of the stored activity, called off the main thread: the
// lines its counters are taken from, the objectives an untick looks among, the deletion of result lines and the
// rows its proposal of actions is made from. Rows are found anew by key, so no screen's object is touched.
#include "app/activity/ActivityFormRules.h"
#include "app/activity/ZResultContainer.h"
#include "mobile/values/Lists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SUP_MIRVOA_ACTVT_OBJECTIVES;
class SUP_MIRVOA_ACTVT_RESULTS;

// The activity's stored lines as the form numbers and looks them up.
struct FormLines {
    // The codes of the activity's child list (objectives or results): what a new line's counter counts.
    std::vector<FormCode> codes;
    // The activity's objectives, among which an untick looks for the stored one.
    mobile::ObjectList<SUP_MIRVOA_ACTVT_OBJECTIVES> objectives;
    // The activity's child list of the form's kind as read with the codes: the form hands it to its activity before
    // the first line is linked to it, which would otherwise load the list on the main thread.
    mobile::ObjectList<SUP_MIRVOA_ACTVT_OBJECTIVES> objectiveList;
    mobile::ObjectList<SUP_MIRVOA_ACTVT_RESULTS> resultList;
    // The stored lines the form shows chosen: those not deleted nor waiting to be (of the form's kind).
    mobile::ObjectList<SUP_MIRVOA_ACTVT_OBJECTIVES> listedObjectives;
    mobile::ObjectList<SUP_MIRVOA_ACTVT_RESULTS> listed;
    // What the chosen-results table shows of the results (results form).
    ResultTexts texts;
};

// A result line marked for deletion, by its stored key, and how it goes.
struct ResultDeletion {
    std::int64_t key = 0;
    bool created = false;  // its pending change is a create: the generic delete
};

// The rows the proposal of actions is made from.
struct FormProposalRows {
    std::vector<FormAction> actions;
    std::vector<FormLink> allResults;
    // The descriptions of the actions and activations offered, for the lines linked to them.
    std::map<std::string, QString> actionTexts, leadTexts;
};

class ActivityFormStore {
public:
    ActivityFormStore() = delete;

    static FormLines lines(const std::string& actvtId, bool forObj);
    static ResultTexts resultTexts(const std::string& type, const std::string& actvtId);
    // Takes back the pending change of the stored objective `key`, then reads the lines again.
    static FormLines takeBackObjective(const std::string& actvtId, std::int64_t key);
    // Deletes the marked results (a line gone meanwhile is skipped), then reads the lines again. What one
    // deletion throws is logged and the others go on.
    static FormLines deleteResults(const std::string& actvtId, const std::vector<ResultDeletion>& marked);
    static FormProposalRows proposalRows(const std::string& bp);
};
