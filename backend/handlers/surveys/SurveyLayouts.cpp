#include "backend/handlers/surveys/SurveyLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

std::vector<TableLayout> surveyKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    const mobile::EntityMetaData* e = package.entity("EVAL_HEADRESPOND_SURVEYOperation");
    if (!e) return out;
    // The scalar parameters and the key; the answer list is no scalar and is kept as text of its own.
    TableLayout l = entityLayout(
        package, *e, [](const mobile::AttributeMetaData& a) -> std::optional<bool> { return std::optional<bool>(!a.isKey()); });
    for (int k : e->keys()) l.keyColumns.push_back(e->attribute(k).shortName());
    l.columns.push_back({kSurveyAnswerLines, "LONG VARCHAR", true});
    l.onRequestOnly = true;
    l.validate();
    out.push_back(std::move(l));
    return out;
}

}  // namespace backend
